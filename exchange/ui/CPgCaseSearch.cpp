/*
 * Runs a casebook search from a wizard page and lists the matches as they come in. The panel owns
 * a message target to which the search thread posts; messages go from there through
 * OnSearchMessage to the model, and ShowModel then brings the controls up to date. Messages can
 * carry allocated blocks, so the panel frees those that no page or model will receive. The page
 * and the panel can be destroyed in either order, and each tells the other when it goes.
 */
#include "exchange/ui/CPgCaseSearch.h"

#include "core/commands/WindowMessages.h"
#include "core/ui/CMFCPropertySheet.h"
#include "exchange/search/kSearchData.h"
#include "exchange/ui/CaseFormListWindows.h"
#include "wx/MessageEvent.h"
#include "wx/WindowMessageTarget.h"
#include "wx/WxResources.h"

#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>

namespace page_case_search {
namespace {

constexpr const char* kSearchPageCaption = "Search";
// A search that ends with errors shows them in red.
const wxColour kErrorColour(255, 0, 0);
// Close drains these messages from the queue. Another thread message that carries a block has to
// be added here, or its waiting blocks would leak.
constexpr UINT kThreadMessages[] = {Messages::kSearchProgress, Messages::kSearchResult};

}  // namespace
}  // namespace page_case_search

using namespace page_case_search;

// The page's window, which the search thread posts to.
class CPgCaseSearch::Panel : public wxPanel {
public:
  explicit Panel(CPgCaseSearch& page) : m_page(&page), m_target(*this)
  {
    Bind(EVT_POSTED_MESSAGE, [this](MessageEvent& event) {
      // With the page gone no model can take the block, so it is freed on the spot.
      if (m_page != nullptr)
        m_page->OnSearchMessage(event.Message(), event.WParam(), event.LParam());
      else
        FreeSearchMessageBlock(event.Message(), event.LParam());
    });
  }
  ~Panel() override
  {
    // The thread's blocks that wait unhandled would go with the queue: they are freed here.
    m_target.Close();
    // Null after ForgetPage; the page then no longer exists and must not be called.
    if (m_page != nullptr)
      m_page->WindowGone();
  }
  TargetId TargetIdOf() const { return m_target.Id(); }
  void ForgetPage() { m_page = nullptr; }

private:
  class Target : public WindowMessageTarget {
  public:
    using WindowMessageTarget::WindowMessageTarget;
    // Nothing reaches the window any more; the blocks of what still waits are freed.
    void Close()
    {
      // Unregistering comes before the draining: a message posted in between would otherwise join
      // the queue after it was emptied.
      Unregister();
      for (UINT msg : kThreadMessages)
        for (const PostedMessage& left : TakePending(msg))
          FreeSearchMessageBlock(left.msg, left.lParam);
    }
  };

  CPgCaseSearch* m_page;
  Target m_target;
};

// The choice is dereferenced here and must not be null.
CPgCaseSearch::CPgCaseSearch(CaseWizardResult* choice, case_wizard::CaseSearchModel::ThreadStarter startThread)
    : CMFCPropertyPage(kSearchPageCaption),
      m_model(std::make_unique<case_wizard::CaseSearchModel>(*choice, std::move(startThread)))
{}

// When the page dies first, its window lives on and frees the blocks of later messages itself.
CPgCaseSearch::~CPgCaseSearch()
{
  if (m_panel != nullptr)
    m_panel->ForgetPage();
}

// Called from the panel's destructor, after its target has been closed. Clearing m_panel keeps the
// page's destructor from touching the dead window.
void CPgCaseSearch::WindowGone()
{
  // The thread ends on its own; the page never waits for it.
  m_model->WindowDestroyed();
  m_panel = nullptr;
}

TargetId CPgCaseSearch::MessageTargetId() const
{
  return m_panel != nullptr ? m_panel->TargetIdOf() : 0;
}

wxWindow* CPgCaseSearch::Control(int number) const
{
  return m_panel != nullptr ? m_panel->FindWindow(number) : nullptr;
}

wxWindow* CPgCaseSearch::CreatePageWindow(wxWindow* parent)
{
  m_panel = new Panel(*this);
  // A bare panel stands in when the layout cannot be loaded, so a target for the thread exists
  // even then.
  if (!LoadPanel(*m_panel, parent, kTemplate))
    m_panel->Create(parent);
  OnInitDialog();
  return m_panel;
}

void CPgCaseSearch::OnInitDialog()
{
  // The model learns the target before anything can start a search.
  m_model->SetPageTarget(m_panel->TargetIdOf());
  m_model->Initialize(wxStandardPaths::Get().GetDocumentsDir().ToStdString(wxConvUTF8));
  if (auto* results = dynamic_cast<wxListCtrl*>(Control(kResults))) {
    int column = 0;
    // Columns are numbered from 0 in the model's order. ShowRows writes casebook, location, item
    // and content to columns 0 to 3, so the two orders must match.
    for (const case_wizard::SearchColumn& header : case_wizard::CaseSearchModel::Columns())
      results->InsertColumn(column++, wxString::FromUTF8(header.title), wxLIST_FORMAT_LEFT, header.width);
  }
  // ChangeValue, unlike SetValue, sends no text event, so filling the field does not look like
  // typing.
  if (auto* text = dynamic_cast<wxTextCtrl*>(Control(kSearchText)))
    text->ChangeValue(wxString::FromUTF8(m_model->searchText));
  BindControls();
  ShowModel();
}

void CPgCaseSearch::BindControls()
{
  m_panel->Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); }, kBrowse);
  m_panel->Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemember(); }, kRemember);
  m_panel->Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnGo(); }, kGo);
  m_panel->Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnStop(); }, kStop);
  m_panel->Bind(
      wxEVT_TEXT, [this](wxCommandEvent&) { OnSearchTextChange(); }, kSearchText);
  m_panel->Bind(
      wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) { OnRowSelected(static_cast<int>(event.GetIndex())); },
      kResults);
  m_panel->Bind(
      wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { OnRowSelected(-1); }, kResults);
  m_panel->Bind(
      wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnRowActivated(); }, kResults);
  m_panel->Bind(
      wxEVT_LIST_COL_CLICK, [this](wxListEvent& event) { OnHeaderClick(event.GetColumn()); }, kResults);
}

bool CPgCaseSearch::OnSetActive()
{
  m_model->OnSetActive();
  if (m_panel == nullptr)
    return true;
  ShowModel();
  // With a row selected the focus goes to the results, otherwise to the search text.
  if (wxWindow* focus = Control(m_model->selectedRow >= 0 ? kResults : kSearchText))
    focus->SetFocus();
  return true;
}

void CPgCaseSearch::OnOK()
{
  m_model->TakeSelected();
}

void CPgCaseSearch::OnBrowse()
{
  // When Browse reports false, neither the display nor the focus changes.
  if (!m_model->Browse(m_panel))
    return;
  ShowModel();
  if (wxWindow* text = Control(kSearchText))
    text->SetFocus();
}

void CPgCaseSearch::OnRemember()
{
  m_model->Remember();
}

// Takes the text straight from the field, starts the search and writes the model's text back, as
// Go may have altered it.
void CPgCaseSearch::OnGo()
{
  if (auto* text = dynamic_cast<wxTextCtrl*>(Control(kSearchText)))
    m_model->searchText = text->GetValue().ToStdString(wxConvUTF8);
  m_model->Go();
  // Go empties the list, whatever arrives after.
  if (auto* results = dynamic_cast<wxListCtrl*>(Control(kResults)))
    results->DeleteAllItems();
  // ShowRows notices a new result list only when it is shorter than what is shown. Had 5 old rows
  // been counted and 6 new ones already arrived, it would append just the sixth, so the count
  // restarts at 0 here.
  m_shownRows = 0;
  if (auto* text = dynamic_cast<wxTextCtrl*>(Control(kSearchText)))
    text->ChangeValue(wxString::FromUTF8(m_model->searchText));
  ShowModel();
}

void CPgCaseSearch::OnStop()
{
  m_model->Stop();
  ShowModel();
}

// ShowModel does not write to the search field, so the user's typing and cursor are left alone.
void CPgCaseSearch::OnSearchTextChange()
{
  if (auto* text = dynamic_cast<wxTextCtrl*>(Control(kSearchText)))
    m_model->SetSearchText(text->GetValue().ToStdString(wxConvUTF8));
  ShowModel();
}

void CPgCaseSearch::OnRowSelected(int row)
{
  m_model->SelectRow(row);
  // Selecting a row affects only the OK button here, so the full ShowModel is not run.
  case_forms::EnableSheetOk(*this, m_model->okEnabled);
}

void CPgCaseSearch::OnRowActivated()
{
  if (auto* results = dynamic_cast<wxListCtrl*>(Control(kResults)))
    m_model->SelectRow(static_cast<int>(results->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)));
  if (!m_model->TakeSelected())
    return;
  if (CMFCPropertySheet* sheet = GetSheet())
    sheet->PressOk();
}

void CPgCaseSearch::OnHeaderClick(int column)
{
  m_model->HeaderClicked(column);
}

// Runs for each message the panel passes on while the page exists, so matches and progress appear
// as they arrive.
void CPgCaseSearch::OnSearchMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
  m_model->OnMessage(msg, wParam, lParam);
  ShowModel();
}

void CPgCaseSearch::ShowModel()
{
  const case_wizard::CaseSearchModel& model = *m_model;
  if (auto* folder = dynamic_cast<wxTextCtrl*>(Control(kFolder)))
    folder->ChangeValue(wxString::FromUTF8(model.folder));
  if (wxWindow* go = Control(kGo))
    go->Enable(model.goEnabled);
  if (wxWindow* stop = Control(kStop))
    stop->Enable(model.stopEnabled);
  if (auto* status = dynamic_cast<wxTextCtrl*>(Control(kStatus))) {
    status->Show(model.statusShown);
    // wxNullColour gives the control its default colour back, which clears the red of an earlier
    // search.
    status->SetForegroundColour(model.StatusRed() ? kErrorColour : wxNullColour);
    status->ChangeValue(wxString::FromUTF8(model.status));
  }
  ShowRows();
  case_forms::EnableSheetOk(*this, model.okEnabled);
}

// Appends only what is new. With 3 rows shown and 5 in the model, rows 3 and 4 are inserted; with
// only 2 in the model, the list is emptied and rows 0 and 1 are written. Rows already shown are
// not rewritten, so the model must only add at the end between two clearings.
void CPgCaseSearch::ShowRows()
{
  auto* results = dynamic_cast<wxListCtrl*>(Control(kResults));
  if (results == nullptr)
    return;
  const std::vector<case_wizard::SearchRow>& rows = m_model->rows;
  if (rows.size() < m_shownRows) {
    results->DeleteAllItems();
    m_shownRows = 0;
  }
  for (; m_shownRows < rows.size(); ++m_shownRows) {
    const case_wizard::SearchRow& row = rows[m_shownRows];
    const long at = results->InsertItem(static_cast<long>(m_shownRows), wxString::FromUTF8(row.casebook));
    results->SetItem(at, 1, wxString::FromUTF8(row.location));
    results->SetItem(at, 2, wxString::FromUTF8(row.item));
    results->SetItem(at, 3, wxString::FromUTF8(row.content));
  }
}
