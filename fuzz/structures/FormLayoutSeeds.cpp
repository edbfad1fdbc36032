// The members of a form layout in a plain collection: a line whose two segments differ, with a joint
// flag and an edge extension; a tag on it with a line-symbol label; and, written field by field, a
// tag record of schema 2 whose flag bit 2 loading turns into automatic row adding.

#include "afx/CArchive.h"
#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes-symbols/linear/kLnShadow.h"
#include "shapes-symbols/linear/kLnSymb.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes/collections/kShapeColl.h"
#include "shapes/shape/ShapeFlags.h"
#include "shapes/shape/kShape.h"
#include "structures/formlayout/flInline.h"
#include "structures/formlayout/flLine.h"
#include "structures/formlayout/kFormLayout.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace seeds {

void WriteFormLayoutSeeds()
{
  kShapeColl lines;
  auto line = std::make_unique<flLine>(SPoint(0, 0), SPoint(4000, 0));
  line->SetReferenceLine(olLn(SPoint(0, 0), SPoint(3800, 0)));
  line->Qry_Style().SetProfile(20);
  line->SetFlag(flLine::kFlagSet, flLine::kEndJoined, true);
  line->SetProperty(34, "30");
  lines.AddTail(std::move(line));
  Put("shape_coll", "form_line", Archived([&](CArchive& ar) { lines.Serialize(ar); }));

  const kLnWrap axis(std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0)));
  std::vector<std::unique_ptr<kShape>> edges;
  for (const std::int32_t offset : {60, -60}) {
    auto edge = std::make_unique<kLnShadow>(axis, offset);
    edge->SetFlag(1, ShapeFlag::kLnSymbFillBound, true);
    edges.push_back(std::move(edge));
  }
  auto label = std::make_unique<kLnSymb>(std::move(edges), std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0)));
  auto tag = std::make_unique<flInline>(1, olLn(SPoint(0, 0), SPoint(4000, 0)), 0.4, 600.0, std::move(label));
  tag->SetProperty(17, "Driver");
  tag->SetProperty(1901, "10");
  tag->SetProperty(1908, "0");
  tag->SetFlag(flElement::kFlagSet, 0x8, true);
  tag->Exec_UpdateLabel();
  kShapeColl tags;
  tags.AddTail(std::move(tag));
  Put("shape_coll", "form_tag", Archived([&](CArchive& ar) { tags.Serialize(ar); }));

  // The sample layout (three lines joined at the left) with a tag on its vertical line.
  std::vector<std::unique_ptr<kShape>> ruled;
  for (const auto& [from, to] :
       {std::pair(SPoint(0, 0), SPoint(8000, 0)), std::pair(SPoint(0, 6000), SPoint(8000, 6000)),
        std::pair(SPoint(0, 0), SPoint(0, 6000))})
  {
    auto member = std::make_unique<flLine>(from, to);
    member->Qry_Style().SetProfile(100);
    ruled.push_back(std::move(member));
  }
  auto layout = std::make_unique<kFormLayout>(ruled);
  layout->Qry_FormMembers().AddTail(
      std::make_unique<flInline>(3, olLn(SPoint(0, 0), SPoint(0, 6000)), 0.5, 900.0, nullptr));
  layout->Exec_Recalc();
  kShapeColl layouts;
  layouts.AddTail(std::move(layout));
  Put("shape_coll", "form_layout", Archived([&](CArchive& ar) { layouts.Serialize(ar); }));

  Put("shape_coll", "form_tag_schema2", Archived([&](CArchive& ar) {
        ar << kShapeColl::kSchema;
        ar.WriteCount(1);
        ar.WriteClass(RUNTIME_CLASS(flElement));
        const flElement placeholder;
        ar.MapObject(&placeholder);
        ar << BYTE{2} << BYTE{1} << DWORD{0x2 | 0x4};
        kShape part;
        part.SetFlag(1, flElement::kStaleRowFlag, true);
        part.Serialize(ar);
        ar << std::int32_t{1};
        olLn(SPoint(0, 0), SPoint(4000, 0)).Serialize(ar);
        ar << 0.5 << 300.0;
        ar << DWORD{1};
      }));
}

}  // namespace seeds
