/*
 * Checks the behaviour closed figures share: conversion to other kinds, measurement text,
 * rotation, shapes, outline regions and creation by dragging. Conversions reach concrete kinds
 * through makers registered globally, so the fixture installs makers that return labelled boxes
 * and clears them after each test. The labels tell which steps a conversion took. The drag tests
 * send one mouse event at a time through a helper that checks the drawing state is restored, while
 * the box and tracker carry the drag from one event to the next.
 */
#include "core/base/MathUtil.h"
#include "geometry/SMatrix.h"
#include "geometry/figures/closed/ClosedFigureMakers.h"
#include "geometry/figures/closed/kRectFromFigure.h"
#include "geometry/figures/closed/tests/TestFigures.h"
#include "geometry/figures/figure/FigureShapeFactory.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/tests/FakeFigureContext.h"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {
// The test box kind stands in for the rectangle and ellipse kinds.
class ClosedFigureTest : public ::testing::Test {
protected:
  // The two labels differ so that a test can tell which maker built a figure.
  void SetUp() override
  {
    RectEllipseMakers makers;
    makers.rect = [](const kRect& r) { return std::make_unique<TestBox>(r, "rect"); };
    makers.ellipse = [](const kRect& r) { return std::make_unique<TestBox>(r, "made ellipse"); };
    SetRectEllipseMakers(makers);
  }
  // The makers are global; putting back empty sets keeps them from reaching the next test.
  void TearDown() override
  {
    SetRectEllipseMakers({});
    SetPolygonMakers({});
    InstallClosedShapeMakers({});
  }
};

// Returns a reference, so a null or different figure has to throw. The reference is good only
// while the pointer's owner lives, which for a temporary means within the same expression.
const TestBox& AsBox(const std::unique_ptr<closedFigure>& figure)
{
  const auto* box = dynamic_cast<const TestBox*>(figure.get());
  if (!box)
    throw std::runtime_error("not a test box");
  return *box;
}

TEST_F(ClosedFigureTest, ToRectOfAnUnrotatedFigureIsItsBounds)
{
  const TestDisc disc(SPoint(50, 20), 15);
  const std::unique_ptr<closedFigure> rect = disc.ToRect();
  ASSERT_NE(rect, nullptr);
  // Centre (50, 20) and radius 15 give left 35, top 35, right 65 and bottom 5, as y grows upwards.
  EXPECT_EQ(AsBox(rect).Box(), kRect(SRect(35, 35, 65, 5)));
  EXPECT_EQ(AsBox(rect).Label(), "rect");
}

TEST_F(ClosedFigureTest, ToRectOfARotatedFigureIsItsUnrotatedBoundsTurnedBack)
{
  // A 40 x 10 box turned by 0.5: its own bounds are far larger than 40 x 10.
  const TestBox box(kRect(SPoint(100, 200), 40, 10, 0.5));
  // Guards the case itself: the turned box is about 40 * 0.48 + 10 * 0.88 = 28 high, so merely
  // returning its bounds would fail the checks below. The tolerance of 1 allows for whole-number
  // coordinates.
  ASSERT_GT(box.Qry_BoundingRect().Height(), 20);
  const SPoint centre = box.Qry_Center();
  const std::unique_ptr<closedFigure> rect = static_cast<const closedFigure&>(box).ToRect();
  ASSERT_NE(rect, nullptr);
  const kRect& r = AsBox(rect).Box();
  EXPECT_NEAR(r.Qry_Width(), 40, 1);
  EXPECT_NEAR(r.Qry_Height(), 10, 1);
  EXPECT_NEAR(r.Qry_Rotation(), 0.5, 1e-9);
  EXPECT_NEAR(r.Qry_Center().x, centre.x, 1);
  EXPECT_NEAR(r.Qry_Center().y, centre.y, 1);
  // Turned back by exactly the rotation about the figure's centre.
  EXPECT_EQ(AsBox(rect).rotations, std::vector<double>{0.5});
}

TEST_F(ClosedFigureTest, ConversionsWithoutRegisteredKindsGiveNothing)
{
  // Undoes what SetUp registered. Conversions then give null, and the height and measurement text,
  // which also need a rectangle, fall back to 0 and an empty string.
  SetRectEllipseMakers({});
  SetPolygonMakers({});
  const TestDisc disc(SPoint(0, 0), 5);
  EXPECT_EQ(disc.ToRect(), nullptr);
  EXPECT_EQ(disc.ToSquare(), nullptr);
  EXPECT_EQ(disc.ToCircle(), nullptr);
  EXPECT_EQ(disc.ToEllipse(), nullptr);
  EXPECT_EQ(disc.ToCircumscribedEllipse(), nullptr);
  EXPECT_EQ(disc.Qry_Measurements(0, 0), "");
  EXPECT_EQ(disc.Qry_Height(), 0);
}

TEST_F(ClosedFigureTest, ConversionsGoThroughTheRectangleKind)
{
  const TestDisc disc(SPoint(0, 0), 10);
  // The labels spell out the route: a circle is the ellipse of the square of the rectangle, and an
  // ellipse skips the square.
  EXPECT_EQ(AsBox(disc.ToSquare()).Label(), "square");
  EXPECT_EQ(AsBox(disc.ToCircle()).Label(), "square ellipse");
  EXPECT_EQ(AsBox(disc.ToEllipse()).Label(), "rect ellipse");
  EXPECT_EQ(disc.ToPolygon(), nullptr);
  EXPECT_EQ(disc.Qry_Height(), 20);

  const std::unique_ptr<closedFigure> around = disc.ToCircumscribedEllipse();
  std::int32_t width = 0, height = 0;
  // The expected size comes from the rectangle's own calculation, so no rounded number is repeated
  // here. The label shows that the ellipse maker was called directly.
  ASSERT_TRUE(kRect(SRect(-10, 10, 10, -10)).Qry_CircumscribedEllipseSize(width, height));
  EXPECT_EQ(AsBox(around).Label(), "made ellipse");
  EXPECT_EQ(AsBox(around).Box(), kRect(SPoint(0, 0), width, height, 0.0));
}

TEST_F(ClosedFigureTest, TransformedCopyLeavesTheSourceAlone)
{
  const TestDisc disc(SPoint(1, 2), 3);
  SMatrix shift;
  shift.SetTranslation(10, 20);
  const std::unique_ptr<closedFigure> copy = disc.Qry_TransformedCopy(shift);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Qry_FigureCenter(), SPoint(11, 22));
  EXPECT_EQ(disc.Qry_FigureCenter(), SPoint(1, 2));
}

TEST_F(ClosedFigureTest, MeasurementTextAddsTheExtraToEachLength)
{
  struct Case {
    bool square;
    std::int16_t extra;
    const char* text;
  };
  // The extra is added to the lengths and not to the rotation: 10 + 3 = 13, 40 + 3 = 43, and 40 -
  // 40 = 0. A square leaves out its height, which would repeat the width.
  const Case cases[] = {
      {false, 0, "_height_=10;_width_=40;_rotation_=0.000000"},
      {false, 3, "_height_=13;_width_=43;_rotation_=0.000000"},
      {true, 3, "_width_=43;_rotation_=0.000000"},
      {true, -40, "_width_=0;_rotation_=0.000000"},
  };
  for (const Case& c : cases) {
    TestBox box(kRect(SPoint(0, 0), 40, 10, 0.0));
    box.square = c.square;
    EXPECT_EQ(box.Qry_Measurements(0, c.extra), c.text);
  }
  const TestBox turned(kRect(SPoint(0, 0), 40, 10, 1.25));
  // Only the ending is compared, since the lengths of a turned box pass through rounded
  // coordinates.
  EXPECT_THAT(turned.Qry_Measurements(0, 0), ::testing::EndsWith(";_rotation_=1.250000"));
}

TEST_F(ClosedFigureTest, SetRotationTurnsByTheDifferenceOnlyWhenItDiffers)
{
  TestBox box(kRect(SPoint(10, 10), 40, 20, 0.5));
  // Setting the angle it already has must not turn the figure at all. Going on to 1.25 turns it by
  // 1.25 - 0.5 = 0.75, not by the full angle.
  box.SetRotation(0.5);
  EXPECT_TRUE(box.rotations.empty());
  box.SetRotation(1.25);
  ASSERT_EQ(box.rotations.size(), 1u);
  EXPECT_DOUBLE_EQ(box.rotations[0], 0.75);
  EXPECT_DOUBLE_EQ(box.Qry_Rotation(), 1.25);
}

TEST_F(ClosedFigureTest, PointAtAngleLiesJustBeyondTheRightSide)
{
  struct Case {
    int width;
    double rotation;
    double margin;
    SPoint point;
  };
  // The distance from the centre is half the width plus the margin, rounded up, and is laid off
  // along the rotation. At kPi with width 41 it is ceil(20.5) = 21, so x = 10 - 21 = -11.
  const Case cases[] = {
      {41, 0.0, 2.2, SPoint(33, 10)},  // ceil(20.5 + 2.2) = 23
      {40, 0.0, 0.0, SPoint(30, 10)},
      {41, kPi / 2.0, 2.2, SPoint(10, 33)},
      {41, kPi, 0.0, SPoint(-11, 10)},
  };
  for (const Case& c : cases) {
    const TestBox box(kRect(SPoint(10, 10), c.width, 8, c.rotation));
    EXPECT_EQ(box.Qry_PointAtAngle(c.margin), c.point) << c.width << " " << c.rotation;
  }
}

TEST_F(ClosedFigureTest, IdentityDefaults)
{
  const TestDisc disc(SPoint(0, 0), 1);
  EXPECT_EQ(disc.Qry_TypeName(), "");
  EXPECT_EQ(disc.Qry_IsSquare(), 0);
  EXPECT_EQ(disc.Qry_CanRotate(), 1);
  EXPECT_EQ(disc.Qry_HasRotationHandle(), 1);
  // A figure that wraps nothing is its own innermost figure, so callers need not ask whether there
  // is a wrapper.
  EXPECT_EQ(disc.Qry_Unwrapped(), &disc);
  EXPECT_EQ(disc.Qry_NameId(), 0u);
  EXPECT_EQ(disc.Qry_Cursor(), 0);
}

TEST_F(ClosedFigureTest, OutlineRegionIsTheDrawingRecordedAsAPath)
{
  FakeFigureContext dc;
  // The region the fake context hands back, given odd numbers unrelated to the box so that a
  // region computed from the figure would not match.
  ASSERT_TRUE(dc.pathRegion.CreateRectRgn(1, 2, 30, 40));
  const TestBox box(kRect(SRect(0, 10, 10, 0)));
  const CRgn region = box.Qry_OutlineRegion(dc);
  EXPECT_TRUE(region.EqualRgn(dc.pathRegion));
  // The order matters: only drawing between BeginPath and EndPath is recorded, and a path must be
  // ended before it can be turned into a region.
  ASSERT_EQ(dc.calls.size(), 4u);
  EXPECT_EQ(dc.calls[0], "BeginPath");
  EXPECT_EQ(dc.calls[1].substr(0, 7), "Polygon");
  EXPECT_EQ(dc.calls[2], "EndPath");
  EXPECT_EQ(dc.calls[3], "PathToRegion");
}

TEST_F(ClosedFigureTest, ShapeWrapsAClone)
{
  const TestBox box(kRect(SRect(0, 10, 10, 0)));
  EXPECT_EQ(box.CreateShape(), nullptr);
  ClosedShapeMakers factory;
  // Returns the figure itself as the shape, which lets the test look at what was handed over. It
  // must be a clone, because the maker takes ownership and the box is a local variable.
  factory.closedShape = [](std::unique_ptr<closedFigure> figure) -> std::unique_ptr<CObject> { return figure; };
  InstallClosedShapeMakers(factory);
  const std::unique_ptr<CObject> shape = box.CreateShape();
  ASSERT_NE(shape, nullptr);
  EXPECT_NE(shape.get(), static_cast<const CObject*>(&box));
  EXPECT_TRUE(shape->IsKindOf(RUNTIME_CLASS(TestBox)));
}

TEST_F(ClosedFigureTest, SetFromFigureReadsCentreSizeAndRotation)
{
  const TestBox box(kRect(SPoint(5, 6), 30, 20, 0.25));
  kRect rect;
  SetFromFigure(rect, box);
  EXPECT_EQ(rect, kRect(SPoint(5, 6), 30, 20, 0.25));
}

// --- Creation by dragging --------------------------------------------------------------------

class DragCreation : public ClosedFigureTest {
protected:
  // Sends one event with the drag anchored at (10, 10). Recorded calls are cleared first, so later
  // checks see this event alone. If anything was recorded, it must lie between a saved and a
  // restored state with the feedback style applied last.
  int Send(int kind, SPoint point, unsigned keys = 0)
  {
    event_mouse event;
    event.kind = kind;
    event.point = point;
    event.anchor = SPoint(10, 10);
    event.keyFlags = keys;
    event.context = &window;
    window.dc.calls.clear();
    const int result = box.Exec_TrackCreate(event, tracker);
    EXPECT_EQ(window.dc.openStates, 0);
    if (!window.dc.calls.empty()) {
      EXPECT_EQ(window.dc.calls.front(), "SaveState");
      EXPECT_EQ(window.dc.calls.back(), "RestoreState 1");
      EXPECT_EQ(window.dc.appliedStyles.back(), FeedbackStyle());
    }
    return result;
  }
  // Counts the outlines drawn by the last event sent; rfind from position 0 tests for a prefix.
  int Outlines() const
  {
    int count = 0;
    for (const std::string& call : window.dc.calls)
      count += call.rfind("Polygon", 0) == 0 ? 1 : 0;
    return count;
  }

  TestBox box;
  FakeWindow window;
  FakeTracker tracker;
  static constexpr unsigned kLeft = event_mouse::kLeftButton;
};

TEST_F(DragCreation, FeedbackStyleIsWhiteSolidUnfilledExclusiveOrOverATransparentBackground)
{
  // Exclusive-or drawing makes a second pass over the same outline erase it, and the outline
  // counts in the tests below rest on that. A fill would disturb what lies under the figure.
  const DrawStyle style = FeedbackStyle();
  EXPECT_EQ(style.lineColour, 0xFFFFFFu);
  EXPECT_EQ(style.lineWidth, 0);
  EXPECT_EQ(style.linePattern, 0);
  EXPECT_EQ(style.profile, 0);
  EXPECT_TRUE(style.noFill);
  EXPECT_EQ(style.rasterOperation, 7);
  EXPECT_TRUE(style.transparentBackground);
}

TEST_F(DragCreation, DragThenReleaseKeepsTheFigure)
{
  EXPECT_EQ(Send(event_mouse::kMove, SPoint(30, 40)), kFigure::kTrackGoOn);  // no button: nothing
  EXPECT_FALSE(tracker.active);
  EXPECT_EQ(window.dc.calls, (std::vector<std::string>{"SaveState", "ApplyStyle", "RestoreState 1"}));

  // The first move with the button down starts the drag: the mouse is captured and one outline
  // drawn, with none yet to erase.
  EXPECT_EQ(Send(event_mouse::kMove, SPoint(30, 40), kLeft), kFigure::kTrackGoOn);
  EXPECT_TRUE(tracker.active);
  EXPECT_EQ(tracker.start, SPoint(10, 10));
  EXPECT_EQ(window.captures, 1);
  EXPECT_EQ(Outlines(), 1);
  EXPECT_EQ(box.Qry_BoundingRect(), SRect(10, 40, 30, 10));

  EXPECT_EQ(Send(event_mouse::kMove, SPoint(46, 56), kLeft), kFigure::kTrackGoOn);
  EXPECT_EQ(Outlines(), 2);  // erase, then draw again
  // The capture is taken once per drag, not once per move.
  EXPECT_EQ(window.captures, 1);

  EXPECT_EQ(Send(event_mouse::kLeftUp, SPoint(50, 60)), kFigure::kTrackDone);
  EXPECT_EQ(Outlines(), 1);  // the last feedback erased
  EXPECT_EQ(window.releases, 1);
  // The figure takes the release point (50, 60), not the last move at (46, 56).
  EXPECT_EQ(box.Qry_BoundingRect(), SRect(10, 60, 50, 10));
}

TEST_F(DragCreation, ReleaseWithoutADragDiscards)
{
  // Nothing was dragged, so no capture is held that could be released and the box keeps its zero
  // size.
  EXPECT_EQ(Send(event_mouse::kLeftUp, SPoint(45, 55)), kFigure::kTrackCancel);
  EXPECT_EQ(window.releases, 0);
  EXPECT_EQ(box.Qry_BoundingRect(), SRect(0, 0, 0, 0));
}

TEST_F(DragCreation, RightButtonOrEscapeDiscardsAndEndsTheFeedback)
{
  // Before a drag there is no outline to remove. After one, the single outline counted below is
  // the erasing pass, and the capture is given back.
  for (int kind : {event_mouse::kRightUp, event_mouse::kEscape}) {
    EXPECT_EQ(Send(kind, SPoint(1, 1)), kFigure::kTrackCancel);
    EXPECT_EQ(Outlines(), 0);
  }
  Send(event_mouse::kMove, SPoint(30, 40), kLeft);
  EXPECT_EQ(Send(event_mouse::kEscape, SPoint(30, 40)), kFigure::kTrackCancel);
  EXPECT_EQ(Outlines(), 1);
  EXPECT_EQ(window.releases, 1);
}

TEST_F(DragCreation, OtherEventsGoOn)
{
  // The left button is held down here, yet only a move may start a drag.
  for (int kind : {event_mouse::kLeftDown, event_mouse::kLeftDoubleClick, event_mouse::kEnter})
    EXPECT_EQ(Send(kind, SPoint(1, 1), kLeft), kFigure::kTrackGoOn) << kind;
  EXPECT_FALSE(tracker.active);
}

TEST_F(DragCreation, WorksWithoutADrawingWindow)
{
  // The context is left unset. The drag must still follow its course and size the box, just
  // without feedback.
  event_mouse event;
  event.kind = event_mouse::kMove;
  event.keyFlags = kLeft;
  event.anchor = SPoint(0, 0);
  event.point = SPoint(6, 6);
  EXPECT_EQ(box.Exec_TrackCreate(event, tracker), kFigure::kTrackGoOn);
  event.kind = event_mouse::kLeftUp;
  EXPECT_EQ(box.Exec_TrackCreate(event, tracker), kFigure::kTrackDone);
  EXPECT_EQ(box.Qry_BoundingRect(), SRect(0, 6, 6, 0));
}
}  // namespace
