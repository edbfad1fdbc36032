// The stripe painter driven by mouse events through the street layer of a drawing: the highlight
// bar, the preview of the dragged stretch on the window's feedback surface, and the paint recorded
// when the button comes up.

#include "drawing/commands/kCmdMachine.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/editcommands/EditCmdKinds.h"
#include "drawing/recalcs/kCmdRecalc.h"
#include "drawing/shapecommands/ShapeCmdKinds.h"
#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes-symbols/lines/kFrStrp.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes/dc/SDC.h"
#include "shapes/tests/BitmapFeedback.h"
#include "shapes/tests/ShapeFakes.h"
#include "streets/layer/kStrtLayer.h"
#include "streets/layer/tests/StreetLayerTestSupport.h"
#include "streets/startup/StreetsStartup.h"
#include "streets/stripes/olStrp.h"
#include "streets/stripes/tests/StripeTestSupport.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace stripe_painter_test {
using State = kStripePainter::State;

// One mouse event cut down to what the painter tests vary: the event kind and a world point, y up.
// PainterScene::Run passes the point as both points of the event_mouse and 0 for the argument
// between kind and points.
struct Step {
  int kind;
  SPoint point;
};
Step Move(std::int32_t x, std::int32_t y)
{
  return {event_mouse::kMove, SPoint(x, y)};
}
Step Down(std::int32_t x, std::int32_t y)
{
  return {event_mouse::kLeftDown, SPoint(x, y)};
}
Step Up(std::int32_t x, std::int32_t y)
{
  return {event_mouse::kLeftUp, SPoint(x, y)};
}
Step RightDown(std::int32_t x, std::int32_t y)
{
  return {event_mouse::kRightDown, SPoint(x, y)};
}
Step RightUp(std::int32_t x, std::int32_t y)
{
  return {event_mouse::kRightUp, SPoint(x, y)};
}
Step Escape(std::int32_t x, std::int32_t y)
{
  // Escape travels as a mouse event kind, the form in which the layer's keyboard handler forwards
  // it. A test using this step bypasses that handler and its check for a held left button, which
  // is how Escape can be tried in the middle of a drag.
  return {event_mouse::kEscape, SPoint(x, y)};
}

// A window of one unit a pixel (y up) over a bitmap with its feedback surface, and a drawing whose
// street layer holds a two-lane street along y = 200 from x 0 to 400 (stripes at y 100, 200 and
// 300; the centre one single solid) and a free stripe along y = 380 from x 50 to 350. The pointer's
// reach t is 6 units.
class PainterScene {
public:
  PainterScene()
  {
    // The installation and the three registrations come before the drawing gets its layer and
    // before any command is made. Exec_AddLayer("Streets") below must yield a kStrtLayer, because
    // the rest of the scene works through that cast.
    InstallStreets();
    RegisterShapeCmdKinds();
    RegisterEditCmdKinds();
    RegisterRecalcCmdKinds();
    SDC::Mapping mapping;
    mapping.mode = MM_ANISOTROPIC;
    mapping.windowExt = {1, 1};
    mapping.viewportExt = {1, -1};
    // With the y extent negative and the origin at 400, a world point lands on pixel row 400 - y:
    // the stripe at y 200 is on row 200, the free one at y 380 on row 20. Lit repeats this
    // conversion, so the two must change together.
    mapping.viewportOrg = SPoint(0, 400);
    m_dc.Exec_SetMapping(mapping);
    m_dc.SetFeedbackSurface(&m_feedback);
    m_layer = dynamic_cast<kStrtLayer*>(m_drawing.Exec_AddLayer("Streets"));
    auto street = std::make_unique<kStrt>(SPoint(0, 200), SPoint(400, 200), kFeet, 2, 100, 0, 50);
    // The raw pointer is taken before the move hands the street to the layer. The layer owns it
    // from then on, and m_street is valid only while the street stays there; the same goes for
    // m_free below.
    m_street = street.get();
    m_layer->Exec_AddShape(std::move(street), false);
    m_centre = CentreStripe();
    // A known single solid from the start makes Centre() read "1@0" before painting, so what a
    // test paints stands out in the string.
    m_centre->Qry_Main().SetPatterns(PatternList({{kStrpPtrn::SINGLESOLID, 0}}));
    auto free = std::make_unique<kFrStrp>(std::make_unique<olLn>(SPoint(50, 380), SPoint(350, 380)));
    m_free = free.get();
    m_layer->Exec_AddShape(std::move(free), false);
    FreeFigure().SetPatterns(PatternList({{kStrpPtrn::SINGLESOLID, 0}}));
    m_machine.drawing = &m_drawing;
    m_machine.layer = m_layer;
    // The path starts at the layer, as if a command were already being handled there. The
    // painter's commands are expected to carry this id followed by those of the shapes below it,
    // as CentrePath and FreePath spell out.
    m_machine.path = {m_layer->Qry_Id()};
  }
  ~PainterScene() { SetStripeFigures(m_savedFigures); }

  kSCStrp* CentreStripe() const
  {
    // The centre stripe is found by position: the street's edge stripes start at y 100 and 300, so
    // a main stripe starting at y 200 is the centre one. Moving the street or changing its lanes
    // means changing this number too.
    for (const auto& member : m_street->Qry_Components().Qry_Members())
      if (auto* stripe = dynamic_cast<kSCStrp*>(member.get());
          stripe != nullptr && stripe->Qry_Main().Qry_Start().y == 200)
        return stripe;
    return nullptr;
  }
  olStrp& FreeFigure() const { return *dynamic_cast<olStrp*>(m_free->Qry_Stripe()); }
  std::vector<DWORD> CentrePath() const { return {m_layer->Qry_Id(), m_street->Qry_Id(), m_centre->Qry_Id()}; }
  std::vector<DWORD> FreePath() const { return {m_layer->Qry_Id(), m_free->Qry_Id()}; }

  // Each step as a mouse event through the layer in a window context of its own; the context of
  // the last step is kept.
  void Run(const std::vector<Step>& steps, ICmdMachine& machine)
  {
    for (const Step& step : steps) {
      // A new context for each step starts without the cursor offered in the step before, so a
      // check after Run sees what the last step alone offered. The painter's state and the
      // feedback surface outlive the contexts and carry over from step to step.
      m_context = std::make_unique<kDrawWndContext>(nullptr, &m_dc);
      m_context->SetDocument(nullptr, nullptr, &m_drawing);
      event_mouse event(m_context.get(), step.kind, 0, step.point, step.point);
      m_layer->Ntfy_event(event, machine);
    }
  }
  void Run(const std::vector<Step>& steps) { Run(steps, m_machine); }

  kStripePainter& Painter() { return m_layer->Qry_Painter(); }
  std::string Centre() const { return KindsAndStarts(m_centre->Qry_Main().Qry_UserPatterns()); }
  std::string Preview() const
  {
    // The result is "none" without a preview and also when its figure is not an olStrp. Otherwise
    // it lists kind@start pairs, the start being a fraction of the stripe's length.
    const kFrStrp* preview = Painter().Qry_Preview();
    const auto* figure = preview != nullptr ? dynamic_cast<const olStrp*>(preview->Qry_Figure()) : nullptr;
    return figure != nullptr ? KindsAndStarts(figure->Qry_UserPatterns()) : "none";
  }
  kStripePainter& Painter() const { return m_layer->Qry_Painter(); }
  // The window pixel of a world point.
  bool Lit(std::int32_t x, std::int32_t y) const { return m_feedback.Lit(x, 400 - y); }

  // Members are initialised in this order, before the constructor's body runs. The stripe figures
  // are therefore saved before InstallStreets is called, for the destructor to put back, and the
  // bitmap, the device and the SDC must stay in sequence because each is built on the one before.
  StripeFigures m_savedFigures = GetStripeFigures();
  TempProfile m_profile;
  CBitmap m_bitmap{400, 400, 32};
  CDC m_device = CDC::ForBitmap(m_bitmap, 96);
  SDC m_dc{&m_device, kFeet, false};
  BitmapFeedback m_feedback;
  std::unique_ptr<kDrawWndContext> m_context;
  kDrawing m_drawing{"Scene", kFeet};
  kStrtLayer* m_layer = nullptr;
  kStrt* m_street = nullptr;
  kSCStrp* m_centre = nullptr;
  kFrStrp* m_free = nullptr;
  FakeCmdMachine m_machine;
};

TEST(kStripePainter, TheMouseMovesThePainterThroughItsStates)
{
  struct Case {
    const char* name;
    std::vector<Step> steps;
    State state;
    bool lit;             // feedback on show after the last step
    bool bar;             // the painter holds a highlight bar
    std::string preview;  // the preview's patterns, "none" without one
    bool cursorOffered;   // the last step offered the painter's cursor
  };
  // lit and bar are separate columns because they can disagree: the right button going down drops
  // the bar but leaves its pixels, and a press on a stripe erases the pixels but keeps the bar. In
  // the drag rows the stripe is 400 long, so a press at x 100 and a move to x 300 give 0.25 and
  // 0.75. Kind 0 hides the preview outside that stretch and kind 1 draws it solid.
  const Case cases[] = {
      {"on: a move onto a stripe highlights it", {Move(100, 203)}, State::kHighlighted, true, true, "none", true},
      {"on: a move off every stripe", {Move(100, 250)}, State::kOn, false, false, "none", true},
      {"highlighted: a move along the stripe",
       {Move(100, 203), Move(150, 198)},
       State::kHighlighted,
       true,
       true,
       "none",
       true},
      {"highlighted: a move off the stripe", {Move(100, 203), Move(100, 250)}, State::kOn, false, false, "none", true},
      {"on: the left button on a stripe", {Down(100, 203)}, State::kDragging, false, true, "0@0", true},
      {"highlighted: the left button on the stripe",
       {Move(100, 203), Down(120, 203)},
       State::kDragging,
       false,
       true,
       "0@0",
       true},
      {"on: the left button away from the stripes", {Down(100, 250)}, State::kOff, false, false, "none", false},
      {"highlighted: the left button away from the stripes",
       {Move(100, 203), Down(100, 250)},
       State::kOff,
       false,
       false,
       "none",
       false},
      {"on: the right button down", {RightDown(100, 203)}, State::kOff, false, false, "none", false},
      {"highlighted: the right button down leaves the bar drawn",
       {Move(100, 203), RightDown(100, 203)},
       State::kOff,
       true,
       false,
       "none",
       false},
      {"highlighted: the right button up erases the bar",
       {Move(100, 203), RightUp(100, 203)},
       State::kOff,
       false,
       false,
       "none",
       false},
      {"highlighted: Escape erases the bar",
       {Move(100, 203), Escape(100, 203)},
       State::kOff,
       false,
       false,
       "none",
       false},
      {"on: Escape", {Escape(100, 250)}, State::kOff, false, false, "none", false},
      {"dragging: a move previews the stretch",
       {Down(100, 203), Move(300, 197)},
       State::kDragging,
       true,
       true,
       "0@0 1@0.25 0@0.75",
       true},
      {"dragging: the right button up does nothing",
       {Down(100, 203), Move(300, 197), RightUp(300, 197)},
       State::kDragging,
       true,
       true,
       "0@0 1@0.25 0@0.75",
       true},
      {"dragging: Escape does nothing",
       {Down(100, 203), Move(300, 197), Escape(300, 197)},
       State::kDragging,
       true,
       true,
       "0@0 1@0.25 0@0.75",
       true},
      {"dragging: the left button up paints",
       {Down(100, 203), Move(300, 197), Up(300, 197)},
       State::kOff,
       false,
       false,
       "none",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PainterScene fresh;
    // The painter is switched on directly, not through the layer's tool command, so the
    // deselection and the switching off on a repeated kind play no part here.
    fresh.Painter().Activate(kStrpPtrn::SINGLESOLID);
    fresh.Run(c.steps);
    EXPECT_EQ(fresh.Painter().Qry_State(), c.state);
    EXPECT_EQ(fresh.m_feedback.LitPixels() > 0, c.lit);
    EXPECT_EQ(fresh.Painter().Qry_HighlightBar() != nullptr, c.bar);
    EXPECT_EQ(fresh.Preview(), c.preview);
    // 5 is the priority with which the painter offers its cursor. The cursor itself is compared
    // only where an offer is expected.
    EXPECT_EQ(fresh.m_context->Qry_CursorPriority() == 5, c.cursorOffered);
    if (c.cursorOffered) {
      EXPECT_EQ(fresh.m_context->Qry_Cursor(), fresh.Painter().Qry_Cursor());
    }
  }
}

TEST(kStripePainter, TheBarCrossesTheStripeAtThePointersProjection)
{
  PainterScene s;
  s.Painter().Activate(kStrpPtrn::DASH);
  s.Run({Move(100, 203)});
  const kLnWrap* bar = s.Painter().Qry_HighlightBar();
  ASSERT_NE(bar, nullptr);
  // The pointer at (100, 203) projects onto the stripe at (100, 200), and the bar reaches t = 6 to
  // both sides: y 206 to 194. Its ends depend on the projection, not on the pointer's height, so
  // the move to y 198 below gives 206 again.
  EXPECT_EQ(bar->Qry_FigurePoint(), SPoint(100, 206)) << "from +t on the stripe's left";
  EXPECT_EQ(bar->Qry_End(), SPoint(100, 194)) << "to -t on its right";
  EXPECT_TRUE(s.Lit(100, 200));
  EXPECT_FALSE(s.Lit(150, 200));

  s.Run({Move(150, 198)});
  EXPECT_EQ(bar, s.Painter().Qry_HighlightBar()) << "the same bar moves";
  EXPECT_EQ(bar->Qry_FigurePoint(), SPoint(150, 206));
  EXPECT_TRUE(s.Lit(150, 200));
  EXPECT_FALSE(s.Lit(100, 200)) << "the bar at the old place is erased";

  // At y 250 the pointer is 50 units from the centre stripe, well beyond the reach of 6, so the
  // bar must vanish without a new one being drawn.
  s.Run({Move(150, 250)});
  EXPECT_EQ(s.m_feedback.LitPixels(), 0);
}

TEST(kStripePainter, ReleasingTheButtonPaintsTheStretchAsOneUndoableStep)
{
  PainterScene s;
  s.Painter().Activate(kStrpPtrn::DASH);
  // The stretch runs from the press to the release: 100 / 400 = 0.25 and 300 / 400 = 0.75. The
  // stop at x 200 must leave no pattern start at 0.5.
  s.Run({Move(100, 203), Down(100, 203), Move(200, 203), Move(300, 203), Up(300, 203)});
  EXPECT_EQ(s.Centre(), "1@0 2@0.25 1@0.75") << "single solid, dash, single solid";
  // The morph comes first with its snapshot, the selection second. Both carry the full path down
  // to the stripe, although the painter's own path is empty again at the end.
  ASSERT_EQ(s.m_machine.Qry_KindsAndTitles(), (std::vector<std::string>{"kCmdMorphShape 5597", "kCmdSelectShape 0"}));
  EXPECT_EQ(s.m_machine.commands[0].path, s.CentrePath());
  EXPECT_EQ(s.m_machine.commands[1].path, s.CentrePath());
  EXPECT_FALSE(s.m_machine.commands[0].snapshot.IsNull());
  EXPECT_EQ(s.m_feedback.LitPixels(), 0) << "no preview is left behind";
  EXPECT_EQ(s.Painter().Qry_Path(), std::vector<DWORD>{});
}

TEST(kStripePainter, TheMixedKindFollowsTheSideOfThePointerAndStays)
{
  struct Case {
    const char* name;
    std::int32_t y;  // of the pointer while dragging
    std::string painted;
    std::int16_t kind;
  };
  // Both rows activate DASHSOLID and press at y 203, so the outcome is decided by the side the
  // pointer is on during the drag, not by the press. At y 197 the pointer has crossed the stripe
  // at y 200 and kind 4 becomes kind 5.
  const Case cases[] = {
      {"the positive side dashes the first edge", 203, "1@0 4@0.25 1@0.75", kStrpPtrn::DASHSOLID},
      {"the other side", 197, "1@0 5@0.25 1@0.75", kStrpPtrn::SOLIDDASH},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PainterScene fresh;
    fresh.Painter().Activate(kStrpPtrn::DASHSOLID);
    fresh.Run({Down(100, 203), Move(300, c.y)});
    EXPECT_EQ(fresh.Preview(), "0@0 " + std::to_string(c.kind) + "@0.25 0@0.75");
    fresh.Run({Up(300, c.y)});
    EXPECT_EQ(fresh.Centre(), c.painted);
    EXPECT_EQ(fresh.Painter().Qry_Kind(), c.kind) << "the painter keeps the kind";
  }
}

TEST(kStripePainter, TheHiddenKindsPreviewSolidButHideTheStretch)
{
  PainterScene s;
  s.Painter().Activate(kStrpPtrn::INVISIBLE);
  s.Run({Down(100, 203), Move(300, 203)});
  // The preview is hidden outside the stretch, so previewing a hidden kind as itself would show
  // nothing at all. It is drawn as kind 1 instead, and kind 0 reaches the stripe on release.
  EXPECT_EQ(s.Preview(), "0@0 1@0.25 0@0.75");
  s.Run({Up(300, 203)});
  EXPECT_EQ(s.Centre(), "1@0 0@0.25 1@0.75");
}

TEST(kStripePainter, AClickWithoutMovingRecordsTheStepButLeavesTheStripe)
{
  PainterScene s;
  s.Painter().Activate(kStrpPtrn::DASH);
  // Press and release at the same point give a stretch of no length, so the patterns stay "1@0".
  // The two commands are recorded all the same, which means an undo step exists even though
  // nothing changed.
  s.Run({Down(100, 203), Up(100, 203)});
  EXPECT_EQ(s.Centre(), "1@0");
  EXPECT_EQ(s.m_machine.Qry_KindsAndTitles(), (std::vector<std::string>{"kCmdMorphShape 5597", "kCmdSelectShape 0"}));
}

TEST(kStripePainter, NearerTheSecondaryStripeOnlyTheSecondaryIsPainted)
{
  PainterScene s;
  // The secondary stripe needs a base line, patterns and to be shown before it can be hit. At y
  // 162 the pointer is 2 units from it and 38 from the main stripe, beyond the reach of 6.
  s.m_centre->Qry_Secondary().SetBase(std::make_unique<olLn>(SPoint(0, 160), SPoint(400, 160)));
  s.m_centre->Qry_Secondary().SetPatterns(PatternList({{kStrpPtrn::SINGLESOLID, 0}}));
  s.m_centre->SetSecondaryShown(true);
  s.Painter().Activate(kStrpPtrn::DASH);
  s.Run({Down(100, 162), Move(300, 162), Up(300, 162)});
  EXPECT_EQ(s.Painter().Qry_Which(), kStripePainter::kSecondaryStripe);
  EXPECT_EQ(KindsAndStarts(s.m_centre->Qry_Secondary().Qry_UserPatterns()), "1@0 2@0.25 1@0.75");
  EXPECT_EQ(s.Centre(), "1@0") << "the main stripe is left alone";
}

TEST(kStripePainter, AFreeStripeIsPaintedThroughItsStripeFigure)
{
  PainterScene s;
  s.Painter().Activate(kStrpPtrn::DASH);
  // Fractions count along the free stripe's own 300 units, from x 50: (125 - 50) / 300 = 0.25 and
  // (275 - 50) / 300 = 0.75. The pointer may change sides on the way, as a plain dash has no side.
  s.Run({Move(125, 381), Down(125, 381), Move(275, 379), Up(275, 379)});
  EXPECT_EQ(KindsAndStarts(s.FreeFigure().Qry_UserPatterns()), "1@0 2@0.25 1@0.75");
  ASSERT_EQ(s.m_machine.commands.size(), 2u);
  // The free stripe lies directly on the layer, so its path has two ids where the centre stripe's
  // has three.
  EXPECT_EQ(s.m_machine.commands[0].path, s.FreePath());
  EXPECT_EQ(s.Centre(), "1@0");
}

TEST(kStripePainter, AStripeGoneBeforeTheReleaseIsLeftAloneWithoutACommand)
{
  PainterScene s;
  s.Painter().Activate(kStrpPtrn::DASH);
  s.Run({Down(125, 381), Move(275, 379)});
  // The detached shape is not kept, so it is gone in the middle of the drag and m_free is cleared.
  // On release the painter must notice this, record nothing, and still switch off and erase its
  // preview.
  ASSERT_NE(s.m_layer->Qry_Shapes().Exec_Detach(s.m_free->Qry_Id()), nullptr);
  s.m_free = nullptr;
  s.Run({Up(275, 379)});
  EXPECT_EQ(s.m_machine.commands.size(), 0u);
  EXPECT_EQ(s.Painter().Qry_State(), State::kOff);
  EXPECT_EQ(s.m_feedback.LitPixels(), 0);
}

TEST(kStripePainter, UndoClearsTheSelectionAndRestoresTheStripe)
{
  PainterScene s;
  // The whole stored stripe is compared as bytes, so undo has to bring back everything that is
  // saved with it, not just its patterns.
  const std::vector<BYTE> before = BlockBytes(SaveObjectToGlobalMem(*s.m_centre));
  kCmdMachine machine(&s.m_drawing);
  // The real machine starts with the layer's id on its path, just as the scene's fake one does.
  machine.PushId(s.m_layer->Qry_Id());
  s.Painter().Activate(kStrpPtrn::DASH);
  s.Run({Down(100, 203), Move(300, 203), Up(300, 203)}, machine);
  // The morph and the selection are waiting after the release. Exec_Do must come before Exec_Undo,
  // because the selection checked in between is the work of the second command.
  ASSERT_EQ(machine.Qry_CmdCount(), 2u);
  ASSERT_EQ(machine.Exec_Do(*s.m_context), 1);
  EXPECT_TRUE(s.m_street->Qry_Components().Qry_IsSelected(s.m_centre->Qry_Id())) << "the painted stripe is selected";
  machine.Exec_Undo(*s.m_context);
  EXPECT_EQ(BlockBytes(SaveObjectToGlobalMem(*s.m_centre)), before);
  EXPECT_FALSE(s.m_street->Qry_Components().Qry_IsSelected(s.m_centre->Qry_Id()));
}
}  // namespace stripe_painter_test
