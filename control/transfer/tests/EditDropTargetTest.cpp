/*
 * Drives the edit window's drop target through whole drags and checks what reaches the drawing and
 * the surface. A fake drawing records events and commands and answers them through `onDrag`; a
 * fake surface records its calls in order. Most tests enter with a record, move, then drop or
 * leave, and look at the target's state between the steps. The parsing of symbol blocks and the
 * palette's target are tested on their own, and the last test compares pixels on a real overlay.
 */
#include "casebook/document/CCasebookDoc.h"
#include "casebook/tests/CasebookTestParts.h"
#include "control/tests/EditCoreFixture.h"
#include "control/tests/SymbolBlock.h"
#include "control/tests/WindowDrawingFake.h"
#include "control/transfer/DragData.h"
#include "control/transfer/IDropSurface.h"
#include "control/transfer/OverlayDropSurface.h"
#include "control/transfer/kDrawingViewDropTarget.h"
#include "control/transfer/kEditWndDropTarget.h"
#include "control/windows/kDrawingEditCore.h"
#include "core/base/MathUtil.h"
#include "core/display/ClipboardFormats.h"
#include "core/display/DragRecord.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/kWrkBk.h"
#include "gdi/dc/CDC.h"
#include "gdi/dc/FeedbackOverlay.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/figures/closed/ICrossedStreet.h"
#include "geometry/figures/closed/cfCrossWalk.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/kinds/kCfWrap.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace edit_drop_target_test {

using control_test::kInches;
using control_test::SymbolBlock;
using control_test::WindowDrawingFake;
using Effect = kEditWndDropTarget::Effect;

// Written out rather than taken from the target, so a changed number there makes these tests fail.
constexpr WORD kAlignToWall = 13;
constexpr WORD kRotateExtra = 26;

// Draws nothing. The feedback pointers serve for comparison only: the target deletes a shape right
// after its erase, so they must not be followed later.
class SurfaceFake : public IDropSurface {
public:
  void XorPreview(const CBitmap& preview, const RECT& device) override
  {
    calls.push_back("xor");
    shown.push_back(device);
    // Pushed together with `shown`, so the same index in both lists belongs to one drawing.
    sizes.push_back({preview.Width(), preview.Height()});
  }
  void ErasePreview(const RECT& device) override
  {
    calls.push_back("erase preview");
    erased.push_back(device);
  }
  void DrawFeedback(kShape& shape) override
  {
    calls.push_back("draw feedback");
    drawnFeedback.push_back(&shape);
  }
  void EraseFeedback(kShape& shape) override
  {
    calls.push_back("erase feedback");
    erasedFeedback.push_back(&shape);
  }

  std::vector<std::string> calls;
  std::vector<RECT> shown;
  std::vector<SIZE> sizes;
  std::vector<RECT> erased;
  std::vector<kShape*> drawnFeedback;
  std::vector<kShape*> erasedFeedback;
};

// A street along the x axis through the origin, without edge stripes.
class StreetFake : public ICrossedStreet {
public:
  // The two figure references are left unset, which is why the answer must be false.
  bool Qry_EdgeStripes(const outlineFigure*&, const outlineFigure*&) const override { return false; }
  const outlineFigure* Qry_AxisFigure() const override { return &m_axis; }
  std::int32_t Qry_TotalWidth() const override { return 400; }
  DWORD Qry_Id() const override { return 4; }
  bool Qry_IsNear(const SPoint&, double) const override { return true; }

private:
  // Far longer than the shapes of these tests.
  olLn m_axis{SPoint(-5000, 0), SPoint(5000, 0)};
};

// A rectangle shape of the world size about the origin.
std::unique_ptr<kShape> Rectangle(std::int32_t width, std::int32_t height)
{
  return std::make_unique<kCfWrap>(SPoint(0, 0), width, height);
}

std::unique_ptr<kShape> Crosswalk()
{
  // An axis of 200 units centred on the origin with a band width of 60.
  return std::make_unique<kCfWrap>(std::make_unique<cfCrossWalk>(olLn(SPoint(-100, 0), SPoint(100, 0)), 60));
}

DragData RecordData(const DragRecord& record, UINT format)
{
  DragData data;
  data.Offer(format, record.Write());
  return data;
}

// The order of the members matters: formats and surface must exist before the target that is built
// from them, and the target is destroyed before the surface it refers to.
class EditDropTarget : public control_test::EditCoreFixture {
protected:
  // The drawing is bound to the window's core here; without one, each enter would be refused.
  EditDropTarget() : m_drawing(&Bind(kDrawing::kSceneSite, SRect(-1000, 1000, 1000, -1000)))
  {
    // A fixed zoom and centre, so client points map to the same world points in each test.
    m_core.SetZoomAndCenter(1.0, SPoint(0, 0));
  }

  // Enters with a drag record of the keyword, whose other texts are lower-case words.
  Effect EnterRecord(const std::string& keyword, const POINT& client = {0, 0})
  {
    DragRecord record;
    record.keyword = keyword;
    record.value1 = "v1";
    record.cursorName = "cur";
    record.value2 = "two";
    record.value3 = "three";
    record.value4 = "four";
    record.value6 = "six";
    return m_target.OnDragEnter(RecordData(record, m_formats.record), client);
  }
  // Enters with a "*dimline" record whose dimension line is the shape.
  void EnterWithPreview(std::function<std::unique_ptr<kShape>()> make)
  {
    // The maker runs during the enter below, so it must be set first. The mixed case of the
    // keyword also shows that it is compared without regard to case.
    m_drawing->dimensionLine = std::move(make);
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_EQ(EnterRecord("*DimLine"), Effect::kCopy);
  }

  // Symbol casebooks with the drawing model's workbook.
  CasebookTestParts m_parts{false};
  // Registering a name again gives the same number, so other calls with these names in this file
  // get equal formats.
  DragFormats m_formats{RegisterClipboardFormat("ZQT156_Shape"), RegisterClipboardFormat("Rich Text Format")};
  WindowDrawingFake* m_drawing;
  SurfaceFake m_surface;
  kEditWndDropTarget m_target{m_core, m_surface, m_formats};
  StreetFake m_street;
};

// Each refusal has a different cause, and the first enter shows that the same record is accepted
// when none applies.
TEST_F(EditDropTarget, EnterRefusesReadOnlyDocumentsShortBlocksAndOtherFormats)
{
  EXPECT_EQ(EnterRecord("ADDLINE"), Effect::kCopy) << "a writable document";

  m_document.SetReadOnly(true);
  EXPECT_EQ(EnterRecord("ADDLINE"), Effect::kNone) << "read-only";
  m_document.SetReadOnly(false);

  DragData shortBlock;
  shortBlock.Offer(m_formats.record, GlobalBlock(std::size_t{100}));
  EXPECT_EQ(m_target.OnDragEnter(shortBlock, POINT{0, 0}), Effect::kNone) << "a block shorter than a record";

  DragData other;
  other.Offer(RegisterClipboardFormat("text/plain"), GlobalBlock(std::size_t{2000}));
  EXPECT_EQ(m_target.OnDragEnter(other, POINT{0, 0}), Effect::kNone) << "neither format";
  // The first enter had set a keyword. The refused ones after it cleared that, so the move is
  // answered with none and sends no event.
  EXPECT_EQ(m_target.OnDragOver(POINT{5, 5}), Effect::kNone);
  EXPECT_TRUE(m_drawing->drags.empty());
}

TEST_F(EditDropTarget, ARecordUpperCasesKeywordValueOneAndCursorAndHidesTheTemplatePanel)
{
  // The panel must exist and show first, or hiding it would prove nothing.
  m_host.RecreateTemplatePanel();
  m_host.panel->shown = true;
  ASSERT_EQ(EnterRecord("addline"), Effect::kCopy);
  EXPECT_FALSE(m_host.panel->shown);
  EXPECT_EQ(m_target.Qry_Keyword(), "ADDLINE");
  EXPECT_EQ(m_target.Qry_Preview(), nullptr);
  EXPECT_EQ(m_target.Qry_Payload(), nullptr);

  ASSERT_EQ(m_target.OnDragOver(POINT{20, 30}), Effect::kCopy);
  ASSERT_EQ(m_drawing->drags.size(), 1u);
  const control_test::RecordedDrag& drag = m_drawing->drags[0];
  EXPECT_EQ(drag.phase, event_OLEDrag::kDragOver);
  EXPECT_EQ(drag.keyword, "ADDLINE");
  // Only value 1 is in capitals; the cursor name is not among the texts.
  EXPECT_EQ(drag.texts, (std::array<std::string, 5>{"V1", "two", "three", "four", "six"}));
  EXPECT_EQ(drag.point, m_sdc.DeviceToWorld(POINT{20, 30}));
}

// The point of the enter counts as seen, so a move there is answered with copy but tells the
// drawing nothing.
TEST_F(EditDropTarget, OnlyANewClientPointMakesADragEvent)
{
  ASSERT_EQ(EnterRecord("ADDLINE", POINT{10, 10}), Effect::kCopy);
  EXPECT_EQ(m_target.OnDragOver(POINT{10, 10}), Effect::kCopy);
  EXPECT_TRUE(m_drawing->drags.empty()) << "the point of the enter";
  m_target.OnDragOver(POINT{20, 20});
  m_target.OnDragOver(POINT{20, 20});
  // Two moves to the same point make one event.
  EXPECT_EQ(m_drawing->drags.size(), 1u);
  // A step of one pixel in x alone is enough for the second.
  m_target.OnDragOver(POINT{21, 20});
  EXPECT_EQ(m_drawing->drags.size(), 2u);
}

TEST_F(EditDropTarget, ADimensionLineRecordDragsANewDimensionLineAndItsClone)
{
  // Remembers the address of the line the drawing made, to tell it from its clone.
  kShape* made = nullptr;
  EnterWithPreview([&made] {
    auto line = Rectangle(300, 10);
    made = line.get();
    return line;
  });
  EXPECT_EQ(m_target.Qry_Keyword(), "ADDSHAPE");
  EXPECT_EQ(m_target.Qry_Preview(), made);
  ASSERT_NE(m_target.Qry_Payload(), nullptr);
  EXPECT_NE(m_target.Qry_Payload(), made);
  // Equal bounds show that the clone was not scaled or moved against the line.
  EXPECT_EQ(m_target.Qry_Payload()->Qry_Bounds(), made->Qry_Bounds());
}

TEST_F(EditDropTarget, TheDrawingsFeedbackShowsUntilTheNextMove)
{
  ASSERT_EQ(EnterRecord("ADDLINE"), Effect::kCopy);
  std::vector<kShape*> given;
  // Each event gets a new shape with no owner of its own; the target takes it over and deletes it.
  m_drawing->onDrag = [&given](event_OLEDrag& event) {
    auto* feedback = new kCfWrap(SPoint(0, 0), 50, 50);
    given.push_back(feedback);
    event.SetFeedback(feedback);
  };
  m_target.OnDragOver(POINT{10, 10});
  ASSERT_EQ(given.size(), 1u);
  EXPECT_EQ(m_surface.drawnFeedback, (std::vector<kShape*>{given[0]}));
  EXPECT_EQ(m_target.Qry_Feedback(), given[0]);

  m_surface.calls.clear();
  m_target.OnDragOver(POINT{11, 10});
  ASSERT_EQ(given.size(), 2u);
  // The old shape goes before the new one is drawn. No preview calls appear, because this record
  // brought no preview.
  EXPECT_EQ(m_surface.calls, (std::vector<std::string>{"erase feedback", "draw feedback"}));
  // given[0] is deleted by now, so only its address is compared.
  EXPECT_EQ(m_surface.erasedFeedback, (std::vector<kShape*>{given[0]}));
  EXPECT_EQ(m_target.Qry_Feedback(), given[1]);

  // Leaving erases the second shape on the surface, then forgets it together with the texts.
  m_target.OnDragLeave();
  EXPECT_EQ(m_surface.erasedFeedback.back(), given[1]);
  EXPECT_EQ(m_target.Qry_Feedback(), nullptr);
  EXPECT_TRUE(m_target.Qry_Keyword().empty());
}

// The angles start from a street at 0.5. RotateExtra "90" adds a quarter turn, as does being a
// crosswalk, so both reach about 2.07. In the last case the event's own 1.0 replaces the street's
// angle. Only the crosswalk gets a width, 400 - 40 = 360.
TEST_F(EditDropTarget, OverAStreetThePreviewTurnsToTheStreetsDirection)
{
  const double kStreetAngle = 0.5;
  const struct {
    const char* name;
    bool crosswalk;
    const char* rotateExtra;
    std::optional<double> drawingAngle;
    double angle;
    std::int32_t width;
  } cases[]{
      {"a symbol", false, "", std::nullopt, kStreetAngle, 0},
      {"a symbol with RotateExtra", false, "90", std::nullopt, kStreetAngle + kPi / 2, 0},
      {"a crosswalk", true, "", std::nullopt, kStreetAngle + kPi / 2, 400 - 40},
      {"an angle of the drawing", false, "", 1.0, 1.0, 0},
  };
  for (const auto& c : cases) {
    EnterWithPreview([&c] {
      std::unique_ptr<kShape> shape = c.crosswalk ? Crosswalk() : Rectangle(100, 50);
      shape->SetProperty(kRotateExtra, c.rotateExtra);
      return shape;
    });
    // Can be set after the enter, since the street is first asked for on a move.
    m_drawing->street.street = &m_street;
    m_drawing->street.snapped = true;
    m_drawing->street.angle = kStreetAngle;
    m_drawing->street.onAxis = SPoint(30, 0);
    m_drawing->street.totalWidth = 400;
    m_drawing->pathStyleValue = 40;
    m_drawing->onDrag = [&c](event_OLEDrag& event) {
      event.SetTargetPath({1, 2, 3, 4});
      if (c.drawingAngle)
        event.SetAngle(*c.drawingAngle);
    };
    // Emptied for each case, so the first entry below comes from this case's move.
    m_drawing->streetPaths.clear();
    m_target.OnDragOver(POINT{200, 150});
    // Only the first entry is checked, because rendering a crosswalk asks for the street a second
    // time.
    EXPECT_EQ(m_drawing->streetPaths.front(), (std::vector<DWORD>{1, 2, 3, 4})) << c.name;
    EXPECT_NEAR(m_target.Qry_PreviewAngle(), c.angle, 1e-9) << c.name;
    EXPECT_EQ(m_target.Qry_CrosswalkWidth(), c.width) << c.name;
    // A symbol leaves the anchor alone, so there is nothing to compare for it.
    if (c.crosswalk) {
      EXPECT_EQ(m_target.Qry_StreetAnchor(), SPoint(30, 0)) << c.name;
    }
    // The preview is drawn after everything else in a move.
    EXPECT_EQ(m_surface.calls.back(), "xor") << c.name;
    // Takes the preview off and clears the angle, so no case starts with the result of the one
    // before.
    m_target.OnDragLeave();
  }
}

TEST_F(EditDropTarget, ACrosswalkBesideAStreetSpansItWithoutTurning)
{
  EnterWithPreview([] { return Crosswalk(); });
  // Not snapped: the angle 0.5 is offered but must not be used, while width and anchor are. No
  // path value is set in this test, so the whole 400 is expected.
  m_drawing->street = {&m_street, SPoint(70, 0), false, 0.5, 400};
  m_drawing->onDrag = [](event_OLEDrag& event) { event.SetTargetPath({1, 2, 3, 4}); };
  m_target.OnDragOver(POINT{200, 150});
  EXPECT_EQ(m_target.Qry_PreviewAngle(), 0.0);
  EXPECT_EQ(m_target.Qry_CrosswalkWidth(), 400);
  EXPECT_EQ(m_target.Qry_StreetAnchor(), SPoint(70, 0));
}

// The first move has to turn the preview, or the zeros after the second would prove nothing.
TEST_F(EditDropTarget, AwayFromStreetsThePreviewIsUpright)
{
  EnterWithPreview([] { return Crosswalk(); });
  m_drawing->street = {&m_street, SPoint(30, 0), true, 0.5, 400};
  m_drawing->onDrag = [](event_OLEDrag& event) { event.SetTargetPath({1, 2, 3, 4}); };
  m_target.OnDragOver(POINT{200, 150});
  ASSERT_NE(m_target.Qry_PreviewAngle(), 0.0);
  // With no handler the event names no target path, which is what being away from a street means
  // to the target.
  m_drawing->onDrag = nullptr;
  m_target.OnDragOver(POINT{201, 150});
  EXPECT_EQ(m_target.Qry_PreviewAngle(), 0.0);
  EXPECT_EQ(m_target.Qry_CrosswalkWidth(), 0);
}

// Both cases move over a street at 0.5 first, so the target holds an angle either way; the
// property alone decides whether the payload turns with it.
TEST_F(EditDropTarget, TheDropHandsThePayloadToTheDrawingTurnedWhenItAlignsToWalls)
{
  const struct {
    const char* name;
    const char* alignToWall;
    bool turned;
  } cases[]{{"aligned to walls", "1", true}, {"not aligned", "", false}};
  for (const auto& c : cases) {
    EnterWithPreview([&c] {
      auto shape = Rectangle(200, 20);
      shape->SetProperty(kAlignToWall, c.alignToWall);
      return shape;
    });
    m_drawing->street = {&m_street, SPoint(0, 0), true, 0.5, 400};
    m_drawing->onDrag = [](event_OLEDrag& event) { event.SetTargetPath({1, 2, 3, 4}); };
    m_target.OnDragOver(POINT{200, 150});
    std::unique_ptr<kShape> placed;
    // Takes the shape only from the drop event, as a drawing does that places it; during moves the
    // payload must stay with the target.
    m_drawing->onDrag = [&placed](event_OLEDrag& event) {
      if (event.Qry_Phase() == event_OLEDrag::kDrop)
        placed.reset(event.TakeShape());
    };
    // Kept to show below that the drawing received this very object and no copy.
    kShape* payload = m_target.Qry_Payload();
    // Cloned before the drop, which may turn the payload itself.
    std::unique_ptr<kShape> expected = payload->Clone();
    if (c.turned)
      expected->Exec_Rotate(0.5);
    // Drops the record of the move, so the one event left is the drop's.
    m_drawing->drags.clear();
    // The drop falls on the pixel of the last move and must still be handled.
    EXPECT_TRUE(m_target.OnDrop(POINT{200, 150})) << c.name;
    ASSERT_EQ(m_drawing->drags.size(), 1u) << c.name;
    EXPECT_EQ(m_drawing->drags[0].phase, event_OLEDrag::kDrop) << c.name;
    EXPECT_EQ(m_drawing->drags[0].keyword, "ADDSHAPE") << c.name;
    ASSERT_EQ(placed.get(), payload) << c.name;
    EXPECT_EQ(placed->Qry_Bounds(), expected->Qry_Bounds()) << c.name;
    // The event had no shape left, so the target gave its pointer up without deleting the shape
    // `placed` now owns.
    EXPECT_EQ(m_target.Qry_Payload(), nullptr) << c.name;
    EXPECT_TRUE(m_target.Qry_Keyword().empty()) << c.name;
  }
}

// "linkev" runs the command too, because the keyword is upper-cased at the enter. "LINKEV2" shows
// that the whole keyword is compared and not its beginning.
TEST_F(EditDropTarget, ALinkEvidenceDropRunsCommand40016Instead)
{
  const struct {
    const char* keyword;
    bool command;
  } cases[]{{"LINKEV", true}, {"linkev", true}, {"LINKEV2", false}};
  for (const auto& c : cases) {
    m_drawing->drags.clear();
    m_drawing->commands.clear();
    ASSERT_EQ(EnterRecord(c.keyword), Effect::kCopy);
    // Records a drag event in each case, so the list is not empty when its last entry is read
    // below.
    m_target.OnDragOver(POINT{5, 5});
    EXPECT_TRUE(m_target.OnDrop(POINT{5, 5})) << c.keyword;
    // For the command the last entry is still that of the move.
    const bool dropEvent = m_drawing->drags.back().phase == event_OLEDrag::kDrop;
    EXPECT_EQ(dropEvent, !c.command) << c.keyword;
    ASSERT_EQ(m_drawing->commands.size(), c.command ? 1u : 0u) << c.keyword;
    if (!c.command)
      continue;
    EXPECT_EQ(m_drawing->commands[0].command, 40016u);
    // Values 2 and 3 keep their case, the cursor name comes in capitals, and the first two places
    // stay empty.
    EXPECT_EQ(m_drawing->commands[0].texts, (std::array<std::string, 5>{"", "", "two", "three", "CUR"}));
    EXPECT_EQ(m_target.Qry_Keyword(), "LINKEV") << "the texts stay until the next enter or leave";
  }
}

TEST_F(EditDropTarget, ADropWithoutAKeywordIsRefused)
{
  // Nothing has entered, so the keyword is empty and the drop ends before an event is made.
  EXPECT_FALSE(m_target.OnDrop(POINT{5, 5}));
  EXPECT_TRUE(m_drawing->drags.empty());
}

// Counts renderings to tell a shifted bitmap from a new one: 1 after the first move, 2 after the
// anchor is set again, 3 after the street is left, and still 3 after two plain moves.
TEST_F(EditDropTarget, MovingShiftsTheRenderedPreviewAndAChangeRendersItAnew)
{
  EnterWithPreview([] { return Crosswalk(); });
  m_drawing->street = {&m_street, SPoint(0, 0), true, 0.5, 400};
  m_drawing->onDrag = [](event_OLEDrag& event) { event.SetTargetPath({1, 2, 3, 4}); };
  m_target.OnDragOver(POINT{200, 150});
  EXPECT_EQ(m_target.Qry_Renderings(), 1);
  const RECT first = m_surface.shown.back();

  // Same angle and width, but the anchor is set again: a new rendering.
  m_target.OnDragOver(POINT{210, 150});
  EXPECT_EQ(m_target.Qry_Renderings(), 2);

  // Away from the street the angle changes once, then the rendering is only moved.
  m_drawing->onDrag = nullptr;
  // Angle and width both fall to zero here, yet the bitmap is rendered only once for the two
  // changes.
  m_target.OnDragOver(POINT{220, 150});
  EXPECT_EQ(m_target.Qry_Renderings(), 3);
  const RECT before = m_surface.shown.back();
  const SIZE size = m_surface.sizes.back();
  m_target.OnDragOver(POINT{240, 160});
  m_target.OnDragOver(POINT{250, 170});
  EXPECT_EQ(m_target.Qry_Renderings(), 3);
  const RECT moved = m_surface.shown.back();
  // From (220, 150) to (250, 170) is 30 and 20 pixels. The one pixel of tolerance allows for the
  // rounding between world and device points.
  EXPECT_NEAR(moved.left - before.left, 30, 1);
  EXPECT_NEAR(moved.top - before.top, 20, 1);
  EXPECT_EQ(m_surface.sizes.back().cx, size.cx);
  EXPECT_EQ(m_surface.sizes.back().cy, size.cy);
  // Each move erases where the preview was before it shows it again.
  EXPECT_EQ(m_surface.erased.back().left, m_surface.shown[m_surface.shown.size() - 2].left);
  static_cast<void>(first);
}

// Calls the core's parser directly, without the target. Garbage and an empty block both give null,
// the case in which the target goes on without shapes.
TEST_F(EditDropTarget, ASymbolBlockGivesItsWorkbookAtTheBoundDrawingsScale)
{
  const std::unique_ptr<kWrkBk> workbook = m_core.ParseSymbolDrag(SymbolBlock(Rectangle(100, 50)));
  ASSERT_NE(workbook, nullptr);
  ASSERT_EQ(workbook->Qry_DrawingCount(), 1);
  EXPECT_EQ(workbook->Qry_DrawingAt(0)->Qry_Scale(), kInches);

  std::vector<BYTE> garbage(4000, 0x5A);
  EXPECT_EQ(m_core.ParseSymbolDrag(GlobalBlock(garbage)), nullptr);
  EXPECT_EQ(m_core.ParseSymbolDrag(GlobalBlock()), nullptr);
}

// The larger device extent of the shape's bounds on the window.
std::int64_t DeviceExtent(const SDC& dc, const kShape& shape)
{
  // The bounds' edges may come out swapped on the device, hence the absolute values.
  const RECT r = dc.WorldToDevice(shape.Qry_Bounds());
  return std::max(std::abs(std::int64_t{r.right} - r.left), std::abs(std::int64_t{r.bottom} - r.top));
}

// A crosswalk symbol (copied into its symbol as it is) of the axis length and band width.
std::unique_ptr<kShape> CrosswalkSymbol(std::int32_t length, std::int32_t band)
{
  // The halves are cut toward zero, so the axis stays centred and an odd length loses a unit: 21
  // runs from -10 to 10.
  return std::make_unique<kCfWrap>(
      std::make_unique<cfCrossWalk>(olLn(SPoint(-length / 2, 0), SPoint(length / 2, 0)), band));
}

// The block holds a crosswalk as the symbol and a rectangle as its drag image, so the test can
// tell which of them became payload and which preview.
TEST_F(EditDropTarget, ASmallSymbolIsPreviewedThreeTimesLargerAndDroppedAtItsSize)
{
  // A drag image about ten pixels wide at the window's mapping.
  const auto length = static_cast<std::int32_t>(std::lround(10 * m_sdc.Qry_WorldUnitsPerPixel()));
  const std::unique_ptr<kShape> original = CrosswalkSymbol(length, length / 3);
  DragData data;
  data.Offer(m_formats.shape, SymbolBlock(original->Clone(), Rectangle(length, length / 2)));
  // A record is offered as well; the keyword below shows that it was passed over.
  data.Offer(m_formats.record, GlobalBlock(DragRecord::kSize));
  ASSERT_EQ(m_target.OnDragEnter(data, POINT{0, 0}), Effect::kCopy);
  EXPECT_EQ(m_target.Qry_Keyword(), "ADDSHAPE") << "the shape format first";
  kShape* preview = m_target.Qry_Preview();
  kShape* payload = m_target.Qry_Payload();
  ASSERT_NE(preview, nullptr);
  ASSERT_NE(payload, nullptr);
  // The order counts: the preview is styled first, then the payload.
  EXPECT_EQ(m_drawing->styled, (std::vector<kShape*>{preview, payload})) << "both take the drawing's styles";

  EXPECT_EQ(payload->Qry_Bounds(), original->Qry_Bounds()) << "the payload keeps its size";
  const std::unique_ptr<kShape> image = Rectangle(length, length / 2);
  const std::int64_t small = DeviceExtent(m_sdc, *image);
  // Together with the next check this makes sure that the preview falls in the range that is
  // scaled, above 0 and below 30 pixels.
  ASSERT_GT(small, 0);
  ASSERT_LT(small, 30);
  // The rectangle's figure grows by 30 / extent; the bounds keep a unit's margin around it.
  const auto* previewFigure = dynamic_cast<kCfWrap&>(*preview).Qry_Figure();
  const auto* imageFigure = dynamic_cast<kCfWrap&>(*image).Qry_Figure();
  // With an extent of 10 pixels the expected width is three times the image's.
  EXPECT_NEAR(previewFigure->Qry_BoundingRect().Width(), imageFigure->Qry_BoundingRect().Width() * 30.0 / small, 1.0);
  EXPECT_NEAR(previewFigure->Qry_BoundingRect().Height(), imageFigure->Qry_BoundingRect().Height() * 30.0 / small, 1.0);
  EXPECT_NEAR(preview->Qry_Bounds().Qry_Center().x, image->Qry_Bounds().Qry_Center().x, 1) << "about its centre";
  EXPECT_NEAR(preview->Qry_Bounds().Qry_Center().y, image->Qry_Bounds().Qry_Center().y, 1);
}

TEST_F(EditDropTarget, ASymbolWithoutDeviceExtentIsNotScaled)
{
  // At this zoom the symbol's few world units make no whole pixel.
  m_core.ZoomTo(0.001);
  // More than 100 units to a pixel, so a crosswalk 20 units long cannot fill one.
  ASSERT_GT(m_sdc.Qry_WorldUnitsPerPixel(), 100.0);
  DragData data;
  data.Offer(m_formats.shape, SymbolBlock(CrosswalkSymbol(20, 6)));
  ASSERT_EQ(m_target.OnDragEnter(data, POINT{0, 0}), Effect::kCopy);
  ASSERT_NE(m_target.Qry_Preview(), nullptr);
  ASSERT_NE(m_target.Qry_Payload(), nullptr);
  // Confirms the case under test: an extent of zero, by which no factor can be computed.
  ASSERT_EQ(DeviceExtent(m_sdc, *m_target.Qry_Payload()), 0);
  // The payload is never scaled, so equal bounds mean that the preview was not scaled either.
  EXPECT_EQ(m_target.Qry_Preview()->Qry_Bounds(), m_target.Qry_Payload()->Qry_Bounds());
}

TEST(DrawingViewDropTarget, ShowsTheCopyCursorForSymbolsAndDropsNothing)
{
  const UINT shape = RegisterClipboardFormat("ZQT156_Shape");
  const kDrawingViewDropTarget target(shape);
  DragData symbol;
  // The eight bytes are no casebook; the palette asks only whether the format is offered and does
  // not read the block.
  symbol.Offer(shape, GlobalBlock(std::size_t{8}));
  DragData record;
  record.Offer(RegisterClipboardFormat("Rich Text Format"), DragRecord().Write());
  EXPECT_EQ(target.OnDragEnter(symbol), Effect::kCopy);
  EXPECT_EQ(target.OnDragOver(symbol), Effect::kCopy);
  EXPECT_FALSE(target.OnDrop());
  EXPECT_EQ(target.OnDragEnter(record), Effect::kNone);
  EXPECT_EQ(target.OnDragOver(DragData()), Effect::kNone);
}

// The preview on a real overlay: inverted against the drawing under it, and gone without a trace.
class DropPreviewPixels : public EditDropTarget {
protected:
  // The overlay comes first, then the surface on it, then the target on that surface. The null
  // callback leaves `changed` empty, and the surface skips it.
  DropPreviewPixels() : m_overlay(400, 300), m_real(m_overlay, m_sdc, nullptr), m_pixelTarget(m_core, m_real, m_formats)
  {
    CDC& scene = m_overlay.Scene();
    scene.FillSolidRect(RECT{0, 0, 400, 300}, 0xFFFFFF);
    // A coloured block around the first pointer position, so the preview is combined with
    // something other than white.
    scene.FillSolidRect(RECT{150, 100, 260, 200}, 0x3366CC);
    m_overlay.CommitScene();
  }
  // The number of pixels where the front and the back differ.
  int Differences() const
  {
    // Looks at all 400 x 300 pixels, so a single one that was not restored is found.
    int count = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x)
        if (m_overlay.Front().GetPixel(x, y) != m_overlay.Back().GetPixel(x, y))
          ++count;
    return count;
  }

  FeedbackOverlay m_overlay;
  OverlayDropSurface m_real;
  kEditWndDropTarget m_pixelTarget;
};

TEST_F(DropPreviewPixels, ThePreviewIsAnExclusiveOrThatLeavingTakesAwayExactly)
{
  m_drawing->dimensionLine = [] { return Rectangle(120, 120); };
  DragRecord record;
  record.keyword = "*dimline";
  // Enters the target on the real overlay; m_target with its fake surface takes no part here.
  ASSERT_EQ(m_pixelTarget.OnDragEnter(RecordData(record, m_formats.record), POINT{0, 0}), Effect::kCopy);
  m_pixelTarget.OnDragOver(POINT{200, 150});
  ASSERT_TRUE(m_pixelTarget.Qry_PreviewBitmap().IsValid());
  EXPECT_GT(Differences(), 0);

  // Over the drawing the preview shows its colour combined with what lies under it: the preview's
  // white background leaves the drawing as it is.
  const CBitmap& preview = m_pixelTarget.Qry_PreviewBitmap();
  // The same calculation the target uses for its device rectangle: the corner from the world
  // rectangle, the size from the bitmap.
  const RECT shown = [&] {
    const POINT topLeft =
        m_sdc.WorldToDevice(SPoint(m_pixelTarget.Qry_PreviewRect().left, m_pixelTarget.Qry_PreviewRect().top));
    return RECT{topLeft.x, topLeft.y, topLeft.x + preview.Width(), topLeft.y + preview.Height()};
  }();
  // Every third pixel in both directions is enough to cover background and shape.
  for (int y = shown.top; y < shown.bottom; y += 3)
    for (int x = shown.left; x < shown.right; x += 3) {
      const COLORREF under = m_overlay.Back().GetPixel(x, y);
      const COLORREF inverted = preview.GetPixel(x - shown.left, y - shown.top);
      // Where the preview is 0 the drawing shows unchanged. Where it is 0xFFFFFF, the block's
      // 0x3366CC shows as 0xCC9933.
      ASSERT_EQ(m_overlay.Front().GetPixel(x, y), under ^ inverted) << x << ", " << y;
    }
  // Outside the preview nothing changed.
  EXPECT_EQ(m_overlay.Front().GetPixel(5, 5), m_overlay.Back().GetPixel(5, 5));

  // The second position overlaps the first, so the preview has to be taken off there before it is
  // combined again.
  m_pixelTarget.OnDragOver(POINT{230, 170});
  EXPECT_GT(Differences(), 0);
  m_pixelTarget.OnDragLeave();
  // No differing pixel is left at either position.
  EXPECT_EQ(Differences(), 0);
}

}  // namespace edit_drop_target_test
