// The structure's editing with the line shapes' real dimension lines installed.
#include "gdi/text/FixedTextMeasurer.h"
#include "geometry/PointMath.h"
#include "geometry/figures/input/InputEvents.h"
#include "shapes-symbols/lines/LineShapesStartup.h"
#include "shapes-symbols/lines/kStructDimLine.h"
#include "shapes-symbols/symbol/SymbolShapesStartup.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/seams/IFeedbackSurface.h"
#include "shapes/seams/SymbolMakerServices.h"
#include "shapes/styles/ksDragTracker.h"
#include "shapes/tests/ShapeFakes.h"
#include "structures/structure/scStructure.h"
#include "structures/tests/EditingFixtures.h"
#include "structures/tests/FakeElementMaker.h"
#include "tests/support/TempProfile.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace structure_dim_line_shapes_test {
using namespace structure_fixtures;

constexpr COLORREF kWhite = 0xFFFFFF;
// A COLORREF holds blue in its high byte and red in its low one, so 0xFF0000 is blue and not red.
constexpr COLORREF kBlue = 0xFF0000;

// A white overlay large enough for the whole room.
class WhiteOverlay : public IFeedbackSurface {
public:
  // The fill gives the white ground that NonWhite counts against, so anything drawn and not taken
  // off again shows up as a difference.
  WhiteOverlay() { m_dc.FillSolidRect(0, 0, 1300, 1000, kWhite); }
  CDC& Qry_FeedbackDC() override { return m_dc; }
  COLORREF Pixel(const POINT& p) const { return m_bitmap.GetPixel(p.x, p.y); }
  // Reads the whole bitmap, 1.3 million pixels, so a single pixel left behind anywhere on it is
  // found. It tells how many pixels differ, not where they are.
  int NonWhite() const
  {
    int n = 0;
    for (int y = 0; y < 1000; ++y)
      for (int x = 0; x < 1300; ++x)
        n += m_bitmap.GetPixel(x, y) != kWhite ? 1 : 0;
    return n;
  }

private:
  // The bitmap is declared before the device context because the context is built on it. Swapping
  // the two would hand ForBitmap a bitmap not yet constructed.
  CBitmap m_bitmap{1300, 1000, 32};
  CDC m_dc = CDC::ForBitmap(m_bitmap, 96);
};

// Gives each test a room, a window whose exclusive-or feedback goes to the white overlay, and the
// real line and symbol classes. The overlay shows whether drawing and erasing match: a picture
// drawn twice has to leave it white.
class StructureDimLineShapesTest : public ::testing::Test {
protected:
  // The installs replace services shared by the whole process. The previous ones are already kept
  // by then, as the member initialisers run before this body.
  StructureDimLineShapesTest()
  {
    InstallStructDimLines();
    InstallSymbolShapes();
    // One unit a pixel, y up, the room's corner (0, 0) at device (100, 900).
    SDC::Mapping mapping;
    // The anisotropic mode lets y have its own sign. World (x, y) lands on device (100 + x, 900 -
    // y), so (500, 300) is pixel (600, 600) and the corner (1000, 600) is pixel (1100, 300), which
    // leaves room on the overlay for lines outside the walls.
    mapping.mode = MM_ANISOTROPIC;
    mapping.windowExt = {1, 1};
    mapping.viewportExt = {1, -1};
    mapping.viewportOrg = SPoint(100, 900);
    m_window.dc.Exec_SetMapping(mapping);
    m_window.device.SetTextMeasurer(std::make_shared<FixedTextMeasurer>());
    m_window.dc.SetFeedbackSurface(&m_overlay);
  }
  // Puts the shared services back, so tests that run later in the same process don't get the real
  // lines or symbols by accident.
  ~StructureDimLineShapesTest() override
  {
    SetStructDimLineServices(m_previous);
    SetSymbolMakerServices(m_previousMaker);
  }

  // The drag-over feedback of a wall dropped at the angle and point.
  std::unique_ptr<kShape> NewWallFeedback(const char* degrees, const SPoint& point)
  {
    // The first field is the wall's angle in degrees; the other four stay empty. The event is a
    // drag-over and not a drop, so what comes back is feedback.
    event_OLEDrag event(&m_window.context, event_OLEDrag::kDragOver, point, nullptr, "ADDWALL",
                        {degrees, "", "", "", ""});
    // The caller owns the shape that Exec_Drop returns, hence the unique_ptr.
    return std::unique_ptr<kShape>(m_room->Exec_Drop(event));
  }
  // One drag move of the room to the point; the dragged member's tracker.
  ksDragTracker* MoveTo(kShape& member, const SPoint& point)
  {
    // The room handles the move, but the tracker is read from the member's own style. The pointer
    // is borrowed and can be null, so the tests check it before use.
    event_mouse move = m_window.Event(event_mouse::kMove, point);
    m_room->Exec_DragMove(move, nullptr);
    return member.Qry_Style().Qry_DragTracker();
  }
  kShape* Hover(const SPoint& point)
  {
    // Ctrl matters: a plain move goes to Exec_MouseEvent, while a move with Ctrl goes through
    // Exec_HoverMember, which sets the focus and draws the lines.
    event_mouse event = m_window.Event(event_mouse::kMove, point, event_mouse::kControl);
    FakeCmdMachine machine;
    m_room->Ntfy_event(event, machine);
    kShape* focus = nullptr;
    // Answers with the focus read back from the room, so a test sees the state the hover left
    // behind and gets null when nothing took the focus.
    return m_room->Qry_FocusMember(focus) ? focus : nullptr;
  }
  POINT DeviceMidpoint(const IStructDimLine& line) const
  {
    return m_window.dc.WorldToDevice(MidPoint(line.Qry_Start(), line.Qry_End()));
  }

  TempProfile m_profile;
  // These two copies have to be made as members. Taken after the installs in the constructor body,
  // they would hold the new services and the destructor would restore nothing.
  StructDimLineServices m_previous = GetStructDimLineServices();
  SymbolMakerServices m_previousMaker = GetSymbolMakerServices();
  // Declared before the window, whose device context is given its address. Members are destroyed
  // in reverse order, so the overlay outlives the window.
  WhiteOverlay m_overlay;
  EditingWindow m_window;
  std::unique_ptr<scStructure> m_room = ThickRoom();
};

TEST_F(StructureDimLineShapesTest, HoveringAWallShowsItsRealLinesOnTheOverlayAndErasingTakesThemOff)
{
  const std::vector<seWall*> walls = WallsOf(*m_room);
  // The point lies 2 units above the room's lower edge, within the tolerance of the first wall.
  ASSERT_EQ(Hover(SPoint(500, 2)), walls[0]);
  const scStructure::DimLineRefs shown = m_room->Qry_WallDimLines(*walls[0], m_window.dc, true, true);
  ASSERT_FALSE(shown.empty());
  int drawn = 0;
  for (IStructDimLine* line : shown) {
    const auto* shape = dynamic_cast<kStructDimLine*>(line);
    ASSERT_NE(shape, nullptr) << "the structure makes the line shapes' class";
    EXPECT_FALSE(shape->Qry_LabelText().empty()) << "placed with its length";
    EXPECT_FALSE(shape->Qry_LabelRect().IsEmpty());
    // Not every line of the wall need have its label on screen, so the colour is checked just for
    // those marked as drawn, and the count below makes sure there was at least one.
    if (line->Qry_LabelDrawn()) {
      ++drawn;
      EXPECT_EQ(m_overlay.Pixel(DeviceMidpoint(*line)), kBlue) << line->Qry_Key();
    }
  }
  EXPECT_GT(drawn, 0);
  EXPECT_GT(m_overlay.NonWhite(), 0);

  // Erasing draws the same lines again. If a line had moved or changed its text in between, both
  // pictures would stay on the overlay and the count would not return to zero.
  m_room->Exec_EraseAllDimLines(m_window.dc);
  EXPECT_EQ(m_overlay.NonWhite(), 0) << "exclusive-or: the same pictures take themselves off";
}

TEST_F(StructureDimLineShapesTest, ExteriorLinesAreOutsideAndInteriorOnesNot)
{
  m_room->Exec_BuildDimLines(0.0, m_window.dc, false);
  const scStructure::DimLines& lines = m_room->Qry_DimLines();
  ASSERT_FALSE(lines.empty());
  int outside = 0;
  int inside = 0;
  for (const auto& line : lines) {
    // Lines beyond the room's walls are exterior; those within its inner faces are not.
    const SPoint middle = MidPoint(line->Qry_Start(), line->Qry_End());
    // Lines are sorted by their middle. (500, -40) is beyond the room and (500, 300) within it,
    // while (500, 10) lies in the margin along a wall and counts as neither, so it is not checked.
    const bool beyond = middle.x < 0 || middle.x > 1000 || middle.y < 0 || middle.y > 600;
    const bool within = middle.x > 20 && middle.x < 980 && middle.y > 20 && middle.y < 580;
    if (beyond) {
      EXPECT_TRUE(line->Qry_Outside()) << line->Qry_Key();
      ++outside;
    } else if (within) {
      EXPECT_FALSE(line->Qry_Outside()) << line->Qry_Key();
      ++inside;
    }
  }
  // Both counts must be above zero, or the loop could pass without having checked a line of that
  // sort.
  EXPECT_GT(outside, 0);
  EXPECT_GT(inside, 0);
}
TEST_F(StructureDimLineShapesTest, ANewWallIsShownAsASymbolOfItsBandAndTheLinesEndingAtIt)
{
  // The stored bytes are compared again at the end, which shows that building the feedback has not
  // altered the room.
  const std::vector<BYTE> before = Stored(*m_room);
  // A wall up the middle of the room splits the top and bottom walls' faces at x = 500.
  const std::unique_ptr<kShape> feedback = NewWallFeedback("90", SPoint(500, 300));
  const auto* symbol = dynamic_cast<const kRSymb*>(feedback.get());
  ASSERT_NE(symbol, nullptr);
  const auto& parts = symbol->Qry_Members().Qry_Members();
  // The parts are the band, a line to its left and a line to its right at the least. The loop
  // below starts at 1 to pass over the band.
  ASSERT_GE(parts.size(), 3U) << "the band and the room's inside widths either side";
  const auto* band = dynamic_cast<const kCfWrap*>(parts.front().get());
  ASSERT_NE(band, nullptr) << "the band comes first";
  EXPECT_EQ(band->Qry_Figure()->Qry_FigureCenter(), SPoint(500, 300));
  // The height is measured across the band even though the wall stands at 90 degrees, so it equals
  // the wall's thickness.
  EXPECT_EQ(band->Qry_Figure()->Qry_Height(), kThickness);
  std::set<std::string> keys;
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const auto* line = dynamic_cast<const kStructDimLine*>(parts[i].get());
    ASSERT_NE(line, nullptr) << i;
    // insert answers false in its second value for a key already in the set, so a line added twice
    // would fail here.
    EXPECT_TRUE(keys.insert(line->Qry_Key()).second) << "each key once: " << line->Qry_Key();
    // Each line ends on one of the new wall's faces.
    const double half = kThickness / 2.0;
    // The distance from x = 500 less half the thickness is zero on either face. With a thickness
    // of 10 the faces are at 495 and 505, and an end at 505 gives |5 - 5| = 0. One unit is allowed
    // for rounding.
    const bool touches = std::abs(std::abs(line->Qry_Start().x - 500.0) - half) <= 1.0 ||
                         std::abs(std::abs(line->Qry_End().x - 500.0) - half) <= 1.0;
    EXPECT_TRUE(touches) << line->Qry_Key();
    EXPECT_FALSE(line->Qry_LabelText().empty()) << line->Qry_Key();
  }
  EXPECT_EQ(Stored(*m_room), before) << "the room itself gets no wall";
}

TEST_F(StructureDimLineShapesTest, TheNewWallFeedbackErasesTheLinesOnScreenAndFreesThem)
{
  const std::vector<seWall*> walls = WallsOf(*m_room);
  // The hover puts lines on screen first. Without them the empty overlay at the end would prove
  // nothing about the feedback taking them off.
  ASSERT_EQ(Hover(SPoint(500, 2)), walls[0]);
  ASSERT_GT(m_overlay.NonWhite(), 0);
  ASSERT_FALSE(m_room->Qry_DimLines().empty());
  const std::unique_ptr<kShape> feedback = NewWallFeedback("90", SPoint(500, 300));
  EXPECT_NE(feedback, nullptr);
  EXPECT_EQ(m_overlay.NonWhite(), 0) << "the focus wall's lines are taken off";
  EXPECT_TRUE(m_room->Qry_DimLines().empty());
}

TEST_F(StructureDimLineShapesTest, WithoutASymbolMakerTheNewWallIsItsBandAlone)
{
  // Empty services replace the ones installed by the fixture, whose destructor restores the
  // earlier ones. The feedback is then a bare kCfWrap and not a symbol holding one.
  SetSymbolMakerServices({});
  const std::unique_ptr<kShape> feedback = NewWallFeedback("90", SPoint(500, 300));
  EXPECT_NE(dynamic_cast<const kCfWrap*>(feedback.get()), nullptr);
}
TEST_F(StructureDimLineShapesTest, AWallDraggedAcrossShowsItsLinesWhereItNowLiesInsteadOfTheHoveredOnes)
{
  kShape* wall = Hover(SPoint(2, 300));
  ASSERT_NE(wall, nullptr);
  ASSERT_GT(m_overlay.NonWhite(), 0) << "hovering shows the wall's lines";
  event_mouse down = m_window.Event(event_mouse::kMove, SPoint(2, 300));
  ASSERT_NE(m_room->Exec_BeginDrag(down), nullptr);
  // The press at x = 2 is moved to x = 102, so the wall shifts by 100 units.
  ksDragTracker* tracker = MoveTo(*wall, SPoint(102, 300));
  ASSERT_NE(tracker, nullptr);
  ASSERT_GT(tracker->Qry_DimLineCount(), 0);
  std::set<std::string> keys;
  // One end of one line is enough, as a line can have its other end on a wall that has not moved.
  // Half the thickness reaches from the wall's middle to either face and 2 units are slack.
  bool atNewPlace = false;
  for (const auto& shown : tracker->Qry_DimLines()) {
    const auto* line = dynamic_cast<const kStructDimLine*>(shown.get());
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(keys.insert(line->Qry_Key()).second) << "each key once: " << line->Qry_Key();
    // A line ends at the moved wall, now about x = 102.
    for (const SPoint& end : {line->Qry_Start(), line->Qry_End()})
      atNewPlace = atNewPlace || std::abs(end.x - 102) <= kThickness / 2 + 2;
  }
  EXPECT_TRUE(atNewPlace);
  // Taking the tracker's lines off leaves nothing: the hovered lines went at the first move.
  tracker->Exec_DrawDimLines(m_window.dc);
  EXPECT_EQ(m_overlay.NonWhite(), 0);
}
TEST_F(StructureDimLineShapesTest, AnElementDraggedAlongItsWallShowsItsLinesThroughTheTracker)
{
  // A dropped window is the structure's focus member; its lines are shown as hovering shows them.
  ScopedFakeElementMaker maker;
  // The drop goes through Ntfy_event and needs a machine, unlike the feedback tests, which call
  // Exec_Drop directly.
  FakeCmdMachine machine;
  event_OLEDrag drop(&m_window.context, event_OLEDrag::kDrop, SPoint(300, 2), nullptr, "ADDWINDOW",
                     {"100", "", "", "", ""});
  m_room->Ntfy_event(drop, machine);
  kShape* focus = nullptr;
  ASSERT_TRUE(m_room->Qry_FocusMember(focus));
  auto* element = dynamic_cast<seWallElement*>(focus);
  ASSERT_NE(element, nullptr);
  // Nothing has hovered here, so the lines are drawn by hand to give the first drag move something
  // to take off.
  m_room->Draw_ElementDimLinesXor(m_window.dc, *element);
  ASSERT_GT(m_overlay.NonWhite(), 0);
  // The element's own drag (hovering the point would find its wall first).
  event_mouse down = m_window.Event(event_mouse::kMove, SPoint(300, 2));
  ASSERT_NE(element->Exec_BeginDrag(down), nullptr);
  ksDragTracker* tracker = MoveTo(*element, SPoint(600, 2));
  ASSERT_NE(tracker, nullptr);
  ASSERT_GT(tracker->Qry_DimLineCount(), 0);
  for (const auto& shown : tracker->Qry_DimLines())
    EXPECT_NE(dynamic_cast<const kStructDimLine*>(shown.get()), nullptr);
  // Taking the tracker's lines and the outline off leaves nothing: the hovered lines went first.
  tracker->Exec_DrawDimLines(m_window.dc);
  // The outline is drawn in exclusive-or as well, so it needs a second drawing of its own; erasing
  // the lines alone would leave it on the overlay.
  element->Draw_Tracking(m_window.dc);
  EXPECT_EQ(m_overlay.NonWhite(), 0);
}

// The room's left wall hovered, grabbed and dragged 100 units to the right.
class DraggedWallTest : public StructureDimLineShapesTest {
protected:
  // Fatal assertions cannot be used in a constructor, so a failed hover or grab just leaves
  // tracker null. That is why each test of this fixture starts by checking it.
  DraggedWallTest()
  {
    wall = Hover(SPoint(2, 300));
    event_mouse down = m_window.Event(event_mouse::kMove, SPoint(2, 300));
    if (wall != nullptr && m_room->Exec_BeginDrag(down) != nullptr)
      tracker = MoveTo(*wall, SPoint(102, 300));
  }
  kShape* wall = nullptr;
  ksDragTracker* tracker = nullptr;
};

TEST_F(DraggedWallTest, EndingTheDragTakesTheTrackersLinesOffTheOverlay)
{
  ASSERT_NE(tracker, nullptr);
  ASSERT_GT(m_overlay.NonWhite(), 0);
  event_mouse up = m_window.Event(event_mouse::kLeftUp, SPoint(102, 300));
  FakeCmdMachine machine;
  // The release is at the point of the last move, so the wall ends where the tracker showed it and
  // a single morph command is recorded.
  ASSERT_TRUE(m_room->Exec_EndDrag(up, machine));
  EXPECT_EQ(m_overlay.NonWhite(), 0);
  EXPECT_EQ(machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphShape 5553"});
}

TEST_F(DraggedWallTest, AFurtherMoveReplacesTheTrackersCopiesOnScreen)
{
  ASSERT_NE(tracker, nullptr);
  const std::size_t count = tracker->Qry_DimLines().size();
  ASSERT_GT(count, 0U);
  // The second move has to keep the same tracker object and only change its lines. A new tracker
  // would leave the fixture's pointer stale.
  ASSERT_EQ(MoveTo(*wall, SPoint(152, 300)), tracker);
  EXPECT_EQ(tracker->Qry_DimLines().size(), count) << "the same lines, moved";
  bool atNewPlace = false;
  for (const auto& shown : tracker->Qry_DimLines()) {
    const auto* line = dynamic_cast<const kStructDimLine*>(shown.get());
    ASSERT_NE(line, nullptr);
    for (const SPoint& end : {line->Qry_Start(), line->Qry_End()})
      atNewPlace = atNewPlace || std::abs(end.x - 152) <= kThickness / 2 + 2;
  }
  EXPECT_TRUE(atNewPlace);
  // What is on screen is exactly the tracker's copies: drawn once more, they leave nothing.
  tracker->Exec_DrawDimLines(m_window.dc);
  EXPECT_EQ(m_overlay.NonWhite(), 0);
}

TEST_F(DraggedWallTest, AroundAScrollTheDraggedWallsLinesLeaveAndComeBack)
{
  ASSERT_NE(tracker, nullptr);
  const int shown = m_overlay.NonWhite();
  ASSERT_GT(shown, 0);
  // State 1 comes before the scroll and takes the lines off; state 2 comes after it and draws them
  // again. Sent out of order, exclusive-or would turn the two effects round.
  event_drawWndState aboutToScroll(1, &m_window.context);
  m_room->Ntfy_event(aboutToScroll);
  EXPECT_EQ(m_overlay.NonWhite(), 0);
  event_drawWndState scrolled(2, &m_window.context);
  m_room->Ntfy_event(scrolled);
  // The same number of pixels as before means the lines came back whole and were drawn once.
  EXPECT_EQ(m_overlay.NonWhite(), shown);
}

TEST_F(StructureDimLineShapesTest, ANewViewOrChangedOptionsDropTheLines)
{
  const std::pair<const char*, std::function<void(scStructure&)>> notices[] = {
      {"view changed",
       [this](scStructure& room) {
         event_drawWndState changed(0, &m_window.context);
         room.Ntfy_event(changed);
       }},
      {"options changed",
       [](scStructure& room) {
         kBroadcastResources resources;
         room.Ntfy_broadcast("OPTCHANGE", "", resources);
       }},
  };
  for (const auto& [name, notice] : notices) {
    // The lines are built again for each notice. Otherwise the second case would find the set
    // already emptied by the first and pass without testing anything.
    m_room->Exec_BuildDimLines(0.0, m_window.dc, false);
    ASSERT_FALSE(m_room->Qry_DimLines().empty()) << name;
    notice(*m_room);
    EXPECT_TRUE(m_room->Qry_DimLines().empty()) << name;
  }
}

TEST_F(StructureDimLineShapesTest, LeavingTheSelectionForgetsWhichLinesAreOnScreen)
{
  ASSERT_NE(Hover(SPoint(2, 300)), nullptr);
  // Counts the lines' own marks and not the overlay's pixels: what is tested is the room's record
  // of what is drawn.
  const auto drawn = [this] {
    int n = 0;
    for (const auto& line : m_room->Qry_DimLines())
      n += line->Qry_LabelDrawn() ? 1 : 0;
    return n;
  };
  ASSERT_GT(drawn(), 0);
  m_room->Ntfy_deselected(m_window.context);
  EXPECT_EQ(drawn(), 0);
}

TEST_F(StructureDimLineShapesTest, DragImagesAndPrintedExteriorLinesWidenTheInvalidationRectangle)
{
  const SRect plain = m_room->Qry_InvalidBounds(m_window.dc, 1);
  // Both plain rectangles are measured before any line exists, once with detail and once without,
  // so each later result is compared with one of its own kind.
  const SRect plainNoDetail = m_room->Qry_InvalidBounds(m_window.dc, 0);
  ASSERT_TRUE(m_room->Qry_DimLines().empty());

  // A drag image with detail builds the screen's lines and reaches their exterior ones.
  m_window.dc.SetDragImageFlag(true);
  const SRect image = m_room->Qry_InvalidBounds(m_window.dc, 1);
  // The flag is cleared at once, or the printed cases below would be measured as drag images too.
  m_window.dc.SetDragImageFlag(false);
  EXPECT_LT(image.left, plain.left);
  EXPECT_GT(image.right, plain.right);
  ASSERT_FALSE(m_room->Qry_DimLines().empty()) << "the drag image's lines are the screen's, kept";
  // The address is kept to be compared at the end. Finding the same object first in the set shows
  // that the screen's lines were not rebuilt for printing.
  const IStructDimLine* first = m_room->Qry_DimLines().front().get();

  // Printed exterior lines reach beyond the walls too; the screen's set stays as it was.
  m_room->SetPrintFlags(scStructure::kPrintInterior);
  EXPECT_EQ(m_room->Qry_InvalidBounds(m_window.dc, 0), plainNoDetail) << "interior lines stay inside";
  m_room->SetPrintFlags(scStructure::kPrintExterior);
  const SRect printed = m_room->Qry_InvalidBounds(m_window.dc, 0);
  EXPECT_LT(printed.left, plainNoDetail.left);
  // World y grows upwards, so a rectangle that reaches further down has a smaller bottom.
  EXPECT_LT(printed.bottom, plainNoDetail.bottom);
  ASSERT_FALSE(m_room->Qry_DimLines().empty());
  EXPECT_EQ(m_room->Qry_DimLines().front().get(), first);
}
}  // namespace structure_dim_line_shapes_test
