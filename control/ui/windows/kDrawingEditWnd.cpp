/*
 * Feeds the wx events of the editor window into the edit core and its input and router objects,
 * and carries out what the core asks of the toolkit. Create binds the handlers once the base
 * window exists, and SetDrawing hands a drawing to the core and registers a fresh drop target.
 * Menu commands and state updates go through the router, posted messages through one switch. The
 * auto-scroll timer feeds that same switch. When the window is destroyed the timer stops and the
 * core is torn down.
 */
#include "control/ui/windows/kDrawingEditWnd.h"

#include "control/ui/transfer/WxEditDropTarget.h"
#include "control/ui/windows/IGridWindow.h"
#include "control/ui/windows/WxCommandButton.h"
#include "control/ui/windows/WxDrawingWindow.h"
#include "control/ui/windows/WxInput.h"
#include "control/windowcommands/ICommandState.h"
#include "control/windowcommands/kEditCommandStates.h"
#include "control/windows/EditDrawingLookup.h"
#include "control/windows/ISliderElement.h"
#include "control/windows/ITemplatePanel.h"
#include "control/windows/WindowDrawing.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/commands/FormEntryCommands.h"
#include "core/commands/StandardCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/display/KeyState.h"
#include "core/seams/module/ServiceSlot.h"
#include "drawing/drawings/kDrawing.h"
#include "geometry/SRect.h"
#include "wx/MessageEvent.h"

#include <memory>
#include <optional>
#include <utility>
#include <wx/event.h>
#include <wx/settings.h>
#include <wx/slider.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace {
ServiceSlot<TemplatePanelMaker> gTemplatePanelMaker;
}  // namespace

// Returns the former maker, so a caller can put it back later by passing it in again.
TemplatePanelMaker SetTemplatePanelMaker(TemplatePanelMaker services)
{
  return gTemplatePanelMaker.Exchange(std::move(services));
}

TemplatePanelMaker GetTemplatePanelMaker()
{
  return gTemplatePanelMaker.Get();
}

namespace {

// Commands the window routes to SendCommand with their own ids, one range a row.
struct CommandRange {
  // Both ends belong to the range; a single command is a row with the same id twice.
  int first;
  int last;
};
// Ids with a handling of their own, such as the crop targets, are tested before this table in
// OnCommandMessage. A command added here is also known to KnowsCommand, which reads the same rows.
constexpr CommandRange kRoutedCommands[]{
    {Commands::kClearGuid, Commands::kCreateGuid},
    {Commands::kIgnoreInXml, Commands::kIgnoreInXml},
    {Commands::kTagCreateGuid, Commands::kTagCreateGuid},
    {Commands::kTagClearGuid, Commands::kTagIgnoreInXml},
    {Commands::kDontIgnoreInXml, Commands::kTagKeepInXml},
    {Commands::kSelectionPointer, Commands::kSelectionPointer},
    {Commands::kDrawingProperties, Commands::kDrawingProperties},
    {Commands::kCopyDrawing, Commands::kEditMeasurements},
    {Commands::kEditText, Commands::kEditText},
    {Commands::kSaveAsImage, Commands::kSaveAsImage},
    {Commands::kFlipHorizontal, Commands::kFlipHorizontal},
    {Commands::kFlipVertical, Commands::kFlipVertical},
    {Commands::kLayerProperties, Commands::kLayerProperties},
    {Commands::kPasteReplace, Commands::kEraseAndStartOver},
    {Commands::kFirstRotation, Commands::kLastRotationBand},
    {Commands::kArcProfile, Commands::kToStructure},
    {Commands::kAlignBottom, Commands::kAlignBottom},
    {Commands::kAlignCenter, Commands::kAlignTop},
    {Commands::kBringToFront, Commands::kCloseLine},
    {Commands::kProperties, Commands::kUngroup},
    {Commands::kStripeDotted, Commands::kStripeDashSolid},
    {Commands::kStripeDouble, Commands::kStripeDouble},
    {Commands::kStripeHidden, Commands::kStripeHidden},
    {Commands::kStripeDash, Commands::kStripeSolidDash},
    {Commands::kSmallerText, Commands::kSmallerText},
    {Commands::kLargerText, Commands::kLargerText},
    {Commands::kFirstTool, Commands::kLastTool},
    {Commands::kCommandPrompt, Commands::kConvertToCombo},
    {Commands::kConvertToRichText, Commands::kConvertToRichText},
    {Commands::kSplitSegment, Commands::kMergeSegments},
    {Commands::kAddVerticalLine, Commands::kAddHorizontalLine},
    {Commands::kToPolygon, Commands::kToPolygon},
    {Commands::kConvertToText, Commands::kConvertToText},
    {Commands::kInsertImage, Commands::kInsertDxf},
    {Commands::kEditCopy, Commands::kEditCut},
    {Commands::kEditPaste, Commands::kEditPaste},
    {Commands::kEditSelectAll, Commands::kEditRedo},
};

bool IsRouted(int id)
{
  for (const CommandRange& range : kRoutedCommands)
    if (id >= range.first && id <= range.last)
      return true;
  return false;
}

// A toolkit slider as the edit window's slider commands read and set it.
class ToolkitSlider : public ISliderElement {
public:
  // Keeps only a reference, so it must not outlive the slider; both uses in this file last for one
  // event.
  explicit ToolkitSlider(wxSlider& slider) : m_slider(slider) {}
  int Qry_Position() const override { return m_slider.GetValue(); }
  void SetPosition(int position) override { m_slider.SetValue(position); }

private:
  wxSlider& m_slider;
};

// The command state of a wx update event; a slider the event updates answers as the slider element.
class UpdateEventState : public ICommandState {
public:
  explicit UpdateEventState(wxUpdateUIEvent& event) : m_event(event)
  {
    // The cast gives null when the event comes from something other than a slider, such as a menu,
    // and Qry_Slider then answers null.
    if (auto* slider = dynamic_cast<wxSlider*>(event.GetEventObject()))
      m_slider.emplace(*slider);
  }
  UINT Qry_Id() const override { return static_cast<UINT>(m_event.GetId()); }
  void Enable(bool on) override { m_event.Enable(on); }
  void SetCheck(bool on) override { m_event.Check(on); }
  void SetText(const std::string& text) override { m_event.SetText(wxString::FromUTF8(text)); }
  // The editor's ribbon shows the description; menus keep their text.
  void SetDescription(const std::string&) override {}
  // Only a protected-mode browser process removes items, and this platform has none.
  void RemoveFromMenu() override {}
  // The pointer leads into this object and is good only while the state lives.
  ISliderElement* Qry_Slider() override { return m_slider ? &*m_slider : nullptr; }

private:
  wxUpdateUIEvent& m_event;
  std::optional<ToolkitSlider> m_slider;
};

}  // namespace

kDrawingEditWnd::kDrawingEditWnd()
    : kDrawingIntWnd([](kDrawWndContext& context, SDC& dc, IDrawingHost& host) {
        // The base keeps the core under a more general type; making it a kDrawingEditCore here is
        // what lets EditCore() cast it back statically.
        return std::make_unique<kDrawingEditCore>(context, dc, host);
      })
{
  // The core itself holds the command buttons. It is set in the constructor's body because the
  // base must have made the core first.
  SetButtonHolder(&EditCore());
}

kDrawingEditWnd::~kDrawingEditWnd() = default;

bool kDrawingEditWnd::Create(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
{
  // Handlers are bound only on a window that exists, so a failed Create leaves nothing connected.
  if (!kDrawingIntWnd::Create(parent, id, position, size))
    return false;
  Bind(wxEVT_RIGHT_UP, &kDrawingEditWnd::OnRightUp, this);
  Bind(wxEVT_LEAVE_WINDOW, &kDrawingEditWnd::OnLeave, this);
  Bind(wxEVT_KEY_DOWN, &kDrawingEditWnd::OnKeyDown, this);
  Bind(wxEVT_CHAR, &kDrawingEditWnd::OnChar, this);
  Bind(wxEVT_SET_CURSOR, &kDrawingEditWnd::OnSetCursor, this);
  Bind(wxEVT_UPDATE_UI, &kDrawingEditWnd::OnUpdateCommand, this);
  Bind(wxEVT_SLIDER, &kDrawingEditWnd::OnSliderMoved, this);
  Bind(wxEVT_DESTROY, &kDrawingEditWnd::OnDestroy, this);
  Bind(wxEVT_MOUSEWHEEL, &kDrawingEditWnd::OnMouseWheel, this);
  Bind(wxEVT_MOTION, &kDrawingEditWnd::OnMotionAutoScroll, this);
  Bind(wxEVT_TIMER, &kDrawingEditWnd::OnAutoScrollTimer, this);
  Bind(wxEVT_TWO_FINGER_TAP, &kDrawingEditWnd::OnTwoFingerTap, this);
  // Bound for the core's id range alone, so clicks of other buttons are not taken for command
  // buttons.
  Bind(wxEVT_BUTTON, &kDrawingEditWnd::OnCommandButton, this, kDrawingEditCore::kFirstButtonId,
       kDrawingEditCore::kLastButtonId);
  // Timer events go to the owner, which must be set before StartAutoScroll first runs.
  m_autoScroll.SetOwner(this);
  // Two-finger taps; the toolkit's pans are single-finger drags along an axis, which stay mouse input.
  EnableTouchEvents(wxTOUCH_PRESS_GESTURES);
  return true;
}

// A null document skips the lookup and an unknown id finds no drawing. Both pass a null drawing on
// to the other overload, which still hands the call to the core and renews the drop target.
void kDrawingEditWnd::SetDrawing(CCasebookDoc* document, const std::string& workbookKey, std::uint32_t drawingId,
                                 std::intptr_t viewValue)
{
  EditDrawingLookup found;
  if (document != nullptr)
    found = FindEditDrawing(*document, workbookKey, drawingId);
  SetDrawing(document, found.workbook, found.drawing ? std::make_unique<WindowDrawing>(*found.drawing) : nullptr,
             drawingId, viewValue);
}

void kDrawingEditWnd::SetDrawing(CCasebookDoc* document, IWorkbook* workbook, std::unique_ptr<IWindowDrawing> drawing,
                                 std::uint32_t drawingId, std::intptr_t viewValue)
{
  // Ownership of the drawing moves to the core here.
  EditCore().SetDrawing(document, workbook, std::move(drawing), drawingId, viewValue);
  RegisterDropTarget();
}

// Each binding makes a new target, which picks up the formats set by SetDragFormats since the last
// one. A pointer taken earlier from Qry_DropTarget is no longer valid afterwards.
void kDrawingEditWnd::RegisterDropTarget()
{
  // The window owns its drop target and deletes the one it held before.
  m_dropTarget = new WxEditDropTarget(*this, Overlay(), EditCore(), m_dragFormats);
  SetDropTarget(m_dropTarget);
}

void kDrawingEditWnd::ClearDrawing()
{
  EditCore().ClearDrawing();
}

void kDrawingEditWnd::SendCommand(UINT command)
{
  // The focus returns to the drawing from the menu or ribbon, so the keys that follow reach this
  // window.
  SetFocus();
  m_core->Router().SendCommand(command);
}

// Repeats the tests of OnCommandMessage, ending at the base class in the same way. A command given
// its own branch there needs its test here too.
bool kDrawingEditWnd::KnowsCommand(UINT command) const
{
  const bool cropTarget = command >= Commands::kCropToNewAttachment && command <= Commands::kCropReplaceAttachment;
  const bool rotation = command >= Commands::kRotateImage180 && command <= Commands::kRotateImageRight;
  return command == Commands::kModifyImage || cropTarget || rotation || command == Commands::kCalloutTool ||
         IsRouted(static_cast<int>(command)) || kDrawingIntWnd::KnowsCommand(command);
}

void kDrawingEditWnd::OnCommandMessage(wxCommandEvent& event)
{
  const int id = event.GetId();
  // The "Modify" menu button of the image tools does nothing itself.
  if (static_cast<UINT>(id) == Commands::kModifyImage)
    return;
  kEditCommandRouter& router = m_core->Router();
  if (id >= static_cast<int>(Commands::kCropToNewAttachment) &&
      id <= static_cast<int>(Commands::kCropReplaceAttachment)) {
    SetFocus();
    // The router takes the crop target as an offset from the first command, so
    // kCropToNewAttachment sends 0.
    router.SendCropCommand(id - static_cast<int>(Commands::kCropToNewAttachment));
    return;
  }
  // Rotations pass the command id itself, not an offset, and leave the focus where it is.
  if (id >= static_cast<int>(Commands::kRotateImage180) && id <= static_cast<int>(Commands::kRotateImageRight)) {
    router.SendRotateAll(static_cast<UINT>(id));
    return;
  }
  if (id == static_cast<int>(Commands::kCalloutTool)) {
    SetFocus();
    router.SendCalloutCommand();
    return;
  }
  // Commands this window has no route for, such as zooming, go to the base class.
  if (!IsRouted(id)) {
    kDrawingIntWnd::OnCommandMessage(event);
    return;
  }
  // The router is told the id before the command runs and released after it. The two calls must
  // stay paired on every path added between them.
  router.BeginRouting(static_cast<UINT>(id));
  SendCommand(static_cast<UINT>(id));
  router.EndRouting();
}

// The parameters are plain integers that carry pointers for some messages, so each case must cast
// to exactly what the sender put in. Null pointers are ignored.
void kDrawingEditWnd::OnPostedMessage(MessageEvent& event)
{
  kDrawingEditCore& core = EditCore();
  switch (event.Message()) {
  case Messages::kImportIntoDrawing:
    if (const auto* text = reinterpret_cast<const char*>(event.LParam()))
      core.Router().Exec_ImportMessage(text);
    return;
  case Messages::kIdleUpdate:
    core.Exec_IdleUpdate();
    return;
  case Messages::kDrawingChanged:
    // The rectangle is only read and stays the sender's; deleting it here would free it twice.
    if (const auto* bounds = reinterpret_cast<const SRect*>(event.LParam()))
      core.Exec_NewBounds(*bounds);
    return;
  // The rectangle must come from new. The unique_ptr deletes it when the case returns, so the
  // sender must not touch it after posting.
  case Messages::kZoomToRect: {
    // The sender gave the rectangle up.
    const std::unique_ptr<SRect> world(reinterpret_cast<SRect*>(event.LParam()));
    if (world)
      core.Exec_ZoomToRect(*world);
    return;
  }
  case Messages::kCommandWithParameter:
    core.Router().SendCommandWithParameter(static_cast<UINT>(event.WParam()), static_cast<int>(event.LParam()));
    return;
  case Messages::kRefit:
    core.Exec_RefitIfFitted();
    return;
  case kKeyDownMessage:
    // A posted key counts as one press with no modifier flags, whatever keys are held at the time.
    m_core->Input().KeyDown(static_cast<UINT>(event.WParam()), 1, 0, HasCapture());
    return;
  // Sent by OnAutoScrollTimer on each tick.
  case Messages::kAutoScroll:
    core.Exec_AutoScrollStep();
    return;
  default:
    // Messages not listed stay available to other handlers.
    event.Skip();
    return;
  }
}

LRESULT kDrawingEditWnd::NotifySlider(UINT command, ISliderElement* slider)
{
  return EditCore().Exec_SliderChanged(command, slider);
}

void kDrawingEditWnd::OnSliderMoved(wxCommandEvent& event)
{
  const auto id = static_cast<UINT>(event.GetId());
  auto* slider = dynamic_cast<wxSlider*>(event.GetEventObject());
  // Only sliders of image adjustment commands are taken; others are skipped so that their own
  // handlers still see the move.
  if (slider == nullptr || kEditCommandStates::RuleFor(id) != kEditCommandStates::Rule::kImageSlider) {
    event.Skip();
    return;
  }
  // The wrapper lives on the stack for this call, so the core must not keep the pointer.
  ToolkitSlider element(*slider);
  NotifySlider(id, &element);
}

void kDrawingEditWnd::OnResized()
{
  EditCore().PlaceTemplatePanel();
}

void kDrawingEditWnd::RecreateTemplatePanel()
{
  // The panel interface is not a window type, so the cast looks for the window behind the same
  // object. Destroy is the toolkit's way to delete it.
  if (auto* old = dynamic_cast<wxWindow*>(m_templatePanel))
    old->Destroy();
  // Cleared before the maker is asked, so with no maker installed the member is null and does not
  // point at the destroyed panel.
  m_templatePanel = nullptr;
  if (const TemplatePanelMaker make = gTemplatePanelMaker.Get())
    m_templatePanel = make(*this);
}

void kDrawingEditWnd::OnRightUp(wxMouseEvent& event)
{
  // The input rules work in drawing coordinates, so the client position is converted first.
  m_core->Input().RightUp(ToWorld(event.GetPosition()), MouseKeyFlags(event));
}

void kDrawingEditWnd::OnLeave(wxMouseEvent& event)
{
  // Skipped so that the toolkit and the base window see the pointer leave as well.
  event.Skip();
  m_core->Input().Leave();
}

void kDrawingEditWnd::OnKeyDown(wxKeyEvent& event)
{
  // The character event follows from the same key.
  event.Skip();
  m_core->Input().KeyDown(VirtualKey(event), 1, ModifierFlags(event), HasCapture());
}

void kDrawingEditWnd::OnChar(wxKeyEvent& event)
{
  const wxChar character = event.GetUnicodeKey();
  // A key that types something passes its character, 97 for 'a'. A key without one, such as an
  // arrow, has WXK_NONE there and passes its wx key code instead.
  const int code = character != WXK_NONE ? static_cast<int>(character) : event.GetKeyCode();
  m_core->Input().Character(static_cast<UINT>(code), 1, ModifierFlags(event));
}

void kDrawingEditWnd::OnSetCursor(wxSetCursorEvent& event)
{
  // Otherwise the cursor the last mouse event applied stands, as after the original's mouse-move
  // handler.
  const wxSize client = GetClientSize();
  // The right and bottom edges are outside: a client width of 800 takes x from 0 to 799.
  const bool inside = event.GetX() >= 0 && event.GetY() >= 0 && event.GetX() < client.x && event.GetY() < client.y;
  if (!inside || !(IsShiftDown() && IsCtrlDown())) {
    event.Skip();
    return;
  }
  // 2443 is no stock number, so the cursor comes from the resource library, or is the arrow when
  // it has none.
  event.SetCursor(CursorOfNumber(kShiftCtrlCursor));
}

void kDrawingEditWnd::OnUpdateCommand(wxUpdateUIEvent& event)
{
  const auto id = static_cast<UINT>(event.GetId());
  // A command without a state rule is left to other handlers, which could not answer it if the
  // event ended here.
  if (kEditCommandStates::RuleFor(id) == kEditCommandStates::Rule::kNone) {
    event.Skip();
    return;
  }
  const IGridWindow* grid = Qry_Grid();
  // What the core sets on this state goes straight into the wx event, so there is nothing to copy
  // back afterwards.
  UpdateEventState state(event);
  kEditCommandRouter& router = m_core->Router();
  router.BeginRouting(id);
  // The two flags tell whether a grid exists and whether it is shown; without a grid both are
  // false.
  EditCore().UpdateCommandState(state, grid != nullptr, grid != nullptr && grid->IsGridShown());
  router.EndRouting();
}

std::unique_ptr<ICommandButton> kDrawingEditWnd::CreateCommandButton(const std::string& caption, int controlId)
{
  auto button = std::make_unique<WxCommandButton>(*this, caption, controlId);
  // A button the toolkit refused is dropped here, so the caller gets either a button with a window
  // or null.
  return button->IsWindow() ? std::move(button) : nullptr;
}

int kDrawingEditWnd::Qry_EdgeHeight() const
{
  return wxSystemSettings::GetMetric(wxSYS_EDGE_Y, this);
}

void kDrawingEditWnd::InvalidateRect(const RECT& rect)
{
  // wxRect includes both corner points, so left 5 and right 15 repaint columns 5 to 14.
  RefreshRect(wxRect(wxPoint(rect.left, rect.top), wxPoint(rect.right - 1, rect.bottom - 1)));
}

void kDrawingEditWnd::OnCommandButton(wxCommandEvent& event)
{
  EditCore().Exec_ButtonClicked(event.GetId());
}

void kDrawingEditWnd::OnDestroy(wxWindowDestroyEvent& event)
{
  event.Skip();
  // Destroy events travel up from child windows too. Without this test, the end of a command
  // button or the template panel would tear down the core.
  if (event.GetEventObject() != this)
    return;
  // No later tick can then reach a core that has been torn down.
  m_autoScroll.Stop();
  EditCore().Destroy();
}

void kDrawingEditWnd::OnMouseWheel(wxMouseEvent& event)
{
  if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) {
    event.Skip();
    return;
  }
  const wxPoint screen = ClientToScreen(event.GetPosition());
  // Tested against the whole window, scroll bars and borders included, not just the client area.
  const bool inside = GetScreenRect().Contains(screen);
  if (!inside) {
    // The wheel belongs to the window under the pointer.
    wxWindow* under = wxFindWindowAtPoint(screen);
    // With no window of the program under the pointer, or with this one found, the wheel stays
    // here and the core is told that it turned outside.
    if (under != nullptr && under != this) {
      wxMouseEvent forwarded(event);
      forwarded.SetEventObject(under);
      forwarded.SetId(under->GetId());
      // Mouse positions are relative to the receiving window, so the copy gets the point in the
      // other window's client coordinates. The event here is left unchanged.
      forwarded.SetPosition(under->ScreenToClient(screen));
      under->GetEventHandler()->ProcessEvent(forwarded);
      // Returning keeps one turn of the wheel from also zooming this drawing.
      return;
    }
  }
  const wxPoint client = event.GetPosition();
  EditCore().Exec_MouseWheel(MouseKeyFlags(event), event.GetWheelRotation(), POINT{client.x, client.y}, inside);
}

void kDrawingEditWnd::OnMotionAutoScroll(wxMouseEvent& event)
{
  // The base window hands the move to the drawing.
  event.Skip();
  const wxPoint client = event.GetPosition();
  // The core gets the position with the capture state, since a drag may carry the pointer outside
  // the window only while the mouse is held.
  EditCore().Exec_MouseMoved(POINT{client.x, client.y}, HasCapture());
}

void kDrawingEditWnd::OnAutoScrollTimer(wxTimerEvent&)
{
  // A tick takes the same way as a posted auto-scroll message, so both end in the core's single
  // scroll step.
  MessageEvent step(Messages::kAutoScroll, 0, 0);
  GetEventHandler()->ProcessEvent(step);
}

void kDrawingEditWnd::OnTwoFingerTap(wxTwoFingerTapEvent& event)
{
  const wxPoint client = event.GetPosition();
  EditCore().Exec_TwoFingerTap(POINT{client.x, client.y});
}

void kDrawingEditWnd::StartAutoScroll()
{
  // Starting a running timer would begin its period again, and calls less than 40 ms apart would
  // keep putting off the next tick.
  if (!m_autoScroll.IsRunning())
    m_autoScroll.Start(kAutoScrollPeriod);
}

void kDrawingEditWnd::StopAutoScroll()
{
  m_autoScroll.Stop();
}

POINT kDrawingEditWnd::Qry_CursorPosition() const
{
  // Read from the pointer itself, not from an event, so it is current even between mouse moves.
  // Outside the window the result can be negative or beyond the client size.
  const wxPoint client = ScreenToClient(wxGetMousePosition());
  return POINT{client.x, client.y};
}
