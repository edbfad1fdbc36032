#include "ui/views/CViewFormEntry.h"

#include "afx/MessageTarget.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/templates/TemplateIcons.h"
#include "control/ui/frame/CFrameCommon.h"
#include "control/ui/windows/kWndIcons.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/display/DisplayQueries.h"
#include "core/display/LibraryIconMetrics.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/settings/FolderMacros.h"
#include "core/tables/DocProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/graphics/fiLtSeq.h"
#include "forms/items/formItem.h"
#include "forms/ui/entry/kWndFormEntry.h"
#include "geometry/figures/input/kParentResources.h"
#include "shapes/events/kBroadcastResources.h"
#include "ui/views/ActiveViewRecord.h"
#include "ui/views/CDlgValidate.h"
#include "ui/views/ScrollBarMetric.h"
#include "wx/MessageEvent.h"

#include <boost/algorithm/string/predicate.hpp>
#include <filesystem>
#include <system_error>

namespace form_entry_view {
namespace {

constexpr const char* kIconsDrawing = "*Icons*";
// The zerurizs whose casebooks carry no validation strip begin so.
constexpr const char* kNoStripPrefix = "vemk";

// The folder entry of `parent` whose name is `name` in any case; `name` itself when there is none.
std::filesystem::path EntryIgnoringCase(const std::filesystem::path& parent, const std::string& name)
{
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(parent, error))
    if (boost::algorithm::iequals(entry.path().filename().string(), name))
      return entry.path();
  return parent / name;
}

// The icon library of the sequence items: "&SysFldr\FormTools\ltseq" with the templates' extension,
// its macro expanded first and the path then put together by parts.
std::filesystem::path SequenceIconLibraryPath()
{
  const kGlobals* globals = GetCurrentGlobals();
  const std::string extension = globals != nullptr ? globals->GetTemplateExt() : std::string();
  const std::filesystem::path system = ExpandFolderMacros("&SysFldr");
  return EntryIgnoringCase(EntryIgnoringCase(system, "FormTools"), "ltseq" + extension);
}

}  // namespace
}  // namespace form_entry_view

CViewFormEntry::CViewFormEntry(wxWindow* parent, const wxRect& rect, CCasebookDoc* document,
                               std::unique_ptr<IFormEntryFrame> frame)
    : m_frame(std::move(frame))
{
  if (!wxWindow::Create(parent, wxID_ANY, rect.GetPosition(), rect.GetSize(), wxCLIP_CHILDREN))
    return;
  Hide();
  // A right-to-left interface mirrors the view alone; its children keep their own layout.
  const kGlobals* globals = GetCurrentGlobals();
  if (globals != nullptr && globals->IsLayoutRTL())
    SetLayoutDirection(wxLayout_RightToLeft);
  Bind(wxEVT_SIZE, &CViewFormEntry::OnSize, this);
  Bind(EVT_POSTED_MESSAGE, &CViewFormEntry::OnMessage, this);
  Bind(wxEVT_MENU, &CViewFormEntry::OnCommand, this);
  OnCreate();
  if (document) {
    SetCasebookDoc(document);
    document->AddView(this);
  }
}

CViewFormEntry::~CViewFormEntry()
{
  if (m_frame)
    ForgetActiveView(*this, [this] { return m_frame->ViewRecord(); });
  if (m_document)
    m_document->RemoveView(this);
}

void CViewFormEntry::OnCreate()
{
  const wxSize client = GetClientSize();
  auto* entry = new kWndFormEntry;
  // Without the form entry window the view still stands; every handler asks for it.
  if (entry->Create(this, kEntryWindowId, wxPoint(0, 0), client)) {
    m_entryWnd = entry;
    m_entryWnd->SetLayoutDirection(wxLayout_LeftToRight);
    if (m_frame)
      m_entryWnd->SetFrameTarget(m_frame->MessageTarget());
  } else {
    delete entry;
  }
  auto* icons = new kWndIcons;
  if (icons->Create(this, kIconsPaneId, wxPoint(0, 0), wxSize(1, 1), wxVSCROLL)) {
    m_iconsPane = icons;
    m_iconsPane->Hide();
  } else {
    delete icons;
  }
  auto* strip = new CDlgValidate(*this);
  if (strip->Create(this)) {
    m_validateBar = strip;
    m_validateBar->Show();
  } else {
    delete strip;
  }
}

bool CViewFormEntry::WantsValidateBar()
{
  if (!m_document || m_document->GetDocType() != kCasebookDocType)
    return false;
  const std::string zeruriz = m_document->GetDocProperty(kDocPropFsMasterFile);
  return !boost::algorithm::istarts_with(zeruriz, form_entry_view::kNoStripPrefix);
}

void CViewFormEntry::LayOut()
{
  const wxRect client(GetClientSize());
  wxRect area = client;
  int paneWidth = 0;
  if (m_iconsShown) {
    // The pane: a scroll bar, one icon column and two thirds of a scroll bar of margin.
    const int bar = QryVerticalScrollBarWidth();
    paneWidth = bar + GetSymbolIconCellWidth() + 2 * bar / 3;
    area.SetRight(client.GetRight() - paneWidth);
  }
  if (m_validateBar) {
    if (WantsValidateBar()) {
      // Along the bottom of the form area at its own height; the form area ends a pixel above it.
      const int height = m_validateBar->GetSize().y;
      const int top = area.GetBottom() + 1 - height;
      m_validateBar->SetSize(area.GetLeft(), top, area.GetWidth(), height);
      m_validateBar->Show();
      area.SetBottom(top - 2);
    } else {
      m_validateBar->Hide();
    }
  }
  if (m_entryWnd)
    m_entryWnd->SetSize(area);
  if (m_iconsShown && m_iconsPane)
    m_iconsPane->SetSize(client.GetRight() + 1 - paneWidth, client.GetTop(), paneWidth, client.GetHeight());
}

void CViewFormEntry::OnSize(wxSizeEvent& event)
{
  event.Skip();
  if (IsDocAttached())
    LayOut();
}

// --- Navigation ---

void CViewFormEntry::LoadNavTarget()
{
  if (!m_entryWnd || !m_frame)
    return;
  const NavTarget target = m_frame->Target();
  // The form shows already.
  if (target.kind == kNavFormEntry && target.id == std::to_string(m_drawingId))
    return;
  kWrkBk* workbook = GetWrkBk();
  kDrawing* drawing = workbook ? workbook->Qry_DrawingByName(target.name) : nullptr;
  FormViewRecord* record = m_frame->ViewRecord();
  if (!m_document || !record || !drawing)
    return;
  record->activeView = this;
  ShowIcons(*drawing);

  m_entryWnd->ClearFormDrawing();
  m_entryWnd->SetFormDrawing(m_document, std::string(), drawing->Qry_Id(), true, 0);
  m_drawingId = drawing->Qry_Id();
  drawing->Exec_ActivateLayer(kFormEntryLayer, *m_entryWnd->Qry_Context());
  m_layerName = kFormEntryLayer;
  m_entryWnd->Refresh();
  m_entryWnd->SetFocus();
  // The first item takes the focus, unless the view is on its way to a problem's item, which comes
  // next, or the page belongs to a zeruriz master.
  if (!m_frame->IsJumpUnderway() && m_document->GetDocType() != kMasterDocType)
    PostMessage(m_entryWnd->Qry_MessageTarget(), Messages::kEnterItem, 0, 0);
}

void CViewFormEntry::ShowIcons(kDrawing& form)
{
  std::vector<kShape*> sequences;
  form.Qry_ShapesOfClass(RUNTIME_CLASS(fiLtSeq), sequences);
  const bool wanted = !sequences.empty();
  if (wanted != m_iconsShown) {
    m_iconsShown = wanted;
    LayOut();
  }
  if (!m_iconsPane)
    return;
  if (wanted) {
    m_iconsPane->ClearDrawing();
    kWrkBk* icons = IconWorkbook();
    if (kDrawing* palette = icons ? icons->Qry_DrawingByName(form_entry_view::kIconsDrawing) : nullptr) {
      // The globals' background behind the icons on a display of few colours or with off-screen
      // drawing off; the pane's gradient otherwise.
      const kGlobals* globals = GetCurrentGlobals();
      const CBrush* brush = globals != nullptr && (!IsTrueColorDisplay() || !globals->IsOffscreenDraw())
                                ? &globals->GetGdiObjects().backgroundBrush
                                : nullptr;
      const int column = m_iconsPane->GetSize().x - QryVerticalScrollBarWidth();
      m_iconsPane->SetDrawing(palette, brush, column, nullptr, true);
    }
    m_iconsPane->SendSizeEvent();
    m_iconsPane->Refresh();
  }
  m_iconsPane->Show(m_iconsShown);
}

kWrkBk* CViewFormEntry::IconWorkbook()
{
  if (!m_iconWorkbookTried) {
    m_iconWorkbookTried = true;
    std::string error;
    m_iconWorkbook = LoadWorkbookWithIconDrawing(form_entry_view::SequenceIconLibraryPath().string(), error);
  }
  return m_iconWorkbook.get();
}

void CViewFormEntry::CloseForm()
{
  if (m_entryWnd)
    m_entryWnd->ClearFormDrawing();
  m_drawingId = 0;
  m_layerName.clear();
}

void CViewFormEntry::OnUpdate(LPARAM hint)
{
  if (hint == Messages::kDocumentRenamed) {
    if (kDrawing* drawing = m_entryWnd ? m_entryWnd->Qry_Drawing() : nullptr) {
      kBroadcastResources resources;
      resources.document = m_document;
      drawing->Ntfy_broadcast("DOCNAME_CHANGE", std::string(), resources);
    }
  } else if (IsShown()) {
    // The frame updates its views at the end of every navigation; only the view shown loads.
    LoadNavTarget();
  }
  if (m_entryWnd)
    m_entryWnd->Refresh();
}

void CViewFormEntry::OnActivateView(bool activate)
{
  FormViewRecord* record = m_frame ? m_frame->ViewRecord() : nullptr;
  if (record && m_document) {
    if (activate) {
      record->activeView = this;
    } else {
      if (record->activeView == this)
        record->activeView = nullptr;
      if (m_entryWnd)
        m_entryWnd->Exec_CommitTyping();
      return;
    }
  }
  if (!m_entryWnd)
    return;
  if (activate)
    PostMessage(m_entryWnd->Qry_MessageTarget(), Messages::kRedrawFocusFrame, 0, 0);
  else
    m_entryWnd->Exec_CommitTyping();
}

void CViewFormEntry::JumpToItem(const kValidationItem* item)
{
  if (!GetDrawing() || !item || item->idPath.empty())
    return;
  const auto formId = static_cast<DWORD>(item->formId);
  if (formId != m_drawingId && m_frame && m_frame->HasWindow()) {
    // The form that opens leaves the focus alone: the item is entered next.
    m_frame->SetJumpUnderway(true);
    kWrkBk* workbook = GetWrkBk();
    if (const kDrawing* form = workbook ? workbook->Qry_DrawingById(formId) : nullptr)
      m_frame->ShowNavTarget(kNavFormEntry, std::to_string(form->Qry_Id()), form->GetName());
    m_frame->SetJumpUnderway(false);
  }
  if (formId == m_drawingId && m_entryWnd)
    m_entryWnd->Exec_GoToItem(std::vector<DWORD>(item->idPath.begin(), item->idPath.end()));
}

// --- Messages and commands ---

bool CViewFormEntry::HandleMessage(UINT msg, WPARAM wParam, LPARAM)
{
  switch (msg) {
  case Messages::kIdleUpdate:
    if (m_validateBar)
      m_validateBar->OnIdleUpdate();
    return true;
  case Messages::kLayersChanged:
    return true;
  case Messages::kViewLeaving:
    CloseForm();
    return true;
  case Messages::kGoToValidationItem:
    JumpToItem(reinterpret_cast<const kValidationItem*>(wParam));
    return true;
  default:
    return false;
  }
}

void CViewFormEntry::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
  if (!HandleMessage(msg, wParam, lParam)) {
    MessageEvent event(msg, wParam, lParam);
    GetEventHandler()->ProcessEvent(event);
  }
}

void CViewFormEntry::OnMessage(MessageEvent& event)
{
  if (!HandleMessage(event.Message(), event.WParam(), event.LParam()))
    event.Skip();
}

IEditorFrame* CViewFormEntry::GetParentFrame()
{
  return dynamic_cast<IEditorFrame*>(wxGetTopLevelParent(this));
}

void CViewFormEntry::OnCommand(wxCommandEvent& event)
{
  if (!TakeCommand(event))
    event.Skip();
}

bool CViewFormEntry::TakeCommand(wxCommandEvent& event)
{
  // The form entry window first, unless the command comes up from it or from one of its controls,
  // which have had it.
  bool fromEntry = false;
  for (auto* origin = dynamic_cast<wxWindow*>(event.GetEventObject()); origin != nullptr; origin = origin->GetParent())
    fromEntry = fromEntry || origin == m_entryWnd;
  if (m_entryWnd && !fromEntry && m_entryWnd->ProcessWindowEventLocally(event))
    return true;
  switch (event.GetId()) {
  case Commands::kNextValidation:
    if (m_validateBar)
      m_validateBar->OnNext();
    return true;
  case Commands::kOptions:
    ShowOptions();
    return true;
  default:
    return OnCmdMsg(static_cast<UINT>(event.GetId()));
  }
}

bool CViewFormEntry::TakeUpdate(wxUpdateUIEvent& event)
{
  return m_entryWnd && m_entryWnd->ProcessWindowEventLocally(event);
}

void CViewFormEntry::ShowOptions()
{
  kDrawing* drawing = GetDrawing();
  if (!drawing || !m_entryWnd)
    return;
  kDrawWndContext* context = m_entryWnd->Qry_Context();
  drawing->Exec_PropertiesDialog(context->Qry_Window(), context, 0);
}

// --- What the strip asks ---

void CViewFormEntry::CollectProblems(int level, std::vector<std::unique_ptr<kValidationItem>>& problems)
{
  if (m_document)
    m_document->CollectValidationItems(level, problems);
}

void CViewFormEntry::FocusedItem(DWORD& drawingId, std::vector<DWORD>& path) const
{
  drawingId = 0;
  path.clear();
  if (m_entryWnd)
    m_entryWnd->Qry_FocusedItem(drawingId, path);
}

bool CViewFormEntry::ValidationMessageAt(const std::vector<DWORD>& path, std::string& message)
{
  kDrawing* drawing = m_entryWnd ? m_entryWnd->Qry_Drawing() : nullptr;
  if (!drawing || path.empty())
    return false;
  auto* item = dynamic_cast<formItem*>(drawing->Qry_FindByIdDeep(path.data(), 0, static_cast<int>(path.size())));
  if (!item)
    return false;
  // The form entry window's document and workbook, which is an attachment's for a form inside one.
  IWorkbook* workbook = m_entryWnd->Qry_Workbook();
  if (!workbook)
    workbook = GetWrkBk();
  kParentResources resources(m_entryWnd->Qry_Context()->Qry_Document(), workbook, drawing, m_entryWnd->Qry_Context(),
                             nullptr);
  item->Qry_ValidationMessage(resources, message);
  return true;
}

void CViewFormEntry::GoToItem(const kValidationItem& item)
{
  // Sent: the item is the strip's, and the view keeps nothing of it after the call.
  SendMessage(Messages::kGoToValidationItem, reinterpret_cast<WPARAM>(&item), 0);
}
