// The form entry window's drop target without its window: which drags it takes, the drag events of
// kind 1 and 2 the drawing gets with their texts, the tracking highlight, and blocks that are no drag
// record (too short, or without any zero byte).
#include "control/tests/DrawingHostFake.h"
#include "control/tests/WindowDrawingFake.h"
#include "control/transfer/DragData.h"
#include "control/transfer/IDropSurface.h"
#include "core/display/DragRecord.h"
#include "forms/entry/FormEntryCore.h"
#include "forms/entry/kFormWndDropTarget.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/kinds/kCfWrap.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace form_drop_target_test {

using Effect = kFormWndDropTarget::Effect;
// The target is built with this number and Offer stores blocks under it, so both sides agree
// without registering a format. The refused case uses the number plus 1 to miss it.
constexpr UINT kCommandFormat = 0xC123;

// Notes the surface calls as words in the order they come, so a test can check that an erase
// precedes the next drawing and not just that both happened.
class SurfaceFake : public IDropSurface {
public:
  void XorPreview(const CBitmap&, const RECT&) override { calls.push_back("xor"); }
  void ErasePreview(const RECT&) override { calls.push_back("erase preview"); }
  // Keeps the address as well as the word, because the test compares which shape was drawn. The
  // shape is not owned here and is never read through the stored pointer.
  void DrawFeedback(kShape& shape) override
  {
    calls.push_back("draw feedback");
    drawn.push_back(&shape);
  }
  void EraseFeedback(kShape&) override { calls.push_back("erase feedback"); }

  std::vector<std::string> calls;
  std::vector<kShape*> drawn;
};

// The block is moved into the data, so the caller's block is used up. Nothing is checked here,
// which lets the tests offer blocks that hold no record.
DragData Offer(GlobalBlock block)
{
  DragData data;
  data.Offer(kCommandFormat, std::move(block));
  return data;
}

// The texts differ so that a mix-up of fields shows: value1 comes back as argument 1, value2 as 2
// and value3 as 3, while "four" is not among the five texts the drawing receives.
DragData RecordData(const std::string& keyword)
{
  DragRecord record;
  record.keyword = keyword;
  record.value1 = "arg one";
  record.cursorName = "cur";
  record.value2 = "two";
  record.value3 = "three";
  record.value4 = "four";
  return Offer(record.Write());
}

// Each byte is the same, so with a fill other than zero no text in the block has an end mark,
// whatever its size.
GlobalBlock Filled(std::size_t size, char fill)
{
  return GlobalBlock(std::vector<BYTE>(size, static_cast<BYTE>(fill)));
}

// Member order matters here: the bitmap must exist before the device context made for it, and the
// core, surface and context before the target that refers to them. Destruction runs the other way
// round.
class FormDropTarget : public ::testing::Test {
protected:
  FormDropTarget()
  {
    m_sdc.Exec_AttachDC(&m_dc);
    auto drawing = std::make_unique<control_test::WindowDrawingFake>();
    // Left, top, right, bottom with y growing upwards, so the top is 1000 and the bottom 0.
    drawing->bounds = SRect(0, 1000, 1000, 0);
    // The plain pointer has to be taken before the move, which leaves the local pointer empty. It
    // holds as long as the core keeps this drawing.
    m_drawing = drawing.get();
    m_core.SetDrawing(std::move(drawing));
  }
  // The destructor body runs before the members are destroyed, so the device context is still
  // alive when it is detached.
  ~FormDropTarget() override { m_sdc.Exec_DetachDC(); }

  CBitmap m_bitmap{400, 300, 32};
  CDC m_dc = CDC::ForBitmap(m_bitmap, 96);
  SDC m_sdc;
  kDrawWndContext m_context;
  control_test::HostFake m_host;
  FormEntryCore m_core{m_context, m_sdc, m_host};
  control_test::WindowDrawingFake* m_drawing = nullptr;
  SurfaceFake m_surface;
  bool m_editable = true;
  // The last argument is asked at call time and reads m_editable through the fixture, so a test
  // can switch the casebook to read-only without building a new target.
  kFormWndDropTarget m_target{m_core, m_surface, kCommandFormat, [this] { return m_editable; }};
};

TEST_F(FormDropTarget, OverTheWindowAndOnTheDropTheDrawingGetsTheTexts)
{
  // The keyword is offered in lower case to show that the target upper-cases it on entry, before
  // any move; the cursor name "cur" gets the same treatment.
  ASSERT_EQ(m_target.OnDragEnter(RecordData("addline"), POINT{5, 5}), Effect::kCopy);
  EXPECT_EQ(m_target.Qry_Keyword(), "ADDLINE");
  EXPECT_EQ(m_target.Qry_CursorName(), "CUR");
  EXPECT_EQ(m_target.OnDragOver(POINT{20, 30}), Effect::kCopy);
  // The repeated point still has to answer kCopy, although it sends no event: the effect is given
  // per call, the event per change of point.
  EXPECT_EQ(m_target.OnDragOver(POINT{20, 30}), Effect::kCopy);
  ASSERT_EQ(m_drawing->drags.size(), 1u) << "the same point again sends nothing";
  const control_test::RecordedDrag& over = m_drawing->drags[0];
  EXPECT_EQ(over.phase, event_OLEDrag::kDragOver);
  EXPECT_EQ(over.keyword, "ADDLINE");
  EXPECT_EQ(over.texts, (std::array<std::string, 5>{"ARG ONE", "two", "three", "", ""}))
      << "argument 1 upper-cased, then arguments 2 and 3 and two empty texts";
  // The event carries world coordinates. The expected value goes through the same SDC as the
  // target's core, so no scale is written into the test.
  EXPECT_EQ(over.point, m_sdc.DeviceToWorld(POINT{20, 30}));

  EXPECT_TRUE(m_target.OnDrop(POINT{40, 50}));
  ASSERT_EQ(m_drawing->drags.size(), 2u);
  EXPECT_EQ(m_drawing->drags[1].phase, event_OLEDrag::kDrop);
  EXPECT_EQ(m_drawing->drags[1].point, m_sdc.DeviceToWorld(POINT{40, 50}));
  EXPECT_TRUE(m_target.Qry_Keyword().empty()) << "reset after the drop";
}

TEST_F(FormDropTarget, TheTrackingShapeIsHighlightedUntilTheNextMoveOrTheDrop)
{
  ASSERT_EQ(m_target.OnDragEnter(RecordData("LINKEV"), POINT{0, 0}), Effect::kCopy);
  std::vector<kShape*> given;
  // Stands in for a drawing that answers a move with a shape to highlight. Phases other than
  // kDragOver return before a shape is made, so the list holds one entry per move sent.
  m_drawing->onDrag = [&given](event_OLEDrag& event) {
    if (event.Qry_Phase() != event_OLEDrag::kDragOver)
      return;
    auto* tracking = new kCfWrap(SPoint(0, 0), 50, 50);
    given.push_back(tracking);
    // The event carries the shape back to the target. The test keeps its address for comparison
    // and does not delete it.
    event.SetFeedback(tracking);
  };
  m_target.OnDragOver(POINT{10, 10});
  ASSERT_EQ(given.size(), 1u);
  EXPECT_EQ(m_surface.drawn, (std::vector<kShape*>{given[0]}));
  EXPECT_EQ(m_target.Qry_Tracking(), given[0]);
  m_surface.calls.clear();
  // One pixel to the right is enough to count as a new point. The old highlight must go before the
  // new one is drawn, or both would show for a time.
  m_target.OnDragOver(POINT{11, 10});
  EXPECT_EQ(m_surface.calls, (std::vector<std::string>{"erase feedback", "draw feedback"}));
  m_surface.calls.clear();
  // Leaving erases without drawing anew and also drops the pointer, so a later drag does not start
  // with a highlight from this one.
  m_target.OnDragLeave();
  EXPECT_EQ(m_surface.calls, (std::vector<std::string>{"erase feedback"}));
  EXPECT_EQ(m_target.Qry_Tracking(), nullptr);
}

// Drags the window refuses, and blocks other programs may offer under the command format.
struct RefusedCase {
  const char* name;
  bool editable;
  DragData data;
  // The answer on entry is kept per case because the two stages differ: a block under the right
  // format gives kCopy on entry even when its content is unusable, and kNone follows at the first
  // move.
  Effect atEnter;
};

TEST_F(FormDropTarget, DragsItCannotTakeAreRefusedAndNothingReachesTheDrawing)
{
  DragData otherFormat;
  DragRecord addLine;
  addLine.keyword = "ADDLINE";
  // The record itself is a valid ADDLINE, so the format number is the single reason for the
  // refusal.
  otherFormat.Offer(kCommandFormat + 1, addLine.Write());
  const RefusedCase cases[] = {
      {"a read-only casebook", false, RecordData("ADDLINE"), Effect::kNone},
      {"another format", true, otherFormat, Effect::kNone},
      {"an empty keyword", true, RecordData(""), Effect::kCopy},
      {"a block of 10 bytes", true, Offer(Filled(10, 'A')), Effect::kCopy},
      {"a block that cannot be fetched", true, Offer(GlobalBlock()), Effect::kCopy},
  };
  // One target serves all the cases with no leave in between, so an entry also has to clear what
  // the previous one read. The list of drags is not emptied either: one stray event would fail
  // this case and those after it.
  for (const RefusedCase& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    m_editable = testCase.editable;
    EXPECT_EQ(m_target.OnDragEnter(testCase.data, POINT{1, 1}), testCase.atEnter);
    EXPECT_TRUE(m_target.Qry_Keyword().empty());
    EXPECT_EQ(m_target.OnDragOver(POINT{5, 5}), Effect::kNone);
    // The drop is tried although the move was refused, so the drop has to refuse by itself and
    // send nothing.
    EXPECT_FALSE(m_target.OnDrop(POINT{5, 5}));
    EXPECT_TRUE(m_drawing->drags.empty());
  }
}

TEST_F(FormDropTarget, ABlockWithoutZeroBytesGivesTextsNoLongerThanTheirFields)
{
  // Exactly kSize bytes, so the block passes as a record by length, unlike the 10 byte block of
  // the refused cases, and the texts have to be cut by their field widths.
  ASSERT_EQ(m_target.OnDragEnter(Offer(Filled(DragRecord::kSize, 'q')), POINT{1, 1}), Effect::kCopy);
  // The same bytes are read directly to learn the field widths, so the expectations follow the
  // record's layout and no length is repeated here.
  const std::optional<DragRecord> fields = DragRecord::Read(Filled(DragRecord::kSize, 'q'));
  ASSERT_TRUE(fields.has_value());
  EXPECT_EQ(m_target.Qry_Keyword(), std::string(fields->keyword.size(), 'Q'));
  EXPECT_LT(m_target.Qry_Keyword().size(), DragRecord::kSize) << "cut at the keyword's field";
  // The argument number counts from 0, so 2 means value3. It stays in lower case, while the
  // keyword above turned from q to Q.
  EXPECT_EQ(m_target.Qry_Argument(2), fields->value3);
  EXPECT_EQ(m_target.OnDragOver(POINT{5, 5}), Effect::kCopy);
}

}  // namespace form_drop_target_test
