/*
 * Carries out what a form's buttons ask of the entry window. A message comes in through
 * HandleMessage, mostly with the button's item index in wParam, and goes to ButtonActions or to a
 * helper that first shows a calendar, dialog or menu and then passes the choice on. Two jobs end
 * later: the calendar's pick arrives as a toolkit event, and a GPS result as a message carrying a
 * heap block. Image commands carry no index, so HandleCommand finds their button by the target
 * index that ShowImageMenu stored.
 */
#include "forms/ui/entry/FormEntryButtons.h"

#include "core/commands/FormEntryCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/language/LoadResString.h"
#include "core/settings/ProfileAccess.h"
#include "core/ui/FileDialog.h"
#include "drawing/drawings/kDrawing.h"
#include "forms/buttons/fiBtn.h"
#include "forms/entry/FormEntryMessages.h"
#include "forms/entry/feBtn.h"
#include "forms/ui/controls/kFormCtrlMonthCal.h"
#include "forms/ui/dialogs/CDlgDateTime.h"
#include "forms/ui/entry/kWndFormEntry.h"
#include "wx/WxResources.h"

#include <memory>
#include <wx/calctrl.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/utils.h>

namespace {
// The custom image menu and its commands.
constexpr std::uint32_t kImageMenu = 2619;
// Both ends belong to the range. HandleCommand tests the range first, so a new image command must
// lie inside it to be seen.
constexpr int kFirstImageCommand = static_cast<int>(Commands::kFirstImageCommand);
constexpr int kLastImageCommand = static_cast<int>(Commands::kLastImageCommand);
constexpr int kCmdBrowseImage = static_cast<int>(Commands::kBrowseImage);
constexpr int kCmdDeleteImage = static_cast<int>(Commands::kDeleteImage);
// The file dialog's filter and title.
constexpr UINT kImageFilter = 6407;
constexpr UINT kBrowseTitle = 6406;
}  // namespace

// The calendar's event climbs from the child control to its parent window, so it is caught there
// by the control's id. The cast selects wxWindow's own Bind.
FormEntryButtons::FormEntryButtons(kWndFormEntry& window) : m_window(window), m_actions(window, window.Items())
{
  static_cast<wxWindow&>(m_window).Bind(wxEVT_CALENDAR_SEL_CHANGED, &FormEntryButtons::OnCalendarPicked, this,
                                        kFormCtrlMonthCal::kControlId);
}

// The arguments must match those of the Bind, or the window would go on calling a destroyed
// object.
FormEntryButtons::~FormEntryButtons()
{
  static_cast<wxWindow&>(m_window).Unbind(wxEVT_CALENDAR_SEL_CHANGED, &FormEntryButtons::OnCalendarPicked, this,
                                          kFormCtrlMonthCal::kControlId);
}

// True means the message belonged to a button, even if the action then found nothing to do. On
// false the window's OnPostedMessage hands it to its base class.
bool FormEntryButtons::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
  const auto index = static_cast<int>(wParam);
  switch (msg) {
  case Messages::kCalendar:
    ShowCalendar(index, lParam);
    return true;
  case Messages::kCurrentTime:
    m_actions.Exec_SetCurrentTime(index);
    return true;
  case Messages::kDateDialog:
    RunDateDialog(index);
    return true;
  case Messages::kStartReading:
    StartGpsReading(index);
    return true;
  case Messages::kReadingDone:
    // Here lParam is a pointer to a heap block, so this message must be handled exactly once.
    TakeGpsResult(lParam);
    return true;
  case Messages::kInsertForms:
    m_actions.Exec_InsertForms(index);
    return true;
  case Messages::kRememberEntries:
    m_actions.Exec_RememberEntries(index);
    return true;
  case Messages::kForgetEntries:
    // The window is repainted only when the action reports a change.
    if (m_actions.Exec_ForgetEntries(index))
      m_window.Refresh();
    return true;
  case Messages::kRememberRows:
    m_actions.Exec_RememberRows(index);
    return true;
  // A rebind frees the entry items and makes new ones, so item pointers from before it must not be
  // used afterwards.
  case Messages::kLoadRows:
    // The page is shown anew: its rows, its bars and its entry items.
    if (m_actions.Exec_LoadRows(index))
      m_window.Exec_Rebind();
    return true;
  case Messages::kCommandLine:
    m_actions.Exec_RunCommandLine(index);
    return true;
  case Messages::kImageMenu:
    ShowImageMenu(index);
    return true;
  case Messages::kInsertText:
    m_actions.Exec_InsertText(index);
    return true;
  case Messages::kButtonDone:
    m_actions.Exec_ClickEvent(index);
    return true;
  // The index is ignored: every button on the form is checked again, since one entry can affect
  // several of them.
  case Messages::kRecheckButton:
    for (int item = 0; item < m_window.Items().Qry_Count(); ++item)
      if (auto* button = dynamic_cast<feBtn*>(m_window.Items().Qry_Item(item)); button && button->Qry_Button())
        button->Qry_Button()->Exec_UpdateEnabled();
    return true;
  case Messages::kTestValues:
    m_actions.Exec_FillTestValues(static_cast<int>(lParam));
    return true;
  default:
    return false;
  }
}

// An id in the range is answered with true even when nothing can be done, so the window does not
// route it further.
bool FormEntryButtons::HandleCommand(int id)
{
  if (id < kFirstImageCommand || id > kLastImageCommand)
    return false;
  // The index was stored when the menu was shown. The form may have changed since, so tag and
  // drawing are tested again.
  const int target = m_window.Items().Qry_TargetIndex();
  const std::string tag = m_actions.Qry_ImageTag(target);
  if (tag.empty() || m_window.Qry_Drawing() == nullptr)
    return true;
  if (id == kCmdBrowseImage)
    BrowseForImage();
  else if (id == kCmdDeleteImage && m_actions.Qry_HasCustomImage(tag))
    m_actions.Exec_RemoveCustomImage(tag);
  return true;
}

// The corner packs x into the low 16 bits and y into the next 16: 0x00C80064 gives x = 100 and y =
// 200.
void FormEntryButtons::ShowCalendar(int index, LPARAM corner)
{
  feItem* button = m_window.Items().Qry_Item(index);
  IEntryMonthCal* calendar = m_window.Qry_MonthCalendar();
  if (button == nullptr || calendar == nullptr || button->Qry_Bounds().IsEmpty())
    return;
  calendar->Bind(*button, static_cast<int>(corner & 0xFFFF), static_cast<int>((corner >> 16) & 0xFFFF));
}

void FormEntryButtons::OnCalendarPicked(wxCalendarEvent& event)
{
  auto* calendar = dynamic_cast<kFormCtrlMonthCal*>(m_window.Qry_MonthCalendar());
  if (calendar == nullptr)
    return;
  const wxDateTime date = event.GetDate();
  // The form may have been rebuilt while the calendar was open, so the remembered item must still
  // exist.
  if (date.IsValid() && m_window.Items().Qry_Item(calendar->Qry_UserData()) != nullptr) {
    // The toolkit counts months from 0, so March arrives as 2 and becomes 3. The time of day is
    // left at zero.
    const CivilDateTime picked{date.GetYear(), static_cast<int>(date.GetMonth()) + 1, date.GetDay(), 0, 0, 0};
    m_actions.Exec_FillCalendarDate(calendar->Qry_UserData(), picked);
  }
  // Reached with or without a usable date, so the calendar does not stay open bound to an old
  // item.
  calendar->SetUserData(0);
  calendar->Hide();
}

void FormEntryButtons::RunDateDialog(int index)
{
  auto* button = dynamic_cast<feBtn*>(m_window.Items().Qry_Item(index));
  if (button == nullptr || m_actions.Qry_Button(index) == nullptr)
    return;
  // The dialog sits at the button's bottom-right corner on screen.
  const RECT device = button->Qry_DeviceRect();
  const wxPoint topLeft = m_window.ClientToScreen(wxPoint(device.left, device.top));
  const wxPoint bottomRight = m_window.ClientToScreen(wxPoint(device.right, device.bottom));
  CDlgDateTime dialog(RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}, &m_window);
  // The tests run in order: no dialog is shown if Create fails, and nothing is filled in after a
  // cancel or without a result.
  if (dialog.Create(m_actions.Qry_DialogInitialText(index), button->Qry_ItemProperty(formItem::kPropPromptText)) &&
      dialog.ShowModal() == wxID_OK && dialog.Qry_Result())
    m_actions.Exec_DialogPicked(index, button_dates::FromCivil(*dialog.Qry_Result()));
  // Runs after a cancel too, or the button would stay active.
  button->Exec_Deactivate();
}

void FormEntryButtons::StartGpsReading(int index)
{
  kDrawing* drawing = m_window.Qry_Drawing();
  if (drawing == nullptr)
    return;
  // The block records window, item and drawing now, because the result comes back later, when
  // another form may be shown.
  auto block = std::make_unique<GpsResultBlock>();
  block->window = m_window.Qry_MessageTarget();
  block->item = index;
  block->drawingId = drawing->Qry_Id();
  // A request while a reading runs is dropped: one receiver, one reading.
  m_gps.Start(std::move(block), LoadResString(gps_reading::kDegreeSign));
}

void FormEntryButtons::TakeGpsResult(LPARAM lParam)
{
  // Ownership is taken before anything else, so the block is freed on every way out.
  const std::unique_ptr<GpsResultBlock> block(reinterpret_cast<GpsResultBlock*>(lParam));
  if (block == nullptr)
    return;
  const kDrawing* drawing = m_window.Qry_Drawing();
  // An empty window passes 0 as its drawing id, to be compared with the id noted at the start.
  gps_reading::ApplyResult(m_window.Items(), drawing != nullptr ? drawing->Qry_Id() : 0, *block);
}

void FormEntryButtons::ShowImageMenu(int index)
{
  feItem* button = m_window.Items().Qry_Item(index);
  const std::string tag = m_actions.Qry_ImageTag(index);
  if (button == nullptr || m_window.Qry_Drawing() == nullptr)
    return;
  // Must precede both the popup and the queued command, as HandleCommand reads this index to find
  // the button.
  m_window.Items().SetTargetIndex(index);
  // Without a custom image there is nothing to delete, so no menu is loaded and the browse command
  // is queued at once. The same happens if the menu has no first submenu.
  const std::unique_ptr<wxMenu> loaded(m_actions.Qry_HasCustomImage(tag) ? LoadMenu(kImageMenu) : nullptr);
  // The popup is the submenu of the first entry and belongs to the loaded menu, which therefore
  // has to live until PopupMenu returns.
  wxMenuItem* first = loaded ? loaded->FindItemByPosition(0) : nullptr;
  if (wxMenu* popup = first != nullptr ? first->GetSubMenu() : nullptr)
    m_window.PopupMenu(popup, m_window.ScreenToClient(wxGetMousePosition()));
  else
    wxQueueEvent(m_window.GetEventHandler(), new wxCommandEvent(wxEVT_MENU, kCmdBrowseImage));
  button->Exec_Deactivate();
}

void FormEntryButtons::BrowseForImage()
{
  const int target = m_window.Items().Qry_TargetIndex();
  const std::string tag = m_actions.Qry_ImageTag(target);
  std::string title = m_window.Items().Qry_Item(target) != nullptr
                          ? m_window.Items().Qry_Item(target)->Qry_ItemProperty(formItem::kPropPromptText)
                          : std::string();
  if (title.empty())
    title = LoadResString(kBrowseTitle);
  // The starting folder is kept per tag: for a tag "Photo" it is read from the key
  // "CustomImage_Photo".
  wxFileDialog dialog(
      &m_window, wxString::FromUTF8(title), wxString::FromUTF8(IniReadString("Folders", "CustomImage_" + tag, "")),
      wxString(), AnyCaseWildcard(wxString::FromUTF8(LoadResString(kImageFilter))), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK)
    return;
  m_actions.Exec_AttachCustomImage(tag, dialog.GetPath().utf8_string());
}
