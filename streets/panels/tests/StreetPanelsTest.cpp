// The logic of the street attribute panels over a casebook whose drawing holds two crossing
// streets (with their intersection areas and curb returns) and a parking line: what each handler
// shows in the controls and which attribute keywords it sends to which path.

#include "afx/MessageBox.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/LoadResString.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/editcommands/EditCmdKinds.h"
#include "drawing/recalcs/kCmdRecalc.h"
#include "drawing/shapecommands/ShapeCmdKinds.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/input/kEvent.h"
#include "shapes-symbols/lines/kLnParking.h"
#include "streets/areas/kSCInt.h"
#include "streets/curbs/kCrbRet.h"
#include "streets/layer/kStrtLayer.h"
#include "streets/panels/CurbReturnPanel.h"
#include "streets/panels/IPanelControls.h"
#include "streets/panels/IntersectionAreaPanel.h"
#include "streets/panels/ParkingLinePanel.h"
#include "streets/panels/StreetPanelSource.h"
#include "streets/startup/StreetsStartup.h"
#include "streets/street/kStrt.h"
#include "streets/stripes/tests/StripeTestSupport.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace street_panels_test {
// The lane width given to both streets: 1200 logical units, which is 12 feet at kFoot units to the
// foot.
constexpr std::int32_t kLane = 1200;
constexpr int kFoot = 100;  // logical units of a foot at the test scale

// The controls of a panel as the logic sees them, noting every text set.
class FakeControls : public IPanelControls {
public:
  // Looks the control up with find, so reading an unset text gives an empty string without adding
  // a map entry; a test can then take the size of texts as the number of controls written.
  std::string Qry_Text(int control) const override
  {
    const auto it = texts.find(control);
    return it != texts.end() ? it->second : std::string();
  }
  void SetText(int control, const std::string& text) override
  {
    texts[control] = text;
    // Counts each call even when the text is the same, so a redundant write shows up although the
    // text itself does not change.
    ++textsSet[control];
  }
  bool HasFocus(int control) const override { return focus == control; }
  void SetFocus(int control) override { focus = control; }
  int Qry_Check(int control) const override { return checks.count(control) != 0 ? checks.at(control) : 0; }
  void SetCheck(int control, int value) override { checks[control] = value; }
  int Qry_PickerColour() const override { return colour; }
  void SetPickerColour(int value) override { colour = value; }
  void SetSpinPosition(int control, int position) override { spins[control] = position; }

  std::map<int, std::string> texts;
  std::map<int, int> textsSet;
  std::map<int, int> checks;
  std::map<int, int> spins;
  // Zero stands for no control having the focus.
  int focus = 0;
  // A start value that is neither 0 nor a colour the tests expect, so a picker that was never
  // written cannot pass for one set to 0.
  int colour = 12345;
};

// A source that notes each keyword it is asked to send and, when told, has the drawing apply it.
class RecordingSource : public StreetPanelSource {
public:
  using StreetPanelSource::StreetPanelSource;
  // Overrides the virtual send, the one route by which the panels' changes reach the drawing. With
  // apply off the drawing stays as it was and the panel gets 0, the answer for a change that was
  // not committed.
  int Exec_Send(kDrawing& drawing, const std::string& keyword, int first, int second,
                const std::vector<DWORD>& path) override
  {
    // Noted before the drawing is involved, so the record is the same whether or not the keyword
    // is applied.
    sent.push_back({keyword, first, second, path});
    return apply ? StreetPanelSource::Exec_Send(drawing, keyword, first, second, path) : 0;
  }

  struct Sent {
    std::string keyword;
    int first;
    int second;
    std::vector<DWORD> path;
    // Compares keyword, both integers and path member by member, which lets a test check a whole
    // sequence of sends, order included, with one vector comparison.
    bool operator==(const Sent&) const = default;
  };
  std::vector<Sent> sent;
  bool apply = false;
};

// A parking line whose readout the test chooses.
class ParkingWithReadout : public kLnParking {
public:
  // Stalls 900 units wide and 1800 long, that is 9 by 18 feet; the idle refresh test expects these
  // two lengths back in the edits.
  ParkingWithReadout() : kLnParking(SPoint(0, 0), SPoint(3000, 0), 9 * kFoot, 18 * kFoot, SPoint(0, 0)) {}
  using kLnParking::Exec_WriteMeasurements;
  // Ignores the scale and writes the text as it stands, so the description test controls exactly
  // what the panel receives, including an empty readout.
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale&) const override { out << readout; }
  std::string readout = ", 12 stalls";
};

// A casebook with the drawing "Scene" (one foot is 100 units): on its "Streets" layer a street
// along x and one along y crossing at the origin, recalculated; on the layer "Lines" a parking line.
class StreetPanelsTest : public ::testing::Test {
protected:
  // Order matters here: the services and command kinds are registered before the drawing gets its
  // layers, and the streets are on their layer before the intersections are recalculated. Each
  // global hook returns its previous value, which the destructor puts back.
  StreetPanelsTest()
  {
    InstallStreets();
    RegisterShapeCmdKinds();
    RegisterEditCmdKinds();
    RegisterRecalcCmdKinds();
    // Returns fixed texts for the string numbers the tests rely on and an empty string for others,
    // so the expectations do not depend on a language resource.
    m_strings = SetStringSource([](UINT number) -> std::string {
      switch (number) {
      case 2767:
        return "Line Width";
      case 5497:
        return "Enter the width in feet or meters.";
      case 5700:
        return "Line Width: ";
      case 5420:
        return "Parking";
      case 5038:
        return "Setbacks:";
      case 5046:
        return " & ";
      case 5596:
        return "Show Stripes.";
      default:
        return "";
      }
    });
    // Reads m_messagesOn at the time of the query, so a test can switch messages on or off after
    // the fixture is built.
    m_messageDisplay = SetMessageDisplayQuery([this] { return m_messagesOn ? 1 : 0; });
    // Records the text instead of opening a box and answers IDOK at once, so a reported error
    // cannot block the test run.
    m_sink = SetMessageBoxSink([this](const std::string& text, const std::string&, UINT) {
      m_messages.push_back(text);
      return IDOK;
    });
    auto owned = std::make_unique<kDrawing>("Scene", kFeet);
    // The raw pointer is taken before ownership moves into the workbook, which keeps the drawing
    // from then on.
    m_drawing = owned.get();
    m_document.workbook.AddDrawing(std::move(owned));
    m_context.SetDocument(&m_document, m_document.GetWrkBk(), m_drawing);
    // The cast requires the added layer to be a kStrtLayer, which is why InstallStreets has to run
    // first; the opening test asserts that it succeeded.
    m_layer = dynamic_cast<kStrtLayer*>(m_drawing->Exec_AddLayer("Streets"));
    m_along = AddStreet(SPoint(-5000, 0), SPoint(5000, 0));
    AddStreet(SPoint(0, -5000), SPoint(0, 5000));
    // Both streets must already be on the layer, because the areas and curb returns that the tests
    // look up come from this crossing.
    m_layer->RecalcIntersections(kFeet, {{"legacyIsect", "true"}});
    kLayer* lines = m_drawing->Exec_AddLayer("Lines");
    auto parking = std::make_unique<ParkingWithReadout>();
    m_parking = parking.get();
    lines->Exec_AddShape(std::move(parking), false);
    // Read after the shape has joined its layer. The path runs from the layer's id to the shape's
    // id, outermost first.
    m_parkingPath = {lines->Qry_Id(), m_parking->Qry_Id()};
  }
  // The message hooks capture this fixture, so they have to be replaced before its members are
  // destroyed; otherwise a later message would call into a dead object.
  ~StreetPanelsTest() override
  {
    SetMessageBoxSink(m_sink);
    SetMessageDisplayQuery(m_messageDisplay);
    SetStringSource(m_strings);
  }

  kStrt* AddStreet(const SPoint& start, const SPoint& end)
  {
    // Two lanes of kLane units, no shoulders (0) and a shoulder width of 50, in the argument order
    // that the street tool maker also uses.
    auto street = std::make_unique<kStrt>(start, end, kFeet, 2, kLane, 0, 50);
    street->SetProperty(kStrt::kPropSurface, "10");
    // Kept because the unique_ptr is empty after the move; the layer owns the street from then on.
    kStrt* added = street.get();
    m_layer->Exec_AddShape(std::move(street), false);
    return added;
  }
  // Searches the components of the street along x and returns the first intersection area, or null
  // when there is none. AreaPath dereferences the result unchecked, so it needs the crossing to be
  // in place.
  kSCInt* FirstArea() const
  {
    for (const auto& member : m_along->Qry_Components().Qry_Members())
      if (auto* area = dynamic_cast<kSCInt*>(member.get()))
        return area;
    return nullptr;
  }
  // Three ids, since an area is a component of its street: layer, street, area. Dropping the last
  // one gives StreetPath.
  std::vector<DWORD> AreaPath() const { return {m_layer->Qry_Id(), m_along->Qry_Id(), FirstArea()->Qry_Id()}; }
  std::vector<DWORD> StreetPath() const { return {m_layer->Qry_Id(), m_along->Qry_Id()}; }
  // Needs at least one curb return on the layer, because front on an empty vector is undefined;
  // the opening test asserts that there is one.
  kCrbRet* FirstCurb() const { return m_layer->Qry_CurbReturns().front(); }
  // Two ids are enough here, since a curb return lies directly on the layer and not inside a
  // street.
  std::vector<DWORD> CurbPath() const { return {m_layer->Qry_Id(), FirstCurb()->Qry_Id()}; }
  // The source refers to the fixture's document and context. The panel in turn keeps a reference
  // to the source, so a test holds the source in a local declared before the panel.
  RecordingSource Source(const std::vector<DWORD>& path, const std::string& drawing = "Scene")
  {
    return RecordingSource(&m_document, drawing, path, &m_context);
  }

  TempProfile m_profile;
  // This and the next two members hold the hooks that were in force before the fixture, not the
  // ones it installs.
  StringSource m_strings;
  IntSettingQuery m_messageDisplay;
  MessageBoxSink m_sink;
  bool m_messagesOn = true;
  std::vector<std::string> m_messages;
  FakeDocument m_document;
  kDrawWndContext m_context;
  kDrawing* m_drawing = nullptr;
  kStrtLayer* m_layer = nullptr;
  kStrt* m_along = nullptr;
  ParkingWithReadout* m_parking = nullptr;
  std::vector<DWORD> m_parkingPath;
  FakeControls m_controls;
};

using Sent = RecordingSource::Sent;

// Checks the scene itself, so that a failure to build the crossing is reported here and not only
// as a crash in tests that use FirstArea or FirstCurb.
TEST_F(StreetPanelsTest, TheScenesStreetsCrossWithAreasAndCurbReturns)
{
  ASSERT_NE(m_layer, nullptr);
  ASSERT_NE(FirstArea(), nullptr);
  ASSERT_FALSE(m_layer->Qry_CurbReturns().empty());
}

// Runs both directions. For an active area the box starts at 1, the test clears it, and the click
// must send the area's id first and the new box value 0 second.
TEST_F(StreetPanelsTest, TheIntersectionBoxShowsTheActiveFlagAndSwitchesItOnTheStreet)
{
  for (const bool active : {true, false}) {
    SCOPED_TRACE(active ? "active" : "inactive");
    FirstArea()->SetAreaActive(active);
    RecordingSource source = Source(AreaPath());
    IntersectionAreaPanel panel(source);
    FakeControls controls;
    panel.Exec_Init(controls);
    EXPECT_EQ(controls.Qry_Check(IntersectionAreaPanel::kHideStripesBox), active ? 1 : 0);
    // The real box flips before the handler is called, so the test does the same; the panel reads
    // the new state, not the old one.
    controls.SetCheck(IntersectionAreaPanel::kHideStripesBox, active ? 0 : 1);
    panel.Ntfy_clicked(controls);
    EXPECT_EQ(
        source.sent,
        (std::vector<Sent>{{"SUPPRESSSTRIPES", static_cast<int>(FirstArea()->Qry_Id()), active ? 0 : 1, StreetPath()}}))
        << "to the street, not the area";
  }
}

// The path holds just the layer's id, so removing the last id to reach the street would leave
// nothing to address. Neither opening the panel nor clicking may send a keyword.
TEST_F(StreetPanelsTest, AnIntersectionPathWithoutParentSendsNothing)
{
  RecordingSource source = Source({m_layer->Qry_Id()});
  IntersectionAreaPanel panel(source);
  panel.Exec_Init(m_controls);
  panel.Ntfy_clicked(m_controls);
  EXPECT_TRUE(source.sent.empty());
}

TEST_F(StreetPanelsTest, TheCurbReturnsTextsAreSetOnlyWhenTheyChange)
{
  RecordingSource source = Source(CurbPath());
  CurbReturnPanel panel(source);
  // Without this text the radius control would read as empty already, and the expected empty
  // radius would be no change and no write. Starting from a text makes the first update write once
  // and the second not at all.
  m_controls.texts[CurbReturnPanel::kRadiusText] = "Arc Radius";
  panel.Ntfy_idleUpdate(m_controls);
  panel.Ntfy_idleUpdate(m_controls);
  EXPECT_EQ(m_controls.textsSet[CurbReturnPanel::kSetbackText], 1);
  EXPECT_EQ(m_controls.textsSet[CurbReturnPanel::kRadiusText], 1);
  EXPECT_EQ(m_controls.texts[CurbReturnPanel::kSetbackText], FirstCurb()->Qry_SetbackText(kFeet));
  EXPECT_EQ(m_controls.texts[CurbReturnPanel::kRadiusText], "") << "a curb return out of arc mode has no radius";
}

// Apply is off, so this checks the keywords and their order alone. The colour -1 must go through
// as a value, while kNoColour must be held back; three sends result from four actions.
TEST_F(StreetPanelsTest, TheCurbReturnsArrowsAndColourSendTheirKeywords)
{
  RecordingSource source = Source(CurbPath());
  CurbReturnPanel panel(source);
  panel.Ntfy_step(true);
  panel.Ntfy_step(false);
  m_controls.colour = StreetPanelSource::kNoColour;
  panel.Ntfy_colourPicked(m_controls);
  m_controls.colour = -1;
  panel.Ntfy_colourPicked(m_controls);
  EXPECT_EQ(source.sent,
            (std::vector<Sent>{
                {"INCSETBACK", 0, 0, CurbPath()}, {"DECSETBACK", 0, 0, CurbPath()}, {"LINECOLOR", -1, 0, CurbPath()}}))
      << "no colour set is never sent; the user's no colour is";
}

// The picker starts at 12345, so a 0 proves that the refresh wrote it. Setting 0x0000FF on the
// same panel then shows that the colour is read again on each refresh.
TEST_F(StreetPanelsTest, TheCurbReturnsPickerShowsNoColourAsZero)
{
  FirstCurb()->Qry_Style().SetLineColor(viColor::kNotSet, 0);
  RecordingSource source = Source(CurbPath());
  CurbReturnPanel panel(source);
  panel.Ntfy_attributesChanged(m_controls);
  EXPECT_EQ(m_controls.colour, 0);
  FirstCurb()->Qry_Style().SetLineColor(0x0000FF, 0);
  panel.Ntfy_attributesChanged(m_controls);
  EXPECT_EQ(m_controls.colour, 0x0000FF);
}

TEST_F(StreetPanelsTest, ATypedStallWidthIsSentInLogicalUnitsAndShownFormatted)
{
  RecordingSource source = Source(m_parkingPath);
  ParkingLinePanel panel(source);
  m_controls.texts[ParkingLinePanel::kStallWidthEdit] = "10 ft";
  panel.Ntfy_editLeft(m_controls, ParkingLinePanel::Stall::kWidth);
  // 10 feet at 100 units to the foot is 1000 logical units; the second integer is unused and stays
  // 0.
  EXPECT_EQ(source.sent, (std::vector<Sent>{{"STALLWIDTHCHANGE", 10 * kFoot, 0, m_parkingPath}}));
  EXPECT_EQ(m_controls.texts[ParkingLinePanel::kStallWidthEdit], kFeet.FormatLength(10 * kFoot));
}

TEST_F(StreetPanelsTest, TheArrowsStepAStallByAWholeFootOrMetre)
{
  struct Case {
    const char* name;
    bool metric;
    const char* text;
    int delta;
    int expected;  // logical units
  };
  // About 328 units, a metre being roughly 3.2808 feet of 100 units each.
  const int metre = kFeet.UnitsToLogical(1.0, kDgmScale::kMetre);
  // The imperial rows go from 1800 to 1900 or 1700 units. The last row has no unit in its text, so
  // the metric setting alone decides that 5 means metres before the step takes it to 4.
  const Case cases[] = {
      {"up, imperial", false, "18 ft", 1, 19 * kFoot},
      {"down, imperial", false, "18 ft", -1, 17 * kFoot},
      {"up, metric", true, "5 m", 1, 6 * metre},
      {"down, metric, a bare number in metres", true, "5", -1, 4 * metre},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kGlobals globals;
    globals.SetMetric(c.metric);
    kGlobals* previous = SetCurrentGlobals(&globals);
    RecordingSource source = Source(m_parkingPath);
    ParkingLinePanel panel(source);
    FakeControls controls;
    controls.texts[ParkingLinePanel::kStallLengthEdit] = c.text;
    panel.Ntfy_spin(controls, ParkingLinePanel::Stall::kLength, c.delta);
    // Put back before the assertions, because a failing ASSERT leaves the test at once and the
    // current globals would otherwise keep pointing at a destroyed local.
    SetCurrentGlobals(previous);
    ASSERT_EQ(source.sent.size(), 1u);
    EXPECT_EQ(source.sent[0].keyword, "STALLLENGTHCHANGE");
    // One unit of slack for rounding: 6 times a whole 328 is 1968, while 6 metres converted in one
    // go come to about 1968.5.
    EXPECT_NEAR(source.sent[0].first, c.expected, 1);
    EXPECT_EQ(controls.focus, ParkingLinePanel::kStallLengthEdit) << "the step gives the edit the focus";
    EXPECT_EQ(controls.spins[ParkingLinePanel::kStallLengthSpin], ParkingLinePanel::kSpinRest);
  }
}

TEST_F(StreetPanelsTest, AnUnreadableStallIsReportedWhileMessagesAreOnAndNeverSent)
{
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "messages on" : "messages off");
    m_messagesOn = on;
    // The fixture's list outlives a loop pass, so without this the message from the first pass
    // would be counted in the second.
    m_messages.clear();
    RecordingSource source = Source(m_parkingPath);
    ParkingLinePanel panel(source);
    m_controls.texts[ParkingLinePanel::kStallWidthEdit] = "abc";
    panel.Ntfy_editLeft(m_controls, ParkingLinePanel::Stall::kWidth);
    EXPECT_EQ(m_messages,
              on ? std::vector<std::string>{"Enter the width in feet or meters."} : std::vector<std::string>{});
    // Switching messages off silences the report but must not let the unparsed text through as a
    // value.
    EXPECT_TRUE(source.sent.empty());
    EXPECT_EQ(m_controls.texts[ParkingLinePanel::kStallWidthEdit], "abc") << "the typed text stays";
  }
}

TEST_F(StreetPanelsTest, TheIdleRefreshLeavesAnEditBeingTypedIn)
{
  RecordingSource source = Source(m_parkingPath);
  ParkingLinePanel panel(source);
  m_controls.texts[ParkingLinePanel::kStallWidthEdit] = "11";
  // Focus on one edit holds back the whole idle update: the description stays unwritten too,
  // although it is a different control.
  m_controls.focus = ParkingLinePanel::kStallWidthEdit;
  panel.Ntfy_idleUpdate(m_controls);
  EXPECT_EQ(m_controls.texts[ParkingLinePanel::kStallWidthEdit], "11");
  EXPECT_EQ(m_controls.textsSet[ParkingLinePanel::kDescriptionText], 0);
  // With the focus gone the same call replaces the typed 11 by the shape's own 9 feet, since the
  // text was never sent.
  m_controls.focus = 0;
  panel.Ntfy_idleUpdate(m_controls);
  EXPECT_EQ(m_controls.texts[ParkingLinePanel::kStallWidthEdit], kFeet.FormatLength(9 * kFoot));
  EXPECT_EQ(m_controls.texts[ParkingLinePanel::kStallLengthEdit], kFeet.FormatLength(18 * kFoot));
}

// The three readouts cover a leading comma, which goes together with its space, a text without
// one, which stays whole, and an empty readout, where the shape part stands alone with its leading
// spaces.
TEST_F(StreetPanelsTest, TheDescriptionLosesItsLeadingCommaAndNamesTheShape)
{
  struct Case {
    const char* readout;
    const char* shown;
  };
  for (const Case& c : {Case{", 12 stalls", "12 stalls   Shape: Parking"}, Case{"12 ft", "12 ft   Shape: Parking"},
                        Case{"", "   Shape: Parking"}})
  {
    SCOPED_TRACE(c.readout);
    m_parking->readout = c.readout;
    RecordingSource source = Source(m_parkingPath);
    ParkingLinePanel panel(source);
    panel.Ntfy_idleUpdate(m_controls);
    EXPECT_EQ(m_controls.texts[ParkingLinePanel::kDescriptionText], c.shown);
  }
}

TEST_F(StreetPanelsTest, TheParkingRefreshShowsColourAndLineWidth)
{
  m_parking->Qry_Style().SetLineColor(viColor::kNotSet, 0);
  m_parking->Qry_Style().SetProfile(0);
  RecordingSource source = Source(m_parkingPath);
  ParkingLinePanel panel(source);
  panel.Ntfy_attributesChanged(m_controls);
  EXPECT_EQ(m_controls.colour, 0);
  // A profile of 0 appears as a plain 0, without the unit formatting that the 25 units, a quarter
  // of a foot, get below.
  EXPECT_EQ(m_controls.texts[ParkingLinePanel::kLineWidthText], "Line Width: 0");
  m_parking->Qry_Style().SetProfile(25);
  panel.Ntfy_attributesChanged(m_controls);
  EXPECT_EQ(m_controls.texts[ParkingLinePanel::kLineWidthText], "Line Width: " + kFeet.FormatLength(25));
}

TEST_F(StreetPanelsTest, TheParkingButtonsSendTheirKeywords)
{
  RecordingSource source = Source(m_parkingPath);
  ParkingLinePanel panel(source);
  std::vector<std::string> asked;
  const auto answer = [&](std::optional<int> width) {
    return [&asked, width](const std::string& title, const std::string&) {
      asked.push_back(title);
      return width;
    };
  };
  // A width of 0 is below the minimum of 1 and nullopt means cancelled, so of three questions
  // asked only the 200 leads to a send.
  panel.Exec_LineWidth(answer(0));
  panel.Exec_LineWidth(answer(std::nullopt));
  panel.Exec_LineWidth(answer(200));
  panel.Ntfy_style();
  m_controls.colour = StreetPanelSource::kNoColour;
  panel.Ntfy_colourPicked(m_controls);
  m_controls.colour = 0x00FF00;
  panel.Ntfy_colourPicked(m_controls);
  EXPECT_EQ(asked, (std::vector<std::string>(3, "Line Width")));
  EXPECT_EQ(source.sent, (std::vector<Sent>{{"LINEWIDTH", 200, 0, m_parkingPath},
                                            {"NEXTSTALLSTYLE", 0, 0, m_parkingPath},
                                            {"LINECOLOR", 0x00FF00, 0, m_parkingPath}}));
}

// Each panel action must end at the lookup. The controls start with a typed text and a colour that
// would otherwise be sent, so silence cannot come from missing input.
TEST_F(StreetPanelsTest, WithoutTheDrawingOrTheShapeNoHandlerDoesAnything)
{
  struct Case {
    const char* name;
    std::string drawing;
    bool deleteShapes;
  };
  // Taken while the shapes still exist, because the path helpers read the ids from the live
  // objects.
  const std::vector<DWORD> areaPath = AreaPath();
  const std::vector<DWORD> curbPath = CurbPath();
  // The deletion case comes last, since the detached shapes do not return to the scene for a later
  // pass.
  for (const Case& c : {Case{"the drawing renamed", "Renamed", false}, Case{"the shapes deleted", "Scene", true}}) {
    SCOPED_TRACE(c.name);
    if (c.deleteShapes) {
      m_along->Qry_Components().Exec_Detach(areaPath[2]);
      m_layer->Qry_Shapes().Exec_Detach(curbPath[1]);
      m_drawing->Qry_LayerById(m_parkingPath[0])->Qry_Shapes().Exec_Detach(m_parkingPath[1]);
    }
    RecordingSource area = Source(areaPath, c.drawing);
    RecordingSource curb = Source(curbPath, c.drawing);
    RecordingSource parking = Source(m_parkingPath, c.drawing);
    IntersectionAreaPanel areaPanel(area);
    CurbReturnPanel curbPanel(curb);
    ParkingLinePanel parkingPanel(parking);
    FakeControls controls;
    controls.checks[IntersectionAreaPanel::kHideStripesBox] = 1;
    controls.texts[ParkingLinePanel::kStallWidthEdit] = "10 ft";
    controls.colour = 0xFF;
    areaPanel.Ntfy_clicked(controls);
    curbPanel.Ntfy_idleUpdate(controls);
    curbPanel.Ntfy_attributesChanged(controls);
    curbPanel.Ntfy_colourPicked(controls);
    curbPanel.Ntfy_step(true);
    parkingPanel.Ntfy_idleUpdate(controls);
    parkingPanel.Ntfy_attributesChanged(controls);
    parkingPanel.Ntfy_editLeft(controls, ParkingLinePanel::Stall::kWidth);
    parkingPanel.Ntfy_spin(controls, ParkingLinePanel::Stall::kLength, 1);
    parkingPanel.Ntfy_style();
    parkingPanel.Ntfy_colourPicked(controls);
    parkingPanel.Exec_LineWidth([](const std::string&, const std::string&) { return std::optional<int>(100); });
    EXPECT_TRUE(area.sent.empty());
    EXPECT_TRUE(curb.sent.empty());
    EXPECT_TRUE(parking.sent.empty());
    EXPECT_EQ(controls.colour, 0xFF);
    EXPECT_EQ(controls.texts.size(), 1u) << "only the typed text";
    // The spin handler normally gives its edit the focus first, so 0 shows that it stopped before
    // touching the controls.
    EXPECT_EQ(controls.focus, 0);
    EXPECT_TRUE(controls.spins.empty());
  }
}

// The real street code behind the panels: the keywords applied by the drawing as undoable commands.
TEST_F(StreetPanelsTest, UncheckingAnActiveAreaShowsItsLaneLinesAndUndoHidesThemAgain)
{
  kSCInt* area = FirstArea();
  area->SetAreaActive(true);
  // Recalculated after the flag is set, so the scene matches an active area before the panel reads
  // it.
  m_layer->RecalcIntersections(kFeet, {{"legacyIsect", "true"}});
  RecordingSource source = Source(AreaPath());
  // Passes the keyword on to the drawing, which gives the history a real command to undo.
  source.apply = true;
  IntersectionAreaPanel panel(source);
  panel.Exec_Init(m_controls);
  ASSERT_EQ(m_controls.Qry_Check(IntersectionAreaPanel::kHideStripesBox), 1);
  m_controls.SetCheck(IntersectionAreaPanel::kHideStripesBox, 0);
  panel.Ntfy_clicked(m_controls);
  // The area is looked up again, so the check looks at what the street holds after the command.
  EXPECT_FALSE(FirstArea()->Qry_AreaActive());
  std::string undo;
  m_drawing->Qry_History().Qry_UndoText(undo);
  // The command's own text has to appear in the undo text, which ties the history entry to this
  // click.
  EXPECT_NE(undo.find("Show Stripes."), std::string::npos) << undo;
  kEvent undoEvent(0, &m_context);
  m_drawing->Qry_History().Exec_Undo(undoEvent);
  EXPECT_TRUE(FirstArea()->Qry_AreaActive());
}

TEST_F(StreetPanelsTest, TheUpArrowWidensBothSetbacks)
{
  kCrbRet* curb = FirstCurb();
  const std::string before = curb->Qry_SetbackText(kFeet);
  RecordingSource source = Source(CurbPath());
  source.apply = true;
  CurbReturnPanel panel(source);
  panel.Ntfy_step(true);
  // The step does not write the text itself here; the idle update reads the changed setbacks into
  // the control.
  panel.Ntfy_idleUpdate(m_controls);
  const std::string after = m_controls.texts[CurbReturnPanel::kSetbackText];
  EXPECT_NE(after, before);
  // The separator, string 5046, joins two different setbacks, so its absence means that both sides
  // moved to the same distance.
  EXPECT_EQ(after.find(" & "), std::string::npos) << "both setbacks alike show one distance: " << after;
}
}  // namespace street_panels_test
