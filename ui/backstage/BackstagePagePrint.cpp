/*
 * Runs a print preview inside a backstage page, beside a side bar with one print button.
 * OnInitPage makes the side bar once, while each successful activation makes a new preview and
 * each deactivation drops it. Button events that bubble up from the preview arrive at OnCommand,
 * which handles Close and Print itself and passes the other preview commands back down to the
 * preview window. Both print buttons end in Print, which needs a live preview and closes
 * everything before the frame gets the command.
 */
#include "ui/backstage/BackstagePagePrint.h"

#include "afx/MessageBox.h"
#include "control/ui/frame/CFrameCommon.h"
#include "control/ui/views/CCasebookViewCommon.h"
#include "core/base/Log.h"
#include "core/commands/StandardCommands.h"
#include "core/language/LoadResString.h"
#include "core/settings/CachedSettingQueries.h"
#include "print/PrinterDC.h"
#include "print/PrinterHelpers.h"
#include "ui/printing/CCasebookPrintPreviewBar.h"
#include "ui/printing/CCasebookPrintPreviewView.h"
#include "wx/WxResources.h"

#include <wx/button.h>
#include <wx/print.h>
#include <wx/toplevel.h>

namespace backstage_page_print {
namespace {

// The side bar's size and the button's place and size, in dialog units.
constexpr int kBarWidthDu = 150;
constexpr int kButtonLeftDu = 39;
constexpr int kButtonTopDu = 20;
constexpr int kButtonWidthDu = 71;
constexpr int kButtonHeightDu = 52;
constexpr int kIconPixels = 32;
constexpr const char* kPrintLabel = "Print...";

// The preview's commands are seven consecutive ids starting at Close: 58112 + 6 = 58118 is the
// last one accepted, and 58119 is refused.
bool IsPreviewCommand(UINT command)
{
  return command >= Commands::kPreviewClose && command <= Commands::kPreviewClose + 6;
}

}  // namespace
}  // namespace backstage_page_print

bool BackstagePagePrintSidebar::Create(BackstagePagePrint& page)
{
  using namespace backstage_page_print;
  // The bar width serves as the height too, but only for a moment: LayOut keeps the width and
  // stretches the bar to the page's client height.
  const wxSize size = page.ConvertDialogToPixels(wxSize(kBarWidthDu, kBarWidthDu));
  if (!wxPanel::Create(&page, wxID_ANY, wxPoint(0, 0), size, wxTAB_TRAVERSAL, std::to_string(kBarId)))
    return false;
  SetBackgroundColour(*wxWHITE);
  m_printButton =
      new wxButton(this, wxID_ANY, kPrintLabel, page.ConvertDialogToPixels(wxPoint(kButtonLeftDu, kButtonTopDu)),
                   page.ConvertDialogToPixels(wxSize(kButtonWidthDu, kButtonHeightDu)));
  // The toolkit takes identifiers below 32767 only: the command goes by name.
  m_printButton->SetName(std::to_string(kPrintButton));
  const wxBitmap icon = LoadIcon(kIcon);
  // If the icon cannot be loaded the button still works, with its caption alone.
  if (icon.IsOk()) {
    m_printButton->SetBitmap(wxBitmap(icon.ConvertToImage().Scale(kIconPixels, kIconPixels)));
    m_printButton->SetBitmapPosition(wxTOP);
  }
  // The page pointer stays null until OnSetActive has built a first preview, so a press before
  // that does nothing.
  m_printButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (m_page)
      m_page->Print();
  });
  return true;
}

BackstagePagePrint::BackstagePagePrint() : BackstagePageBase(kTemplateId) {}

BackstagePagePrint::~BackstagePagePrint() = default;

bool BackstagePagePrint::OnInitPage()
{
  // Until Create succeeds no parent window owns the bar, so the failure path deletes it by hand.
  // Afterwards the page, as its parent, destroys it, and m_sidebar only refers to it.
  auto* sidebar = new BackstagePagePrintSidebar;
  if (!sidebar->Create(*this)) {
    delete sidebar;
    return false;
  }
  m_sidebar = sidebar;
  Bind(wxEVT_SIZE, &BackstagePagePrint::OnSize, this);
  // The preview's tool bar buttons its view does not take (Close, Print) come up to the page.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
    if (event.GetEventObject() == m_sidebar->PrintButton()) {
      event.Skip();
      return;
    }
    OnCommand(static_cast<UINT>(event.GetId()));
  });
  return true;
}

bool BackstagePagePrint::OnSetActive()
{
  // The printer is checked before anything else, so a failure here leaves the page's state as it
  // was.
  if (!CreateDefaultPrinterDC()) {
    if (IsMessageDisplayOn())
      AfxMessageBox(LoadResString(kNoPrinterString), MB_OK);
    return false;
  }
  CCasebookViewCommon* view = nullptr;
  // A source set through SetActiveViewSource replaces the frame lookup entirely: if it returns
  // null, the frame is not asked as a second choice.
  if (m_activeView) {
    view = m_activeView();
  } else if (auto* frame = dynamic_cast<CFrameCommon*>(wxGetTopLevelParent(this))) {
    view = dynamic_cast<CCasebookViewCommon*>(frame->ActiveViewWindow());
  }
  if (!view)
    return false;
  // Activation may come while an earlier preview is still held. It is closed only now, once there
  // is a view to build the new one from.
  ClosePreview();
  m_previewView = std::make_shared<CCasebookPrintPreviewView>();
  std::unique_ptr<CPrintPreviewState> state = PreparePrintPreviewState(*view);
  if (!state || !m_previewView->Create(this, wxRect(wxPoint(0, 0), GetClientSize()), 0, state)) {
    QLOG(kLogError) << "Failed to create print preview view! Error: " << errno;
    m_previewView.reset();
    return false;
  }
  m_sidebar->SetPage(this);
  if (m_previewView->Bar())
    m_previewView->Bar()->UpdateWindowUI();
  // The preview was created over the whole client area, the side bar's strip included. This moves
  // it to the right of the bar.
  LayOut();
  return true;
}

bool BackstagePagePrint::OnKillActive()
{
  ClosePreview();
  return BackstagePageBase::OnKillActive();
}

// With no preview held this does nothing, so the paths that close it twice, such as Print followed
// by OnKillActive, need no check of their own.
void BackstagePagePrint::ClosePreview()
{
  if (m_previewView)
    m_previewView->Close();
  m_previewView.reset();
}

bool BackstagePagePrint::OnCommand(UINT command)
{
  if (!backstage_page_print::IsPreviewCommand(command))
    return true;
  switch (command) {
  case Commands::kPreviewClose:
    CloseBackstage();
    ClosePreview();
    return true;
  case Commands::kPreviewPrint:
    // Printing from the preview is the side bar's Print: the preview and the backstage go first.
    Print();
    return true;
  default:
    break;
  }
  if (m_previewView && m_previewView->Window()) {
    // Only the preview's own handlers: the command must not come back up to the page.
    wxCommandEvent event(wxEVT_BUTTON, static_cast<int>(command));
    event.SetEventObject(m_previewView->Window());
    m_previewView->Window()->GetEventHandler()->ProcessEventLocally(event);
  }
  return true;
}

void BackstagePagePrint::Print()
{
  // The preview is also the sign that the page is active: once it is gone, a repeated call sends
  // no second print command.
  if (!m_previewView)
    return;
  ClosePreview();
  CloseBackstage();
  if (wxWindow* frame = wxGetTopLevelParent(this)) {
    // The event is processed before ProcessWindowEvent returns, so the preview and the backstage
    // must already be closed at this point.
    wxCommandEvent print(wxEVT_MENU, static_cast<int>(Commands::kFilePrint));
    print.SetEventObject(this);
    frame->ProcessWindowEvent(print);
  }
}

void BackstagePagePrint::LayOut()
{
  if (!m_sidebar)
    return;
  const wxSize client = GetClientSize();
  const int barWidth = m_sidebar->GetSize().x;
  m_sidebar->SetSize(0, 0, barWidth, client.y);
  // A page narrower than the bar would give a negative width: a client width of 100 beside a bar
  // of 260 gives 0, not -160.
  if (m_previewView && m_previewView->Window())
    m_previewView->Window()->SetSize(barWidth, 0, std::max(0, client.x - barWidth), client.y);
}

void BackstagePagePrint::OnSize(wxSizeEvent& event)
{
  // Skipping lets the base class's own size handling run as well.
  event.Skip();
  // A minimised frame lays nothing out; the restore does.
  const wxTopLevelWindow* frame = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(this));
  if (frame && frame->IsIconized())
    return;
  LayOut();
}
