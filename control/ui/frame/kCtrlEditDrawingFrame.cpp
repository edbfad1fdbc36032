/*
 * Builds the top-level editor window and hands its size, idle, close and command events to m_core,
 * which is given the frame itself along with the editor and document. Creation runs in a fixed
 * order: the style from PreCreateWindow, the window, its layout direction, menu and icon, then
 * LoadFrame and OnCreate. The overrides that do not belong to creation are small window services,
 * such as closing the backstage, refreshing command states and sending the idle update.
 */
#include "control/ui/frame/kCtrlEditDrawingFrame.h"

#include "control/ui/frame/EditorFrameWindows.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "print/PrinterDC.h"
#include "print/PrinterHelpers.h"
#include "wx/WxResources.h"
#include "xtp/XtpRibbonBar.h"

#include <wx/menu.h>
#include <wx/wx.h>

namespace {

constexpr std::uint32_t kFrameResource = 145;  // menu and icon of the frame

}  // namespace

kCtrlEditDrawingFrame::kCtrlEditDrawingFrame(CEditorInstance& editor, CCasebookDoc& document)
    : m_core(*this, &editor, &document)
{
  SetDocument(&document);
  Bind(wxEVT_SIZE, &kCtrlEditDrawingFrame::OnSizeEvent, this);
  Bind(wxEVT_IDLE, &kCtrlEditDrawingFrame::OnIdleEvent, this);
  Bind(wxEVT_MENU, &kCtrlEditDrawingFrame::OnSaveAndCloseEvent, this, Commands::kSaveAndClose);
  Bind(wxEVT_MENU, &kCtrlEditDrawingFrame::OnDiscardChangesEvent, this, Commands::kDiscardChanges);
}

bool kCtrlEditDrawingFrame::PreCreateWindow(long& style)
{
  const bool result = CFrameCommon::PreCreateWindow(style);
  if (!GetPrinterContext())
    SetPrinterContext(CreateDefaultPrinterDC());
  return result;
}

bool kCtrlEditDrawingFrame::OnCreateClient()
{
  return m_core.OnCreateClient(CFrameCommon::OnCreateClient());
}

bool kCtrlEditDrawingFrame::CreateFrameWindow(const RECT& rect, bool rightToLeft)
{
  long style = wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxMAXIMIZE_BOX | wxCLOSE_BOX;
  // PreCreateWindow takes the style by reference, so it runs before Create for its changes to
  // reach the window. A false answer ends here with no window made.
  if (!PreCreateWindow(style))
    return false;
  const kGlobals* globals = GetCurrentGlobals();
  const wxString title = wxString::FromUTF8(globals ? globals->GetProductName() : std::string());
  // Sizes as 64-bit differences: the sides are 32-bit.
  const wxSize size(static_cast<int>(std::int64_t{rect.right} - rect.left),
                    static_cast<int>(std::int64_t{rect.bottom} - rect.top));
  if (!Create(nullptr, wxID_ANY, title, wxPoint(rect.left, rect.top), size, style))
    return false;
  if (rightToLeft)
    SetLayoutDirection(wxLayout_RightToLeft);
  if (wxMenuBar* menu = LoadMenuBar(kFrameResource))
    SetMenuBar(menu);
  const wxIcon icon = LoadIcon(kFrameResource);
  if (icon.IsOk())
    SetIcon(icon);
  LoadFrame();
  // OnCreate answers 0 for success, so any other answer becomes false, although the window already
  // exists by then.
  return OnCreate() == 0;
}

void kCtrlEditDrawingFrame::DefaultSysCommand(UINT, LPARAM) {}

void kCtrlEditDrawingFrame::CancelBackstage()
{
  wxWindow* backstage = GetBackstageView();
  if (!backstage)
    return;
  // A backstage shown by the ribbon is closed through the ribbon. Otherwise the view gets a Cancel
  // button event naming itself as the source, processed at once rather than queued.
  if (GetRibbonBar() && GetRibbonBar()->IsBackstageShown()) {
    GetRibbonBar()->ShowBackstage(false);
    return;
  }
  wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
  cancel.SetEventObject(backstage);
  backstage->GetEventHandler()->ProcessEvent(cancel);
}

void kCtrlEditDrawingFrame::BaseSize(UINT, int width, int height)
{
  OnSizeBase(width, height);
}

bool kCtrlEditDrawingFrame::IsWindowVisible() const
{
  return IsShown();
}

void kCtrlEditDrawingFrame::UpdateCommandUI()
{
  UpdateWindowUI(wxUPDATE_UI_RECURSE);
}

void kCtrlEditDrawingFrame::SendIdleUpdate()
{
  SendMessage(Messages::kIdleUpdate, 0, 0);
}

void kCtrlEditDrawingFrame::ShowSplashScreen()
{
  const std::function<void()> splash = SplashScreenSlot().Get();
  // Calling an empty std::function would throw, so an empty slot means no splash screen.
  if (splash)
    splash();
}

void kCtrlEditDrawingFrame::OnClose(wxCloseEvent& event)
{
  // The window stays: the run that made it hides and destroys it once the run has ended.
  event.Veto();
  m_core.OnClose();
}

void kCtrlEditDrawingFrame::OnSizeEvent(wxSizeEvent& event)
{
  m_core.OnSize(0, event.GetSize().GetWidth(), event.GetSize().GetHeight());
}

void kCtrlEditDrawingFrame::OnIdleEvent(wxIdleEvent& event)
{
  event.Skip();
  // With run id 0 or a hidden frame nothing is sent. The skip above lets other idle handlers run
  // in either case.
  if (m_core.GetEditorRunId() != 0 && IsShown())
    SendIdleUpdate();
}

void kCtrlEditDrawingFrame::OnSaveAndCloseEvent(wxCommandEvent&)
{
  m_core.OnSaveAndClose();
}

void kCtrlEditDrawingFrame::OnDiscardChangesEvent(wxCommandEvent&)
{
  m_core.OnDiscardChanges();
}
