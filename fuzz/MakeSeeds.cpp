// Writes the harnesses' seed corpora with the project's own writers: quenda-fuzz-seeds FOLDER makes
// FOLDER/<harness>/<seed> for every harness. The checked-in corpora in fuzz/corpus were made so;
// regression inputs sit beside them, named after what they once broke.
//
// Zip archives and rich text have no writer of ours: their seeds come from minizip's writer and from
// text as other programs write it.

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "afx/CRuntimeClass.h"
#include "casebook/storage/CCasebookDocHdr.h"
#include "core/display/DragRecord.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/drawings/kPrtSettingsDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "drawing/workbook/kWrkBkColl.h"
#include "drawing/wrapped/kStrmWrapDrawing.h"
#include "forms/buttons/fiBtn.h"
#include "forms/graphics/fiHighlightRgn.h"
#include "forms/graphics/fiLtSeq.h"
#include "forms/items/fiCBox.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiText.h"
#include "forms/items/formItem.h"
#include "forms/pictures/fiDrView.h"
#include "forms/pictures/fiEvidLink.h"
#include "forms/rows/fiFormRow.h"
#include "gdi/objects/CBitmap.h"
#include "gdi/objects/Dib.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/closed/cfCrossWalk.h"
#include "geometry/figures/closed/cfEllip.h"
#include "geometry/figures/closed/cfPolyg.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/closed/cfRndRect.h"
#include "geometry/figures/closed/cfWrap.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/olOffsetArc.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "geometry/figures/outline/olPolyOffsetArc.h"
#include "imaging/CISImageEx.h"
#include "markup/Base64.h"
#include "markup/XmlCursor.h"
#include "measure/stations/kFMPt.h"
#include "measure/triangulation/kTriangNet.h"
#include "profile/ProfileFile.h"
#include "registry/RegText.h"
#include "resources/compiler/VersionRecord.h"
#include "shapes-symbols/artic/kArtic.h"
#include "shapes-symbols/callout/kCallout.h"
#include "shapes-symbols/crater/kCrater.h"
#include "shapes-symbols/linear/kLnShadow.h"
#include "shapes-symbols/linear/kLnSymb.h"
#include "shapes-symbols/lines/kFrStrp.h"
#include "shapes-symbols/lines/kLnParking.h"
#include "shapes-symbols/lines/kLnTp.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes-symbols/lines/kStructDimLine.h"
#include "shapes-symbols/lists/kCustomListMarker.h"
#include "shapes-symbols/symbol/kIcon.h"
#include "shapes-symbols/symbol/kLinkSymb.h"
#include "shapes-symbols/symbol/kNavItem.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes-symbols/webdrawing/kSvgDrawing.h"
#include "shapes/blocks/ShapeClipBlock.h"
#include "shapes/collections/kLayerColl.h"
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
#include "shapes/stations/kStationLn.h"
#include "shapes/styles/kStyle.h"
#include "shapes/styles/ksCmd.h"
#include "sqlite/SqliteDatabase.h"
#include "storage/MemoryBuffer.h"
#include "storage/Storage.h"
#include "storage/Stream.h"
#include "streets/components/kSCDiv.h"
#include "streets/components/kSCLane.h"
#include "streets/components/kSCName.h"
#include "streets/components/kSCShldr.h"
#include "streets/components/kSCStrp.h"
#include "streets/curbs/kCrbRet.h"
#include "streets/layer/kStrtLayer.h"
#include "streets/street/kStrt.h"
#include "streets/stripes/olStrp.h"
#include "structures/circuits/ceElement.h"
#include "structures/circuits/ceInline.h"
#include "structures/circuits/ceWire.h"
#include "structures/circuits/kCircuit.h"
#include "structures/countertops/kCtrTop.h"
#include "structures/formlayout/flInline.h"
#include "structures/formlayout/flLine.h"
#include "structures/formlayout/kFormLayout.h"
#include "structures/openings/seDoor.h"
#include "structures/openings/seFrenchDoor.h"
#include "structures/openings/seGarageDoor.h"
#include "structures/openings/sePocketDoor.h"
#include "structures/openings/seSlidingDoor.h"
#include "structures/openings/seWin.h"
#include "structures/structure/scStructure.h"
#include "structures/walls/seWall.h"
#include "structures/walls/seWallElement.h"
#include "symbols/files/CDomainPathMetricDictionary.h"
#include "symbols/files/CSymbolConfig.h"
#include "symbols/files/CSymbolFilterDictionary.h"
#include "symbols/files/ISymbolFileContext.h"
#include "templates/files/CTemplateConfig.h"
#include "templates/library/CTemplateContext.h"
#include "templates/library/CTemplateDictionary.h"
#include "templates/records/CTemplateInfo.h"
#include "templates/records/TemplateFileMetadata.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <elf.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <minizip/zip.h>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>
#include <zlib.h>

namespace fs = std::filesystem;

namespace {

fs::path g_root;

void Put(const std::string& harness, const std::string& name, std::string_view bytes)
{
  fs::create_directories(g_root / harness);
  std::ofstream out(g_root / harness / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out)
    throw std::runtime_error("cannot write " + (g_root / harness / name).string());
}

void Put(const std::string& harness, const std::string& name, const std::vector<std::uint8_t>& bytes)
{
  Put(harness, name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// What `write` stores in an archive.
std::vector<std::uint8_t> Archived(const std::function<void(CArchive&)>& write)
{
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  write(ar);
  ar.Close();
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.GetLength()));
  file.SeekToBegin();
  file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

std::vector<std::uint8_t> Stored(const std::vector<const kFigure*>& figures)
{
  return Archived([&](CArchive& ar) {
    for (const kFigure* figure : figures)
      ar.WriteObject(figure);
  });
}

// Stripes holding every pattern kind and a zone: one of the current record along a path, and one of
// the older record, which stores its painted list in place of the zones.
void StripeSeeds(const olPolyArc& path)
{
  kSPArray patterns;
  for (WORD kind = 0; kind <= 8; ++kind)
    patterns.Add(std::make_unique<kStrpPtrn>(kind / 9.0, kind, static_cast<std::int16_t>(kind * 5), 100.0, 50.0,
                                             kind == 2 ? 30.0 : 100.0, 0.0, 1));
  olStrp stripe(std::make_unique<olPolyArc>(path));
  stripe.SetPatterns(patterns);
  std::vector<std::unique_ptr<kZone>> zones;
  zones.push_back(std::make_unique<kZone>(800.0, 1100.0, path.Qry_Length()));
  stripe.SetGaps(zones);
  Put("archive", "stripe", Stored({&stripe}));
  Put("archive", "stripe-version-1", Archived([&](CArchive& ar) {
        ar.WriteClass(RUNTIME_CLASS(olStrp));
        ar << BYTE{1};
        ar.WriteObject(stripe.Qry_Base());
        kSPArray user(stripe.Qry_UserPatterns());
        user.Serialize(ar);
        kSPArray painted(stripe.Qry_DerivedPatterns());
        painted.Serialize(ar);
      }));
}

void ArchiveSeeds()
{
  // One default figure of every registered kind that can be stored.
  for (const CRuntimeClass* cls : AfxRegisteredClasses()) {
    if (!cls->IsSerializable() || !cls->IsDerivedFrom(RUNTIME_CLASS(kFigure)))
      continue;
    std::unique_ptr<CObject> object(cls->CreateObject());
    Put("archive", std::string("default-") + cls->m_lpszClassName, Stored({static_cast<const kFigure*>(object.get())}));
  }
  // Figures with content, nested as drawings nest them.
  const cfCirc circle(SPoint(100, 50), 30);
  const cfEllip ellipse(SPoint(-40, 20), 60, 25);
  const cfRect rect(SPoint(10, 10), 40, 20, 0.5);
  const cfRndRect rounded(SPoint(0, 0), 50, 30, 6, 0.0);
  const cfPolyg polygon(SPointArray{SPoint(0, 0), SPoint(30, 0), SPoint(30, 40), SPoint(0, 25)});
  const cfWrap wrapped(std::make_unique<cfRect>(SPoint(5, 5), 10, 10, 0.0));
  const olLn line(SPoint(0, 0), SPoint(100, 30));
  const olArc arc(SPoint(0, 0), SPoint(40, 0), SPoint(20, 15));
  const olPolyArc path(SPointArray{SPoint(0, 0), SPoint(40, 0), SPoint(40, 30)});
  const cfCrossWalk crosswalk(olLn(SPoint(0, 0), SPoint(0, 400)), 600);
  Put("archive", "circle", Stored({&circle}));
  Put("archive", "polyarc", Stored({&path}));
  Put("archive", "polygon", Stored({&polygon}));
  Put("archive", "wrapped-rect", Stored({&wrapped}));
  Put("archive", "crosswalk", Stored({&crosswalk}));
  // A jog of 40 on a straight base, and a path shifted at both ends.
  const olOffsetArc jog(olArc(SPoint(0, 0), SPoint(1000, 0), olArc::kStraight, SPoint()), 20.0, 1.33, 0.5);
  const olPolyArc street(SPointArray{SPoint(0, 0), SPoint(1000, 0), SPoint(2000, 500), SPoint(3000, 500)});
  olPolyOffsetArc stripe(street);
  stripe.SetStartOffsetArc(std::make_unique<olOffsetArc>(*street.Qry_Parts().front(), 30.0, 1.33, 0.66), 30.0);
  stripe.SetEndOffsetArc(std::make_unique<olOffsetArc>(*street.Qry_Parts().back(), -25.0, 1.33, 0.5), -25.0);
  Put("archive", "offset-arc", Stored({&jog}));
  Put("archive", "poly-offset-arc", Stored({&stripe}));
  Put("archive", "drawing", Stored({&circle, &ellipse, &rect, &rounded, &polygon, &wrapped, &line, &arc}));
  StripeSeeds(street);
}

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
  // A station line with three points, the third with a description only, and field points of both
  // position tags.
  kShapeColl field;
  auto line = std::make_unique<kStationLn>(SPoint(100, -50), 0.75, 0.0);
  line->SetPrintOptions(kStationLn::kPrintBaseline | kStationLn::kPrintPoints);
  line->Qry_StationPoints().push_back(std::make_unique<kStationPt>(1200, 300, "1", "Tyre mark"));
  line->Qry_StationPoints().push_back(std::make_unique<kStationPt>(-400, -80, "2", ""));
  line->Qry_StationPoints().push_back(std::make_unique<kStationPt>(2500, 0, "", "Glass"));
  field.AddTail(std::move(line));
  field.AddTail(std::make_unique<kFMPt>(SPoint(500, 500)));
  auto far = std::make_unique<kFMPt>(SPoint(40000, -70000));
  far->SetKinds(3, 3);
  field.AddTail(std::move(far));
  Put("shape_coll", "field_measurement", Archived([&](CArchive& ar) { field.Serialize(ar); }));
  // A triangulation net of three lettered reference points and three markers: unshaded, shaded,
  // and one whose circles do not cross; then a lone reference point.
  kShapeColl nets;
  const kDgmScale metres(kDgmScale::kPageCentimetre, kDgmScale::kMetre, 100.0, 100);
  auto net = std::make_unique<kTriangNet>(std::make_unique<kRefPt>(SPoint(0, 0)), metres);
  net->AddRefPoint(std::make_unique<kRefPt>(SPoint(1000, 0)));
  net->AddRefPoint(std::make_unique<kRefPt>(SPoint(-30000, 40000)));
  std::vector<DWORD> refs;
  net->Qry_RefPtIds(refs);
  for (std::size_t i = 0; i < refs.size(); ++i)
    net->FindRefPt(refs[i])->SetLabel(std::string(1, static_cast<char>('A' + i)));
  net->FindRefPt(refs[2])->SetDescription("Hydrant");
  net->AddMarker(std::make_unique<kMarkerTrPt>(refs[0], 6.0, refs[1], 8.0, "1", "Casing"));
  auto shaded = std::make_unique<kMarkerTrPt>(refs[0], 6.0, refs[1], 8.0, "2", "");
  shaded->SetFlag(kMarkerTrPt::kFlagSet, kMarkerTrPt::kShaded, true);
  net->AddMarker(std::move(shaded));
  net->AddMarker(std::make_unique<kMarkerTrPt>(refs[0], 1.0, refs[2], 2.0, "3", "apart"));
  net->SetFlag(kTriangNet::kFlagSet, kTriangNet::kPrintRefPoints | kTriangNet::kPrintMarkers, true);
  net->SetPropertyInt(kTriangNet::kPropHighlightFirst, static_cast<int>(refs[0]));
  net->SetPropertyInt(kTriangNet::kPropHighlightSecond, static_cast<int>(refs[1]));
  nets.AddTail(std::move(net));
  nets.AddTail(std::make_unique<kRefPt>(SPoint(7, -7)));
  Put("shape_coll", "triangulation_net", Archived([&](CArchive& ar) { nets.Serialize(ar); }));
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

// A room of four walls joined at its corners, turned by 0.5 radians, with a window in its first wall
// and a wall with a dashed line and mitre extensions.
void StructureSeeds()
{
  std::vector<std::unique_ptr<kShape>> walls;
  const SPoint corners[] = {SPoint(0, 0), SPoint(3000, 0), SPoint(3000, 2000), SPoint(0, 2000)};
  for (std::size_t i = 0; i < 4; ++i) {
    auto wall = std::make_unique<seWall>(corners[i], corners[(i + 1) % 4]);
    wall->Qry_Style().SetProfile(60);
    wall->Qry_Style().SetLineColor(0x202020, 0);
    walls.push_back(std::move(wall));
  }
  walls.back()->Qry_Style().SetLinePattern(2);
  auto structure = std::make_unique<scStructure>(std::move(walls));
  structure->Qry_Members().AddTail(std::make_unique<seWallElement>(1, olLn(SPoint(0, 0), SPoint(3000, 0)), 0.5, 900.0));
  structure->Exec_RotateAround(0.5, SPoint(0, 0));
  structure->SetPrintFlags(scStructure::kPrintExterior);
  kShapeColl coll;
  coll.AddTail(std::move(structure));
  Put("shape_coll", "structure_room", Archived([&](CArchive& ar) { coll.Serialize(ar); }));
}

// A room of two walls with a doorway, a door hinged at its end swung -45 degrees with a red arc, and
// a window.
void StructureDoorSeeds()
{
  std::vector<std::unique_ptr<kShape>> walls;
  for (const auto& [from, to] :
       {std::pair(SPoint(0, 0), SPoint(4000, 0)), std::pair(SPoint(4000, 0), SPoint(4000, 3000))})
  {
    auto wall = std::make_unique<seWall>(from, to);
    wall->Qry_Style().SetProfile(60);
    walls.push_back(std::move(wall));
  }
  auto structure = std::make_unique<scStructure>(std::move(walls));
  const olLn first(SPoint(0, 0), SPoint(4000, 0));
  structure->Qry_Members().AddTail(std::make_unique<seDoor>(1, first, 0.2, 900.0, 0, 127, 0, 1));
  auto hinged = std::make_unique<seDoor>(1, first, 0.6, 900.0, 2, 127, 0, 1);
  hinged->SetSwing(2, 0, -45);
  hinged->SetProperty(23, "ColorRed");
  structure->Qry_Members().AddTail(std::move(hinged));
  structure->Qry_Members().AddTail(std::make_unique<seWin>(2, olLn(SPoint(4000, 0), SPoint(4000, 3000)), 0.5, 1200.0));
  kShapeColl coll;
  coll.AddTail(std::move(structure));
  Put("shape_coll", "structure_doors", Archived([&](CArchive& ar) { coll.Serialize(ar); }));
}

// A wall of the four further door kinds: a French door open (45, -45), a garage door with its
// overhead outline, a sliding door half open and a pocket door on its second side opened -40.
void StructureDoorKindSeeds()
{
  std::vector<std::unique_ptr<kShape>> walls;
  auto wall = std::make_unique<seWall>(SPoint(0, 0), SPoint(8000, 0));
  wall->Qry_Style().SetProfile(60);
  walls.push_back(std::move(wall));
  auto structure = std::make_unique<scStructure>(std::move(walls));
  const olLn line(SPoint(0, 0), SPoint(8000, 0));
  auto french = std::make_unique<seFrenchDoor>(1, line, 0.15, 1200.0, 127);
  french->SetSwing(seDoor::kFrench, 45, -45);
  structure->Qry_Members().AddTail(std::move(french));
  structure->Qry_Members().AddTail(std::make_unique<seGarageDoor>(1, line, 0.4, 2400.0, 127, 5320));
  auto sliding = std::make_unique<seSlidingDoor>(1, line, 0.65, 1200.0, 127);
  sliding->SetSwing(seDoor::kSliding, 50, 0);
  structure->Qry_Members().AddTail(std::move(sliding));
  auto pocket = std::make_unique<sePocketDoor>(1, line, 0.85, 1200.0, 127, 2);
  pocket->SetSwing(seDoor::kPocket, 0, -40);
  structure->Qry_Members().AddTail(std::move(pocket));
  kShapeColl coll;
  coll.AddTail(std::move(structure));
  Put("shape_coll", "structure_door_kinds", Archived([&](CArchive& ar) { coll.Serialize(ar); }));
}

// A circuit turned by 0.4 radians: a T of wires (the stem's end on the bar gives a junction) with an
// element on the bar, a zero-length wire and a flipped element of no wire.
void CircuitSeeds()
{
  std::vector<std::unique_ptr<kShape>> wires;
  for (const auto& [from, to] :
       {std::pair(SPoint(0, 0), SPoint(4000, 0)), std::pair(SPoint(2000, 0), SPoint(2000, 3000)),
        std::pair(SPoint(0, 3000), SPoint(0, 3000))})
  {
    auto wire = std::make_unique<ceWire>(from, to);
    wire->Qry_Style().SetProfile(40);
    wire->SetProperty(34, "25");
    wires.push_back(std::move(wire));
  }
  auto circuit = std::make_unique<kCircuit>(wires);
  circuit->Qry_Members().AddTail(std::make_unique<ceElement>(1, olLn(SPoint(0, 0), SPoint(4000, 0)), 0.3, 600.0));
  auto orphan = std::make_unique<ceElement>(9, olLn(SPoint(5, 5), SPoint(5, 5)), 0.5, 80.0);
  orphan->SetFlag(ceElement::kFlagSet, ceElement::kFlipped, true);
  circuit->Qry_Members().AddTail(std::move(orphan));
  circuit->SetRotation(0.4);
  circuit->Exec_Recalc();
  kShapeColl coll;
  coll.AddTail(std::move(circuit));
  Put("shape_coll", "circuit_t", Archived([&](CArchive& ar) { coll.Serialize(ar); }));
}

// A circuit of one wire with an inline element carrying a two-stroke line symbol (flipped front to
// back) and one without a symbol; then the same circuit with the second element's symbol record a
// reference to the first element's symbol, which the owning read refuses.
void InlineElementSeeds()
{
  const kLnWrap axis(std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0)));
  std::vector<std::unique_ptr<kShape>> strokes;
  for (const std::int32_t offset : {30, -10}) {
    auto stroke = std::make_unique<kLnShadow>(axis, offset);
    stroke->SetFlag(1, ShapeFlag::kLnSymbFillBound, true);
    strokes.push_back(std::move(stroke));
  }
  auto symbol = std::make_unique<kLnSymb>(std::move(strokes), std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0)));
  std::vector<std::unique_ptr<kShape>> wires;
  wires.push_back(std::make_unique<ceWire>(SPoint(0, 0), SPoint(4000, 0)));
  auto circuit = std::make_unique<kCircuit>(wires);
  const olLn bar(SPoint(0, 0), SPoint(4000, 0));
  auto resistor = std::make_unique<ceInline>(1, bar, 0.3, 600.0, std::move(symbol));
  resistor->SetFlag(ceElement::kFlagSet, ceElement::kFlipped, true);
  const kLnSymb* shared = resistor->Qry_Symbol();
  circuit->Qry_Members().AddTail(std::move(resistor));
  // A length no other field holds marks the end of the bare element's record.
  constexpr double kMarkLength = 777.25;
  circuit->Qry_Members().AddTail(std::make_unique<ceInline>(1, bar, 0.75, kMarkLength, nullptr));
  circuit->Exec_Recalc();
  kShapeColl coll;
  coll.AddTail(std::move(circuit));
  const std::vector<std::uint8_t> plain = Archived([&](CArchive& ar) { coll.Serialize(ar); });
  Put("shape_coll", "circuit_inline", plain);

  // The reference tag the archive writes for the first symbol, taken from behind the collection.
  const std::vector<std::uint8_t> withReference = Archived([&](CArchive& ar) {
    coll.Serialize(ar);
    ar.WriteObject(shared);
  });
  const std::vector<std::uint8_t> reference(withReference.begin() + static_cast<std::ptrdiff_t>(plain.size()),
                                            withReference.end());
  // The bare element's position and length, then its null symbol tag, which the reference replaces.
  std::uint8_t mark[16];
  const double position = 0.75;
  std::memcpy(mark, &position, sizeof position);
  std::memcpy(mark + 8, &kMarkLength, sizeof kMarkLength);
  const auto at = std::search(plain.begin(), plain.end(), std::begin(mark), std::end(mark));
  if (at == plain.end() || at + 18 > plain.end())
    throw std::runtime_error("the bare inline element's record was not found");
  std::vector<std::uint8_t> sharing(plain.begin(), at + 16);
  sharing.insert(sharing.end(), reference.begin(), reference.end());
  sharing.insert(sharing.end(), at + 18, plain.end());
  Put("shape_coll", "circuit_inline_shared", sharing);
}

// The drops a circuit takes: a wire at an angle, an inline element of a length and library symbol,
// and one whose angle, length and symbol name fill their fields without a terminating zero.
void CircuitDropSeeds()
{
  const auto put = [](const std::string& name, const DragRecord& record) {
    const GlobalBlock block = record.Write();
    Put("drag_record", name, std::string_view(reinterpret_cast<const char*>(block.Data()), block.Size()));
  };
  DragRecord wire;
  wire.keyword = "ADDWIRE";
  wire.value1 = "45";
  wire.cursorName = "ADDWIRE";
  put("circuit_add_wire", wire);
  DragRecord item;
  item.keyword = "ADDINLINE";
  item.value1 = "1 in";
  item.value4 = "Electrical\\Resistor";
  put("circuit_add_inline", item);
  DragRecord full;
  full.keyword = "ADDINLINE";
  full.value1 = std::string(31, '9') + "0";
  full.value4 = std::string(260, 'R');
  put("circuit_add_inline_full", full);
}

// An L-shaped countertop of two sections with a round outside corner and an angled end corner.
void CountertopSeeds()
{
  auto top = std::make_unique<kCtrTop>(SPoint(100, 200));
  top->AddSection(1000.0, 200.0, 0.0);
  top->AddSection(800.0, 200.0, 1.5707963267948966);
  top->SetCorner(kCtrTop::CornerKey(1, true), 96, kCtrTop::CornerKind::kRound);
  top->SetCorner(kCtrTop::CornerKey(2, false), 40, kCtrTop::CornerKind::kAngled);
  top->Exec_Rebuild();
  kShapeColl coll;
  coll.AddTail(std::move(top));
  Put("shape_coll", "countertop", Archived([&](CArchive& ar) { coll.Serialize(ar); }));
}

// The members of a form layout in a plain collection: a line whose two segments differ, with a joint
// flag and an edge extension; a tag on it with a line-symbol label; and, written field by field, a
// tag record of schema 2 whose flag bit 2 loading turns into automatic row adding.
void FormLayoutSeeds()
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

// The value kinds' records of every schema: text 2 and 1 (with a text to upgrade), combo 3 and 2 (the
// pair after the base record), check box 2 and 1 (the state byte and an unused string after it), the
// command button, and the evidence link's only schema 1 with its link, tag and default image.
void ValueItemSeeds()
{
  fiText text(cfRect(SPoint(0, 0), 300, 60, 0.0), "Veh:Plate");
  text.Exec_SetTextValue("ABC 123\r\nline two");
  text.SetFlag(formItem::kFlagSet, formItem::kTextMultiline | formItem::kRowTextAuto, true);
  text.SetProperty(formItem::kPropOverflowForm, "Overflow");
  Put("form_item", "text-schema2", Archived([&](CArchive& ar) { text.Serialize(ar); }));
  Put("form_item", "text-schema1", Archived([&](CArchive& ar) {
        ar << static_cast<BYTE>(1);
        text.formItem::Serialize(ar);
      }));
  fiCombo combo(cfRect(SPoint(0, 0), 300, 60, 0.0), "Veh:Make");
  combo.SetProperty(formItem::kPropEditTable, "Makes");
  combo.SetProperty(fiCombo::kPropComboOutVisual, "3");
  combo.SetProperty(formItem::kPropFormat, "(%1) %2");
  combo.Exec_SetPair("FO", "Ford");
  Put("form_item", "combo-schema3", Archived([&](CArchive& ar) { combo.Serialize(ar); }));
  Put("form_item", "combo-schema2", Archived([&](CArchive& ar) {
        ar << static_cast<BYTE>(2);
        combo.formItem::Serialize(ar);
        ar << std::string("CH") << std::string("Chevrolet");
      }));
  fiCBox box(cfRect(SPoint(0, 0), 40, 40, 0.0), "Veh:Damaged", "Damage");
  box.SetProperty(fiCBox::kPropSelValue, "yes");
  box.SetProperty(fiCBox::kPropBehavior, "2");
  Put("form_item", "cbox-schema2", Archived([&](CArchive& ar) { box.Serialize(ar); }));
  Put("form_item", "cbox-schema1", Archived([&](CArchive& ar) {
        ar << static_cast<BYTE>(1);
        box.formItem::Serialize(ar);
        ar << static_cast<BYTE>(1) << std::string("unused");
      }));
  fiBtn button(cfRect(SPoint(0, 0), 120, 40, 0.0), "Veh:Stamp");
  button.SetPropertyInt(fiBtn::kPropAction, fiBtn::kDateTimeDialog);
  button.SetProperty(fiBtn::kPropDestDateFull, "Veh:When (gmt)");
  button.SetProperty(fiBtn::kPropDestTime, "Veh:Time (-2:30)");
  button.SetProperty(fiBtn::kPropDateTime, "20190503T143000.000");
  button.SetProperty(fiBtn::kPropRowTag, "Vehicles");
  button.Exec_SnapshotProperty();
  Put("form_item", "btn-schema1", Archived([&](CArchive& ar) { button.Serialize(ar); }));
  fiEvidLink link(cfRect(SPoint(0, 0), 600, 400, 0.0), "Photo:Front");
  link.SetProperty(formItem::kPropLinkEvidGuid, "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
  link.SetProperty(fiEvidLink::kPropCustomImageTag, "Logo");
  link.SetProperty(fiEvidLink::kPropDefaultImage, "Img\\Default.png");
  link.SetFlag(formItem::kFlagSet, formItem::kShowSrcName | formItem::kRememberMe, true);
  Put("form_item", "evidlink-schema1", Archived([&](CArchive& ar) { link.Serialize(ar); }));
}

// The light sequence of every schema (2 with the alignment byte, 1 and 0 without it) and the highlight
// region.
void GraphicItemSeeds()
{
  fiLtSeq lights(cfRect(SPoint(0, 0), 1440, 4320, 0.0), "Signal:North");
  lights.SetLights({fiLtSeq::MakeLight(fiLtSeq::kRed, 0), fiLtSeq::MakeLight(fiLtSeq::kYellow, 3),
                    fiLtSeq::MakeLight(fiLtSeq::kGreen, 5)},
                   fiLtSeq::kCluster, fiLtSeq::kAlignEnd);
  Put("form_item", "ltseq-schema2", Archived([&](CArchive& ar) { lights.Serialize(ar); }));
  for (const BYTE schema : {BYTE{1}, BYTE{0}})
    Put("form_item", "ltseq-schema" + std::to_string(schema), Archived([&](CArchive& ar) {
          ar << schema;
          lights.formItem::Serialize(ar);
          ar << static_cast<WORD>(2) << fiLtSeq::MakeLight(fiLtSeq::kGreen, 0) << fiLtSeq::MakeLight(fiLtSeq::kWhite, 1)
             << static_cast<BYTE>(fiLtSeq::kHorizontal);
        }));
  fiHighlightRgn region(cfRect(SPoint(0, 0), 2000, 800, 0.0), "Zone:Hazard");
  region.SetProperty(formItem::kPropFormula, "=Zone:Colour");
  region.SetProperty(formItem::kPropLinkScene, "Other");
  region.SetProperty(formItem::kPropLinkItem, "Zone:Source");
  region.Qry_Style().SetFill(viColor(0x0000FF), 1);
  Put("form_item", "region-schema1", Archived([&](CArchive& ar) { region.Serialize(ar); }));
}

// The drawing viewport's records: schema 3 and 2 end with the base record, 1 and 0 carry a value and a
// text after it.
void ViewportSeeds()
{
  fiDrView view(cfRect(SPoint(0, 0), 4000, 3000, 0.0), "Scene View");
  view.SetProperty(formItem::kPropLinkScene, "Scene 1");
  view.SetProperty(fiDrView::kPropImageMarker, "0,100,200,0");
  Put("form_item", "viewport-schema3", Archived([&](CArchive& ar) { view.Serialize(ar); }));
  for (const BYTE schema : {BYTE{2}, BYTE{1}, BYTE{0}})
    Put("form_item", "viewport-schema" + std::to_string(schema), Archived([&](CArchive& ar) {
          ar << schema;
          view.formItem::Serialize(ar);
          if (schema <= fiDrView::kSchemaWithTrailer)
            ar << std::int32_t{7} << std::string("Scene View");
        }));
}

void FormItemSeeds()
{
  // One record of each schema the form items wrote: 5 and 4 with the flag word, 3 without it, 2 with
  // the name after the closed-figure record.
  formItem item(cfRect(SPoint(100, 50), 400, 200, 0.0), "Veh:Plate");
  item.SetFlag(formItem::kFlagSet, formItem::kReadOnly | formItem::kLegacyHide, true);
  item.SetProperty(formItem::kPropXmlPath, "\\\\Case\\Veh");
  item.SetProperty(formItem::kPropFormula, " sum(a)");
  item.SetProperty(formItem::kPropLegacyName, "Cell[3]");
  item.SetProperty(formItem::kPropLinkIntermed, "-2:Other");
  item.SetProperty(formItem::kPropValidationRule, "40");
  Put("form_item", "schema5", Archived([&](CArchive& ar) { item.Serialize(ar); }));
  kCfWrap closed(cfRect(SPoint(0, 0), 300, 100, 0.0));
  closed.SetProperty(formItem::kPropName, "Row1:Name");
  closed.SetProperty(1115, "10");
  const auto older = [&](BYTE schema, bool word, const char* name) {
    return Archived([&](CArchive& ar) {
      ar << schema;
      if (word)
        ar << static_cast<BYTE>(1) << static_cast<DWORD>(formItem::kLegacyHide | formItem::kValueRequired);
      closed.Serialize(ar);
      if (name != nullptr)
        ar << std::string(name);
    });
  };
  Put("form_item", "schema4", older(4, true, nullptr));
  Put("form_item", "schema3", older(3, false, nullptr));
  Put("form_item", "schema2", older(2, false, "Older"));

  // A repeating row of each schema of the row record: 3 with its row word, 2 with the old auto-add
  // bit, 1 without a word; each before a form item record.
  fiFormRow row(cfRect(SPoint(0, 0), 500, 120, 0.0));
  row.SetProperty(formItem::kPropName, "Vehicle:Occupant[2]");
  row.SetProperty(fiFormRow::kPropRowType, "10");
  row.SetProperty(fiFormRow::kPropOccursMax, "3");
  row.SetProperty(fiFormRow::kPropRowCount, "3");
  row.SetProperty(fiFormRow::kPropRowIndex, "2");
  row.SetProperty(formItem::kPropRowKey, "1.2");
  row.SetProperty(kShape::SavedCopyNumber(formItem::kPropXmlPath), "Occupant");
  row.SetFlag(fiFormRow::kRowFlagSet, fiFormRow::kRowGuidInXml, true);
  Put("form_item", "row-schema3", Archived([&](CArchive& ar) { row.Serialize(ar); }));
  const auto olderRow = [&](BYTE schema, bool word) {
    return Archived([&](CArchive& ar) {
      ar << schema;
      if (word)
        ar << static_cast<BYTE>(1) << static_cast<DWORD>(fiFormRow::kLegacyAutoAdd | fiFormRow::kRowSupPrint);
      row.formItem::Serialize(ar);
    });
  };
  Put("form_item", "row-schema2", olderRow(2, true));
  Put("form_item", "row-schema1", olderRow(1, false));
  ValueItemSeeds();
  GraphicItemSeeds();
}

void LayerListSeeds()
{
  kLayerColl empty;
  Put("layer_list", "empty", Archived([&](CArchive& ar) { empty.Serialize(ar); }));
  // Enough alike shapes that the body packs; then the same list in the older form without lengths.
  kLayerColl packed;
  for (int i = 0; i < 12; ++i) {
    auto layer = std::make_unique<kShape>();
    layer->SetProperty(17, "Layer of shapes");
    packed.AddTail(std::move(layer));
  }
  Put("layer_list", "packed", Archived([&](CArchive& ar) { packed.Serialize(ar); }));
  kShapeColl older;
  older.AddTail(std::make_unique<kShape>());
  Put("layer_list", "schema1", Archived([&](CArchive& ar) { older.Serialize(ar); }));
}

// The wrapped-file drawing: bytes in the record (schema 2 and 1) and bytes in a storage.
void WrappedFileDrawingSeeds()
{
  kStrmWrapDrawing drawing;
  drawing.Exec_SetName("Attached");
  const auto record = [&](std::uint8_t schema, const std::string& content, const std::string& storageName) {
    return Archived([&](CArchive& ar) {
      ar << schema;
      drawing.kDrawing::Serialize(ar);
      ar << std::string("C:\\cases\\notes.txt") << static_cast<std::uint32_t>(content.size());
      ar.Write(content.data(), static_cast<UINT>(content.size()));
      if (schema >= 2)
        ar << storageName;
    });
  };
  Put("wrapped_file_drawing", "in-memory", record(2, "meeting notes", ""));
  Put("wrapped_file_drawing", "schema1", record(1, "old notes", ""));
  Put("wrapped_file_drawing", "in-storage", record(2, "", "5A3F0000-0000-0000-0000-000000000001"));
}

void DrawingRecordSeeds()
{
  kDrawing drawing("Site", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 20.0, 762));
  drawing.SetProperty(82, "3");
  drawing.Exec_AddLayer("Symbols")->Exec_AddShape(std::make_unique<kShape>(), true);
  drawing.Exec_AddLayer("Field Measurements");
  drawing.SetFlag(kDrawing::kFlagSet, 8, true);
  Put("drawing_record", "schema9", Archived([&](CArchive& ar) { drawing.Serialize(ar); }));

  // Schema 5: the base record, the name, no icon, then both sizes and the compressed print settings
  // and contents.
  const std::vector<std::uint8_t> inner = Archived([&](CArchive& ar) {
    const kPrtSettingsDrawing settings;
    ar.WriteObject(&settings);
    drawing.SerializeContents(ar);
  });
  uLongf packedLength = compressBound(static_cast<uLong>(inner.size()));
  std::vector<std::uint8_t> packed(packedLength);
  compress(packed.data(), &packedLength, inner.data(), static_cast<uLong>(inner.size()));
  packed.resize(packedLength);
  Put("drawing_record", "schema5", Archived([&](CArchive& ar) {
        ar << std::uint8_t{5};
        drawing.kShape::Serialize(ar);
        ar << std::string("Old") << std::uint16_t{0};
        ar << static_cast<std::uint32_t>(inner.size()) << static_cast<std::uint32_t>(packed.size());
        ar.Write(packed.data(), static_cast<UINT>(packed.size()));
      }));

  // Schema 3: contents before the name, the print settings in line.
  Put("drawing_record", "schema3", Archived([&](CArchive& ar) {
        ar << std::uint8_t{3};
        drawing.kShape::Serialize(ar);
        drawing.SerializeContents(ar);
        ar << std::string("Older");
        kPrtSettingsDrawing settings;
        settings.Serialize(ar);
      }));
}

// The first byte chooses: bit 0 a workbook (else a collection), bit 1 a zeruriz file name.
void WorkbookSeeds()
{
  const auto withChoice = [](std::uint8_t choice, std::vector<std::uint8_t> bytes) {
    bytes.insert(bytes.begin(), choice);
    return bytes;
  };
  auto workbook = std::make_unique<kWrkBk>();
  auto form = std::make_unique<kDrawing>("Form", kDgmScale());
  form->SetProperty(82, "1");
  form->SetProperty(1014, "10");
  form->SetProperty(77, "Group");
  form->Exec_AddLayer("Form Entry");
  workbook->Exec_AppendDrawing(std::move(form));
  for (const char* name : {"Scene 1", "Scene 2"}) {
    auto scene = std::make_unique<kDrawing>(name, kDgmScale());
    scene->SetProperty(82, "3");
    scene->SetProperty(1001, "Form");
    scene->SetProperty(1002, "prefix:View");
    workbook->Exec_AppendDrawing(std::move(scene));
  }
  workbook->SetProperty(19, "Group");
  std::vector<std::uint8_t> stored = Archived([&](CArchive& ar) { workbook->Serialize(ar); });
  Put("workbook", "schema5", withChoice(1, stored));
  stored[0] = 4;
  Put("workbook", "schema4", withChoice(1, stored));
  Put("workbook", "schema4zeruriz", withChoice(3, stored));

  kWrkBkColl collection;
  collection.AddTail(std::move(workbook));
  collection.AddTail(std::make_unique<kWrkBk>());
  std::vector<std::uint8_t> list = Archived([&](CArchive& ar) { collection.Serialize(ar); });
  Put("workbook", "collection3", withChoice(0, list));
  list[0] = 2;
  for (const std::uint8_t byte : {2, 0, 7, 0, 0, 0, 9, 0, 0, 0})
    list.push_back(byte);
  Put("workbook", "collection2", withChoice(0, list));
}

// A new compound file in the buffer, open for writing.
std::unique_ptr<storage::Storage> NewCompoundFile(const std::shared_ptr<storage::MemoryBuffer>& buffer)
{
  storage::OpenOptions options;
  options.access = storage::Access::ReadWrite;
  std::unique_ptr<storage::Storage> root;
  if (storage::Storage::Create(buffer, options, root) != storage::Status::Ok)
    throw std::runtime_error("cannot create a compound file");
  return root;
}

void CompoundFileSeeds()
{
  auto buffer = std::make_shared<storage::MemoryBuffer>();
  std::unique_ptr<storage::Storage> root = NewCompoundFile(buffer);
  auto stream = [](storage::Storage& parent, const char* name, std::size_t size) {
    std::unique_ptr<storage::Stream> made;
    parent.CreateStream(name, storage::CreateDisposition::FailIfExists, made);
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
      bytes[i] = static_cast<std::uint8_t>(i * 7 + size);
    made->Write(bytes.data(), bytes.size());
  };
  // A small stream and one past the small-stream limit, a nested storage and an empty stream.
  stream(*root, "Contents", 100);
  stream(*root, "Large", 4200);
  std::unique_ptr<storage::Storage> folder;
  root->CreateStorage("Folder", storage::CreateDisposition::FailIfExists, folder);
  stream(*folder, "Inner", 300);
  stream(*folder, "Empty", 0);
  folder.reset();
  root->Commit();
  root.reset();
  Put("compound_file", "tree-v3", buffer->Bytes());
}

void RegistrySeeds()
{
  RegTree tree;
  RegKeyNode& key = tree.Create(HKEY_CLASSES_ROOT, "Quenda.Document.6\\CLSID");
  key.values[""] = {"", RegValue::String("{04030201-0605-0807-090A-0B0C0D0E0F10}")};
  RegKeyNode& settings = tree.Create(HKEY_CURRENT_USER, "Software\\Quenda\\Settings");
  settings.values["Count"] = {"Count", RegValue::Dword(10)};
  settings.values["Data"] = {"Data", RegValue::Binary({1, 0xFF, 0x20})};
  settings.values["Path"] = {"Path", RegValue::String("%HOME%\\docs", REG_EXPAND_SZ)};
  settings.values["Lines"] = {"Lines", RegValue::String("one\ntwo")};
  tree.Create(HKEY_LOCAL_MACHINE, "Software\\Empty");
  Put("registry_text", "tree", FormatRegText(tree));
}

void ProfileSeeds()
{
  const fs::path file = g_root / "profile" / "settings.ini";
  fs::create_directories(file.parent_path());
  fs::remove(file);
  profile::WriteString(file, "General", "Units", "Feet");
  profile::WriteString(file, "General", "Padded", "  spaced  ");
  profile::WriteString(file, "General", "Count", "-42");
  profile::WriteString(file, "Recent Files", "File1", "/home/user/Casebook één.qcb");
  profile::WriteString(file, "Empty", "Key", "");
}

void XmlSeeds()
{
  XmlCursor xml;
  xml.AddElement("Template");
  xml.SetAttribute("id", "7");
  xml.AddChild("Name", "Street & <corner>");
  xml.AddChild("Count", "  -12abc");
  xml.AddChild("Size", "99999999999");
  xml.AddChild("Visible", "TRUE");
  xml.AddChild("Title");
  xml.Enter();
  xml.FindNext("Title");
  xml.AddChild("LocText", "Titel");
  xml.Leave();
  xml.AddChild("Notes");
  xml.Enter();
  xml.FindNext("Notes");
  xml.SetData("raw <text>", true);
  xml.Leave();
  Put("xml_cursor", "template", xml.Text());
  // A translations document as the template library keeps it open: UTF-8 with its declaration and
  // CR LF; and an 8-bit file without declaration, read as Windows-1252.
  Put("xml_cursor", "translations.xml",
      std::string_view(
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Translations>\r\n\t<Template path=\"Example\\a.qtp\">"
          "\r\n\t\t<Group>Beispiel</Group>\r\n\t\t<Label>Stra\xC3\x9F"
          "e</Label>\r\n\t</Template>\r\n"
          "</Translations>\r\n"));
  Put("xml_cursor", "cp1252.xml", std::string_view("<Root><Label>Caf\xE9 \x80</Label></Root>"));
  Put("xml_values", "template", xml.Text());
  Put("xml_values", "path", std::string_view("Form[0]/Row[2]/Cell[x]/Tail[7"));
}

// `open` nested `levels` deep around `inner`, each level closed by `close`.
std::string Nested(std::size_t levels, const std::string& open, const std::string& close, const std::string& inner)
{
  std::string text;
  for (std::size_t i = 0; i < levels; ++i)
    text += open;
  text += inner;
  for (std::size_t i = 0; i < levels; ++i)
    text += close;
  return text;
}

// Case data and mobile casebook XML nested 20,000 deep: each was once accepted and written back with a
// tab a level, for seconds and gigabytes.
void DeepXmlSeeds()
{
  constexpr std::size_t kDepth = 20000;
  Put("case_data", "docprop.xml",
      std::string_view(
          "<DOCPROP><CASE_NUMBER>7</CASE_NUMBER><LOCATION>Main &amp; 1st</LOCATION>"
          "<DIAGRAM_DESCRIPTION>Two cars.</DIAGRAM_DESCRIPTION><DATE_FULL>2026-01-02</DATE_FULL></DOCPROP>"));
  Put("case_data", "older.xml",
      std::string_view("<DOCPROP><CASE_NUMBER>12</CASE_NUMBER><LOCATION>Elm</LOCATION><DATE_FULL>1999</DATE_FULL>"
                       "<NARRATIVE>North bound.</NARRATIVE></DOCPROP>"));
  Put("case_data", "deep.xml",
      "<DOCPROP><CASE_NUMBER>1</CASE_NUMBER>" + Nested(kDepth, "<N>", "</N>", "x") + "</DOCPROP>");
  Put("xml_cursor", "deep.xml", Nested(kDepth, "<d>", "</d>", ""));
  Put("mobile_xml", "deep.xml",
      "<Case><Metadata><CreatedByProduct>Quenda Mobile</CreatedByProduct><ZerurizName guid=\"Z\">Units.brfs"
      "</ZerurizName><ZerurizVersion>2.0</ZerurizVersion></Metadata><FormGroupList><Group><FormList>" +
          Nested(kDepth, "<F>", "</F>", "<Scene datatype=\"fiDrView\"><imageGuid>x</imageGuid></Scene>") +
          "</FormList></Group></FormGroupList></Case>");
}

void ZipSeeds()
{
  const fs::path file = g_root / "zip_item" / "items.zip";
  fs::create_directories(file.parent_path());
  zipFile zip = zipOpen(file.c_str(), APPEND_STATUS_CREATE);
  if (!zip)
    throw std::runtime_error("cannot write " + file.string());
  auto add = [&](const char* name, std::string_view data, int method) {
    zip_fileinfo info{};
    zipOpenNewFileInZip(zip, name, &info, nullptr, 0, nullptr, 0, nullptr, method, Z_DEFAULT_COMPRESSION);
    zipWriteInFileInZip(zip, data.data(), static_cast<unsigned>(data.size()));
    zipCloseFileInZip(zip);
  };
  add("stored.txt", "kept as it is", 0);
  add("Folder/packed.xml", std::string(2000, 'q') + "<end/>", Z_DEFLATED);
  add("..\\outside.txt", "a name climbing out", Z_DEFLATED);
  zipClose(zip, nullptr);
}

void RtfSeeds()
{
  Put("rtf_text", "document",
      std::string_view("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl ;\\red255\\green0"
                       "\\blue0;}\n{\\*\\generator Writer;}\\viewkind4\\uc1\\pard\\f0\\fs20 Scene \\'e9t\\'e9\\par\n"
                       "\\b bold\\b0\\tab \\u8364?\\u-3913?\\line{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt link}}"
                       "\\cell\\row{\\pict\\bin4 abcd}\\\n}"));
  // As the engine writes a document: sizes, italic, underline and bookmarks.
  Put("rtf_text", "formats",
      std::string_view("{\\rtf1\\ansi\\deff0\\uc1{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red0\\green0\\blue0;}\n"
                       "\\pard {\\plain\\f0\\fs32\\b\\i\\cf1 Head\\par\n}{\\*\\bkmkstart Here}{\\*\\bkmkend Here}"
                       "{\\plain\\f0\\fs24\\ul\\cf1 under}\\ulnone  plain\\plain  text}\n"));
}

void DibSeeds()
{
  CBitmap bitmap(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      bitmap.SetPixel(x, y, RGB(x * 60, y * 100, 200));
  for (const int bits : {1, 4, 8, 24, 32}) {
    const std::vector<std::uint8_t> packed = Dib::FromBitmap(bitmap, bits, bits == 8).Packed();
    Put("dib", "packed-" + std::to_string(bits), packed);
    // The .bmp file form: "BM", file size, two reserved words, offset of the pixel rows.
    const Dib dib = *Dib::FromPacked(packed);
    const std::uint32_t fileSize = 14 + static_cast<std::uint32_t>(packed.size());
    const std::uint32_t bitsAt = fileSize - static_cast<std::uint32_t>(dib.Bits().size());
    std::vector<std::uint8_t> file = {'B', 'M'};
    for (const std::uint32_t word : {fileSize, 0u, bitsAt})
      for (int shift = 0; shift < 32; shift += 8)
        file.push_back(static_cast<std::uint8_t>(word >> shift));
    file.insert(file.end(), packed.begin(), packed.end());
    Put("dib", "file-" + std::to_string(bits), file);
  }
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

void ResourceSeeds()
{
  const std::vector<std::uint8_t> version =
      BuildVersionRecord({{"FileVersion", "6.0.1.17"}, {"ProductName", "Quenda"}, {"CompanyName", "Quenda"}});
  Put("resource_library", "version", version);
  Put("resource_library", "accelerators", std::string_view("Ctrl+Shift+L\t40022\nF5\t7\n\nAlt+Enter\t32771\n"));
  Put("resource_library", "cursor", std::string_view("\x05\x00\x07\x00\x89PNG\r\n\x1a\n", 12));
  Put("resource_library", "string", std::string_view("Scene diagram"));

  // A library file cut down to what the reader needs: the ELF header, the version section, the
  // section names and the section headers (null, version, names).
  static const char kNames[] = "\0.quenda_version\0.shstrtab";
  Elf64_Ehdr header{};
  std::memcpy(header.e_ident, ELFMAG, SELFMAG);
  header.e_ident[EI_CLASS] = ELFCLASS64;
  header.e_ident[EI_DATA] = ELFDATA2LSB;
  header.e_ident[EI_VERSION] = EV_CURRENT;
  header.e_type = ET_DYN;
  header.e_machine = EM_X86_64;
  header.e_version = EV_CURRENT;
  header.e_ehsize = sizeof header;
  header.e_shentsize = sizeof(Elf64_Shdr);
  header.e_shnum = 3;
  header.e_shstrndx = 2;
  const std::uint64_t versionAt = sizeof header;
  const std::uint64_t namesAt = versionAt + version.size();
  header.e_shoff = namesAt + sizeof kNames;
  Elf64_Shdr sections[3]{};
  sections[1].sh_name = 1;
  sections[1].sh_type = SHT_PROGBITS;
  sections[1].sh_offset = versionAt;
  sections[1].sh_size = version.size();
  sections[2].sh_name = 17;
  sections[2].sh_type = SHT_STRTAB;
  sections[2].sh_offset = namesAt;
  sections[2].sh_size = sizeof kNames;
  std::string file(reinterpret_cast<const char*>(&header), sizeof header);
  file.append(version.begin(), version.end());
  file.append(kNames, sizeof kNames);
  file.append(reinterpret_cast<const char*>(sections), sizeof sections);
  Put("library_file", "versioned.so", file);

  // A library file with one loadable segment inside the file, as the loader sees it.
  Elf64_Ehdr loadable = header;
  loadable.e_phoff = sizeof loadable;
  loadable.e_phentsize = sizeof(Elf64_Phdr);
  loadable.e_phnum = 1;
  loadable.e_shoff = 0;
  loadable.e_shnum = 0;
  loadable.e_shstrndx = 0;
  Elf64_Phdr segment{};
  segment.p_type = PT_LOAD;
  segment.p_offset = 0;
  segment.p_filesz = sizeof loadable + sizeof segment + 64;
  segment.p_memsz = segment.p_filesz;
  std::string segments(reinterpret_cast<const char*>(&loadable), sizeof loadable);
  segments.append(reinterpret_cast<const char*>(&segment), sizeof segment);
  segments.append(64, '\0');
  Put("library_file", "segments.so", segments);
}

// The file a writer of the symbol library leaves in a scratch folder of its own.
std::string WrittenLibraryFile(const std::string& fileName, const std::function<void(const std::string& folder)>& write)
{
  std::string pattern = (fs::temp_directory_path() / "quenda-seeds-XXXXXX").string();
  if (!mkdtemp(pattern.data()))
    throw std::runtime_error("cannot make a scratch folder");
  write(pattern);
  std::ifstream in(fs::path(pattern) / fileName, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove_all(pattern);
  if (bytes.empty())
    throw std::runtime_error("the library wrote no " + fileName);
  return bytes;
}

// A small picture of the type as the imaging library writes it.
std::string PictureFile(int type)
{
  return WrittenLibraryFile("picture", [type](const std::string& folder) {
    CISImageEx image;
    image.Create(24, 12, 24);
    std::fill_n(image.GetPixels(), static_cast<std::size_t>(image.GetRowStride()) * 12, BYTE{90});
    image.SaveFile((fs::path(folder) / "picture").string(), type);
  });
}

// Web editor drawings: their records (the drawing's, then the two texts) and their picture texts.
void WebDrawingSeeds()
{
  const std::string png = PictureFile(ImageType::kPng);
  kSvgDrawing drawing("6F9619FF-8B86-D011-B42D-00C04FC964FF");
  drawing.SetDocumentText("<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"10\" height=\"5\"/></svg>");
  drawing.SetPicture(markup::EncodeBase64Line(png));
  Put("drawing_record", "web-editor", Archived([&](CArchive& ar) { drawing.Serialize(ar); }));

  Put("web_picture", "png", markup::EncodeBase64Line(png));
  Put("web_picture", "png-wrapped", markup::EncodeBase64(png));
  Put("web_picture", "jpeg", markup::EncodeBase64Line(PictureFile(ImageType::kJpeg)));
  Put("web_picture", "png-truncated", markup::EncodeBase64Line(png.substr(0, png.size() / 2)));
  Put("web_picture", "svg",
      markup::EncodeBase64Line("<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" "
                               "height=\"8\"><image href=\"file:///etc/hostname\"/></svg>"));
  Put("web_picture", "mvg",
      markup::EncodeBase64Line("push graphic-context\nviewbox 0 0 8 8\nimage over 0,0 8,8 'text:/etc/hostname'\n"
                               "pop graphic-context\n"));
}

// The lists find their file through the context; this one holds the scratch folder.
class SeedSymbolContext : public ISymbolFileContext {
public:
  explicit SeedSymbolContext(std::string folder) : m_folder(std::move(folder)) {}
  std::string GetUserFolder() const override { return m_folder; }
  std::string GetConfigInFolder() const override { return m_folder; }
  std::string GetLanguage() const override { return "en"; }
  std::string GetFilterPath(SymbolUtil::SymbolFilterType) const override { return {}; }
  void SetFilterPath(SymbolUtil::SymbolFilterType, const std::string&) override {}

private:
  std::string m_folder;
};

void SymbolFileSeeds()
{
  Put("symbol_config", "defaults.xml",
      WrittenLibraryFile("SymbolConfig.xml", [](const std::string& folder) { CSymbolConfig config(folder); }));
  Put("symbol_config", "developer.xml", WrittenLibraryFile("SymbolConfig.xml", [](const std::string& folder) {
        CSymbolConfig config(folder);
        config.SetDeveloperMode(true);
        config.SetSymbolFolderIn("/data/symbols in");
        config.SetSymbolFolderOut("/data/symbols out");
        config.SetDictLogsVerbose(true);
        config.SetAggregateViewType(CSymbolConfig::kViewMatching, false);
        config.SetMaxRecentSymbols(-3);
        config.Save();
      }));
  Put("symbol_config", "out-of-order.xml",
      "<Config><SearchOptions><MatchCase>TRUE</MatchCase></SearchOptions><AggregateViewOptions><Matching>0"
      "</Matching><All>True</All></AggregateViewOptions><MiscellaneousOptions><MaxRecentSymbols>abc"
      "</MaxRecentSymbols><MaxFrequentSymbols/></MiscellaneousOptions></Config>");

  Put("symbol_filter", "favorites.xml", WrittenLibraryFile("SymbolFavorites.xml", [](const std::string& folder) {
        SeedSymbolContext context(folder);
        CSymbolFilterDictionary list(SymbolUtil::kFilterFavorites);
        list.Initialize(context);
        for (const char* name : {"App\\Col\\Dia\\Lay\\Car", "App\\Col\\Dia\\Lay\\Bus & <Coach>", ""})
          list.AddFilter(name);
        list.Save();
      }));
  Put("symbol_filter", "two-lists.xml",
      "<Other><FilterList><Filter>a</Filter><Filter/><Filter>a</Filter></FilterList><FilterList><Filter>b</Filter>"
      "</FilterList></Other>");

  Put("symbol_metrics", "metrics.xml", WrittenLibraryFile("SymbolMetrics.xml", [](const std::string& folder) {
        CDomainPathMetricDictionary metrics;
        metrics.Initialize((fs::path(folder) / "SymbolMetrics.xml").string());
        metrics.AddToValue("App\\Col\\Dia\\Lay\\Car\\UseCount", 3);
        metrics.SetValue("App\\Col\\Dia\\Lay\\Car\\LastUseTime", 4294967295u);
        metrics.Save();
      }));
  Put("symbol_metrics", "odd-entries.xml",
      "<Metrics><DomainPathMetricList><DomainPathMetric><Path>A\\UseCount</Path></DomainPathMetric>"
      "<DomainPathMetric><Path/><Value>5</Value></DomainPathMetric><DomainPathMetric><Path>A\\UseCount</Path>"
      "<Value>abc</Value></DomainPathMetric></DomainPathMetricList></Metrics>");

  Put("symbol_composite", "catalogue.xml",
      "<SymbolCollection><SymbolList><Symbol><Filename>Sedan.zqt</Filename><MetadataFilename>sedan.xml"
      "</MetadataFilename><Type>command</Type><Command>PATTERN</Command><SortWeight>4</SortWeight><RingOrder>1"
      "</RingOrder><RingOnly>0</RingOnly><RingFilenamePrev>Van.zqt</RingFilenamePrev><RingFilenameNext>Van.zqt"
      "</RingFilenameNext><Description>A car</Description><Text/><KeywordList><Keyword>car</Keyword></KeywordList>"
      "<SymbolPathList><SymbolPath>FDX\\Coll\\Street\\Layer\\Cars\\Sedan</SymbolPath><SymbolPath>"
      "FDX\\Favs\\Street\\Layer\\Mine\\Sedan</SymbolPath></SymbolPathList></Symbol><Symbol><Filename>"
      "Van.zqt</Filename><RingFilenamePrev>Sedan.zqt</RingFilenamePrev><SymbolPathList><SymbolPath>"
      "FDX\\Coll\\Street\\Layer\\Cars\\Van</SymbolPath></SymbolPathList></Symbol><Symbol/></SymbolList>"
      "</SymbolCollection>");
  Put("symbol_composite", "wide-numbers.xml",
      "<SymbolCollection><SymbolList><Symbol><Filename>a</Filename><SortWeight>-5</SortWeight><ResizeDelta>-7"
      "</ResizeDelta><UnitLabel>99999999999</UnitLabel><SymbolPathList><SymbolPath>A\\B\\C\\D\\E\\a</SymbolPath>"
      "</SymbolPathList></Symbol></SymbolList></SymbolCollection>");
  Put("symbol_canonical", "symbol.xml",
      "<Symbol><Filename>Sedan.zqt</Filename><Type>command</Type><Command>X</Command><SortWeight>2</SortWeight>"
      "<Description><LocText>A car</LocText></Description><KeywordList><Keyword>car</Keyword></KeywordList>"
      "<InstanceDefaults><Collection>Coll</Collection><Diagram>Street</Diagram><Layer>Layer</Layer><Tree>veh/car"
      "</Tree><Name><LocText>Sedan</LocText></Name></InstanceDefaults><InstanceList><Instance App=\"FDX\"/>"
      "<Instance App=\"\"><Collection>Mine</Collection><Tree>str</Tree><Name>Coupe</Name></Instance><Instance "
      "App=\"X\"><Tree>none</Tree></Instance></InstanceList></Symbol>");
  Put("symbol_canonical", "backslash-levels.xml",
      "<Symbol><Filename>A</Filename><InstanceDefaults><Collection>\\</Collection>"
      "<Diagram>\\</Diagram><Layer>\\</Layer><Tree>veh</Tree><Name><LocText>\\</LocText></Name>"
      "</InstanceDefaults><InstanceList><Instance App=\"\\\"><Layer>L</Layer></Instance></InstanceList></Symbol>");
  Put("symbol_canonical", "ring-error.xml",
      "<Symbol><Filename>A</Filename><RingOrder>3</RingOrder><InstanceDefaults/></Symbol>");
  Put("symbol_tree", "tree.xml",
      "<symbolTree><tree><node id=\"veh\" label=\"Vehicles\"><node id=\"car\" label=\"Cars\"><leaf id=\"s\" "
      "label=\"Small\"/></node></node><node id=\"veh\" label=\"Other\"/><node id=\"str\" label=\"\"/></tree>"
      "</symbolTree>");

  Put("symbol_sort", "domains.xml",
      "<SymbolSort><Domain Name=\"Vehicles\" Weight=\"10\"><Domain Name=\"Cars\" Weight=\"0\">"
      "<Domain Name=\"Sedan\" Weight=\"-1\"/></Domain><Domain Weight=\"5\"><Domain Name=\"Hidden\" "
      "Weight=\"7\"/></Domain></Domain><Domain Name=\"Vehicles\" Weight=\"12abc\"/></SymbolSort>");
}

// The icons drawings write for the template cache, as BMP files, plain and mirrored.
void TemplateIconSeeds()
{
  kDrawing drawing("Scene 1", kDgmScale());
  drawing.Exec_RenderIcon();
  const std::optional<std::string> bmp = markup::DecodeBase64(drawing.Qry_IconBase64());
  if (!bmp || bmp->empty())
    throw std::runtime_error("cannot render a template icon");
  Put("template_icon", "drawing-icon", '\0' + *bmp);
  Put("template_icon", "drawing-icon-mirrored", '\1' + *bmp);
}

void TemplateFileSeeds()
{
  Put("template_config", "defaults.xml",
      WrittenLibraryFile("TemplateConfig.xml", [](const std::string& folder) { CTemplateConfig config(folder); }));
  Put("template_config", "developer.xml", WrittenLibraryFile("TemplateConfig.xml", [](const std::string& folder) {
        CTemplateConfig config(folder);
        config.SetDeveloperMode(true);
        config.SetDictInConvertMode(true);
        config.SetDictFiltersBeforePrimary(false);
        config.SetAggregateViewType(CTemplateConfig::kViewMatching, false);
        config.SetTreeViewType(CTemplateConfig::TemplateTreeViewType{1});
        config.SetMaxRecentTemplates(-3);
        config.Save();
      }));
  Put("template_config", "matching-only.xml",
      "<Config><AggregateViewOptions><Matching>0</Matching></AggregateViewOptions><SearchOptions/>"
      "<DictionaryOptions><DictLogsVerbose>TRUE</DictLogsVerbose></DictionaryOptions><MiscellaneousOptions/>"
      "</Config>");
  Put("template_config", "out-of-order.xml",
      "<Config><SearchOptions><MatchCase>TRUE</MatchCase></SearchOptions><AggregateViewOptions><Search>false"
      "</Search><All>True</All></AggregateViewOptions><MiscellaneousOptions><MaxRecentTemplates>abc"
      "</MaxRecentTemplates><MaxFrequentTemplates/><TreeViewType>7</TreeViewType></MiscellaneousOptions></Config>");
  Put("template_config", "other-root.xml",
      "<Settings><SearchOptions><MatchWord>1</MatchWord></SearchOptions></Settings>");
  Put("template_filter", "favorites.xml",
      "<?xml version=\"1.0\" "
      "encoding=\"UTF-8\"?>\r\n<TemplateFilter>\r\n\t<FilterList>\r\n\t\t<Filter>Custom\\Incident\\Roads\\Label1</"
      "Filter>\r\n\t\t<Filter>custom\\Incident\\Roads\\Label1</Filter>\r\n\t</FilterList>\r\n</TemplateFilter>\r\n");
  Put("template_filter", "other-root.xml",
      "<Favs><FilterList><Filter>A\\B\\C\\D</Filter><Filter/><Filter>A\\B\\C\\E</Filter><Filter>A\\B\\C\\D</Filter></"
      "FilterList></Favs>");
  Put("template_filter", "no-list.xml", "<TemplateFilter><Filter>A</Filter></TemplateFilter>");
  Put("template_sort", "domains.xml",
      "<TemplateSort><Domain Name=\"Custom\" Weight=\"10\"><Domain Name=\"Incident\" Weight=\"5\"/></Domain><Domain "
      "Name=\"Custom\" Weight=\"20\"/><Domain Weight=\"4\"><Domain Name=\"Inner\" Weight=\"5\"/></Domain><Domain "
      "Name=\"Neg\" Weight=\"-3\"><Domain Name=\"Zero\" Weight=\"0abc\"/></Domain></TemplateSort>");
  Put("template_sort", "specifiers.xml",
      "<TemplateSort><SortSpecifierList><SortSpecifier><Domain>Custom</Domain><SortWeight>10</"
      "SortWeight><SortSpecifierList><SortSpecifier><Domain>Incident</Domain><SortWeight>5</SortWeight></"
      "SortSpecifier><SortSpecifier><Domain>Vehicle</Domain></SortSpecifier></SortSpecifierList></"
      "SortSpecifier><SortSpecifier><SortWeight>7</SortWeight></SortSpecifier></SortSpecifierList></TemplateSort>");
}

// A cache written by the catalogue itself, on small pages so that the seed stays small.
std::string WrittenTemplateDatabase(const std::function<void(CTemplateDictionary&, SqliteDatabase&)>& fill)
{
  return WrittenLibraryFile("data/System/Templates/Templates.db", [&fill](const std::string& folder) {
    const fs::path root(folder);
    fs::create_directories(root / "data" / "System" / "Templates");
    auto context = std::make_shared<CTemplateContext>();
    context->Initialize({(root / "Templates").string()}, "en", (root / "program").string(), (root / "data").string(),
                        (root / "user").string());
    CTemplateDictionary dictionary;
    dictionary.SetContext(context);
    SqliteDatabase db;
    db.Open(dictionary.GetDatabasePath());
    db.ExecDml("PRAGMA page_size = 512;");
    dictionary.VerifyDBExists(db);
    fill(dictionary, db);
    db.Close();
  });
}

void TemplateDatabaseSeeds()
{
  Put("template_database", "empty.db", WrittenTemplateDatabase([](CTemplateDictionary&, SqliteDatabase&) {}));
  Put("template_database", "templates.db",
      WrittenTemplateDatabase([](CTemplateDictionary& dictionary, SqliteDatabase& db) {
        auto first = std::make_shared<CTemplateInfo>("Streets\\Incident\\Crossings\\Four way");
        first->SetFilepath("/templates/Four way.pwdt");
        first->SetLabel("Four way");
        first->SetDescription("A crossing of two roads");
        first->AddKeyword("road");
        first->AddKeyword("cross");
        first->SetImage("iVBORw0KGgo=");
        first->SetFavorite(true);
        first->SetUseCount(3);
        first->SetLastUseTime(4000000000u);
        dictionary.SaveToDB(first, &db);
        auto second = std::make_shared<CTemplateInfo>("Rooms\\Plan\\Kitchens\\Galley");
        second->SetFilepath("/templates/O'Brien's galley.PWDT");
        dictionary.SaveToDB(second, &db);
        db.ExecDml(
            "insert into Template (filepath, lastUseTime, modifiedTime) values ('/templates/nulls.pwdt', "
            "4294967303, -1);insert into Settings values (1, 1700000000);");
      }));
}

// Template metadata for each reader of the metadata harness: a first byte picks the reader.
void TemplateMetadataSeeds()
{
  const std::string full =
      "<Template><Collection>Streets</Collection><Diagram>Incident</Diagram><Group>Example</Group><Filename>a.pwdt"
      "</Filename><Description>Two roads</Description><Label>a</Label><KeywordList><Keyword>road</Keyword><Keyword>"
      "cross</Keyword></KeywordList></Template>";
  const std::string outOfOrder = "<Template><Collection>C</Collection><Group>G</Group><Diagram>D</Diagram></Template>";
  Put("template_metadata", "set-full", std::string(1, '\0') + full);
  Put("template_metadata", "set-out-of-order", std::string(1, '\0') + outOfOrder);
  Put("template_metadata", "set-default", std::string(1, '\0') + TemplateFileMetadata::kDefaultMetadata);
  Put("template_metadata", "parse-full", std::string(1, '\1') + full);
  Put("template_metadata", "composite",
      std::string(1, '\2') + "<Root><TemplateList>" + full + "<Template><Collection>C</Collection></Template>" +
          "</TemplateList></Root>");
  Put("template_metadata", "translations",
      std::string(1, '\3') +
          "<Translations><T path=\"Streets\\Incident\\Example\\a\"><Group>Beispiel</Group>"
          "<Label>A</Label><Description>d</Description></T></Translations>");
  for (const auto& [name, fileVersion, fileText] :
       {std::tuple{"file-156", 156, full}, std::tuple{"file-155", 155, outOfOrder},
        std::tuple{"file-153", 153, std::string()}})
  {
    // Not every compiler this builds with lets a lambda capture structured bindings: it captures these.
    const int version = fileVersion;
    const std::string& text = fileText;
    const std::vector<std::uint8_t> bytes = Archived([&](CArchive& ar) {
      CCasebookDocHdr header(static_cast<BYTE>(version), "Moravel", "6.0.1.23", 0);
      header.SetExtraText(text);
      header.Write(ar);
      const char rest[] = "document data";
      ar.Write(rest, sizeof rest);
    });
    std::string seed(1, '\4');
    seed.append(bytes.begin(), bytes.end());
    Put("template_metadata", name, seed);
  }
}

// Match information of the SQL function "rank": a weight count byte, the weights, then the blob.
void SqliteRankSeeds()
{
  const auto seed = [](std::uint8_t weights, const std::vector<double>& values, const std::vector<std::int32_t>& blob) {
    std::string bytes(1, static_cast<char>(weights));
    bytes.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(double));
    bytes.append(reinterpret_cast<const char*>(blob.data()), blob.size() * sizeof(std::int32_t));
    return bytes;
  };
  Put("sqlite_rank", "no-weights", seed(0, {}, {1, 2, 2, 4, 1, 0, 5, 2}));
  Put("sqlite_rank", "two-weights", seed(2, {2.0, 9.0}, {1, 2, 2, 4, 1, 0, 5, 2}));
  Put("sqlite_rank", "too-many-weights", seed(4, {1, 1, 1, 1}, {1, 2, 2, 4, 1, 0, 5, 2}));
  Put("sqlite_rank", "two-phrases", seed(1, {0.5}, {2, 1, 1, 2, 1, 3, 4, 1}));
  Put("sqlite_rank", "short", seed(0, {}, {3, 3, 1}));
}

}  // namespace

// One street component of each class in a member list, laid out across a bent axis; the stripe
// with a transition at its start and its secondary shown.
void StreetComponentSeeds()
{
  const olPolyArc axis(SPointArray{SPoint(0, 0), SPoint(1000, 0), SPoint(2000, 400)});
  const auto put = [&](const std::string& name, std::unique_ptr<kStComp> component) {
    component->SetGeometry(axis, 150);
    kShapeColl coll;
    coll.AddTail(std::move(component));
    Put("shape_coll", name, Archived([&](CArchive& ar) { coll.Serialize(ar); }));
  };
  put("street_region", std::make_unique<kSCRgn>(300));
  put("street_lane", std::make_unique<kSCLane>(360, 1));
  put("street_shoulder", std::make_unique<kSCShldr>(120));
  put("street_divider", std::make_unique<kSCDiv>(240, 3));
  auto label = std::make_unique<kSCName>("Main Street", nullptr, std::vector<DWORD>{});
  label->SetLabelBox(cfRect(SPoint(500, 300), 400, 80, 0.2));
  label->SetRelativePosition(0.4);
  label->SetOffset(-220.0);
  put("street_name", std::move(label));
  auto stripe = std::make_unique<kSCStrp>(SPoint(0, 0), SPoint(2000, 0));
  stripe->SetGeometry(axis, 150);
  const olPolyArc& base = *static_cast<const olPolyArc*>(stripe->Qry_Secondary().Qry_Base());
  auto jogged = std::make_unique<olPolyOffsetArc>(base);
  jogged->SetStartOffsetArc(std::make_unique<olOffsetArc>(*base.Qry_Parts().front(), 40.0, 1.33, 0.5), 40.0);
  stripe->Qry_Main().SetBase(std::move(jogged));
  stripe->SetSecondaryShown(true);
  stripe->UpdateSecondary();
  put("street_stripe", std::move(stripe));
  put("street_stripe_hidden", std::make_unique<kSCStrp>(SPoint(0, 0), SPoint(2000, 0)));
}

// A two-lane street with shoulders and a painted divider, on gravel, in a member list.
void StreetSeeds()
{
  auto street = std::make_unique<kStrt>(SPoint(0, 0), SPoint(3000, 600), kDgmScale(), 2, 1200, 1, 480);
  street->Qry_Components().Exec_SetDivider(3, kDgmScale());
  street->SetSurface(kStrt::kGravel, kDgmScale());
  street->Exec_Layout();
  kShapeColl coll;
  coll.AddTail(std::move(street));
  Put("shape_coll", "street", Archived([&](CArchive& ar) { coll.Serialize(ar); }));
}

// Two streets crossing at right angles and the curb return of their north-east corner, as a shape
// collection and as the street layer of a layer list.
void CurbReturnSeeds()
{
  kStrtLayer layer("Streets", kDgmScale());
  auto along = std::make_unique<kStrt>(SPoint(-2000, 0), SPoint(2000, 0), kDgmScale(), 2, 100, 0, 50);
  auto across = std::make_unique<kStrt>(SPoint(0, -2000), SPoint(0, 2000), kDgmScale(), 2, 100, 0, 50);
  kSCStrp* alongFirst = nullptr;
  kSCStrp* alongLast = nullptr;
  kSCStrp* acrossFirst = nullptr;
  kSCStrp* acrossLast = nullptr;
  along->Qry_Components().Qry_EdgeStripes(alongFirst, alongLast);
  across->Qry_Components().Qry_EdgeStripes(acrossFirst, acrossLast);
  kSCStrp* curbA = alongFirst->Qry_Main().Qry_Start().y == 100 ? alongFirst : alongLast;
  kSCStrp* curbB = acrossFirst->Qry_Main().Qry_Start().x == 100 ? acrossFirst : acrossLast;
  const DWORD idA = layer.Exec_AddShapeBehind(std::move(along), false);
  const DWORD idB = layer.Exec_AddShapeBehind(std::move(across), false);
  auto corner = std::make_unique<kCrbRet>();
  corner->Exec_CreateFromCrossing(SPoint(100, 100), idA, *curbA, 2100, 2400, 300, idB, *curbB, 2100, 2500, 400);
  layer.Qry_Shapes().AddTail(std::move(corner));
  kShapeColl coll;
  for (const auto& member : layer.Qry_Shapes().Qry_Members())
    coll.AddTail(member->Clone());
  Put("shape_coll", "curb_return", Archived([&](CArchive& ar) { coll.Serialize(ar); }));
  kLayerColl layers;
  layers.AddTail(layer.Clone());
  Put("layer_list", "street_layer", Archived([&](CArchive& ar) { layers.Serialize(ar); }));
}

// A street crossed by two others after the recalculation: it holds two intersection areas, one of
// them switched off by the user.
void IntersectionAreaSeeds()
{
  kStrtLayer layer("Streets", kDgmScale());
  const DWORD through = layer.Qry_Shapes().AddTail(
      std::make_unique<kStrt>(SPoint(-20000, 0), SPoint(20000, 0), kDgmScale(), 2, 1200, 0, 50));
  layer.Qry_Shapes().AddTail(std::make_unique<kStrt>(SPoint(0, -20000), SPoint(0, 20000), kDgmScale(), 2, 1200, 0, 50));
  layer.Qry_Shapes().AddTail(
      std::make_unique<kStrt>(SPoint(6000, -20000), SPoint(9000, 20000), kDgmScale(), 2, 1200, 0, 50));
  // The paved group's recalculation alone, with a setback of 600.
  layer.RecalcStreetGroup(layer.Qry_Streets(), 600, kDgmScale(), {{"legacyIsect", "true"}});
  std::unique_ptr<kShape> street = layer.Qry_Shapes().Exec_Detach(through);
  auto* crossed = dynamic_cast<kStrt*>(street.get());
  if (crossed == nullptr)
    return;
  const std::vector<kStComp*> areas = crossed->Qry_Components().Qry_Intersections();
  if (!areas.empty())
    areas.back()->SetAreaActive(false);
  kShapeColl coll;
  coll.AddTail(std::move(street));
  Put("shape_coll", "street_areas", Archived([&](CArchive& ar) { coll.Serialize(ar); }));
}

// Callouts of both sub-versions: a framed note with a notched arrowhead and an underlined, turned
// note, stored as they are now; and a sub-version 1 record as the oldest files hold it (class schema
// 1, no sub-version byte, no arrowhead record) whose property 501 asks for an arrow.
void CalloutSeeds()
{
  kShapeColl coll;
  auto framed = std::make_unique<kCallout>(olLn(SPoint(0, 0), SPoint(1200, 400)));
  framed->SetText(nullptr, {}, "Point of impact");
  framed->Qry_Style().SetProfile(6);
  framed->Qry_Arrow().Style = lnTerm::kNotchedArrow;
  framed->Qry_Arrow().SetSize(60);
  coll.AddTail(std::move(framed));
  auto underlined = std::make_unique<kCallout>(olLn(SPoint(-500, 300), SPoint(400, 300)));
  underlined->SetText(nullptr, {}, "Skid");
  underlined->SetBoxStyle(kCallout::kUnderlinedText);
  underlined->SetTextAngle(1.2);
  coll.AddTail(std::move(underlined));
  Put("shape_coll", "callout_v2", Archived([&](CArchive& ar) { coll.Serialize(ar); }));

  kCallout old(olLn(SPoint(100, 100), SPoint(900, -200)));
  old.SetText(nullptr, {}, "Glass");
  old.Qry_Style().SetProfile(3);
  old.SetProperty(kCallout::kOldArrowProperty, "1");
  Put("shape_coll", "callout_v1", Archived([&](CArchive& ar) {
        constexpr char kName[] = "kCallout";
        ar << kShapeColl::kSchema;
        ar.WriteCount(1);
        // A new class record of schema 1: the new-class tag, the schema, the name's length and the name.
        ar << WORD{0xFFFF} << WORD{1} << static_cast<WORD>(sizeof kName - 1);
        ar.Write(kName, sizeof kName - 1);
        old.kShape::Serialize(ar);
        old.SerializeGeometry(ar);
        ar << kCallout::kUnderlinedText;
        ar << DWORD{1};
      }));

  // A custom list marker as the synchronisation leaves it: its callout id, the labelled shape's
  // bounds and id, and the codes of its items.
  kShapeColl markers;
  auto marker = std::make_unique<kCustomListMarker>();
  marker->SetItemRect(SRect(100, 200, 160, 150));
  marker->SetText(nullptr, {}, "A1,B2");
  marker->SetBoxStyle(kCallout::kBorderlessBox);
  markers.AddTail(std::move(marker));
  Put("shape_coll", "list_marker", Archived([&](CArchive& ar) { markers.Serialize(ar); }));
}

void CraterSeeds()
{
  // A turned crater with three labels, a text component, a line width and a depth line that is not
  // vertical.
  kShapeColl craters;
  auto crater = std::make_unique<kCrater>(SRect(-400, 300, 600, -300), 900.0);
  crater->Exec_Rotate(0.5);
  crater->SetAngle(0, 0.25);
  crater->SetAngle(2, 3.0);
  crater->Qry_Style().SetProfile(12);
  crater->SetText(nullptr, {}, "*");
  for (int i = 0; i < 3; ++i)
    crater->SetCustomText(i, "label " + std::to_string(i));
  craters.AddTail(std::move(crater));
  Put("shape_coll", "crater", Archived([&](CArchive& ar) { craters.Serialize(ar); }));

  // The shape property files of the crater's text limit.
  Put("crater_limit", "crater_class",
      std::string_view("<propbar><class><label>Other</label><item maxlength=\"5\"/></class><class><label>KCrater"
                       "</label><item/><item maxlength=\"0\"/><item maxlength=\"25\"/></class></propbar>"));
  Put("crater_limit", "no_crater",
      std::string_view("<p><class><label>kLnWrap</label><item maxlength=\"12\"/></class></p>"));
}

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  g_root = argv[1];
  try {
    ArchiveSeeds();
    StyleChainSeeds();
    LayerListSeeds();
    DrawingRecordSeeds();
    WebDrawingSeeds();
    WrappedFileDrawingSeeds();
    WorkbookSeeds();
    ShapeCollSeeds();
    StreetComponentSeeds();
    StreetSeeds();
    CurbReturnSeeds();
    IntersectionAreaSeeds();
    LtiSeeds();
    LineShapeSeeds();
    TapeAndParkingSeeds();
    LinearSymbolSeeds();
    SymbolShapeSeeds();
    SymbolKindSeeds();
    ArticulatedSymbolSeeds();
    StructureSeeds();
    StructureDoorSeeds();
    StructureDoorKindSeeds();
    CircuitSeeds();
    InlineElementSeeds();
    CircuitDropSeeds();
    CountertopSeeds();
    FormLayoutSeeds();
    StructDimLineSeeds();
    FreeStripeSeeds();
    CalloutSeeds();
    CraterSeeds();
    ShapeManagerSeeds();
    ShapeGroupSeeds();
    MultiFigureSeeds();
    ClosedShapeSeeds();
    FormItemSeeds();
    ViewportSeeds();
    CompoundFileSeeds();
    RegistrySeeds();
    ProfileSeeds();
    XmlSeeds();
    DeepXmlSeeds();
    ZipSeeds();
    RtfSeeds();
    DibSeeds();
    BitmapShapeSeeds();
    ShapeClipBlockSeeds();
    ResourceSeeds();
    SymbolFileSeeds();
    TemplateIconSeeds();
    TemplateFileSeeds();
    TemplateDatabaseSeeds();
    TemplateMetadataSeeds();
    SqliteRankSeeds();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
