// Line shapes in a shape collection: lines of every schema, tapes, parking rows, line symbols, free
// stripes and structure dimension lines; and the drawing XML of a line.

#include "afx/CArchive.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "geometry/kDgmScale.h"
#include "markup/XmlCursor.h"
#include "shapes-symbols/linear/kLnShadow.h"
#include "shapes-symbols/linear/kLnSymb.h"
#include "shapes-symbols/lines/kFrStrp.h"
#include "shapes-symbols/lines/kLnParking.h"
#include "shapes-symbols/lines/kLnTp.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes-symbols/lines/kStructDimLine.h"
#include "shapes/collections/kShapeColl.h"
#include "shapes/copies/kMultiFigWrap.h"
#include "shapes/shape/ShapeFlags.h"
#include "shapes/shape/kShape.h"
#include "streets/stripes/olStrp.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace seeds {

namespace {

// A collection holding one line shape of an older schema: the class record, then the record as that
// schema wrote it, around a straight line of 1000.
std::vector<std::uint8_t> OldLineCollection(BYTE schema)
{
  return Archived([&](CArchive& ar) {
    ar << kShapeColl::kSchema;
    ar.WriteCount(1);
    ar.WriteClass(RUNTIME_CLASS(kLnWrap));
    const kLnWrap placeholder;
    ar.MapObject(&placeholder);
    ar << schema;
    if (schema >= 3)
      ar << BYTE{1} << DWORD{0x10};
    kShape().Serialize(ar);
    const olLn line(SPoint(0, 0), SPoint(1000, 0));
    ar.WriteObject(&line);
    if (schema >= 2)
      ar << BYTE{4} << BYTE{1};
    if (schema == 4)
      ar << BYTE{1} << std::int32_t{120};
    ar << DWORD{1};
  });
}

void LineShapeSeeds()
{
  kShapeColl plain;
  plain.AddTail(std::make_unique<kLnWrap>());
  Put("shape_coll", "line", Archived([&](CArchive& ar) { plain.Serialize(ar); }));
  // An arc with notched arrows at both ends, a dimension text and the line's own flags.
  kShapeColl arrows;
  auto line = std::make_unique<kLnWrap>(SPoint(0, 0), SPoint(1000, 0), SPoint(500, 300));
  line->SetFlag(1, kLnWrap::kStartTerminator | kLnWrap::kEndTerminator, true);
  line->SetFlag(kLnWrap::kFlagSet, kLnWrap::kDimensionLine, true);
  line->SetDimensionFlag(1);
  line->Qry_Terminator().Style = lnTerm::kNotchedArrow;
  line->Qry_Terminator().WidthLu = 60;
  line->Qry_Terminator().LineWidthMultiplier = 3.0;
  line->Qry_Terminator().WidthUserRequestLu = 40;
  line->Exec_Recalc();
  arrows.AddTail(std::move(line));
  Put("shape_coll", "line_arrows", Archived([&](CArchive& ar) { arrows.Serialize(ar); }));
  for (const BYTE schema : {BYTE{1}, BYTE{2}, BYTE{4}})
    Put("shape_coll", "line_schema" + std::to_string(schema), OldLineCollection(schema));

  // The drawing XML of a workbook whose one layer holds the line with arrows.
  kWrkBk workbook;
  workbook.SetName("Case");
  auto drawing = std::make_unique<kDrawing>("Scene 1", kDgmScale());
  drawing->Exec_AddLayer("Streets")->Qry_Shapes().AddTail(
      std::make_unique<kLnWrap>(*arrows.Qry_Members().front()->Qry_AsLnWrap()));
  workbook.Exec_AppendDrawing(std::move(drawing));
  XmlCursor xml;
  xml.AddElement("Workbook");
  xml.Enter();
  workbook.XmlWrite(xml, true);
  Put("drawing_xml", "line.xml", xml.Text());
}

// A collection holding one measuring tape of schema 1 or 2, written field by field: the class
// record, the schema, the line's record of a straight line of 1000, the unit, print byte 0 and, from
// schema 2, a font height of 11 points.
std::vector<std::uint8_t> OldTapeCollection(BYTE schema)
{
  return Archived([&](CArchive& ar) {
    ar << kShapeColl::kSchema;
    ar.WriteCount(1);
    ar.WriteClass(RUNTIME_CLASS(kLnTp));
    const kLnTp placeholder;
    ar.MapObject(&placeholder);
    ar << schema;
    kLnWrap(olLn(SPoint(0, 0), SPoint(1000, 0))).Serialize(ar);
    ar << std::int16_t{2} << BYTE{0};
    if (schema >= 2)
      ar << BYTE{11};
    ar << DWORD{1};
  });
}

void TapeAndParkingSeeds()
{
  kShapeColl tapes;
  tapes.AddTail(std::make_unique<kLnTp>(SPoint(0, 0), SPoint(2400, 0), false, SPoint(0, 0)));
  Put("shape_coll", "tape", Archived([&](CArchive& ar) { tapes.Serialize(ar); }));
  for (const BYTE schema : {BYTE{1}, BYTE{2}})
    Put("shape_coll", "tape_schema" + std::to_string(schema), OldTapeCollection(schema));
  // A row of stalls at 60 degrees along an arc.
  kShapeColl rows;
  auto row = std::make_unique<kLnParking>(SPoint(0, 0), SPoint(6000, 0), 1020, 2160, SPoint(0, 0));
  row->SetFigure(std::make_unique<olArc>(SPoint(0, 0), SPoint(6000, 0), SPoint(3000, 1500)));
  row->SetStallAngle(1.0471975511965976);
  rows.AddTail(std::move(row));
  Put("shape_coll", "parking", Archived([&](CArchive& ar) { rows.Serialize(ar); }));
}

void LinearSymbolSeeds()
{
  // A shadow beside a line, and a symbol with two band-edge shadows and a tick pattern.
  const kLnWrap axis(std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0)));
  kShapeColl shadow;
  shadow.AddTail(std::make_unique<kLnShadow>(axis, 12));
  Put("shape_coll", "line_shadow", Archived([&](CArchive& ar) { shadow.Serialize(ar); }));
  std::vector<std::unique_ptr<kShape>> members;
  for (const std::int32_t offset : {20, -20}) {
    auto edge = std::make_unique<kLnShadow>(axis, offset);
    edge->SetFlag(1, ShapeFlag::kLnSymbFillBound, true);
    members.push_back(std::move(edge));
  }
  members.push_back(std::make_unique<kMultiFigWrap>(olLn(SPoint(0, -5), SPoint(0, 5)), *axis.Qry_Line(), 10, 4, 50));
  kShapeColl symbol;
  symbol.AddTail(std::make_unique<kLnSymb>(std::move(members), std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0))));
  Put("shape_coll", "line_symbol", Archived([&](CArchive& ar) { symbol.Serialize(ar); }));
}

// A free stripe along a multiple arc, its pattern split in three with a dashed middle.
void FreeStripeSeeds()
{
  SPointArray path;
  for (const SPoint& point : {SPoint(0, 0), SPoint(1200, 0), SPoint(1800, 900)})
    path.Add(point);
  auto figure = std::make_unique<olStrp>(std::make_unique<olPolyArc>(path));
  figure->SetPatternCount(3);
  figure->SetPatternByName("DASH", SPoint(1200, 0), kDgmScale());
  std::unique_ptr<kFrStrp> stripe = kFrStrp::FromStripe(std::move(figure));
  stripe->Qry_Style().SetProfile(48);
  kShapeColl coll;
  coll.AddTail(std::move(stripe));
  Put("shape_coll", "free_stripe", Archived([&](CArchive& ar) { coll.Serialize(ar); }));
}

// Two structure dimension lines: a straight one with a text component, and one along an arc.
void StructDimLineSeeds()
{
  kShapeColl coll;
  auto straight = std::make_unique<kStructDimLine>(SPoint(0, -40), SPoint(1000, -40));
  LOGFONT font{};
  straight->Qry_Style().Exec_EnsureText(font, 1, 1);
  straight->SetKey("W1 W2 8'4\"");
  coll.AddTail(std::move(straight));
  coll.AddTail(std::make_unique<kStructDimLine>(olArc(SPoint(0, 0), SPoint(600, 0), SPoint(300, 200))));
  Put("shape_coll", "struct_dim_line", Archived([&](CArchive& ar) { coll.Serialize(ar); }));
}

}  // namespace

void WriteLineShapeSeeds()
{
  LineShapeSeeds();
  TapeAndParkingSeeds();
  LinearSymbolSeeds();
  StructDimLineSeeds();
  FreeStripeSeeds();
}

}  // namespace seeds
