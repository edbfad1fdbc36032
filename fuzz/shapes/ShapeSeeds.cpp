// The plain shapes' records: style chains, shape collections and their older forms, groups, repeated
// figures, closed shapes, pictures, clipboard blocks and rangefinder files.

#include "afx/CArchive.h"
#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"
#include "gdi/objects/CBitmap.h"
#include "gdi/objects/Dib.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/closed/cfPolyg.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "geometry/kDgmScale.h"
#include "shapes/blocks/ShapeClipBlock.h"
#include "shapes/collections/kShapeColl.h"
#include "shapes/collections/kShapeManager.h"
#include "shapes/collections/scShapeColl.h"
#include "shapes/copies/kMultiFigWrap.h"
#include "shapes/copies/kMultiShapeWrap.h"
#include "shapes/kinds/kBM.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/kinds/kLasso.h"
#include "shapes/shape/ShapeFlags.h"
#include "shapes/shape/kShape.h"
#include "shapes/styles/kStyle.h"
#include "shapes/styles/ksCmd.h"
#include "storage/MemoryBuffer.h"
#include "storage/Storage.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace seeds {

namespace {

std::vector<std::uint8_t> StoredStyle(kStyle& style)
{
  return Archived([&](CArchive& ar) { style.Serialize(ar); });
}

void StyleChainSeeds()
{
  // The presets cover line, fill and draw-mode components in their different orders.
  for (int kind = 0; kind <= 10; ++kind) {
    kStyle style;
    style.Exec_ApplyPreset(kind);
    Put("style_chain", "preset-" + std::to_string(kind), StoredStyle(style));
  }
  // A chain of every other component kind: text, command, draw tracker, a dashed line and a
  // gradient fill.
  kStyle style;
  LOGFONT font;
  font.lfHeight = -12;
  std::strcpy(font.lfFaceName, "Arial");
  style.SetTextStyle(font, 1, 1, viColor(RGB(0, 0, 128)), viColor(RGB(255, 255, 255)), 20);
  ksCmd* command = style.Exec_EnsureCmd();
  command->SetCommand("open");
  command->SetParameter("page 2");
  style.Exec_EnsureDrawTracker();
  style.SetLineDash(40, 20);
  style.SetFill(RGB(200, 30, 30), 5, 0);
  style.SetFillAngle(0.5);
  style.SetProfile(3);
  Put("style_chain", "components", StoredStyle(style));
}

void ShapeCollSeeds()
{
  kShapeColl empty;
  Put("shape_coll", "empty", Archived([&](CArchive& ar) { empty.Serialize(ar); }));
  // Three shapes: one with flags, properties and a styled chain; one bare; one with a text.
  kShapeColl coll;
  auto styled = std::make_unique<kShape>();
  styled->SetFlag(1, ShapeFlag::kHasFront | ShapeFlag::kPositionLocked, true);
  styled->SetProperty(10, "A~B");
  styled->SetProperty(17, "Name");
  styled->Qry_Style().Exec_ApplyPreset(3);
  coll.AddTail(std::move(styled));
  coll.AddTail(std::make_unique<kShape>());
  auto named = std::make_unique<kShape>();
  named->SetText(nullptr, {}, "label");
  coll.AddHead(std::move(named));
  coll.Exec_Detach(2);
  Put("shape_coll", "members", Archived([&](CArchive& ar) { coll.Serialize(ar); }));
}

// Rangefinder raw files: points with and without descriptions, skipped lines, CR LF and LF ends.
void LtiSeeds()
{
  Put("lti_import", "points",
      std::string_view("JOB=Scene 4,DATE=2024-05-01\r\n"
                       "PT=7,X=-3,Y=120,DESC=\"Blood stain\"\r\n"
                       "pt=8,X=1,Y=1\r\n"
                       "PT=9,X=4\r\n"
                       "PT=10,X=12.5,Y=-7.25,DESC=Glass\n"));
  Put("lti_import", "bare", std::string_view("PT=1,X=0,Y=0"));
}

void ShapeManagerSeeds()
{
  kShapeManager manager;
  manager.AddTail(std::make_unique<kShape>());
  manager.AddTail(std::make_unique<kShape>());
  manager.AddHead(std::make_unique<kShape>());
  manager.Exec_Detach(1);
  Put("shape_manager", "members", Archived([&](CArchive& ar) { manager.Serialize(ar); }));
  // The indexed collection's older form: schema 1, two more bytes, the list, two dropped values.
  kShapeColl plain;
  plain.AddTail(std::make_unique<kShape>());
  std::vector<std::uint8_t> older = Archived([&](CArchive& ar) { plain.Serialize(ar); });
  older.erase(older.begin());
  older.insert(older.begin(), {0x01, 0x01, 0x01, 0x00});
  older.insert(older.end(), 8, 0x00);
  Put("shape_manager", "schema1", older);
  scShapeColl structure;
  structure.AddTail(std::make_unique<kShape>());
  Put("shape_manager", "structure", Archived([&](CArchive& ar) { structure.Serialize(ar); }));
}

void ShapeGroupSeeds()
{
  kMultiShapeWrap empty;
  Put("shape_group", "empty", Archived([&](CArchive& ar) { empty.Serialize(ar); }));
  // A group repeated every 50 units along a line, 10 from its start and 4 to its left: the prototype
  // must clone, and a group does.
  kMultiShapeWrap prototype;
  prototype.Qry_Style().Exec_ApplyPreset(3);
  prototype.SetProperty(17, "Post");
  const olLn path(SPoint(0, 0), SPoint(300, 0));
  kMultiShapeWrap group(prototype, path, 10, 4, 50);
  group.Qry_Style().SetProfile(4);
  Put("shape_group", "nested", Archived([&](CArchive& ar) { group.Serialize(ar); }));
}

void MultiFigureSeeds()
{
  kMultiFigWrap empty;
  Put("multi_figure", "empty", Archived([&](CArchive& ar) { empty.Serialize(ar); }));
  // A tick repeated every 50 units along a line, and a bent poly-arc pattern.
  const olLn path(SPoint(0, 0), SPoint(300, 0));
  kMultiFigWrap ticks(olLn(SPoint(0, -5), SPoint(0, 5)), path, 10, 4, 50);
  ticks.Qry_Style().SetProfile(4);
  Put("multi_figure", "ticks", Archived([&](CArchive& ar) { ticks.Serialize(ar); }));
  kMultiFigWrap wave(olPolyArc(SPointArray{SPoint(0, 0), SPoint(20, 10), SPoint(40, 0)}), path, 0, 0, 40);
  Put("multi_figure", "wave", Archived([&](CArchive& ar) { wave.Serialize(ar); }));
}

void ClosedShapeSeeds()
{
  // A rotated rectangle with flags and a label, a polygon, and a circle's contents form.
  kCfWrap rect(std::make_unique<cfRect>(SPoint(100, 50), 400, 200, 0.3));
  rect.SetFlag(5, kCfWrap::kTextFitToRect | kCfWrap::kTextConstrain, true);
  rect.SetProperty(18, "Room");
  rect.Qry_Style().Exec_ApplyPreset(3);
  Put("closed_shape", "rect", Archived([&](CArchive& ar) { rect.Serialize(ar); }));
  kCfWrap polygon(std::make_unique<cfPolyg>(SPointArray{SPoint(0, 0), SPoint(300, 0), SPoint(150, 260)}));
  Put("closed_shape", "polygon", Archived([&](CArchive& ar) { polygon.Serialize(ar); }));
  kCfWrap circle(std::make_unique<cfCirc>(SPoint(-20, 30), 75));
  Put("closed_shape", "circle_contents", Archived([&](CArchive& ar) { circle.SerializeContents(ar); }));
}

// A 5 by 3 picture of distinct colours as a packed bitmap of that many bits per pixel.
GlobalBlock ColourfulDib(int bits)
{
  CBitmap bitmap(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      bitmap.SetPixel(x, y, RGB(x * 60, y * 100, 200));
  const std::vector<std::uint8_t> packed = Dib::FromBitmap(bitmap, bits).Packed();
  return GlobalBlock(packed.data(), packed.size());
}

void BitmapShapeSeeds()
{
  // The harness reads each seed as a record, as a picture file and as a packed bitmap.
  kBM palette(SRect(0, 30, 50, 0), ColourfulDib(8));
  Put("bitmap_shape", "record-8", Archived([&](CArchive& ar) { palette.Serialize(ar); }));
  kBM bordered(ColourfulDib(24));
  bordered.SetFlag(1, ShapeFlag::kIconBorderDraw, true);
  Put("bitmap_shape", "record-24-bordered", Archived([&](CArchive& ar) { bordered.Serialize(ar); }));
  // After its picture went to a thumbnail stream the record holds the stream's path instead.
  const std::unique_ptr<storage::Storage> root = NewCompoundFile(std::make_shared<storage::MemoryBuffer>());
  kBM thumbnail(ColourfulDib(4));
  thumbnail.SaveThumbnail(*root, "Attachments/Scene", "");
  Put("bitmap_shape", "record-stream-path", Archived([&](CArchive& ar) { thumbnail.Serialize(ar); }));
  const kBM monochrome(ColourfulDib(1));
  const std::span<const BYTE> picture = monochrome.Qry_Picture();
  Put("bitmap_shape", "picture-1", std::vector<std::uint8_t>(picture.begin(), picture.end()));
  const GlobalBlock packed = ColourfulDib(32);
  Put("bitmap_shape", "packed-32", std::vector<std::uint8_t>(packed.Data(), packed.Data() + packed.Size()));
}

void ShapeClipBlockSeeds()
{
  kCfWrap room(std::make_unique<cfRect>(SPoint(100, 50), 400, 200, 0.3));
  room.SetProperty(18, "Room");
  room.Qry_Style().Exec_ApplyPreset(3);
  const kBM picture(SRect(0, 30, 50, 0), ColourfulDib(8));
  const kLasso lasso(std::make_unique<cfRect>(SRect(-200, 100, 0, -100)));
  const auto block = [](const kDgmScale& scale, const std::vector<const kShape*>& shapes) {
    const GlobalBlock written = WriteShapeClipBlock(scale, shapes);
    return std::vector<std::uint8_t>(written.Data(), written.Data() + written.Size());
  };
  Put("shape_clip_block", "three-shapes", block(kDgmScale(2, 2, 10.0, 100), {&room, &picture, &lasso}));
  Put("shape_clip_block", "empty-metric", block(kDgmScale(4, 5, 100.0, 96), {}));
}

}  // namespace

void WriteShapeSeeds()
{
  StyleChainSeeds();
  ShapeCollSeeds();
  LtiSeeds();
  ShapeManagerSeeds();
  ShapeGroupSeeds();
  MultiFigureSeeds();
  ClosedShapeSeeds();
  BitmapShapeSeeds();
  ShapeClipBlockSeeds();
}

}  // namespace seeds
