/*
 * Sends OLE drag events to a layer and checks what comes of them: a target path, an angle, a
 * command request or nothing. The fixture builds a street layer and an active layer "A", and
 * installs fake drop services whose lambdas work on the fixture's own members. A test sets those
 * members first, sends hovers or drops through Drag or DropShape, then reads kinds.requests or
 * log. Requests are recorded and not carried out, so a dropped shape stays in its request unless a
 * test moves it into the layer. The last test stands apart and checks how fill profile names
 * become file paths.
 */
#include "drawing/commands/kCmdMachine.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layerinput/SymbolFillProfile.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/LayerDropServices.h"
#include "drawing/tests/DrawingInputFakes.h"
#include "drawing/tests/DrawingWindowTest.h"
#include "drawing/tests/LayerFakes.h"
#include "drawing/tests/ShapeCmdFakes.h"
#include "geometry/figures/closed/ICrossedStreet.h"
#include "geometry/figures/closed/cfCrossWalk.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/kinds/kCfWrap.h"
#include "tests/support/TempFolder.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <string_view>

namespace layer_drop_test {
namespace {

// A horizontal street along y = 0 from x = -5000 to 5000, 1000 wide in all.
class TestStreet : public FakeMember, public ICrossedStreet {
public:
  // SRect takes left, top, right, bottom with y growing upwards, so 500 and -500 must stay in step
  // with the 1000 that Qry_TotalWidth reports.
  TestStreet() : FakeMember(SRect(-5000, 500, 5000, -500)), axis(SPoint(-5000, 0), SPoint(5000, 0)) {}
  const outlineFigure* Qry_AxisFigure() const override { return &axis; }
  std::int32_t Qry_TotalWidth() const override { return 1000; }
  DWORD Qry_Id() const override { return FakeMember::Qry_Id(); }
  bool Qry_IsNear(const SPoint& point, double) const override { return bounds.Contains(point); }
  bool Qry_EdgeStripes(const outlineFigure*&, const outlineFigure*&) const override { return false; }
  olLn axis;
};

// A member that accepts keyword drops when asked to and notes the drops it takes.
class DropBox : public BoxMember {
public:
  DropBox(const SRect& bounds, CallLog& log) : BoxMember(bounds, &log) {}
  // The point is not looked at, so an accepting box takes a drop from anywhere on the layer.
  kShape* Qry_DropTarget(event_OLEDrag&) override { return accepts ? this : nullptr; }
  void Ntfy_event(event_OLEDrag& event, ICmdMachine&) override { Note("drop " + event.Qry_Cmd()); }
  using BoxMember::Ntfy_event;
  bool accepts = false;
};

class LayerDropTest : public DrawingWindowTest {
protected:
  LayerDropTest()
  {
    streets = drawing.Exec_AppendLayer(std::make_unique<kStrtLayer>("Streets"));
    streetId = streets->Exec_AddShape(std::make_unique<TestStreet>(), false);
    layer = drawing.Exec_AddLayer("A");
    drawing.Exec_ActivateLayer("A");
    // Requests take the start of their path from the machine, so it has to name layer A before the
    // first event is sent.
    machine.Exec_PushPath(layer->Qry_Id());
    StreetDropServices streetDrops;
    FieldMeasureDropServices drops;
    // The first member whose bounds hold the point wins; on a miss the path is left as it was.
    streetDrops.streetPathAt = [](const kLayer& streetLayer, const SPoint& point, std::vector<DWORD>& path) {
      for (const auto& member : streetLayer.Qry_Shapes().Qry_Members())
        if (member->Qry_Bounds().Contains(point)) {
          path = {streetLayer.Qry_Id(), member->Qry_Id()};
          return true;
        }
      return false;
    };
    // The angle is read when the layer asks for it, so a test can set streetAngle after the
    // fixture is built; curbs works the same way.
    streetDrops.snapToStreet = [this](const kShape&, const SPoint&, double& angle) {
      angle = streetAngle;
      return 1;
    };
    streetDrops.curbReturnPoints = [this](const kLayer&) { return curbs; };
    drops.isStationLine = [](const kShape& shape) { return shape.Qry_Property(21) == "station"; };
    drops.setStationMarkers = [this](kShape&, bool on) { log.push_back(on ? "markers on" : "markers off"); };
    drops.setStationIncrement = [this](kShape&, WORD step) { log.push_back("increment " + std::to_string(step)); };
    drops.stationStart = [](const kShape& line) { return SPoint(line.Qry_Bounds().left, line.Qry_Bounds().bottom); };
    drops.isReferencePoint = [](const kShape& shape) { return shape.Qry_Property(21) == "refpt"; };
    drops.isTriangulationNet = [](const kShape& shape) { return shape.Qry_Property(21) == "net"; };
    // The point is used up: only its bounds pass to the net. Property 21 marks the result so that
    // isTriangulationNet knows it at the next drop.
    drops.makeNet = [](std::unique_ptr<kShape> point, const kDgmScale&) -> std::unique_ptr<kShape> {
      auto net = std::make_unique<FakeMember>(point->Qry_Bounds());
      net->SetProperty(21, "net");
      return net;
    };
    drops.addToNet = [this](kShape&, std::unique_ptr<kShape>) { log.push_back("joined net"); };
    m_streetDrops = InstallStreetDropServices(streetDrops);
    m_drops = InstallFieldMeasureDropServices(drops);
  }
  ~LayerDropTest() override
  {
    // The installed lambdas point into this fixture, so they must be replaced before it is gone,
    // or a later drop would call into a dead object.
    InstallFieldMeasureDropServices(m_drops);
    InstallStreetDropServices(m_streetDrops);
  }

  // Drags (phase 1) or drops (phase 2) the shape or keyword at the point; the caller keeps an
  // unaccepted shape.
  void Drag(int phase, const SPoint& point, kShape* shape, const std::string& keyword, std::array<std::string, 5> texts,
            std::vector<DWORD>* target = nullptr)
  {
    event_OLEDrag event(&context, phase, point, shape, keyword, std::move(texts));
    layer->Ntfy_event(event, machine);
    if (target != nullptr)
      event.Qry_TargetPath(*target);
    // The feedback object is left for the sender of the event to delete; deleting null does
    // nothing.
    delete event.Qry_Feedback();
  }
  // A dropped "ADDSHAPE" shape as the add command received it.
  kShape* DropShape(std::unique_ptr<kShape> shape, const SPoint& point)
  {
    // Ownership is let go first because the event carries a plain pointer; an accepted shape turns
    // up again in the made pointer of its request, which then owns it.
    kShape* dropped = shape.release();
    Drag(2, point, dropped, "ADDSHAPE", {});
    return kinds.requests.empty() ? nullptr : kinds.requests.back().made.get();
  }

  RecordingCmdKinds kinds{log, {"kCmdAddShape", "kCmdMorphShape"}};
  kLayer* streets = nullptr;
  DWORD streetId = 0;
  kLayer* layer = nullptr;
  kCmdMachine machine{&drawing};
  double streetAngle = 0.0;
  std::vector<SPoint> curbs;

private:
  StreetDropServices m_streetDrops;
  FieldMeasureDropServices m_drops;
};

// The street covers y from -500 to 500, so (100, 100) is over it and (100, 9000) is not. With flag
// 0x4 off, even the first point names no street.
TEST_F(LayerDropTest, AStreetAlignedSymbolNamesTheStreetItWouldAttachTo)
{
  FakeMember symbol(SRect(0, 10, 10, 0));
  symbol.SetFlag(1, 0x4, true);
  std::vector<DWORD> target;
  Drag(1, SPoint(100, 100), &symbol, "ADDSHAPE", {}, &target);
  EXPECT_EQ(target, (std::vector<DWORD>{streets->Qry_Id(), streetId}));
  target.clear();
  Drag(1, SPoint(100, 9000), &symbol, "ADDSHAPE", {}, &target);
  EXPECT_TRUE(target.empty()) << "over empty space";
  symbol.SetFlag(1, 0x4, false);
  Drag(1, SPoint(100, 100), &symbol, "ADDSHAPE", {}, &target);
  EXPECT_TRUE(target.empty()) << "without AlignToStreet";
}

// The drawing is 3000 wide here, and 3 percent of that is the 90 expected for a tag that starts
// 100 wide. At 0 or 150 percent the tag keeps its 100.
TEST_F(LayerDropTest, ATagIsSizedToTheDrawingUnlessThePercentageMakesNoDivisor)
{
  // The street is 10000 wide and would set the extent of the drawing, so a box of 3000 by 2000
  // takes its place.
  streets->Exec_RemoveShape(streetId);
  streets->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 2000, 3000, 0)), false);
  struct Case {
    const char* name;
    const char* profileText;
    std::int32_t width;
  };
  const std::vector<Case> cases = {
      {"default 3 %", "", 90},
      {"0 %", "[Symbols]\r\nTagIconSizingPct=0\r\n", 100},
      {"150 %", "[Symbols]\r\nTagIconSizingPct=150\r\n", 100},
  };
  for (const Case& c : cases) {
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the drop; trunc removes the text of the previous case.
    std::ofstream(profile.File(), std::ios::binary | std::ios::trunc) << c.profileText;
    auto tag = std::make_unique<FakeMember>(SRect(0, 50, 100, 0));
    tag->SetProperty(21, "tag");
    kShape* dropped = DropShape(std::move(tag), SPoint(9000, 9000));
    ASSERT_NE(dropped, nullptr) << c.name;
    EXPECT_EQ(dropped->Qry_Bounds().Width(), c.width) << c.name;
    EXPECT_EQ(dropped->Qry_Center(), SPoint(9000, 9000)) << c.name << ": back at the point";
  }
  // The 0 stands where a member's id would be, as the shape has not been added yet.
  EXPECT_EQ(kinds.requests.back().path, (std::vector<DWORD>{layer->Qry_Id(), 0}));
  EXPECT_EQ(kinds.requests.back().inserted, 1);
  EXPECT_EQ(kinds.requests.back().select, 1);
  EXPECT_EQ(kinds.requests.back().title, 5559u);
}

// The crosswalk's axis starts at angle 0 and the street reports 3.0 radians. Lying across adds a
// quarter turn: 3.0 + 1.571 = 4.571, before the further half turn worked out below.
TEST_F(LayerDropTest, ACrosswalkIsLaidAcrossTheStreetAndNeverUpsideDown)
{
  streetAngle = 3.0;
  auto crosswalk = std::make_unique<kCfWrap>(std::make_unique<cfCrossWalk>(olLn(SPoint(0, 0), SPoint(400, 0)), 200));
  crosswalk->SetFlag(1, 0x4, true);
  kShape* dropped = DropShape(std::move(crosswalk), SPoint(0, 100));
  ASSERT_NE(dropped, nullptr);
  const auto* figure = dynamic_cast<const cfCrossWalk*>(dynamic_cast<kCfWrap*>(dropped)->Qry_Figure());
  const olLn axis = figure->Qry_Axis();
  const double turned = std::atan2(axis.Qry_End().y - axis.Qry_Start().y, axis.Qry_End().x - axis.Qry_Start().x);
  // NormalizeAngle(3 + pi/2) lies in the upside-down range, so half a turn more: about 1.429.
  const double expected = 3.0 + 1.5707963267948966 + 3.141592653589793 - 6.28318531;
  // std::remainder takes out whole half turns, so the axis may run either way along its line; the
  // slope has to match within 0.01 radians.
  EXPECT_NEAR(std::remainder(turned - expected, 3.141592653589793), 0.0, 0.01);
}

TEST_F(LayerDropTest, AStationLineSnapsOntoACurbReturnUnderFourPixels)
{
  std::ofstream(profile.File(), std::ios::binary | std::ios::trunc)
      << "[PrintMeasurements]\r\nInclFmMarkers=1\r\n[StationLine]\r\nIncrement=25\r\n";
  for (const int pixels : {3, 4}) {
    log.clear();
    const SPoint drop(1000, 9000);
    // The 10 by 10 line is centred on the drop, so it starts at (995, 8995). The curb lies the
    // same number of pixels away in x and in y: three each way is about 4.24 on the diagonal and
    // still snaps, so a limit of four has to hold per axis.
    POINT device = dc.WorldToDevice(SPoint(drop.x - 5, drop.y - 5));
    device.x += pixels;
    device.y += pixels;
    const SPoint curb = dc.DeviceToWorld(device);
    curbs = {curb};
    auto line = std::make_unique<FakeMember>(SRect(0, 10, 10, 0));
    line->SetProperty(21, "station");
    kShape* dropped = DropShape(std::move(line), drop);
    ASSERT_NE(dropped, nullptr);
    const SPoint start(dropped->Qry_Bounds().left, dropped->Qry_Bounds().bottom);
    if (pixels == 3)
      EXPECT_EQ(start, curb);
    else
      EXPECT_EQ(start, SPoint(drop.x - 5, drop.y - 5)) << "at 4 pixels it stays";
    EXPECT_EQ(std::count(log.begin(), log.end(), "markers on"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "increment 25"), 1);
  }
}

TEST_F(LayerDropTest, AFirstReferencePointMakesANetAndASecondJoinsIt)
{
  auto point = std::make_unique<FakeMember>(SRect(0, 10, 10, 0));
  point->SetProperty(21, "refpt");
  kShape* net = DropShape(std::move(point), SPoint(50, 9000));
  ASSERT_NE(net, nullptr);
  EXPECT_EQ(net->Qry_Property(21), "net");
  viColor colour;
  ASSERT_TRUE(net->Qry_Style().Qry_LineColor(colour));
  EXPECT_EQ(colour.Qry_RGB(), 0xFF0000u);

  // The add is only recorded, so the net is put into the layer by hand for the second drop to
  // find. The emptied request stays in the list, which makes the next one requests[1].
  const DWORD netId = layer->Exec_AddShape(std::move(kinds.requests.back().made), false);
  auto second = std::make_unique<FakeMember>(SRect(0, 10, 10, 0));
  second->SetProperty(21, "refpt");
  // The point at x = 80 is beside the 10 wide net dropped at x = 50, so the net is joined without
  // lying under the point.
  Drag(2, SPoint(80, 9000), second.release(), "ADDSHAPE", {});
  ASSERT_EQ(kinds.requests.size(), 2u);
  EXPECT_EQ(kinds.requests[1].kind, "kCmdMorphShape");
  EXPECT_EQ(kinds.requests[1].title, 5126u);
  EXPECT_EQ(kinds.requests[1].path, (std::vector<DWORD>{layer->Qry_Id(), netId}));
  EXPECT_EQ(std::count(log.begin(), log.end(), "joined net"), 1);
}

// A member that turns dragged shapes a quarter while they hover over it, as a structure turns them
// to its walls.
class AligningBox : public BoxMember {
public:
  AligningBox(const SRect& bounds, CallLog& log) : BoxMember(bounds, &log) {}
  kShape* Qry_DropTarget(event_OLEDrag& event) override
  {
    return event.Qry_Phase() == event_OLEDrag::kDragOver && bounds.Contains(event.Qry_Point()) ? this : nullptr;
  }
  // Null says that no shape was taken over; the angle left in the event is the whole effect.
  kShape* Exec_Drop(event_OLEDrag& event) override
  {
    event.SetAngle(1.5);
    return nullptr;
  }
};

// The event is built here and not through Drag because the angle has to be read from it after the
// layer has handled it.
TEST_F(LayerDropTest, AShapeDraggedOverAMemberThatAlignsItTakesTheMembersAngle)
{
  layer->Exec_AddShape(std::make_unique<AligningBox>(SRect(0, 100, 100, 0), log), false);
  FakeMember symbol(SRect(0, 10, 10, 0));
  const struct {
    const char* name;
    SPoint point;
    bool aligned;
  } cases[] = {{"over the member", SPoint(50, 50), true}, {"beside it", SPoint(500, 50), false}};
  for (const auto& c : cases) {
    event_OLEDrag event(&context, event_OLEDrag::kDragOver, c.point, &symbol, "ADDSHAPE", {});
    layer->Ntfy_event(event, machine);
    double angle = 0.0;
    EXPECT_EQ(event.Qry_Angle(angle), c.aligned) << c.name;
    EXPECT_EQ(event.Qry_Feedback(), nullptr) << c.name;
  }
}

TEST_F(LayerDropTest, AKeywordDropSelectsTheMemberUnderThePointAndPassesTheDrop)
{
  auto box = std::make_unique<DropBox>(SRect(0, 100, 100, 0), log);
  // Moving the unique_ptr does not move the box, so this reference stays good once the layer owns
  // it.
  DropBox& target = *box;
  const DWORD id = layer->Exec_AddShape(std::move(box), false);
  log.clear();
  Drag(2, SPoint(50, 50), nullptr, "LINECOLOR", {});
  EXPECT_TRUE(layer->Qry_Shapes().Qry_IsSelected(id));
  EXPECT_EQ(std::count(log.begin(), log.end(), "drop LINECOLOR " + std::to_string(id)), 1);

  target.accepts = true;
  // The first drop left the box selected; clearing that shows that the second drop reaches it
  // because it accepts, not because it is selected.
  layer->Qry_Shapes().Exec_DeselectAll(context);
  log.clear();
  Drag(2, SPoint(5000, 5000), nullptr, "LINECOLOR", {});
  EXPECT_EQ(std::count(log.begin(), log.end(), "drop LINECOLOR " + std::to_string(id)), 1) << "the accepting member";

  target.accepts = false;
  dc.SetFormEntryFlag(true);
  log.clear();
  // The same drop as the first one, so only the form entry flag can account for the empty log.
  Drag(2, SPoint(50, 50), nullptr, "LINECOLOR", {});
  EXPECT_TRUE(log.empty()) << "nothing happens in the form entry window";
}

TEST_F(LayerDropTest, AMissingFillProfileChangesNothing)
{
  layer->SetLayerName("symbol");
  layer->Qry_Style().SetFill(0x123456, 1, 0);
  // The point hits no member, so the drop concerns the layer itself. The texts are a property name
  // and its value; the other three stay empty.
  Drag(2, SPoint(5000, 5000), nullptr, "SETPROPERTY", {"SymbolFillProfile", "missing"});
  EXPECT_TRUE(kinds.requests.empty());
  viColor colour;
  ASSERT_TRUE(layer->Qry_Style().Qry_FillColor(colour));
  EXPECT_EQ(colour.Qry_RGB(), 0x123456u);
}

TEST(SymbolFillProfilePathTest, OnlyPlainNamesInsideTheFolderAreUsed)
{
  TempFolder folder;
  const std::filesystem::path system = folder.Path() / "System";
  std::filesystem::create_directories(system / "SymbDev");
  std::ofstream(system / "SymbDev" / "Brick.xml") << "<Fill/>";
  // Two folders up from SymbDev is exactly where this file lies, so the parent folder cases name a
  // file that exists and cannot come back empty merely because nothing is there.
  std::ofstream(folder.Path() / "secret.xml") << "<Secret/>";
  // The link has a plain name and lies inside the folder, so the name alone cannot rule it out;
  // where it leads has to count.
  std::filesystem::create_symlink(folder.Path() / "secret.xml", system / "SymbDev" / "link.xml");
  struct Case {
    const char* name;
    const char* text;
    bool found;
  };
  const std::vector<Case> cases = {
      {"a plain name", "Brick", true},
      {"another case", "BRICK", true},
      {"parent folders", "..\\..\\secret", false},
      {"a slash", "../../secret", false},
      {"dot dot", "..", false},
      {"dot", ".", false},
      {"empty", "", false},
      {"NUL", std::string_view("Brick\0x", 7).data(), false},
      {"a link out of the folder", "link", false},
  };
  for (const Case& c : cases) {
    // As a plain C string the text would end at the NUL and leave "Brick", which is found. The
    // name is therefore rebuilt with its full length of 7.
    const std::string name = std::string(c.name) == "NUL" ? std::string("Brick\0x", 7) : std::string(c.text);
    const std::filesystem::path file = SymbolFillProfilePath(system.string(), name);
    EXPECT_EQ(!file.empty(), c.found) << c.name;
  }
  // The path carries the file name as it is stored, not as it was asked for.
  EXPECT_EQ(SymbolFillProfilePath(system.string(), "brick").filename(), "Brick.xml");
}
}  // namespace
}  // namespace layer_drop_test
