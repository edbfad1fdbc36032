/*
 * Checks a closed figure that owns another one and passes queries, changes and drawing on to it. A
 * filled wrapper must answer as its inner figure does, an empty one must give harmless defaults
 * and ignore changes, and copies must never share the inner figure. The stored form is the inner
 * figure written as an archive object, so loading has to cope with a null object, an object of the
 * wrong class and a chain that leads back to a wrapper.
 */
#include "geometry/figures/closed/cfWrap.h"

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CMemFile.h"
#include "geometry/SMatrix.h"
#include "geometry/figures/closed/ClosedFigureMakers.h"
#include "geometry/figures/closed/tests/TestFigures.h"
#include "geometry/figures/figure/FigureShapeFactory.h"
#include "geometry/figures/handles/HandleDragRecord.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/tests/FigureChecks.h"
#include "geometry/kDgmScale.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {
// Each call makes a new box, so two wrappers built from it own separate figures and can be
// compared by address.
std::unique_ptr<TestBox> Box()
{
  return std::make_unique<TestBox>(kRect(SPoint(100, 50), 40, 20, 0.0));
}

TEST(cfWrap, QueriesAnswerAsTheInnerFigure)
{
  // The wrapper takes ownership of its box, so the expected answers come from a separate copy with
  // the same rectangle.
  const TestBox reference = *Box();
  const cfWrap wrap(Box());
  const closedFigure& inner = reference;
  EXPECT_EQ(wrap.Qry_BoundingRect(), inner.Qry_BoundingRect());
  EXPECT_EQ(wrap.Qry_DrawBounds(nullptr, 0), inner.Qry_BoundingRect());
  EXPECT_EQ(wrap.Qry_Center(), inner.Qry_Center());
  EXPECT_EQ(wrap.Qry_NameId(), 9001u);
  EXPECT_EQ(wrap.Qry_HintTextId(), 9002u);
  EXPECT_EQ(wrap.Qry_Cursor(), 9003);
  EXPECT_TRUE(wrap.Qry_HitTest(SPoint(100, 50), 0.0));
  EXPECT_FALSE(wrap.Qry_HitTest(SPoint(0, 0), 0.0));
  EXPECT_EQ(wrap.Qry_Width(), 40);
  EXPECT_EQ(wrap.Qry_FigureCenter(), SPoint(100, 50));
  EXPECT_EQ(wrap.Qry_TypeName(), "box");
  EXPECT_EQ(wrap.Qry_PointAtAngle(0.0), inner.Qry_PointAtAngle(0.0));
  EXPECT_EQ(wrap.Qry_Unwrapped(), wrap.Qry_Inner());
}

TEST(cfWrap, CloneCopiesTheInnerFigureAndUnwrappedReachesTheInnermost)
{
  // Two layers deep: outer holds middle, which holds the box. Cloning drops both layers and
  // returns a new box, while Qry_Unwrapped walks down to the existing one without copying.
  cfWrap outer(std::make_unique<cfWrap>(Box()));
  const std::unique_ptr<kFigure> clone = outer.Clone();
  ASSERT_NE(clone, nullptr);
  EXPECT_TRUE(clone->IsKindOf(RUNTIME_CLASS(TestBox)));
  const auto* middle = dynamic_cast<const cfWrap*>(outer.Qry_Inner());
  ASSERT_NE(middle, nullptr);
  EXPECT_EQ(outer.Qry_Unwrapped(), middle->Qry_Inner());
  EXPECT_NE(clone.get(), middle->Qry_Inner());
}

TEST(cfWrap, ChangesAndDrawingReachTheInnerFigure)
{
  cfWrap wrap(Box());
  // Taken before the changes and used after them, so the test also requires that the wrapper
  // alters its figure in place. Replacing it would leave this reference dangling.
  const auto& inner = static_cast<const TestBox&>(*wrap.Qry_Inner());
  wrap.Exec_Offset(5, -5);
  EXPECT_EQ(inner.Box().Qry_Center(), SPoint(105, 45));
  wrap.Exec_MoveCenterTo(SPoint(0, 0));
  EXPECT_EQ(inner.Box().Qry_Center(), SPoint(0, 0));
  wrap.Exec_RotateAround(0.25, SPoint(0, 0));
  // The box logs the angles it is turned by; a single entry shows that the moves before it caused
  // no turn of their own.
  EXPECT_EQ(inner.rotations, std::vector<double>{0.25});
  EXPECT_DOUBLE_EQ(wrap.Qry_Rotation(), 0.25);
  wrap.SetFromCorners(SPoint(0, 0), SPoint(10, 20));
  EXPECT_EQ(inner.Box().Qry_Width(), 10);

  FakeFigureContext direct;
  inner.Draw(direct);
  // Called through kFigure member pointers, so the virtual overrides run. All four ways of drawing
  // must record the same calls as the box's own Draw.
  for (auto draw : {&kFigure::Draw, &kFigure::Draw_Outline, &kFigure::Draw_Traced, &kFigure::Draw_WithGuides}) {
    FakeFigureContext dc;
    (wrap.*draw)(dc);
    EXPECT_EQ(dc.calls, direct.calls);
  }
}

TEST(cfWrap, EmptyWrapperAnswersTheDefaultsAndChangesNothing)
{
  cfWrap wrap;
  FakeFigureContext dc;
  // Covers the answers common to empty figures; the lines after it cover those that the wrapper
  // and closed figures add.
  ExpectEmptyFigureAnswers(wrap);
  EXPECT_EQ(wrap.Qry_Rotation(), 0.0);
  EXPECT_EQ(wrap.Qry_Width(), 0);
  EXPECT_EQ(wrap.Qry_FigureCenter(), SPoint(0, 0));
  EXPECT_EQ(wrap.Qry_PointAtAngle(0.0), SPoint(0, 0));
  EXPECT_EQ(wrap.Qry_IsSquare(), 0);
  EXPECT_EQ(wrap.Qry_TypeName(), "");
  // An empty wrapper unwraps to itself rather than to null, although Qry_Inner is null, so a
  // caller can use the result without a check.
  EXPECT_EQ(wrap.Qry_Unwrapped(), &wrap);
  EXPECT_NE(wrap.Exec_MoveHandle(SPoint(1, 1), 5, 0, 0.0), 0);
  std::ostringstream out;
  wrap.Exec_WriteMeasurements(out, kDgmScale());
  wrap.Exec_WriteMeasurements(out, kDgmScale(), 0, 0);
  EXPECT_EQ(out.str(), "");

  SMatrix shift;
  shift.SetTranslation(5, 5);
  // Every change below runs with no inner figure to receive it. None may fail or leave a trace,
  // which the zero bounds and null inner figure confirm afterwards.
  wrap.Exec_Transform(shift);
  wrap.Exec_Scale(2.0);
  wrap.Exec_Offset(3, 3);
  wrap.Exec_MoveCenterTo(SPoint(9, 9));
  wrap.Exec_Rotate(1.0);
  wrap.Exec_RotateAround(1.0, SPoint(2, 2));
  wrap.Exec_FlipHorzAbout(4);
  wrap.Exec_FlipVertAbout(4);
  wrap.SetFromCorners(SPoint(0, 0), SPoint(9, 9));
  wrap.SetRotation(0.5);
  HandleList extras;
  wrap.Ntfy_BaseChanged(dc, extras);
  EXPECT_TRUE(extras.empty());
  wrap.Exec_RefitAfterDrag(nullptr, nullptr, 5);
  FakeTracker tracker;
  HandleDragRecord drag;
  wrap.Exec_ConstrainHandleDrag(drag, tracker);
  EXPECT_EQ(wrap.Qry_BoundingRect(), SRect(0, 0, 0, 0));
  EXPECT_EQ(wrap.Qry_Inner(), nullptr);

  wrap.Draw(dc);
  wrap.Draw_Traced(dc);
  wrap.Draw_WithGuides(dc);
  // The same context also went to Ntfy_BaseChanged above, so this shows that it drew nothing
  // either.
  EXPECT_TRUE(dc.calls.empty());
  event_mouse event;
  event.kind = event_mouse::kLeftUp;
  // Releasing the left button would normally end a drag; with nothing to create the result is a
  // cancel.
  EXPECT_EQ(wrap.Exec_TrackCreate(event, tracker), kFigure::kTrackCancel);
  // Without a registered rectangle kind there is nothing to measure.
  EXPECT_EQ(wrap.Qry_Measurements(0, 0), "");
}

TEST(cfWrap, MeasurementsUseTheClosedFigureDefaultThroughTheForwardedQueries)
{
  RectEllipseMakers makers;
  // The default measures through a rectangle built by this maker. With an extra of 1 the 40 x 20
  // box reads 41 and 21, while Qry_Height below gives the plain 20.
  makers.rect = [](const kRect& r) { return std::make_unique<TestBox>(r); };
  SetRectEllipseMakers(makers);
  const cfWrap wrap(Box());
  EXPECT_EQ(wrap.Qry_Measurements(0, 1), "_height_=21;_width_=41;_rotation_=0.000000");
  EXPECT_EQ(wrap.Qry_Height(), 20);
  // There is no fixture here to clear the shared makers. The empty wrapper's test expects no
  // rectangle kind to be registered, so one left behind could change its result.
  SetRectEllipseMakers({});
  SetPolygonMakers({});
}

TEST(cfWrap, StoredFormIsTheInnerFigureAsAnObject)
{
  cfWrap wrap(Box());
  const std::vector<BYTE> bytes = Stored(wrap);
  // New-class tag, schema, name, then the box.
  ASSERT_GE(bytes.size(), 2u);
  // The object's tag is at the very start, so the wrapper writes nothing of its own before the
  // inner figure.
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xFF);

  // Starts with a different box, so the check passes only if loading replaces the old figure.
  cfWrap loaded(std::make_unique<TestBox>(kRect(SPoint(-1, -1), 2, 2, 0.0)));
  Load(loaded, bytes);
  const auto* inner = dynamic_cast<const TestBox*>(loaded.Qry_Inner());
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->Box(), kRect(SPoint(100, 50), 40, 20, 0.0));

  cfWrap empty;
  // Storing an empty wrapper must be read back as empty: loading removes the box already held
  // instead of keeping it.
  cfWrap reloaded(Box());
  Load(reloaded, Stored(empty));
  EXPECT_EQ(reloaded.Qry_Inner(), nullptr);
}

TEST(cfWrap, StoredObjectThatIsNotAClosedFigureIsRefused)
{
  CMemFile file;
  {
    // The inner scope ends the archive before the file's bytes are read; Close writes out what it
    // still buffers.
    CArchive ar(&file, CArchive::store);
    const olLn line(SPoint(1, 1), SPoint(2, 2));
    ar.WriteObject(&line);
    ar.Close();
  }
  std::vector<BYTE> bytes(file.Data(), file.Data() + file.GetLength());
  cfWrap wrap(Box());
  try {
    Load(wrap, bytes);
    FAIL() << "loaded a line as a closed figure";
  } catch (const CArchiveException& e) {
    // The cause is checked too, so that a line is refused for its class and not for some other
    // damage to the data.
    EXPECT_EQ(e.m_cause, CArchiveException::badClass);
  }
}

TEST(cfWrap, CopyingCopiesTheInnerFigure)
{
  const cfWrap original(Box());
  cfWrap copy(original);
  ASSERT_NE(copy.Qry_Inner(), nullptr);
  EXPECT_NE(copy.Qry_Inner(), original.Qry_Inner());
  // Moving the copy from 100 to 110 must leave the original at 100, which would fail if both
  // pointed at one box.
  copy.Exec_Offset(10, 0);
  EXPECT_EQ(original.Qry_FigureCenter(), SPoint(100, 50));
  EXPECT_EQ(copy.Qry_FigureCenter(), SPoint(110, 50));
  cfWrap assigned;
  assigned = original;
  EXPECT_EQ(assigned.Qry_FigureCenter(), SPoint(100, 50));
}
}  // namespace

namespace {
// The bytes of a wrapper whose figure chain leads back to itself, as a damaged file might hold them.
std::vector<BYTE> CyclicBytes(int wrappers)
{
  cfWrap head;
  cfWrap* last = &head;
  // Adds wrappers - 1 further links. For 3 the chain is head, second, third, head; for 1 the loop
  // does not run and head will hold itself.
  for (int i = 1; i < wrappers; ++i) {
    auto next = std::make_unique<cfWrap>();
    // Kept because the move hands ownership to the previous link, and the next round still needs
    // to reach this one.
    cfWrap* raw = next.get();
    last->SetInner(std::move(next));
    last = raw;
  }
  // This pointer does not really own head. It must be released before the chain is destroyed, or
  // head would be deleted although it is a local variable.
  last->SetInner(std::unique_ptr<closedFigure>(&head));
  std::vector<BYTE> bytes = Stored(head);
  // Break the cycle again before anything is deleted; the head lives on the stack.
  static_cast<void>(last->TakeInner().release());
  return bytes;
}

TEST(cfWrap, StoredFigureLeadingBackToAWrapperIsRefused)
{
  // Covers a wrapper holding itself as well as longer loops. If one loaded, the wrappers would own
  // each other through unique_ptr and could not be destroyed properly.
  for (int wrappers : {1, 2, 3}) {
    const std::vector<BYTE> bytes = CyclicBytes(wrappers);
    cfWrap wrap(Box());
    try {
      Load(wrap, bytes);
      FAIL() << wrappers << " wrappers loaded as a cycle";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::badIndex) << wrappers;
    }
  }
}
}  // namespace
