/*
 * Shows one form drawing for data entry and lays shared controls over the item being edited.
 * SetFormDrawing or BindPage binds a drawing, sets page and zoom and builds the entry items;
 * ClearFormDrawing undoes this. A click or arrow key is posted as a message, so an item is entered
 * after the input event has ended, and ShowItem then scrolls it into view and returns its
 * rectangle. OnCommandMessage offers a command to the zoom, clipboard, image, shape and row
 * handlers in turn. The items hold the shared controls, so items are freed first.
 */
#include "forms/ui/entry/kWndFormEntry.h"

#include "casebook/document/CCasebookDoc.h"
#include "control/ui/windows/WxInput.h"
#include "control/windows/EditDrawingLookup.h"
#include "control/windows/IWindowDrawing.h"
#include "control/windows/WindowDrawing.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/FormEntryCommands.h"
#include "core/commands/StandardCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/seams/model/IWorkbook.h"
#include "core/settings/ProfileAccess.h"
#include "drawing/drawings/kDrawing.h"
#include "forms/entry/FormEntryMessages.h"
#include "forms/entry/feItem.h"
#include "forms/entry/feViewport.h"
#include "forms/entryrules/EditControlStyle.h"
#include "forms/entryrules/EntryScrollRules.h"
#include "forms/entryrules/FormZoomRules.h"
#include "forms/entryrules/RowCommandRules.h"
#include "forms/ui/controls/ButtonFonts.h"
#include "forms/ui/controls/kFormCtrlCombo.h"
#include "forms/ui/controls/kFormCtrlEdit.h"
#include "forms/ui/controls/kFormCtrlIconBtn.h"
#include "forms/ui/entry/FormEntryButtons.h"
#include "forms/ui/entry/FormEntryRowWindow.h"
#include "forms/ui/entry/WxFormDropTarget.h"
#include "gdi/dc/GdiConstants.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "wx/MessageEvent.h"
#include "wx/WxResources.h"

#include <algorithm>
#include <utility>
#include <wx/event.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/textentry.h>
#include <wx/utils.h>

namespace {

// The edit commands and their messages' counterparts on the focused control.
constexpr int kCmdCopy = static_cast<int>(Commands::kEditCopy);
constexpr int kCmdCut = static_cast<int>(Commands::kEditCut);
constexpr int kCmdPaste = static_cast<int>(Commands::kEditPaste);
// File Save, Save As and Send Mail: the typing is committed before they go on.
constexpr int kCmdFileSave = static_cast<int>(Commands::kFileSave);
constexpr int kCmdFileSaveAs = static_cast<int>(Commands::kFileSaveAs);
constexpr int kCmdFileSendMail = static_cast<int>(Commands::kFileSendMail);
// The shape commands of the shapes' context menus, and Delete, which the drawing handles.
constexpr int kFirstShapeCommand = static_cast<int>(Commands::kFirstItemCommand);
constexpr int kLastShapeCommand = static_cast<int>(Commands::kLastItemCommand);
constexpr int kShapeCommand = static_cast<int>(Commands::kDelete);
// Lasso Export, which the form never offers.
constexpr int kCmdLassoExport = static_cast<int>(Commands::kLassoExport);
// The focus frame: a dotted blue line one pixel wide; its repaint reaches 10 pixels round it.
constexpr COLORREF kFocusFrameColour = 0xFF0000;
constexpr int kFocusFrameRepaintMargin = 10;
constexpr COLORREF kWhite = 0xFFFFFF;

// Delete is tested by itself, next to the range.
bool IsShapeCommand(int id)
{
  return (id >= kFirstShapeCommand && id <= kLastShapeCommand) || id == kShapeCommand;
}

}  // namespace

kWndFormEntry::kWndFormEntry()
    : kDrawingIntWnd([](kDrawWndContext& context, SDC& dc, IDrawingHost& host) {
        // FormCore relies on this type with an unchecked cast, so the factory must go on making a
        // FormEntryCore.
        return std::make_unique<FormEntryCore>(context, dc, host);
      })
{}

// The order matters: the buttons' destructor unbinds its calendar handler from this window, so it
// has to run while the window is still whole.
kWndFormEntry::~kWndFormEntry()
{
  // A GPS reading stops first: its result must not reach a window that is going.
  m_buttons.reset();
  // The toolkit may report the focus leaving while the base window goes.
  wxWindow::Unbind(wxEVT_SET_FOCUS, &kWndFormEntry::OnFocusChange, this);
  wxWindow::Unbind(wxEVT_KILL_FOCUS, &kWndFormEntry::OnFocusChange, this);
  // The items hold the shared controls; they go before the controls do.
  m_items.Exec_FreeEntryItems();
}

// The second step of construction. If the base window cannot be made, it returns false and nothing
// else is set up. The edit control is not made here, since its style depends on the item;
// Qry_EditControl makes it on demand.
bool kWndFormEntry::Create(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
{
  if (!kDrawingIntWnd::Create(parent, id, position, size))
    return false;
  // The items paint for form entry, and a viewport keeps room for the scroll bars laid over it.
  Qry_DC().SetFormEntryFlag(true);
  // The height of the horizontal bar and the width of the vertical one.
  Qry_DC().SetScrollBarSizes(wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this),
                             wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this));
  // The size is only a start; the control is placed when an item takes it.
  m_checkbox.Create(RECT{0, 0, 25, 25}, this);
  m_calendar.Create(RECT{0, 0, 25, 25}, this);
  m_transparent.Create(RECT{0, 0, 25, 25}, this);
  const kGlobals* globals = GetCurrentGlobals();
  // Without globals the format is 0, which RegisterDropTarget takes as no drag and drop.
  m_dropFormat = globals != nullptr ? globals->GetCmdClipFormat() : 0;
  wxWindow::Bind(wxEVT_KEY_DOWN, &kWndFormEntry::OnKeyDown, this);
  wxWindow::Bind(wxEVT_MOUSEWHEEL, &kWndFormEntry::OnWheel, this);
  wxWindow::Bind(wxEVT_RIGHT_UP, &kWndFormEntry::OnRightUp, this);
  wxWindow::Bind(wxEVT_SET_FOCUS, &kWndFormEntry::OnFocusChange, this);
  wxWindow::Bind(wxEVT_KILL_FOCUS, &kWndFormEntry::OnFocusChange, this);
  wxWindow::Bind(wxEVT_UPDATE_UI, &kWndFormEntry::OnUpdateCommand, this);
  // Made last, because its constructor already uses the window and its items. Until then m_buttons
  // is null, which is why the handlers test it.
  m_buttons = std::make_unique<FormEntryButtons>(*this);
  return true;
}

// Callers run this before they free the items, so that no control stays bound to an item that is
// gone. The edit control may not exist yet.
void kWndFormEntry::HideSharedControls()
{
  if (m_edit != nullptr)
    m_edit->Detach();
  m_checkbox.Detach();
  m_calendar.Detach();
  m_transparent.Detach();
}

void kWndFormEntry::SetFormDrawing(CCasebookDoc* document, const std::string& workbookKey, std::uint32_t drawingId,
                                   bool autoScroll, std::intptr_t mode)
{
  // The arguments are kept as they came, because Exec_Rebind repeats the call with them.
  m_document = document;
  m_workbookKey = workbookKey;
  m_drawingId = drawingId;
  m_autoScroll = autoScroll;
  m_mode = mode;
  EditDrawingLookup found;
  if (document != nullptr)
    found = FindEditDrawing(*document, workbookKey, drawingId);
  if (found.drawing == nullptr) {
    // No workbook or no such drawing: the window stays empty.
    HideSharedControls();
    m_items.Exec_FreeEntryItems();
    SetDrawing(nullptr);
    m_drawing = nullptr;
    m_page = SRect();
    FormCore().SetPage(m_page);
    Invalidate();
    return;
  }
  // Has to be read before BindDrawing, which looks up the opening zoom by this name.
  m_masterFile = document->GetDocProperty(CCasebookDoc::kPropFsMasterFile);
  BindDrawing(*found.drawing, document, found.workbook, document->IsReadOnly());
}

// Works on copies, because ClearFormDrawing resets the members. Passing m_workbookKey itself would
// look up an empty key.
void kWndFormEntry::Exec_Rebind()
{
  CCasebookDoc* document = m_document;
  const std::string key = m_workbookKey;
  const std::uint32_t drawingId = m_drawingId;
  const std::intptr_t mode = m_mode;
  const bool autoScroll = m_autoScroll;
  ClearFormDrawing();
  SetFormDrawing(document, key, drawingId, autoScroll, mode);
}

// Null unless the context is ready and the document has attachments, so callers have to test the
// result.
IWorkbook* kWndFormEntry::Qry_Workbook() const
{
  if (!m_context.HasDC() || m_document == nullptr || m_document->GetAttachments() == nullptr)
    return nullptr;
  return m_context.Qry_Workbook();
}

// Shows a drawing that has no casebook behind it. As m_document is null, the drop target's test
// for an editable form answers false.
void kWndFormEntry::BindPage(kDrawing& drawing, bool readOnly)
{
  m_document = nullptr;
  m_drawingId = drawing.Qry_Id();
  BindDrawing(drawing, nullptr, nullptr, readOnly);
}

// The common end of both ways to bind. The caller sets m_drawingId beforehand, as the drawing
// context below takes it from the member. The drawing is not owned and must outlive the binding.
void kWndFormEntry::BindDrawing(kDrawing& drawing, CCasebookDoc* document, IWorkbook* workbook, bool readOnly)
{
  // Controls, then items, then the drawing: each lets go of the next before that one is replaced.
  HideSharedControls();
  m_items.Exec_FreeEntryItems();
  m_drawing = &drawing;
  // The old page must not shape the new binding's bars.
  FormCore().SetPage(SRect());
  m_context.SetViewValue(m_mode);
  SetDrawing(std::make_unique<WindowDrawing>(drawing));
  IWindowDrawing* bound = kDrawingIntWnd::Qry_Drawing();
  m_context.SetDocument(document, workbook, bound->Qry_CoreDrawing());
  m_sdc.SetDocContext(document, m_drawingId, workbook);
  // A casebook's dynamic rows are laid out for this window and its scripts hear "FormReady".
  drawing.Ntfy_FormEntryShown(m_context);
  // Read after the notification above, because laying out the dynamic rows can change the size of
  // the page.
  m_page = bound->Qry_Bounds();
  FormCore().SetPage(m_page);
  if (!FormCore().HasPage()) {
    // Zoom 1 round the origin, without scroll ranges.
    FormCore().Exec_FitPage();
    SetScrollBar(false, {});
    SetScrollBar(true, {});
  } else if (!m_masterFile.empty()) {
    // A zeruriz opens its forms at the zoom last chosen for it.
    RunZoom(form_zoom::Qry_OpeningZoom(
        IniReadInt("Visual", form_zoom::Qry_ZoomKey(m_masterFile), static_cast<int>(Commands::kZoomToWidth))));
  } else {
    // Without a master file there is no name to keep a zoom under, so the page is simply fitted.
    FormCore().Exec_FitPage();
  }
  Invalidate();
  // Must be set before the next call, which makes no items for a read-only form.
  m_readOnly = readOnly;
  Exec_BuildEntryItems();
  RegisterDropTarget();
}

// A read-only form gets no entry items, so clicks find nothing to enter and fall through to the
// drawing.
void kWndFormEntry::Exec_BuildEntryItems()
{
  if (m_drawing == nullptr || m_readOnly)
    return;
  // The drawing makes one entry item per form item that accepts entry, in layer order.
  std::vector<std::unique_ptr<IFormEntryControl>> controls;
  m_drawing->Qry_EntryControls(controls);
  std::vector<std::unique_ptr<feItem>> items;
  for (std::unique_ptr<IFormEntryControl>& control : controls) {
    // Ownership moves from the interface pointer to the item list. A control that is not a feItem
    // stays in the first vector and is destroyed with it.
    if (auto* item = dynamic_cast<feItem*>(control.get())) {
      control.release();
      items.emplace_back(item);
    }
  }
  m_items.Exec_BuildEntryItems(std::move(items));
}

// Takes over the new bounds after rows have changed, without touching zoom or entry items; those
// are separate steps of the caller.
void kWndFormEntry::Exec_ReloadPage()
{
  Invalidate();
  if (IWindowDrawing* bound = kDrawingIntWnd::Qry_Drawing())
    m_page = bound->Qry_Bounds();
  FormCore().SetPage(m_page);
}

// The test for an editable form is a function and not a stored value, so it follows the document
// as it is at the time of the drag.
void kWndFormEntry::RegisterDropTarget()
{
  if (m_dropFormat == 0)
    return;
  // The window owns its drop target and deletes the one it held before.
  m_dropTarget = new WxFormDropTarget(*this, Overlay(), Core(), m_dropFormat,
                                      [this] { return m_document != nullptr && !m_document->IsReadOnly(); });
  SetDropTarget(m_dropTarget);
}

void kWndFormEntry::ClearFormDrawing()
{
  // The items are left while drawing and document are still bound, so leaving can still reach
  // them.
  m_items.Exec_LeaveAll();
  HideSharedControls();
  m_items.Exec_FreeEntryItems();
  SetDrawing(nullptr);
  m_drawing = nullptr;
  m_document = nullptr;
  m_workbookKey.clear();
  m_drawingId = 0;
  m_context.SetDocument(nullptr, nullptr, nullptr);
  m_sdc.SetDocContext(nullptr, 0, nullptr);
  m_page = SRect();
  FormCore().SetPage(m_page);
}

// Handled at once, before the call returns, unlike a posted message.
void kWndFormEntry::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
  HandleMessage(msg, wParam, lParam);
}

// One edit control serves all items. It is kept while its style suits the next item and made anew
// otherwise, so a pointer from an earlier call may no longer be valid. Null means that the control
// could not be created.
IEntryEditControl* kWndFormEntry::Qry_EditControl(DWORD style)
{
  if (m_edit != nullptr && edit_control_style::Qry_NeedsNewControl(m_edit->Qry_Style(), style)) {
    m_edit->Destroy();
    // Cleared at once, so that the test below makes a new control and nobody uses the destroyed
    // one.
    m_edit = nullptr;
  }
  if (m_edit == nullptr) {
    auto* edit = new kFormCtrlEdit(*this);
    if (!edit->Create(style, RECT{0, 0, 100, 25}, this)) {
      delete edit;
      return nullptr;
    }
    m_edit = edit;
  }
  return m_edit;
}

// The drawing's id is filled in even when no item has the focus; the path is then empty and the
// result false.
bool kWndFormEntry::Qry_FocusedItem(DWORD& drawingId, std::vector<DWORD>& path) const
{
  path.clear();
  drawingId = m_drawing != nullptr ? m_drawing->Qry_Id() : 0;
  const feItem* focused = m_items.Qry_FocusedItem();
  if (focused == nullptr)
    return false;
  path = focused->Qry_IdPath();
  return true;
}

// Finds the item by its path of ids, which still fits after the items have been rebuilt, while an
// index may not.
bool kWndFormEntry::Exec_GoToItem(const std::vector<DWORD>& path)
{
  for (int index = 0; index < m_items.Qry_Count(); ++index) {
    if (m_items.Qry_Item(index)->Qry_IdPath() != path)
      continue;
    const int focused = m_items.Qry_FocusIndex();
    // Another focused item is left first, so that two items are never open together. The item
    // itself is simply entered again.
    if (focused >= 0 && focused != index)
      m_items.Exec_Leave(focused);
    return m_items.Exec_Enter(index, std::nullopt,
                              [this](feItem& item, std::optional<POINT>& at) { return ShowItem(item, at); });
  }
  return false;
}

// Null while the edit control is hidden; Qry_CurrentEditControl returns it in that state as well.
IEntryEditControl* kWndFormEntry::Qry_ActiveEditControl()
{
  if (m_edit == nullptr || !m_edit->IsBound())
    return nullptr;
  return m_edit;
}

// Tells whether the edit control was on this item. If it serves another item, it is left alone.
bool kWndFormEntry::Exec_HideEditFor(int index)
{
  if (m_edit == nullptr || !m_edit->IsBound() || m_edit->Qry_BoundIndex() != index)
    return false;
  m_edit->Detach();
  return true;
}

// Used when zoom or window size has changed the items' places. An open calendar is hidden instead
// of moved.
void kWndFormEntry::Exec_RefreshItems()
{
  for (int index = 0; index < m_items.Qry_Count(); ++index)
    m_items.Qry_Item(index)->Exec_Refresh();
  if (m_calendar.IsShown())
    m_calendar.Hide();
}

IEntryEditControl* kWndFormEntry::Qry_CurrentEditControl()
{
  return m_edit;
}

// Null when the button's window cannot be created; the half-made object is freed on return.
std::unique_ptr<IEntryIconButton> kWndFormEntry::MakeIconButton(feBtn& item, const RECT& rect, int id)
{
  auto button = std::make_unique<kFormCtrlIconBtn>(*this, item, ButtonFonts{});
  if (!button->Create(rect, this, id))
    return nullptr;
  return button;
}

std::unique_ptr<IEntryComboControl> kWndFormEntry::MakeComboControl(feCombo&, const ComboControlSetup& setup)
{
  return MakeComboEntryControl(*this, *this, setup);
}

// The first handler that knows the command ends the search. Zoom comes first because the form's
// name can change what a zoom command means.
void kWndFormEntry::OnCommandMessage(wxCommandEvent& event)
{
  const auto command = static_cast<UINT>(event.GetId());
  const form_zoom::ZoomRoute route =
      form_zoom::Qry_ZoomRoute(command, m_drawing != nullptr ? m_drawing->GetName() : std::string());
  switch (route.kind) {
  case form_zoom::ZoomRoute::Kind::kNotZoom:
    break;
  case form_zoom::ZoomRoute::Kind::kIgnore:
    return;
  case form_zoom::ZoomRoute::Kind::kImageMetadata:
    // The command goes to a window looked up by name under the parent; if there is none, it is
    // dropped.
    if (wxWindow* metadata =
            GetParent() != nullptr ? GetParent()->FindWindow(form_zoom::kImageMetadataWindow) : nullptr)
      wxQueueEvent(metadata->GetEventHandler(), new wxCommandEvent(wxEVT_MENU, static_cast<int>(command)));
    return;
  case form_zoom::ZoomRoute::Kind::kRun:
    if (m_drawing == nullptr)
      return;
    // The command named by the route is run and stored, not the one that came in. BindDrawing
    // reads the stored number back as the opening zoom.
    RunZoom(route.command);
    // The stored value is the command number as decimal text.
    if (route.store && !m_masterFile.empty())
      IniWriteString("Visual", form_zoom::Qry_ZoomKey(m_masterFile), std::to_string(route.command));
    return;
  }
  const int id = event.GetId();
  if (id == kCmdCut || id == kCmdCopy || id == kCmdPaste) {
    // To the control that has the keyboard focus.
    if (auto* entry = dynamic_cast<wxTextEntry*>(FindFocus())) {
      if (id == kCmdCut)
        entry->Cut();
      else if (id == kCmdCopy)
        entry->Copy();
      else
        entry->Paste();
    }
    // Returns even if no text control has the focus, so these commands do not reach the parent.
    return;
  }
  if (m_buttons != nullptr && m_buttons->HandleCommand(id))
    return;
  if (IsShapeCommand(id)) {
    m_core->Router().Exec_BaseCommand(static_cast<WPARAM>(id));
    return;
  }
  if (row_commands::IsDynamicRowCommand(static_cast<UINT>(id)) || row_commands::IsFormRowCommand(static_cast<UINT>(id)))
  {
    // The row window is a temporary that lives for this one call, which is enough because the
    // command runs at once.
    FormEntryRowWindow(*this).Exec_Command(static_cast<UINT>(id));
    return;
  }
  if (id == kCmdFileSave || id == kCmdFileSaveAs || id == kCmdFileSendMail)
    Exec_CommitTyping();
  // On along the parent's command routing.
  event.Skip();
}

void kWndFormEntry::OnUpdateCommand(wxUpdateUIEvent& event)
{
  const int id = event.GetId();
  const std::string form = m_drawing != nullptr ? m_drawing->GetName() : std::string();
  // Asks the same rule as OnCommandMessage, so a command that would be ignored is also shown as
  // disabled.
  if (form_zoom::Qry_ZoomRoute(static_cast<UINT>(id), form).kind == form_zoom::ZoomRoute::Kind::kIgnore) {
    event.Enable(false);
    return;
  }
  if (id == kCmdLassoExport) {
    event.Enable(false);
    return;
  }
  if (id == kCmdCut || id == kCmdCopy || id == kCmdPaste) {
    const feItem* focused = m_items.Qry_FocusedItem();
    // The item decides first; the flag below can only take pasting away, not allow it.
    bool enabled = focused != nullptr && focused->Qry_EditCmdEnabled(static_cast<UINT>(id));
    // A form item may forbid pasting into it.
    if (id == kCmdPaste && focused != nullptr && focused->Qry_IsActive() &&
        focused->Qry_ItemFlag(formItem::kPreventPaste) != 0)
      enabled = false;
    event.Enable(enabled);
    return;
  }
  event.Skip();
}

// Text still in the control of the active item is not yet in the form, so a save without this step
// would miss it.
void kWndFormEntry::Exec_CommitTyping()
{
  if (feItem* focused = m_items.Qry_FocusedItem(); focused != nullptr && focused->Qry_IsActive())
    focused->Exec_SendText(true);
}

// Two fractions of the width are handled here and other commands by the core. The bars and the
// controls over the items come last, as both depend on the new scale.
void kWndFormEntry::RunZoom(UINT command)
{
  if (command == Commands::kZoomThreeQuarterWidth)
    ZoomToWidthFraction(0.75);
  else if (command == Commands::kZoomHalfWidth)
    ZoomToWidthFraction(0.5);
  else
    Core().Exec_ZoomCommand(command);
  FormCore().UpdateScrollBars();
  Exec_RefreshItems();
}

// Sorts posted messages. Known ones take the same way as sent ones, through HandleMessage; what
// the buttons do not know goes to the base window.
void kWndFormEntry::OnPostedMessage(MessageEvent& event)
{
  switch (event.Message()) {
  case Messages::kEnterItem:
  case Messages::kLeaveItem:
  case Messages::kNextItem:
  case Messages::kPreviousItem:
  case Messages::kNextRow:
  case Messages::kPreviousRow:
  case Messages::kItemMenu:
  case Messages::kRedrawFocusFrame:
    HandleMessage(event.Message(), event.WParam(), event.LParam());
    break;
  default:
    if (row_commands::IsRowMessage(event.Message())) {
      HandleMessage(event.Message(), event.WParam(), event.LParam());
      break;
    }
    if (m_buttons == nullptr || !m_buttons->HandleMessage(event.Message(), event.WParam(), event.LParam()))
      kDrawingIntWnd::OnPostedMessage(event);
    break;
  }
}

// Serves sent and posted messages alike. For the item messages wParam is the item's index. A
// message that nobody knows is dropped here.
void kWndFormEntry::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
  const auto index = static_cast<int>(wParam);
  switch (msg) {
  case Messages::kEnterItem: {
    // The click block is the window's whether or not the item uses it.
    const std::unique_ptr<POINT> block(reinterpret_cast<POINT*>(lParam));
    // Stays empty when lParam is 0, as after an arrow key, and the item is then entered without a
    // click position.
    std::optional<POINT> click;
    if (block)
      click = *block;
    m_items.Exec_Enter(index, click, [this](feItem& item, std::optional<POINT>& at) { return ShowItem(item, at); });
    break;
  }
  case Messages::kLeaveItem:
    m_items.Exec_Leave(index);
    break;
  case Messages::kNextItem:
    m_items.Exec_LeaveToNext(index);
    break;
  case Messages::kPreviousItem:
    m_items.Exec_LeaveToPrevious(index);
    break;
  case Messages::kNextRow:
    // The second argument is the direction: 1 for the next row and -1 for the previous one.
    m_items.Exec_LeaveToRow(index, 1);
    break;
  case Messages::kPreviousRow:
    m_items.Exec_LeaveToRow(index, -1);
    break;
  case Messages::kItemMenu:
    ShowItemMenu(index);
    break;
  case Messages::kRedrawFocusFrame:
    Exec_InvalidateFocusFrame();
    break;
  default:
    if (row_commands::IsRowMessage(msg))
      FormEntryRowWindow(*this).HandleMessage(msg, wParam, lParam);
    else if (m_buttons != nullptr)
      m_buttons->HandleMessage(msg, wParam, lParam);
    break;
  }
}

void kWndFormEntry::ShowItemMenu(int index)
{
  const feItem* item = m_items.Qry_Item(index);
  const std::optional<formItem::RowMenu> menu = item != nullptr ? item->Qry_ContextMenu() : std::nullopt;
  if (!menu)
    return;
  // Stored before the popup opens, because the chosen command carries only its own id and not the
  // item.
  m_items.SetTargetIndex(index);
  // Owns the popup below, so it has to live until PopupMenu has returned.
  const std::unique_ptr<wxMenu> loaded(LoadMenu(menu->resource));
  wxMenuItem* first = loaded ? loaded->FindItemByPosition(0) : nullptr;
  wxMenu* popup = first != nullptr ? first->GetSubMenu() : nullptr;
  if (popup == nullptr)
    return;
  for (const UINT command : menu->greyed) {
    // The id is looked up first because the toolkit's Enable complains about an item that is not
    // in the menu.
    if (popup->FindItem(static_cast<int>(command)) != nullptr)
      popup->Enable(static_cast<int>(command), false);
  }
  // The commands come back to this window.
  PopupMenu(popup, ScreenToClient(wxGetMousePosition()));
}

// Leaves the frame untouched and returns false when no item has the focus or the item shows no
// frame.
bool kWndFormEntry::Qry_FocusFrame(RECT& frame) const
{
  const feItem* focused = m_items.Qry_FocusedItem();
  if (focused == nullptr || !focused->Qry_FramedFocus())
    return false;
  const RECT device = m_sdc.WorldToDevice(focused->Qry_Bounds());
  // World y runs upwards and device y downwards, so the corners are put in order before they are
  // used.
  frame = RECT{std::min(device.left, device.right), std::min(device.top, device.bottom),
               std::max(device.left, device.right), std::max(device.top, device.bottom)};
  return true;
}

void kWndFormEntry::Exec_InvalidateFocusFrame()
{
  RECT frame{};
  if (!Qry_FocusFrame(frame))
    return;
  // The back buffer is painted again as a whole; the window shows the frame's surroundings anew.
  Invalidate();
  // A frame from x = 100 to x = 200 is repainted from 90 to 210, so no dots are left at its edges.
  RefreshRect(wxRect(wxPoint(frame.left - kFocusFrameRepaintMargin, frame.top - kFocusFrameRepaintMargin),
                     wxPoint(frame.right + kFocusFrameRepaintMargin, frame.bottom + kFocusFrameRepaintMargin)),
              false);
}

void kWndFormEntry::DrawOverScene(CDC& scene)
{
  RECT frame{};
  // While a control has the focus, FindFocus returns that control and no frame is drawn.
  if (FindFocus() != this || !Qry_FocusFrame(frame))
    return;
  const CPen previous = scene.SelectObject(CPen(PS_DOT, 0, kFocusFrameColour));
  // Five points, because a polyline does not close itself: the last repeats the first.
  const POINT corners[] = {{frame.left, frame.top},
                           {frame.right, frame.top},
                           {frame.right, frame.bottom},
                           {frame.left, frame.bottom},
                           {frame.left, frame.top}};
  scene.Polyline(corners);
  // The old pen goes back, so later drawing on the scene is not dotted.
  scene.SelectObject(previous);
}

void kWndFormEntry::EraseBackgroundInto(CDC& dc, const RECT& area)
{
  const kGlobals* globals = GetCurrentGlobals();
  if (globals != nullptr && globals->IsOffscreenDraw())
    dc.FillSolidRect(area, kWhite);
  else
    kDrawingIntWnd::EraseBackgroundInto(dc, area);
}

void kWndFormEntry::ScrollContents(int dx, int dy)
{
  // The contents move first, so that the items and controls told below already find the new
  // position.
  kDrawingIntWnd::ScrollContents(dx, dy);
  // The controls laid over the items follow the move.
  for (int index = 0; index < m_items.Qry_Count(); ++index)
    m_items.Qry_Item(index)->Ntfy_Scrolled(dy);
  SendMessageToDescendants(*this, Messages::kViewMoved, 0, 0);
}

void kWndFormEntry::OnResized()
{
  Exec_RefreshItems();
}

void kWndFormEntry::OnFocusChange(wxFocusEvent& event)
{
  // Skipped first so the toolkit still does its own focus work. The handler serves both gaining
  // and losing the focus.
  event.Skip();
  // The focus frame shows only while the window itself has the keyboard focus.
  Exec_InvalidateFocusFrame();
}

// Returns the device rectangle in which the item opens. The click is cleared if scrolling has made
// its position meaningless.
RECT kWndFormEntry::ShowItem(feItem& item, std::optional<POINT>& click)
{
  const RECT client = Qry_ClientRect();
  RECT rect = m_sdc.WorldToDevice(item.Qry_Bounds());
  int dropHeight = 0;
  // The item may adjust its rectangle and ask for room for a drop-down list, so this comes before
  // the scroll rules.
  item.Exec_PrepareRect(rect, dropHeight);
  // The toolkit's bar sizes, read once per entry so the rules see fixed values.
  const entry_scroll::BarMetrics metrics{wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this),
                                         wxSystemSettings::GetMetric(wxSYS_VSCROLL_ARROW_Y, this),
                                         wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this)};
  const entry_scroll::ShowItem move = entry_scroll::Qry_ShowItem(
      client, rect, dropHeight, m_sdc.WorldToDevice(std::as_const(m_page)), item.Qry_Index(), metrics);
  // Without automatic scrolling the item opens where it lies. Otherwise its rectangle moves with
  // the contents: top 300 and bottom 340 with dy = -50 become 250 and 290.
  if (m_autoScroll && (move.dx != 0 || move.dy != 0)) {
    ScrollByPixels(move.dx, move.dy);
    Core().UpdateScrollBars();
    rect.left += move.dx;
    rect.right += move.dx;
    rect.top += move.dy;
    rect.bottom += move.dy;
    // A viewport opens wherever it now lies; any other click aimed at where the item was.
    if (dynamic_cast<feViewport*>(&item) == nullptr)
      click.reset();
  }
  // A limit of 0 means none. The top edge stays: top 100, bottom 400 and a limit of 200 give a
  // bottom of 300.
  if (move.heightLimit > 0 && rect.bottom - rect.top > move.heightLimit)
    rect.bottom = rect.top + move.heightLimit;
  if (IWindowDrawing* drawing = kDrawingIntWnd::Qry_Drawing())
    drawing->Exec_DeselectAll(m_context);
  return rect;
}

FormEntryCore& kWndFormEntry::FormCore()
{
  // The constructor made the base window's core a form entry core.
  return static_cast<FormEntryCore&>(Core());
}

void kWndFormEntry::OnWheel(wxMouseEvent& event)
{
  // A wheel outside the window goes to the window under the cursor.
  if (!GetClientRect().Contains(event.GetPosition())) {
    const wxPoint screen = ClientToScreen(event.GetPosition());
    wxWindow* under = wxFindWindowAtPoint(screen);
    // Stopping at this window itself keeps the event from being sent round in a circle.
    if (under == nullptr || under == this)
      return;
    wxMouseEvent forwarded(event);
    forwarded.SetEventObject(under);
    // The position is converted to the other window's coordinates, because each window reads it
    // relative to itself.
    forwarded.SetPosition(under->ScreenToClient(screen));
    under->GetEventHandler()->ProcessEvent(forwarded);
    return;
  }
  FormCore().Exec_Wheel(event.GetWheelRotation());
}

// True means the press was taken as an entry into an item. On a miss, or an item that cannot have
// the focus, false leaves it to the drawing.
bool kWndFormEntry::TakeLeftDown(const wxMouseEvent& event)
{
  if (m_drawing == nullptr)
    return false;
  const SPoint world = ToWorld(event.GetPosition());
  const feItem* hit = m_items.Qry_Item(m_items.Qry_HitItem(world));
  if (hit == nullptr || !hit->Qry_CanFocus())
    return false;
  // The release still goes to the drawing.
  Core().Input().NotePress(world);
  // The window takes the focus now, before the posted message enters the item.
  SetFocus();
  // The click travels as a heap block the receiver owns; a post that fails leaves it here.
  auto click = std::make_unique<POINT>(POINT{event.GetX(), event.GetY()});
  if (PostMessage(Qry_MessageTarget(), Messages::kEnterItem, static_cast<WPARAM>(hit->Qry_Index()),
                  reinterpret_cast<LPARAM>(click.get())))
    click.release();
  return true;
}

bool kWndFormEntry::TakeMotion(const wxMouseEvent& event)
{
  if (m_drawing == nullptr)
    return true;
  const feItem* hit = m_items.Qry_Item(m_items.Qry_HitItem(ToWorld(event.GetPosition())));
  // 0 stands for no special cursor and becomes the arrow below.
  const int cursor = hit != nullptr && hit->Qry_CanFocus() ? hit->Qry_Cursor() : 0;
  ApplyCursor(cursor != 0 ? cursor : kDrawWndContext::kArrowCursor);
  return true;
}

void kWndFormEntry::OnRightUp(wxMouseEvent& event)
{
  // The drawing may put a menu into the context; its commands reach the parent's routing.
  Core().Input().RightUp(ToWorld(event.GetPosition()), MouseKeyFlags(event));
}

void kWndFormEntry::OnKeyDown(wxKeyEvent& event)
{
  // Only while the window itself has the focus: the controls handle their own keys.
  if (FindFocus() != this) {
    event.Skip();
    return;
  }
  switch (event.GetKeyCode()) {
  case WXK_TAB:
    m_items.Exec_Tab(event.ShiftDown());
    break;
  case WXK_UP:
  case WXK_DOWN:
    // Applies only to an item that shows the focus as a frame. In other cases the key is used up
    // without effect.
    if (feItem* focused = m_items.Qry_FocusedItem(); focused != nullptr && focused->Qry_FramedFocus()) {
      // Set before the post, so the key is already waiting when the item is entered. The lParam of
      // 0 says that there is no click block.
      focused->pendingKey = event.GetKeyCode() == WXK_UP ? form_entry::kVkUp : form_entry::kVkDown;
      PostMessage(Qry_MessageTarget(), Messages::kEnterItem, static_cast<WPARAM>(m_items.Qry_FocusIndex()), 0);
    }
    break;
  default:
    event.Skip();
    break;
  }
}
