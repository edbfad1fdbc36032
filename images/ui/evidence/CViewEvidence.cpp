#include "images/ui/evidence/CViewEvidence.h"

#include "casebook/document/CCasebookDoc.h"
#include "control/ui/frame/CFrameCommon.h"
#include "control/ui/frame/FrameParts.h"
#include "control/ui/windows/kDrawingEditWnd.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/seams/desktop/ClipboardServices.h"
#include "core/seams/desktop/IEditorFrame.h"
#include "core/ui/FileDialog.h"
#include "core/ui/ModuleUiFont.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/ui/entry/kWndFormEntry.h"
#include "images/ui/evidence/EvidencePrinting.h"
#include "images/ui/export/CDlgImageExport.h"
#include "ui/sidebars/kAttachmentToolsHostDlg.h"
#include "wx/MessageEvent.h"
#include "wx/WxResources.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

namespace evidence_window {
namespace {

constexpr std::uint16_t kGuidProperty = kPropGuid;
constexpr const char* kFormEntryLayer = "Form Entry";
// The form window's place before the first layout: 100 x 100 dialog units.
constexpr int kFormStartUnits = 100;

// The toolkit's save dialog for a photograph's own bytes.
bool ChooseOriginalFile(const std::string& filter, ExportFileChoice& choice)
{
  wxFileDialog files(nullptr, wxEmptyString, wxString::FromUTF8(choice.folder), wxString::FromUTF8(choice.name),
                     AnyCaseWildcard(wxString::FromUTF8(filter)), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (choice.filterIndex > 0)
    files.SetFilterIndex(choice.filterIndex - 1);
  if (files.ShowModal() != wxID_OK)
    return false;
  choice.filterIndex = files.GetFilterIndex() + 1;
  choice.folder = files.GetDirectory().utf8_string();
  choice.name = files.GetFilename().utf8_string();
  return true;
}

// Whether the window is `root` or lies inside it.
bool IsInside(const wxWindow* window, const wxWindow* root)
{
  for (; window != nullptr && root != nullptr; window = window->GetParent())
    if (window == root)
      return true;
  return false;
}

void SendCommandTo(wxWindow& window, UINT command)
{
  wxCommandEvent event(wxEVT_MENU, static_cast<int>(command));
  event.SetEventObject(&window);
  window.GetEventHandler()->ProcessEventLocally(event);
}

}  // namespace
}  // namespace evidence_window

CViewEvidence::CViewEvidence(wxWindow* parent, const wxRect& rect, CCasebookDoc* document,
                             std::unique_ptr<IEvidenceFrame> frame)
    : m_frame(std::move(frame))
{
  m_saveWindows.original = evidence_window::ChooseOriginalFile;
  m_saveWindows.annotated = RunImageExportDialog;
  if (!wxWindow::Create(parent, wxID_ANY, rect.GetPosition(), rect.GetSize(), wxCLIP_CHILDREN))
    return;
  Hide();
  // A right-to-left interface leaves the picture and its form as they are.
  SetLayoutDirection(wxLayout_LeftToRight);
  SetFont(ModuleUiFont());
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
  Bind(wxEVT_SIZE, &CViewEvidence::OnSize, this);
  Bind(EVT_POSTED_MESSAGE, &CViewEvidence::OnMessage, this);
  Bind(wxEVT_MENU, &CViewEvidence::OnCommand, this);
  Bind(wxEVT_CHAR_HOOK, &CViewEvidence::OnCharHook, this);
  OnCreate();
  if (document) {
    SetCasebookDoc(document);
    document->AddView(this);
  }
}

CViewEvidence::~CViewEvidence()
{
  // A frame that is going has taken its record with it before its children go.
  const wxWindow* parent = GetParent();
  EvidenceViewRecord* record = m_frame && parent && !parent->IsBeingDeleted() ? m_frame->ViewRecord() : nullptr;
  if (record && record->activeView == this)
    record->activeView = nullptr;
  if (m_document)
    m_document->RemoveView(this);
}

void CViewEvidence::OnCreate()
{
  auto* form = new kWndFormEntry;
  const wxSize formSize =
      ConvertDialogToPixels(wxSize(evidence_window::kFormStartUnits, evidence_window::kFormStartUnits));
  // Without either window the view still stands; every handler asks for them.
  if (form->Create(this, kFormWindowId, wxPoint(0, 0), formSize)) {
    m_formWindow = form;
    m_formWindow->SetLayoutDirection(wxLayout_LeftToRight);
  } else {
    delete form;
  }
  // The drawing window covers the client area less the view's scroll bars and one pixel.
  const wxSize client = GetClientSize();
  const int barHeight = wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this);
  const int barWidth = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
  auto* drawing = new kDrawingEditWnd;
  if (drawing->Create(this, kDrawingWindowId, wxPoint(0, 0),
                      wxSize(std::max(1, client.x - barWidth - 1), std::max(1, client.y - barHeight - 1))))
  {
    m_drawingWindow = drawing;
    // The save-as tool posts its request to the window that shows the picture: the view takes it
    // there, ahead of the window's own handlers.
    m_drawingWindow->Bind(EVT_POSTED_MESSAGE, &CViewEvidence::OnDrawingWindowMessage, this);
  } else {
    delete drawing;
  }
}

// --- What is shown ---

kWrkBk* CViewEvidence::AttachmentOf(const std::string& key) const
{
  kAttachColl* attachments = m_document ? m_document->GetAttachments() : nullptr;
  kWrkBk* workbook = nullptr;
  if (!attachments || key.empty() || attachments->Qry_ByProperty(evidence_window::kGuidProperty, key, workbook) == 0)
    return nullptr;
  return workbook;
}

kWrkBk* CViewEvidence::GetAttachmentWrkBk() const
{
  return AttachmentOf(AttachmentKey());
}

kDrawing* CViewEvidence::GetImageDrawing() const
{
  kWrkBk* workbook = GetAttachmentWrkBk();
  return workbook && !ImageDrawingName().empty() ? workbook->Qry_DrawingByName(ImageDrawingName()) : nullptr;
}

void CViewEvidence::ShowAttachment(const std::string& key)
{
  m_showing.ShowAttachment(
      key, m_document, [this](const std::string& wanted) { return AttachmentOf(wanted); }, m_frame != nullptr);
}

void CViewEvidence::ShowImageTools(const std::string& layer)
{
  if (kDrawing* page = GetImageDrawing())
    m_showing.ShowImageTools(*page, layer);
}

void CViewEvidence::ShowDrawingWindow(bool show)
{
  if (m_drawingWindow)
    m_drawingWindow->Show(show);
}

void CViewEvidence::BindForm(kDrawing& form, const std::string& key)
{
  if (!m_formWindow)
    return;
  m_formWindow->ClearFormDrawing();
  m_formWindow->SetFormDrawing(m_document, key, form.Qry_Id(), true, 0);
  form.Exec_ActivateLayer(evidence_window::kFormEntryLayer, *m_formWindow->Qry_Context());
  m_formWindow->Refresh();
  // The first entry field takes the typing now: a photograph's drawing window takes the focus after
  // it.
  m_formWindow->SendMessage(Messages::kEnterItem, 0, 0);
}

void CViewEvidence::ShowImagePage(kDrawing& page, const std::string& key)
{
  if (!m_drawingWindow)
    return;
  m_drawingWindow->SetDrawing(m_document, key, page.Qry_Id(), reinterpret_cast<std::intptr_t>(this));
  // The image tools hold the drawing the window had when they were made, which the window has just
  // let go: tools for this page take their place.
  const bool toolsShown = m_imageTools && m_imageTools->IsShown();
  DropImageTools();
  if (toolsShown)
    ShowHost(m_imageTools, kImageToolsKind);
  MessageEvent update(Messages::kIdleUpdate, 0, 0);
  m_drawingWindow->GetEventHandler()->ProcessEvent(update);
  if (wxWindow* pane = m_frame ? m_frame->ToolsPane() : nullptr; pane && !pane->IsEnabled())
    pane->Enable();
}

void CViewEvidence::ShowHost(wxWeakRef<kAttachmentToolsHostDlg>& host, int kind)
{
  wxWindow* pane = m_frame ? m_frame->ToolsPane() : nullptr;
  if (!pane || !m_drawingWindow)
    return;
  if (!host) {
    // The drawing window is both the picture the tools work on and what the save-as tool saves
    // through.
    auto* made = new kAttachmentToolsHostDlg(pane, m_drawingWindow, kind, m_drawingWindow, std::string());
    if (!made->IsMade()) {
      if (made->GetParent())
        made->Destroy();
      else
        delete made;
      return;
    }
    host = made;
  }
  host->SetSize(wxRect(pane->GetClientSize()));
  host->Show();
}

void CViewEvidence::ShowImageTools()
{
  ShowHost(m_imageTools, kImageToolsKind);
  if (m_drawingWindow)
    m_drawingWindow->SetFocus();
}

void CViewEvidence::HideImageTools()
{
  if (m_imageTools)
    m_imageTools->Hide();
}

void CViewEvidence::ShowAttachmentTools()
{
  ShowHost(m_attachmentTools, kAttachmentToolsKind);
}

void CViewEvidence::HideAttachmentTools()
{
  if (m_attachmentTools)
    m_attachmentTools->Hide();
}

void CViewEvidence::OfferName(const std::string& name)
{
  wxWindow* pane = m_frame ? m_frame->ToolsPane() : nullptr;
  if (!pane)
    return;
  // The name stays the view's while the message is sent.
  std::string offered = name;
  SendMessageToDescendants(*pane, Messages::kSaveAsName, 0, reinterpret_cast<LPARAM>(&offered));
}

void CViewEvidence::DropImageTools()
{
  if (m_imageTools)
    m_imageTools->Destroy();
  m_imageTools = nullptr;
}

void CViewEvidence::Clear()
{
  // The tools would work on the drawing the window lets go.
  DropImageTools();
  if (m_drawingWindow)
    m_drawingWindow->ClearDrawing();
  if (m_formWindow)
    m_formWindow->ClearFormDrawing();
}

// --- Layout ---

void CViewEvidence::LayoutChildren()
{
  if (!m_formWindow)
    return;
  const wxSize client = GetClientSize();
  kDrawing* form = m_formWindow->Qry_Drawing();
  // The form keeps its left and top and reaches the right edge; its height follows its own shape.
  wxRect place = m_formWindow->GetRect();
  place.SetWidth(std::max(0, client.x - place.x));
  double aspect = 0.0;
  if (form) {
    SRect page;
    form->Qry_PageRect(page);
    if (page.Height() > 0)
      aspect = static_cast<double>(page.Width()) / page.Height();
  }
  place.SetHeight(evidence_view::FormWindowHeight(place.width, client.y, aspect));
  const bool photograph = Kind() == evidence_view::kImagePage;
  if (place != m_formWindow->GetRect()) {
    m_formWindow->SetSize(place);
    if (form && photograph)
      evidence_window::SendCommandTo(*m_formWindow, Commands::kZoomToWidth);
  }
  // The window keeps the last photograph's page while another kind shows: only a photograph brings
  // it back.
  if (m_drawingWindow && m_drawingWindow->Qry_Drawing() && photograph) {
    // The rest below the form.
    const int top = place.GetBottom() + 1;
    m_drawingWindow->SetSize(0, top, client.x, std::max(0, client.y - top));
    m_drawingWindow->Show();
    m_drawingWindow->Raise();
  }
  evidence_window::SendCommandTo(*m_formWindow, Commands::kZoomToFit);
  if (m_drawingWindow && photograph)
    evidence_window::SendCommandTo(*m_drawingWindow, Commands::kZoomToFit);
}

void CViewEvidence::OnSize(wxSizeEvent& event)
{
  event.Skip();
  const auto* frame = dynamic_cast<const wxTopLevelWindow*>(wxGetTopLevelParent(this));
  if (frame && frame->IsIconized())
    return;
  LayoutChildren();
}

// --- The frame's updates and activation ---

void CViewEvidence::OnUpdate(LPARAM)
{
  if (!AttachmentKey().empty() || !m_frame || !m_frame->IsActiveView(*this))
    return;
  kAttachColl* attachments = m_document ? m_document->GetAttachments() : nullptr;
  kWrkBk* first = nullptr;
  if (attachments && attachments->Qry_At(0, first) != 0 && first)
    ShowAttachment(first->Qry_Property(evidence_window::kGuidProperty));
}

void CViewEvidence::OnActivateView(bool activate)
{
  // The hosts share the tools pane with the other views' tools: they show only with this view.
  if (!activate) {
    HideImageTools();
    HideAttachmentTools();
  } else if (!AttachmentKey().empty()) {
    wxWindow* pane = m_frame ? m_frame->ToolsPane() : nullptr;
    kAttachmentToolsHostDlg* host = Kind() == evidence_view::kImagePage ? m_imageTools.get() : m_attachmentTools.get();
    if (pane && host) {
      host->SetSize(wxRect(pane->GetClientSize()));
      host->Show();
    }
  }
  EvidenceViewRecord* record = m_frame ? m_frame->ViewRecord() : nullptr;
  if (!record || !m_document)
    return;
  if (activate)
    record->activeView = this;
  else if (record->activeView == this)
    record->activeView = nullptr;
}

IEditorFrame* CViewEvidence::GetParentFrame()
{
  return dynamic_cast<IEditorFrame*>(wxGetTopLevelParent(this));
}

// --- Messages ---

bool CViewEvidence::HandleMessage(UINT msg, WPARAM wParam, LPARAM)
{
  switch (msg) {
  case Messages::kIdleUpdate:
    return true;
  case Messages::kIconClick:
    OnNavigator(wParam);
    return true;
  case Messages::kViewLeaving:
    m_showing.Clear();
    return true;
  case Messages::kOpenAttachmentFile:
    if (kAttachColl* attachments = m_document ? m_document->GetAttachments() : nullptr)
      attachments->Qry_FirstDrawingImage(*m_document, AttachmentKey());
    return true;
  case Messages::kSaveAttachmentFile:
    if (kAttachColl* attachments = m_document ? m_document->GetAttachments() : nullptr)
      attachments->Exec_SaveAttachmentAs(*m_document, AttachmentKey());
    return true;
  case Messages::kExportPicture:
    SaveImage(wParam == 1);
    return true;
  default:
    return false;
  }
}

void CViewEvidence::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
  if (!HandleMessage(msg, wParam, lParam)) {
    MessageEvent event(msg, wParam, lParam);
    GetEventHandler()->ProcessEvent(event);
  }
}

void CViewEvidence::OnMessage(MessageEvent& event)
{
  if (!HandleMessage(event.Message(), event.WParam(), event.LParam()))
    event.Skip();
}

void CViewEvidence::OnDrawingWindowMessage(MessageEvent& event)
{
  if (event.Message() == Messages::kExportPicture)
    SaveImage(event.WParam() == 1);
  else
    event.Skip();
}

void CViewEvidence::OnNavigator(WPARAM what)
{
  // The selection is read from the frame's own navigator: the message's parameter is whatever window
  // sent it, never taken for a navigator.
  const IFrameNavigatorBar* bar = m_frame ? m_frame->NavigatorBar() : nullptr;
  if (what == kNavigatorSelected || what == kNavigatorActivated) {
    if (bar)
      if (const std::string key = bar->SelectedAttachmentKey(); !key.empty())
        ShowAttachment(key);
  } else if (what == kNavigatorRightClick) {
    // The resources may hold no such menu: then there is nothing to show.
    const std::unique_ptr<wxMenu> menu(LoadMenu(kNavigatorMenu));
    wxMenuItem* first = menu && menu->GetMenuItemCount() > 0 ? menu->FindItemByPosition(0) : nullptr;
    if (wxMenu* popup = first ? first->GetSubMenu() : nullptr)
      PopupMenu(popup, ScreenToClient(wxGetMousePosition()));
  }
}

// --- Commands ---

bool CViewEvidence::FocusInsideForm() const
{
  return m_formWindow && evidence_window::IsInside(FindFocus(), m_formWindow);
}

void CViewEvidence::OnCommand(wxCommandEvent& event)
{
  if (!TakeCommand(event))
    event.Skip();
}

bool CViewEvidence::TakeCommand(wxCommandEvent& event)
{
  const auto command = static_cast<UINT>(event.GetId());
  const auto* origin = wxDynamicCast(event.GetEventObject(), wxWindow);
  // A window a command comes up from has had it.
  if (FocusInsideForm() && !evidence_window::IsInside(origin, m_formWindow) &&
      m_formWindow->ProcessWindowEventLocally(event))
    return true;
  if (m_drawingWindow && !evidence_window::IsInside(origin, m_drawingWindow) &&
      m_drawingWindow->KnowsCommand(command) && m_drawingWindow->ProcessWindowEventLocally(event))
    return true;
  const std::optional<bool> enabled = evidence_view::CommandEnabled(
      command, Kind(),
      command == Commands::kPasteAttachment && static_cast<bool>(GetClipboardBlock(kClipboardDibFormat)));
  switch (command) {
  case Commands::kEvidenceIgnored:
    return true;
  case Commands::kOptions:
    ShowOptions();
    return true;
  case Commands::kPasteAttachment:
    if (enabled.value_or(false))
      PasteAttachment();
    return true;
  case Commands::kSaveOriginal:
  case Commands::kSaveModified:
    if (enabled.value_or(false))
      SaveImage(command == Commands::kSaveOriginal);
    return true;
  case Commands::kOpenAttachment:
  case Commands::kSaveAttachment:
    if (enabled.value_or(false))
      HandleMessage(
          command == Commands::kOpenAttachment ? Messages::kOpenAttachmentFile : Messages::kSaveAttachmentFile, 0, 0);
    return true;
  default:
    // The casebook view's print, preview, PDF and presentation.
    return OnCmdMsg(command);
  }
}

bool CViewEvidence::TakeUpdate(wxUpdateUIEvent& event)
{
  const auto command = static_cast<UINT>(event.GetId());
  // The clipboard is asked only for the command that needs it: its copy may be a large picture.
  const bool picture =
      command == Commands::kPasteAttachment && static_cast<bool>(GetClipboardBlock(kClipboardDibFormat));
  if (const std::optional<bool> enabled = evidence_view::CommandEnabled(command, Kind(), picture)) {
    event.Enable(*enabled);
    return true;
  }
  if (FocusInsideForm() && m_formWindow->ProcessWindowEventLocally(event))
    return true;
  return m_drawingWindow && m_drawingWindow->KnowsCommand(command) && m_drawingWindow->ProcessWindowEventLocally(event);
}

void CViewEvidence::OnCharHook(wxKeyEvent& event)
{
  // Tab moves nowhere in this view: neither between its windows nor out of them.
  if (event.GetKeyCode() != WXK_TAB)
    event.Skip();
}

void CViewEvidence::ShowOptions()
{
  if (kDrawing* page = GetImageDrawing(); page && m_drawingWindow) {
    kDrawWndContext& context = m_drawingWindow->Qry_Context();
    page->Exec_PropertiesDialog(context.Qry_Window(), &context, 0);
    return;
  }
  kDrawing* form = m_formWindow ? m_formWindow->Qry_Drawing() : nullptr;
  if (form) {
    kDrawWndContext* context = m_formWindow->Qry_Context();
    form->Exec_PropertiesDialog(context->Qry_Window(), context, 0);
  }
}

void CViewEvidence::SaveImage(bool original)
{
  kDrawing* page = m_document ? GetImageDrawing() : nullptr;
  if (page)
    evidence_view::Exec_SaveImage(*page, m_document, original, m_saveWindows);
}

void CViewEvidence::PasteAttachment()
{
  if (!m_frame)
    return;
  evidence_view::Exec_PasteAttachment([this](const std::string& path) { m_frame->AttachFile(path); });
}

void CViewEvidence::OnFilePrintPreview()
{
  if (evidence_view::Qry_PrinterForPreview())
    CCasebookViewCommon::OnFilePrintPreview();
}
