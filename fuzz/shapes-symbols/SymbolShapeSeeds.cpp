// Symbols in a shape collection: symbols of every schema, nested symbols, link symbols, icons,
// navigation items and articulated symbols.

#include "afx/CArchive.h"
#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"
#include "geometry/figures/closed/cfRndRect.h"
#include "shapes-symbols/artic/kArtic.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes-symbols/symbol/kIcon.h"
#include "shapes-symbols/symbol/kLinkSymb.h"
#include "shapes-symbols/symbol/kNavItem.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes/collections/kShapeColl.h"
#include "shapes/collections/kShapeManager.h"
#include "shapes/kinds/kBM.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/shape/kShape.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace seeds {

namespace {

// A collection holding one symbol of the schema, written field by field: the class record, the
// record with its kShape part, two rectangle members and the transform (its elements left out when
// `withElements` is false), the text position from schema 2 on, then the collection's last id.
std::vector<std::uint8_t> SymbolCollection(BYTE schema, bool withElements)
{
  return Archived([&](CArchive& ar) {
    ar << kShapeColl::kSchema;
    ar.WriteCount(1);
    ar.WriteClass(RUNTIME_CLASS(kRSymb));
    const kRSymb placeholder;
    ar.MapObject(&placeholder);
    ar << schema;
    kShape().Serialize(ar);
    kShapeColl members;
    members.AddTail(std::make_unique<kCfWrap>(SPoint(0, 0), 40, 20));
    members.AddTail(std::make_unique<kCfWrap>(SPoint(100, 0), 40, 20));
    members.Serialize(ar);
    SMatrix transform;
    transform.SetTranslation(500, 250);
    if (withElements)
      transform.Serialize(ar);
    else
      ar << BYTE{1} << WORD{3} << WORD{3} << WORD{0};
    if (schema >= 2)
      ar << BYTE{2};
    ar << DWORD{1};
  });
}

void SymbolShapeSeeds()
{
  for (const BYTE schema : {BYTE{1}, BYTE{2}, BYTE{3}})
    Put("shape_coll", "symbol_schema" + std::to_string(schema), SymbolCollection(schema, true));
  Put("shape_coll", "symbol_empty_transform", SymbolCollection(3, false));
  // A labelled symbol spread over its members, holding a turned symbol of its own.
  std::vector<std::unique_ptr<kShape>> inner;
  inner.push_back(std::make_unique<kCfWrap>(SPoint(0, 0), 40, 20));
  auto nested = std::make_unique<kRSymb>(inner);
  nested->Exec_Rotate(0.5);
  std::vector<std::unique_ptr<kShape>> outer;
  outer.push_back(std::move(nested));
  auto boxed = std::make_unique<kCfWrap>(SPoint(100, 0), 40, 20);
  boxed->SetPropertyInt(16, 1);
  boxed->SetText(nullptr, {}, "-");
  outer.push_back(std::move(boxed));
  auto symbol = std::make_unique<kRSymb>(outer);
  symbol->SetText(nullptr, {}, "left\\tright");
  symbol->SetProperty(14, "LR");
  symbol->SetProperty(21, "Unit");
  symbol->SetTextPosition(4);
  symbol->Exec_Recalc();
  kShapeColl coll;
  coll.AddTail(std::move(symbol));
  Put("shape_coll", "symbol_nested", Archived([&](CArchive& ar) { coll.Serialize(ar); }));
}

// Link symbols of each kind (the file link with a three-item description, the others with none), an
// icon of a rectangle and its label, and a navigation item of a rounded frame, a state picture, a
// marker, a centred rectangle and a caption.
void SymbolKindSeeds()
{
  const auto twoRectangles = [] {
    std::vector<std::unique_ptr<kShape>> members;
    members.push_back(std::make_unique<kCfWrap>(SPoint(0, 0), 40, 20));
    members.push_back(std::make_unique<kCfWrap>(SPoint(100, 0), 40, 20));
    return members;
  };
  std::vector<std::unique_ptr<kShape>> members = twoRectangles();
  const kRSymb symbol(members);
  kShapeColl links;
  links.AddTail(std::make_unique<kLinkSymb>(symbol, "GUID-1"));
  auto file = std::make_unique<kLinkSymb>(symbol, "");
  file->SetLinkKind(kLinkSymb::kFileLink);
  file->SetFilePath("C:\\Cases\\F\xC3\xA4lle\\report.pdf");
  file->SetDescriptionItems({"Make~Ford", "Year~2001", "Colour~Red"});
  links.AddTail(std::move(file));
  auto none = std::make_unique<kLinkSymb>(symbol, "Scene 1");
  none->SetLinkKind(kLinkSymb::kNoLink);
  links.AddTail(std::move(none));
  Put("shape_coll", "link_symbols", Archived([&](CArchive& ar) { links.Serialize(ar); }));

  std::vector<std::unique_ptr<kShape>> iconMembers;
  iconMembers.push_back(std::make_unique<kCfWrap>(SPoint(0, 20), 40, 20));
  auto label = std::make_unique<kCfWrap>(SPoint(0, -5), 60, 12);
  label->SetText(nullptr, {}, "Vehicle 1");
  iconMembers.push_back(std::move(label));
  kShapeColl icons;
  icons.AddTail(std::make_unique<kIcon>(iconMembers));
  Put("shape_coll", "icon", Archived([&](CArchive& ar) { icons.Serialize(ar); }));

  std::vector<std::unique_ptr<kShape>> parts;
  parts.push_back(std::make_unique<kCfWrap>(std::make_unique<cfRndRect>(SPoint(60, -10), 100, 20, 4, 0.0)));
  parts.push_back(std::make_unique<kBM>());
  parts.push_back(std::make_unique<kCfWrap>(SPoint(100, -4), 6, 6));
  parts.push_back(std::make_unique<kCfWrap>(SPoint(60, -12), 20, 6));
  auto caption = std::make_unique<kCfWrap>(SPoint(60, -10), 60, 12);
  caption->SetText(nullptr, {}, "Scene 1 with a long caption");
  parts.push_back(std::move(caption));
  const int roles[] = {kNavItem::kRoleFrame, kNavItem::kRoleStatePicture, kNavItem::kRoleTopRight,
                       kNavItem::kRoleCentred, kNavItem::kRoleCaption};
  for (std::size_t i = 0; i < parts.size(); ++i)
    parts[i]->SetPropertyInt(kNavItem::kPropRoles, roles[i]);
  auto item = std::make_unique<kNavItem>(parts);
  item->SetPropertyInt(kNavItem::kPropState, 1);
  item->SetPropertyInt(kNavItem::kPropHighlight, 5);
  kShapeColl items;
  items.AddTail(std::move(item));
  Put("shape_coll", "navigation_item", Archived([&](CArchive& ar) { items.Serialize(ar); }));
}

// A named rectangle part of an articulated symbol, or a joint marker between two named parts.
std::unique_ptr<kShape> ArticPiece(const std::string& name, const SPoint& centre, const std::string& parent = {},
                                   const std::string& child = {})
{
  auto piece = std::make_unique<kCfWrap>(centre, parent.empty() ? 98 : 8, parent.empty() ? 18 : 8);
  if (parent.empty())
    piece->SetProperty(kArtic::kPropName, name);
  else
    piece->SetProperty(kArtic::kPropArticConn1, parent);
  if (!child.empty())
    piece->SetProperty(kArtic::kPropArticConn2, child);
  return piece;
}

// An articulated symbol written by hand: the version, the kShape part, the primary id, two parts A and
// B, the joints of `joints` ((parent, child, x, y) each), pose records (version 2) and a placement.
std::vector<std::uint8_t> ArticStream(BYTE version, const std::vector<std::array<std::int32_t, 4>>& joints)
{
  return Archived([&](CArchive& ar) {
    ar << kShapeColl::kSchema;
    ar.WriteCount(1);
    ar.WriteClass(RUNTIME_CLASS(kArtic));
    const kArtic placeholder;
    ar.MapObject(&placeholder);
    ar << version;
    kShape().Serialize(ar);
    ar << std::int32_t{1};
    kShapeManager parts;
    parts.AddTail(ArticPiece("A", SPoint(0, 0)));
    parts.AddTail(ArticPiece("B", SPoint(100, 0)));
    parts.Serialize(ar);
    std::vector<std::unique_ptr<kArticConn>> made;
    ar.WriteCount(joints.size());
    for (const auto& joint : joints) {
      made.push_back(std::make_unique<kArticConn>(joint[0], joint[1], SPoint(joint[2], joint[3])));
      ar.WriteObject(made.back().get());
    }
    const kArticEvCR turn(1, 1.5707963267948966);
    const kArticEvCS stretch(2, 2.0, 0.5);
    if (version >= 2) {
      ar.WriteCount(2);
      ar.WriteObject(&turn);
      ar.WriteObject(&stretch);
    }
    SMatrix placement;
    placement.SetTranslation(500, 250);
    placement.Serialize(ar);
    ar << DWORD{1};
  });
}

void ArticulatedSymbolSeeds()
{
  // An arm posed by a rotation and a stretch, with a pointer line aimed by its tip, turned and moved.
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(ArticPiece("ArticPrimary", SPoint(0, 0)));
  shapes.push_back(ArticPiece("Upper", SPoint(100, 0)));
  auto pointer = std::make_unique<kLnWrap>(SPoint(150, 0), SPoint(250, 0), false, SPoint());
  pointer->SetProperty(kArtic::kPropName, "Pointer");
  pointer->SetFlag(1, 0x100, true);
  shapes.push_back(std::move(pointer));
  shapes.push_back(ArticPiece("", SPoint(50, 0), "ArticPrimary", "Upper"));
  shapes.push_back(ArticPiece("", SPoint(150, 0), "Upper", "Pointer"));
  shapes.push_back(ArticPiece("", SPoint(250, 0), "Pointer"));
  auto artic = std::make_unique<kArtic>(shapes);
  artic->Exec_AddPose(std::make_unique<kArticEvCR>(2, 0.75));
  artic->Exec_AddPose(std::make_unique<kArticEvCS>(2, 1.5, 1.0));
  artic->Exec_RotateAround(0.3, SPoint(0, 0));
  artic->Exec_Offset(SPoint(40000, -300));
  artic->SetText(nullptr, {}, "arm");
  kShapeColl coll;
  coll.AddTail(std::move(artic));
  Put("shape_coll", "artic_posed_v2", Archived([&](CArchive& ar) { coll.Serialize(ar); }));
  Put("shape_coll", "artic_v1", ArticStream(1, {{1, 2, 50, 0}, {2, 0, 150, 0}}));
  // Joints A -> B and B -> A, which building never leaves but a file may hold.
  Put("shape_coll", "artic_joint_loop", ArticStream(2, {{1, 2, 50, 0}, {2, 1, -50, 0}}));
}

}  // namespace

void WriteSymbolShapeSeeds()
{
  SymbolShapeSeeds();
  SymbolKindSeeds();
  ArticulatedSymbolSeeds();
}

}  // namespace seeds
