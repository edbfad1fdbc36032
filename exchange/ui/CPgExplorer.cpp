/*
 * Shows the server page's state and passes user input on: events from the panel, the links and the
 * case list reach the On... handlers, which call the page model and then copy its state back to
 * the controls. That copying runs in a fixed order: inboxes, rows, then enabled states and texts.
 * The model exists only once the page window has been made, and handlers are bound after it. Row
 * colours are kept by the page itself, through the hot row and the coloured selection, both of
 * which are list indices that a refill resets.
 */
#include "exchange/ui/CPgExplorer.h"

#include "core/commands/WindowMessages.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/LoadResString.h"
#include "core/seams/desktop/BusyIndicator.h"
#include "core/seams/desktop/IEditorFrame.h"
#include "core/ui/CLinkBtn.h"
#include "core/ui/CMFCPropertySheet.h"
#include "exchange/cloud/CCasebookCloud.h"
#include "exchange/ui/CDlgExplorerConnect.h"
#include "exchange/ui/WizardPagePanel.h"
#include "wx/WxResources.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

namespace page_explorer {
namespace {

constexpr const char* kExplorerPageCaption = "Vantrix";
// The row under the mouse: black on light grey.
const wxColour kHotText(0, 0, 0);
const wxColour kHotBackground(192, 192, 192);
// The status image strip's transparent colour.
const wxColour kImageMask(0, 128, 128);

// The status images, cut from the strip of four.
wxImageList* MakeStatusImages()
{
  // The list is returned even when the strip cannot be loaded; it is then empty, so the caller can
  // assign it without a check.
  auto* images = new wxImageList(CPgExplorer::kImageSize, CPgExplorer::kImageSize, true, 4);
  wxImage strip = LoadBitmap(CPgExplorer::kBitmapStatus).ConvertToImage();
  if (!strip.IsOk())
    return images;
  // Set before the cutting, because each sub-image takes over the strip's mask colour.
  strip.SetMaskColour(kImageMask.Red(), kImageMask.Green(), kImageMask.Blue());
  for (int image = 0; image < 4; ++image) {
    const wxRect cell(image * CPgExplorer::kImageSize, 0, CPgExplorer::kImageSize, CPgExplorer::kImageSize);
    // A strip narrower than four cells gives fewer images: at 72 pixels wide the cells at 0, 24
    // and 48 fit, and the one at 72 is left out. Only cells at the end can be missing, so the
    // images before them keep their indices.
    if (wxRect(strip.GetSize()).Contains(cell))
      images->Add(wxBitmap(strip.GetSubImage(cell)));
  }
  return images;
}

bool IsOffscreenDraw()
{
  // Without globals, off-screen drawing counts as off.
  const kGlobals* globals = GetCurrentGlobals();
  return globals != nullptr && globals->IsOffscreenDraw();
}

}  // namespace
}  // namespace page_explorer

using namespace page_explorer;

// Only stores the pointers; the client, the model and the controls come with the page window.
CPgExplorer::CPgExplorer(CaseWizardResult* choice, IEditorFrame* frame)
    : CMFCPropertyPage(kExplorerPageCaption), m_choice(choice), m_frame(frame)
{}

CPgExplorer::~CPgExplorer()
{
  // The panel's callbacks capture this page, so a panel that is still there has to let go of them
  // first.
  if (m_panel != nullptr)
    m_panel->ForgetPage();
}

void CPgExplorer::OnPanelMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
  // The links post their clicks; the page posts its focus request to itself.
  if (msg == Messages::kLinkClicked && wParam == kConnect)
    OnConnectClicked();
  else if (msg == Messages::kLinkClicked && wParam == kRefresh)
    OnRefreshClicked();
  else if (msg == Messages::kExplorerFocus)
    OnFocusRequest(static_cast<int>(lParam));
}

void CPgExplorer::WindowGone()
{
  // From here on Control and CaseList give null and MessageTargetId gives 0, so the methods that
  // fill the controls do nothing and the destructor no longer touches the panel.
  m_panel = nullptr;
}

wxWindow* CPgExplorer::Control(int number) const
{
  return m_panel != nullptr ? m_panel->FindWindow(number) : nullptr;
}

TargetId CPgExplorer::MessageTargetId() const
{
  return m_panel != nullptr ? m_panel->TargetIdOf() : 0;
}

wxListCtrl* CPgExplorer::CaseList() const
{
  return dynamic_cast<wxListCtrl*>(Control(kCases));
}

// Tries the frame given to the constructor, then the sheet's parent window, and last a client of
// the page's own. A frame found through the sheet is kept for later calls.
CCasebookCloud& CPgExplorer::FindClient()
{
  if (m_frame == nullptr && GetSheet() != nullptr)
    m_frame = dynamic_cast<IEditorFrame*>(GetSheet()->GetParent());
  if (auto* client = dynamic_cast<CCasebookCloud*>(m_frame != nullptr ? m_frame->GetCasebookCloud() : nullptr))
    return *client;
  // Made once at most. The member is declared before the model, so the model is destroyed before
  // the client it works with.
  if (!m_ownClient)
    m_ownClient = std::make_unique<CCasebookCloud>();
  return *m_ownClient;
}

wxWindow* CPgExplorer::CreatePageWindow(wxWindow* parent)
{
  m_panel = new WizardPagePanel([this](UINT msg, WPARAM wParam, LPARAM lParam) { OnPanelMessage(msg, wParam, lParam); },
                                [this] { WindowGone(); });
  // If the layout cannot be loaded, a plain panel is made instead. Its controls are then missing,
  // which the lookups through Control allow for.
  if (!LoadPanel(*m_panel, parent, kTemplate))
    m_panel->Create(parent);
  // Has to follow the creation of the panel, since it looks up the panel's child controls.
  OnInitDialog();
  return m_panel;
}

void CPgExplorer::OnInitDialog()
{
  const ScopedBusyIndicator busy(true);
  // The layout's statics become the two links, in their places.
  for (int link : {kConnect, kRefresh}) {
    auto* button = new CLinkBtn;
    // A link that could not take over its static belongs to nobody, so it is deleted here.
    if (!button->SubclassDlgItem(link, m_panel))
      delete button;
  }
  // AssignImageList hands the images to the list control, which deletes them; SetImageList would
  // leave them to the page.
  if (wxListCtrl* cases = CaseList())
    cases->AssignImageList(MakeStatusImages(), wxIMAGE_LIST_SMALL);
  // Must come before BindControls, whose handlers use the model without checking it. The callback
  // lets the model ask for the connect dialog without knowing any window.
  m_model =
      std::make_unique<case_wizard::ExplorerModel>(FindClient(), *m_choice, [this] { return RunConnectDialog(); });
  BindControls();
  const kGlobals* globals = GetCurrentGlobals();
  // Without globals the model starts with an empty user folder.
  m_model->Start(globals != nullptr ? globals->GetUserFldr() : std::string());
  ShowInboxList();
  ShowCases(true, 0);
  UpdateControls();
}

void CPgExplorer::BindControls()
{
  // Command and list events travel up from the controls to the panel, so they are bound here and
  // told apart by control number.
  m_panel->Bind(
      wxEVT_CHOICE, [this](wxCommandEvent&) { OnInboxPicked(); }, kInbox);
  m_panel->Bind(
      wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) { OnRowSelected(event.GetIndex()); }, kCases);
  m_panel->Bind(
      wxEVT_LIST_ITEM_DESELECTED,
      [this](wxListEvent&) {
        // Reports -1 only when no row is left selected; a deselection that leaves another row
        // selected changes nothing.
        if (wxListCtrl* cases = CaseList(); cases && cases->GetSelectedItemCount() == 0)
          OnRowSelected(-1);
      },
      kCases);
  if (wxListCtrl* cases = CaseList()) {
    // The row under the mouse follows the mouse over the rows' window, the tallest of the list's
    // windows (the header is the other), in whose coordinates the list finds its rows.
    wxWindow* rows = cases;
    // The first child replaces the list itself whatever its height, and later ones only if taller.
    // A list without child windows stays its own rows' window.
    for (wxWindow* child : cases->GetChildren())
      if (rows == cases || child->GetSize().GetHeight() > rows->GetSize().GetHeight())
        rows = child;
    // Mouse events do not travel up to parent windows, so they have to be bound on the rows'
    // window itself.
    rows->Bind(wxEVT_MOTION, [this, cases](wxMouseEvent& event) {
      // Skipping the event lets the list go on with its own mouse handling.
      event.Skip();
      int flags = 0;
      // HitTest gives wxNOT_FOUND, which is -1, when the mouse is over no row, and that is
      // OnHotRow's value for none.
      OnHotRow(cases->HitTest(event.GetPosition(), flags));
    });
    rows->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& event) {
      event.Skip();
      OnHotRow(-1);
    });
  }
  // "Add" has no action.
  m_panel->Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnCaseOpen(); }, kOpen);
  m_panel->Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnCaseCheckIn(); }, kCheckIn);
  m_panel->Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnCaseCancelCheckout(); }, kCancelCheckOut);
}

// Called by the model through the callback it was built with; returns when the modal dialog has
// closed. A dialog that cannot be created gives a default outcome.
case_wizard::ConnectOutcome CPgExplorer::RunConnectDialog()
{
  // A fresh dialog, so that it starts from the stored server and user.
  CDlgExplorerConnect dialog(m_model->Client());
  if (!dialog.Create(m_panel))
    return {};
  const bool ok = dialog.ShowModal() == wxID_OK;
  const case_wizard::ExplorerConnect& model = dialog.Model();
  // The server and user are passed on after a cancel too; the first value tells the model which
  // way the dialog ended.
  return {ok, model.serverId, model.userId, model.connected};
}

void CPgExplorer::OnConnectClicked()
{
  m_model->ShowConnectDialog();
  ShowInboxList();
  // The rows may now come from another server, so the old scroll position is not restored.
  ShowCases(false, 0);
  UpdateControls();
}

void CPgExplorer::OnRefreshClicked()
{
  wxListCtrl* cases = CaseList();
  // Read before the refresh, because ShowCases deletes all rows and the list's scroll position
  // goes with them.
  const long topRow = cases != nullptr ? cases->GetTopItem() : 0;
  m_model->RefreshCaseList(true);
  ShowCases(true, topRow);
  UpdateControls();
}

void CPgExplorer::OnInboxPicked()
{
  auto* inbox = dynamic_cast<wxChoice*>(Control(kInbox));
  const int index = inbox != nullptr ? inbox->GetSelection() : wxNOT_FOUND;
  // Without a choice the model gets -1, and the rows on show are not filled again.
  if (index == wxNOT_FOUND) {
    m_model->PickInbox(-1);
    return;
  }
  const ScopedBusyIndicator busy(true);
  m_model->PickInbox(index);
  ShowCases(false, 0);
  UpdateControls();
}

void CPgExplorer::OnRowSelected(long row)
{
  // Selecting a row in ShowCases sends this event as well; the model already knows that selection.
  if (m_filling)
    return;
  m_model->SelectRow(static_cast<int>(row));
  const long previous = m_colouredSelection;
  // Taken from the model, which has the last word on the selection, and set before any colouring
  // because ColourRow compares with it. Going from row 2 to row 5, row 2 no longer matches and
  // gets the list's colours, while row 5 gets the highlight.
  m_colouredSelection = m_model->selectedRow;
  ColourRow(previous);
  ColourRow(m_colouredSelection);
  UpdateControls();
}

void CPgExplorer::OnCaseOpen()
{
  // A top row of 0 means that no scroll position is restored if the command refreshes the lists.
  ShowCommandOutcome(m_model->OnCaseOpen(), 0);
}

void CPgExplorer::OnCaseCheckIn()
{
  wxListCtrl* cases = CaseList();
  const long topRow = cases != nullptr ? cases->GetTopItem() : 0;
  ShowCommandOutcome(m_model->OnCaseCheckIn(), topRow);
}

void CPgExplorer::OnCaseCancelCheckout()
{
  wxListCtrl* cases = CaseList();
  const long topRow = cases != nullptr ? cases->GetTopItem() : 0;
  ShowCommandOutcome(m_model->OnCaseCancelCheckout(), topRow);
}

// Turns a command's result into window changes; kNothing leaves the page as it is.
void CPgExplorer::ShowCommandOutcome(case_wizard::CaseCommandOutcome outcome, long topRow)
{
  switch (outcome) {
  case case_wizard::CaseCommandOutcome::kNothing:
    return;
  case case_wizard::CaseCommandOutcome::kRefreshed:
    ShowInboxList();
    ShowCases(true, topRow);
    UpdateControls();
    return;
  case case_wizard::CaseCommandOutcome::kOpened:
    // Ends the wizard as OK would. The page's OnOK does nothing, so the choice has to be in the
    // wizard's result before this point.
    if (CMFCPropertySheet* sheet = GetSheet())
      sheet->PressOk();
    return;
  }
}

void CPgExplorer::OnHotRow(long row)
{
  // Mouse movement within one row comes here again and again; this keeps it from recolouring the
  // row each time.
  if (row == m_hotRow)
    return;
  const long previous = m_hotRow;
  // Changed before the colouring, so that the row just left falls back to the selection's or the
  // list's colours.
  m_hotRow = row;
  ColourRow(previous);
  ColourRow(m_hotRow);
}

void CPgExplorer::ColourRow(long row)
{
  wxListCtrl* cases = CaseList();
  // Lets callers pass -1 for no row, or an index that the list no longer has.
  if (cases == nullptr || row < 0 || row >= cases->GetItemCount())
    return;
  // The hot row is tested first, so a selected row under the mouse looks hot and gets its
  // highlight back when the mouse leaves.
  if (row == m_hotRow) {
    cases->SetItemTextColour(row, kHotText);
    cases->SetItemBackgroundColour(row, kHotBackground);
  } else if (row == m_colouredSelection) {
    // Also when the list has no focus.
    cases->SetItemTextColour(row, wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
    cases->SetItemBackgroundColour(row, wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
  } else {
    // An item's colours once set are only replaced, never removed: it gets the list's own.
    cases->SetItemTextColour(row, cases->GetForegroundColour());
    cases->SetItemBackgroundColour(row, cases->GetBackgroundColour());
  }
}

// Runs when the request posted by OnSetActive arrives; the control's number travels in lParam.
void CPgExplorer::OnFocusRequest(int control)
{
  wxWindow* window = Control(control);
  if (window == nullptr)
    return;
  window->SetFocus();
  if (control == kCases && m_model->selectedRow >= 0) {
    // The mask names only the focus bit, so the row's selection is left alone.
    CaseList()->SetItemState(m_model->selectedRow, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    UpdateControls();
  }
}

void CPgExplorer::ShowInboxList()
{
  auto* inbox = dynamic_cast<wxChoice*>(Control(kInbox));
  if (inbox == nullptr)
    return;
  // Neither Clear nor SetSelection sends a choice event, so refilling does not lead back into
  // OnInboxPicked.
  inbox->Clear();
  for (const auto& entry : m_model->inboxEntries)
    inbox->Append(wxString::FromUTF8(entry.first));
  inbox->SetSelection(m_model->inboxSelection >= 0 ? m_model->inboxSelection : wxNOT_FOUND);
}

void CPgExplorer::ShowCases(bool keepSelection, long topRow)
{
  wxListCtrl* cases = CaseList();
  if (cases == nullptr)
    return;
  const case_wizard::InboxTable& table = m_model->table;
  // Stays set until the end, so that the events caused by the rebuild are not taken for the user's
  // input.
  m_filling = true;
  cases->Freeze();
  cases->DeleteAllItems();
  cases->DeleteAllColumns();
  // Both indices refer to the rows just deleted; kept, they would colour unrelated new rows.
  m_hotRow = -1;
  m_colouredSelection = -1;
  long column = 0;
  for (const case_wizard::InboxColumn& header : table.columns)
    cases->InsertColumn(column++, wxString::FromUTF8(header.title), wxLIST_FORMAT_LEFT, header.width);
  // Rows go in at the table's order, so a list index is also a table index and the model's
  // selectedRow can be used in the list directly.
  long at = 0;
  for (const case_wizard::InboxRow& row : table.rows) {
    // The first cell is read unchecked: each row of the table must have at least one.
    const long item = cases->InsertItem(at++, wxString::FromUTF8(row.cells.front()), static_cast<int>(row.image));
    cases->SetItemData(item, row.position);
    // Cells beyond the last column are dropped: with three columns and five cells, cells 1 and 2
    // are written here and 3 and 4 are not.
    for (std::size_t cell = 1; cell < row.cells.size() && static_cast<long>(cell) < cases->GetColumnCount(); ++cell)
      cases->SetItem(item, static_cast<long>(cell), wxString::FromUTF8(row.cells[cell]));
  }
  // With off-screen drawing the columns keep their widths.
  if (!IsOffscreenDraw())
    for (long c = 0; c < cases->GetColumnCount(); ++c)
      cases->SetColumnWidth(c, wxLIST_AUTOSIZE);
  const long selected = m_model->selectedRow;
  // Without a selected row neither the highlight nor the scroll position is restored.
  if (selected >= 0) {
    cases->SetItemState(selected, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                        wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    // The event of the selection above is ignored while filling, so the highlight is set by hand.
    m_colouredSelection = selected;
    ColourRow(selected);
    // The old top row goes back to the top: from the last row up, the list scrolls it to the top.
    if (keepSelection && cases->GetItemCount() > cases->GetCountPerPage() && topRow > 0 &&
        topRow < cases->GetItemCount()) {
      // With 50 rows, 10 to a page and topRow 20, this shows rows 40 to 49; scrolling up to row 20
      // then stops with it at the top. Going straight down from row 0 would leave row 20 at the
      // bottom.
      cases->EnsureVisible(cases->GetItemCount() - 1);
      cases->EnsureVisible(topRow);
    }
    // Comes last, so a selected row outside the restored view wins over the old scroll position.
    cases->EnsureVisible(selected);
  }
  cases->Thaw();
  m_filling = false;
}

void CPgExplorer::SetText(int control, const std::string& text)
{
  wxWindow* window = Control(control);
  if (window == nullptr)
    return;
  const wxString value = wxString::FromUTF8(text);
  // ChangeValue sends no text event, unlike SetValue. Comparing first spares unchanged controls a
  // repaint.
  if (auto* edit = dynamic_cast<wxTextCtrl*>(window)) {
    if (edit->GetValue() != value)
      edit->ChangeValue(value);
  } else if (window->GetLabel() != value) {
    window->SetLabel(value);
  }
}

void CPgExplorer::UpdateControls()
{
  // One snapshot of the model's decisions feeds all the controls below; call this after each
  // change of the model that may affect them.
  const case_wizard::ExplorerControls controls = m_model->Controls();
  const std::pair<int, bool> enabled[] = {
      {kRefresh, controls.refreshEnabled},
      {kInbox, controls.inboxEnabled},
      {kCases, controls.listEnabled},
      {kConnect, controls.connectEnabled},
      {kAdd, controls.buttons.addEnabled},
      {kOpen, controls.buttons.openEnabled},
      {kCheckIn, controls.buttons.checkInEnabled},
      {kCancelCheckOut, controls.buttons.cancelEnabled},
  };
  // Controls that the layout lacks are passed over.
  for (const auto& [control, enable] : enabled)
    if (wxWindow* window = Control(control))
      window->Enable(enable);
  SetText(kGroup, controls.groupTitle);
  SetText(kExplanation, controls.explanation);
  SetText(kOpen, controls.buttons.openCaption);
  SetText(kUserId, m_model->userId);
}

bool CPgExplorer::OnSetActive()
{
  if (m_model)
    m_model->OnSetActive();
  if (CMFCPropertySheet* sheet = GetSheet()) {
    sheet->ShowButton(CMFCPropertySheet::kOkButton, false);
    sheet->ShowButton(CMFCPropertySheet::kApplyButton, false);
    sheet->ShowButton(CMFCPropertySheet::kHelpButton, false);
    // Keeps a repeated activation from moving Cancel a second time before OnKillActive has moved
    // it back.
    if (!m_cancelMoved) {
      sheet->MoveButtonToPlaceOf(CMFCPropertySheet::kCancelButton, CMFCPropertySheet::kHelpButton);
      m_cancelMoved = true;
    }
    // Read before the caption is replaced and only while none is stored; otherwise a repeated
    // activation would store the replacement.
    if (wxButton* cancel = sheet->GetButton(CMFCPropertySheet::kCancelButton); cancel && m_cancelCaption.empty())
      m_cancelCaption = cancel->GetLabel().ToStdString(wxConvUTF8);
    sheet->SetButtonCaption(CMFCPropertySheet::kCancelButton, LoadResString(kStrClose));
  }
  // Posted rather than called, so the focus is set by a later message, after this activation has
  // returned.
  if (m_model && m_model->selectedRow >= 0)
    PostMessage(MessageTargetId(), Messages::kExplorerFocus, 0, kCases);
  return true;
}

bool CPgExplorer::OnKillActive()
{
  if (CMFCPropertySheet* sheet = GetSheet()) {
    sheet->ShowButton(CMFCPropertySheet::kOkButton, true);
    // An empty caption means none was stored, so there is nothing to put back.
    if (!m_cancelCaption.empty())
      sheet->SetButtonCaption(CMFCPropertySheet::kCancelButton, m_cancelCaption);
    if (m_cancelMoved) {
      sheet->MoveButtonToPlaceOf(CMFCPropertySheet::kCancelButton, CMFCPropertySheet::kHelpButton);
      // Lets the next activation move Cancel again.
      m_cancelMoved = false;
    }
  }
  return true;
}
