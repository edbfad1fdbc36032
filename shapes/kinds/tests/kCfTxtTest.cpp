/*
 * Tests the text box through its constructors, archive form, mouse creation and automatic sizing.
 * Mouse events built by the fixture drive creation: a move and a release shape the box, and
 * finishing lets the user type its text. For that last step a fake machine runs the trial add and
 * the text edit at once and logs what was run, undone and freed, while the lasting add is queued
 * for the undo history. The drawing maps one logical unit to a pixel, so coordinates and sizes can
 * be read directly.
 */
#include "shapes/kinds/kCfTxt.h"

#include "afx/tests/ArchiveTestSupport.h"
#include "gdi/dc/GdiConstants.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/closed/kRectEllipses.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/SDC.h"
#include "shapes/styles/ksText.h"
#include "shapes/tests/PixelMapping.h"
#include "shapes/tests/ShapeFakes.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kcftxt_test {
// Red, green and blue values leave the high byte of a COLORREF at 0, so this value cannot be
// mistaken for a mixed colour.
constexpr COLORREF kNoColour = 0xFFFFFFFF;

// The editing machine's commands run at once: the add puts the box in a pretend layer, the text
// edit types a chosen text into it.
class RunningMachine : public FakeCmdMachine {
public:
  // A command that has been run: it logs its kind when undone and again when destroyed. It refers
  // to the machine, which must therefore outlive it.
  class Running : public IRunningCmd {
  public:
    Running(RunningMachine& machine, std::string kind) : m_machine(machine), m_kind(std::move(kind)) {}
    ~Running() override { m_machine.freed.push_back(m_kind); }
    void Exec_Undo() override { m_machine.undone.push_back(m_kind); }

  private:
    RunningMachine& m_machine;
    std::string m_kind;
  };

  std::unique_ptr<IRunningCmd> Exec_RunNow(CmdRequest request, kDrawWndContext&) override
  {
    ran.push_back(request.kind);
    if (request.kind == "kCmdAddShape") {
      // The id stands for the one a layer would give. It returns as the last element of the edit
      // path, {3, 41}.
      request.shape->SetId(41);
      return std::make_unique<Running>(*this, request.kind);
    }
    // Null tells the caller that the command did not run; no text is set and no outline is noted.
    if (request.kind != "kCmdEditText" || !editSucceeds)
      return nullptr;
    viColor line;
    request.shape->Qry_Style().Qry_LineColor(line);
    // The outline has to be noted here, during the edit, because it is transparent again by the
    // time finishing returns.
    outlineWhileTyping = line.Qry_RGB();
    editPath = request.path;
    request.shape->SetText(nullptr, request.path, typed);
    return std::make_unique<Running>(*this, request.kind);
  }

  std::string typed;
  bool editSucceeds = true;
  std::vector<std::string> ran;
  std::vector<std::string> undone;
  std::vector<std::string> freed;
  COLORREF outlineWhileTyping = 0;
  std::vector<DWORD> editPath;
};

// A drawing of inch pages at 1:10, 100 logical units a page unit, one logical unit a pixel.
class kCfTxtTest : public ::testing::Test {
protected:
  kCfTxtTest()
  {
    RegisterClosedFigureKinds();
    MapOneUnitAPixelYUp(m_dc);
    m_machine.path = {3};
  }

  event_mouse Mouse(int kind, unsigned keys, const SPoint& point, const SPoint& anchor)
  {
    return event_mouse(&m_context, kind, keys, point, anchor);
  }

  TempProfile m_profile;
  // Each member from here to the context uses the one before it, by reference or pointer, so the
  // declaration order must stay.
  CBitmap m_bitmap{400, 400, 32};
  CDC m_device = CDC::ForBitmap(m_bitmap, 96);
  kDgmScale m_scale{kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100};
  SDC m_dc{&m_device, m_scale, false};
  kDrawWndContext m_context{nullptr, &m_dc};
  RunningMachine m_machine;
};

// Both ways of making a box, from a size and from a text description, must give the same unfilled,
// unoutlined style with automatic sizing off.
TEST_F(kCfTxtTest, ANewBoxHasNoFillAndATransparentOutline)
{
  kCfTxt made(SPoint(0, 0), 100, 50);
  ksText description;
  description.SetText("Title");
  kCfTxt described(description, SRect(0, 50, 100, 0), 0.0);
  for (kCfTxt* box : {&made, &described}) {
    EXPECT_TRUE(box->Qry_Style().Qry_FlagBits(kStyle::kFlagNoFill));
    viColor line;
    ASSERT_TRUE(box->Qry_Style().Qry_LineColor(line));
    EXPECT_EQ(line.Qry_RGB(), kNoColour);
    EXPECT_EQ(box->Qry_AutoSize(), 0);
  }
  ASSERT_NE(described.Qry_Style().Qry_Text(), nullptr);
  EXPECT_EQ(described.Qry_Style().Qry_Text()->Qry_String(), "Title");
}

TEST_F(kCfTxtTest, ATurnedDescribedBoxTurnsAboutItsCentre)
{
  ksText description;
  kCfTxt box(description, SRect(0, 50, 100, 0), 0.5);
  EXPECT_DOUBLE_EQ(box.Qry_Figure()->Qry_Rotation(), 0.5);
  // The middle of (0, 50) to (100, 0) is (50, 25); a turn about a corner would have moved it.
  EXPECT_EQ(box.Qry_Figure()->Qry_FigureCenter(), SPoint(50, 25));
}

TEST_F(kCfTxtTest, FixedAnswers)
{
  kCfTxt box(SPoint(0, 0), 100, 50);
  std::string hint;
  EXPECT_EQ(box.Qry_ContextMenuId(), 2518u);
  EXPECT_EQ(box.Qry_TypeNameId(), 5611u);
  EXPECT_EQ(box.Qry_HintText(hint), 5091u);
  EXPECT_EQ(box.Qry_MoveCursor(), 0x10C8);
  EXPECT_TRUE(box.Qry_RotateEnabled());
  EXPECT_TRUE(box.Qry_CanArrange());
  EXPECT_EQ(box.Qry_PropertyDialogId(), 1163u);

  // The properties command does not open anything itself: it queues a style edit that carries the
  // title and the pages to show.
  event_cmd properties(33350, &m_context);
  box.Ntfy_event(properties, m_machine);
  ASSERT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdEditStyle 5817"});
  EXPECT_EQ(m_machine.commands[0].pages, (std::vector<UINT>{1022, 1021, 1020}));

  // Press and release share one point, so this is a right click without a drag; the menu id is
  // left in the context.
  event_mouse menu = Mouse(event_mouse::kRightUp, 0, SPoint(7, 8), SPoint(7, 8));
  box.Ntfy_event(menu, m_machine);
  EXPECT_EQ(m_context.Qry_ContextMenu(), 2518);
}

TEST_F(kCfTxtTest, TheArchiveCarriesTheAutoSizeFromSchema2)
{
  kCfTxt source(SPoint(0, 0), 100, 50);
  source.SetAutoSize(1);
  Bytes bytes = Store([&](CArchive& ar) { source.Serialize(ar); });
  ASSERT_GE(bytes.size(), 3u);
  // The layout starts with schema 2, then the automatic size, then the wrapped shape's own schema
  // byte.
  EXPECT_EQ(bytes[0], 2);
  EXPECT_EQ(bytes[1], 1);
  EXPECT_EQ(bytes[2], kCfWrap::kSchema) << "the kCfWrap part follows";

  kCfTxt loaded;
  EXPECT_EQ(Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), 0u);
  EXPECT_EQ(loaded.Qry_AutoSize(), 1);
  ASSERT_NE(loaded.Qry_Figure(), nullptr);
  EXPECT_EQ(loaded.Qry_Figure()->Qry_Width(), 100);

  // Schema 1 has no auto size byte.
  bytes.erase(bytes.begin() + 1);
  bytes[0] = 1;
  kCfTxt old;
  // Set beforehand, so the 0 after loading proves that an old record resets the value instead of
  // leaving it alone.
  old.SetAutoSize(1);
  EXPECT_EQ(Load(bytes, [&](CArchive& ar) { old.Serialize(ar); }), 0u);
  EXPECT_EQ(old.Qry_AutoSize(), 0);
  ASSERT_NE(old.Qry_Figure(), nullptr);
  EXPECT_EQ(old.Qry_Figure()->Qry_Width(), 100);
}

// A movement of 3 by 2 units counts as a click, so the release replaces the tiny box with one of
// standard size centred on the release point.
TEST_F(kCfTxtTest, AClickMakesABoxOfOneAndAHalfByHalfAPageInch)
{
  // A drag of a few pixels from the anchor to the release point.
  const SPoint anchor(120, 80);
  const SPoint release(123, 82);
  kCfTxt box(SPoint(0, 0), 1, 1);
  event_mouse move = Mouse(event_mouse::kMove, event_mouse::kLeftButton, release, anchor);
  EXPECT_FALSE(box.Exec_CreateStep(move, m_machine));
  event_mouse up = Mouse(event_mouse::kLeftUp, 0, release, anchor);
  EXPECT_TRUE(box.Exec_CreateStep(up, m_machine));

  const std::int32_t inch = m_scale.PageToLogical(1.0);
  // Makes sure the standard box is clearly larger than the small drag, or the sizes below would
  // prove little.
  ASSERT_GT(inch, 20);
  const auto* rect = dynamic_cast<const cfRect*>(box.Qry_Figure());
  ASSERT_NE(rect, nullptr);
  // Multiplying before halving rounds once: an inch of 101 units gives 151, where 3 * (101 / 2)
  // would give 150.
  EXPECT_EQ(rect->Qry_Width(), 3 * inch / 2);
  EXPECT_EQ(rect->Qry_Height(), inch / 2);
  EXPECT_EQ(rect->Qry_FigureCenter(), release);
}

// The drag spans 100 by 40 units, enough to be kept as drawn instead of being replaced by the
// click's standard size.
TEST_F(kCfTxtTest, ADragKeepsTheBoxItSpans)
{
  kCfTxt box(SPoint(0, 0), 1, 1);
  event_mouse move = Mouse(event_mouse::kMove, event_mouse::kLeftButton, SPoint(200, 100), SPoint(100, 60));
  box.Exec_CreateStep(move, m_machine);
  event_mouse up = Mouse(event_mouse::kLeftUp, 0, SPoint(200, 100), SPoint(100, 60));
  EXPECT_TRUE(box.Exec_CreateStep(up, m_machine));
  EXPECT_EQ(box.Qry_Figure()->Qry_Width(), 100);
  EXPECT_EQ(box.Qry_Figure()->Qry_Height(), 40);
}

// Finishing adds the box for a trial, lets the text be typed and undoes the trial add whatever the
// outcome. A text that is not blank then leads to a queued add with the same shape and path;
// otherwise the queue stays empty.
TEST_F(kCfTxtTest, FinishingAddsTheBoxOnlyWhenItsTextIsNotBlank)
{
  struct Case {
    const char* name;
    std::string typed;
    bool editSucceeds;
    bool added;
  };
  const Case cases[] = {
      {"a text", " Note ", true, true},
      {"blanks only", "  \r\n ", true, false},
      {"nothing", "", true, false},
      {"the edit fails", "Note", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts the case with empty logs; the path must be set again because the new machine does not
    // have it.
    m_machine = RunningMachine();
    m_machine.path = {3};
    m_machine.typed = c.typed;
    m_machine.editSucceeds = c.editSucceeds;
    kCfTxt box(SPoint(100, 100), 150, 50);
    event_mouse up = Mouse(event_mouse::kLeftUp, 0, SPoint(100, 100), SPoint(100, 100));
    EXPECT_EQ(box.Exec_FinishCreate(up, m_machine, 1), c.added);

    EXPECT_EQ(m_machine.ran, (std::vector<std::string>{"kCmdAddShape", "kCmdEditText"}));
    EXPECT_EQ(m_machine.undone, std::vector<std::string>{"kCmdAddShape"}) << "the box left its layer again";
    // A failed edit returns no command, so the trial add is the one object left to free.
    EXPECT_EQ(m_machine.freed.size(), c.editSucceeds ? 2u : 1u);
    if (c.editSucceeds) {
      // The outline is grey while the user types, so that the box can be seen, and transparent
      // again afterwards.
      EXPECT_EQ(m_machine.outlineWhileTyping, 0x808080u);
      EXPECT_EQ(m_machine.editPath, (std::vector<DWORD>{3, 41}));
    }
    viColor line;
    box.Qry_Style().Qry_LineColor(line);
    EXPECT_EQ(line.Qry_RGB(), kNoColour);
    EXPECT_EQ(m_machine.path, std::vector<DWORD>{3});
    if (c.added) {
      ASSERT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdAddShape 5559"});
      const CmdRequest& add = m_machine.commands[0];
      // The queued request names the very box that was edited, not a copy of it.
      EXPECT_EQ(add.shape, &box);
      EXPECT_EQ(add.path, (std::vector<DWORD>{3, 41}));
      EXPECT_EQ(add.inserted, 1);
      EXPECT_EQ(add.select, 1);
    } else {
      EXPECT_TRUE(m_machine.commands.empty()) << "nothing reaches the undo history";
    }
  }
}

TEST_F(kCfTxtTest, AnAutoSizedBoxKeepsTheEdgeItsAlignmentNames)
{
  struct Case {
    const char* name;
    BYTE horzAlign;
  };
  const Case cases[] = {{"left", 0}, {"right", 2}, {"centred", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kCfTxt box(SPoint(200, 200), 60, 40);
    box.SetAutoSize(1);
    LOGFONT font{};
    font.lfHeight = 20;
    ksText* text = box.Qry_Style().SetTextStyle(font, c.horzAlign, 1, viColor(0), viColor(kNoColour), 3);
    ASSERT_NE(text, nullptr);
    text->SetText("Short");
    // The bounds are read after a Draw both times, because drawing supplies the device context in
    // which text can be measured.
    box.Draw(m_dc);
    const SRect before = box.Qry_Bounds();
    text->SetText("A much longer line of text");
    box.Draw(m_dc);
    const SRect after = box.Qry_Bounds();
    // Without real growth, the edge checks below would pass for a box that never resized.
    ASSERT_GT(after.Width(), before.Width());
    switch (c.horzAlign) {
    case 0:
      EXPECT_EQ(after.left, before.left);
      break;
    case 2:
      EXPECT_EQ(after.right, before.right);
      break;
    default:
      // Growth split between two sides can be an odd number of units, so the centre may move by
      // one.
      EXPECT_NEAR(after.Qry_Center().x, before.Qry_Center().x, 1);
      break;
    }
  }
}
}  // namespace kcftxt_test
