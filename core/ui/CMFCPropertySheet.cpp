/*
 * Runs a dialog whose pages sit in a tabbed or tree book and get their windows only when first
 * shown. Categories and pages are nodes in the order they were added; m_order lists the page nodes
 * in shown order, and m_bookIndex and m_frames, filled when the book is built, run parallel to the
 * nodes. A selection passes through OnPageChanging, which asks the active page to let go and makes
 * the next window, and then OnPageChanged, which records the active index. The look and the pages
 * have to be set before CreateSheet.
 */
#include "core/ui/CMFCPropertySheet.h"

#include <algorithm>
#include <utility>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/treebook.h>
#include <wx/treectrl.h>

namespace property_sheet {

// The gap between the buttons of the row and around the row.
constexpr int kButtonGap = 6;
// The least size of the book, so that pages made later (on first showing) fit.
const wxSize kLeastBookSize(560, 400);

}  // namespace property_sheet

using namespace property_sheet;

// What the book holds for one page: the header band over the page's own window, which is made the
// first time the page is shown.
struct CMFCPropertySheet::Frame : public wxPanel {
  Frame(CMFCPropertySheet& sheet, wxWindow* parent, int pageIndex) : wxPanel(parent), pageIndex(pageIndex)
  {
    column = new wxBoxSizer(wxVERTICAL);
    if (sheet.GetHeaderHeight() > 0) {
      header = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxSize(-1, sheet.GetHeaderHeight()));
      // With this style the background is not erased before the paint handler runs, so
      // OnDrawPageHeader has to cover the whole band.
      header->SetBackgroundStyle(wxBG_STYLE_PAINT);
      header->Bind(wxEVT_PAINT, [this, &sheet](wxPaintEvent&) {
        wxPaintDC dc(header);
        // The constructor's parameter hides the member of the same name here and is gone by the
        // time the band is painted, hence this->.
        sheet.OnDrawPageHeader(dc, this->pageIndex, header->GetClientRect());
      });
      column->Add(header, 0, wxEXPAND);
    }
    SetSizer(column);
  }

  int pageIndex;
  wxBoxSizer* column = nullptr;
  wxWindow* header = nullptr;
};

CMFCPropertySheet::CMFCPropertySheet(std::string caption) : m_caption(std::move(caption)) {}

CMFCPropertySheet::~CMFCPropertySheet()
{
  ReleasePages();
}

void CMFCPropertySheet::ReleasePages()
{
  // The windows go first, while the pages whose handlers they call are still there; the pages then
  // know they have none.
  if (GetHandle() != nullptr)
    DestroyChildren();
  m_book = nullptr;
  m_buttonRow = nullptr;
  m_frames.clear();
  for (const Node& node : m_nodes)
    if (node.page != nullptr)
      node.page->ForgetWindow();
  m_nodes.clear();
  m_order.clear();
  m_bookIndex.clear();
  m_active = -1;
}

void CMFCPropertySheet::SetLook(Look look, int navigationWidth)
{
  m_look = look;
  m_navigationWidth = navigationWidth;
}

void CMFCPropertySheet::AddPage(CMFCPropertyPage* page)
{
  AddPageToTree(kNoCategory, page);
}

CMFCPropertySheet::Category CMFCPropertySheet::AddTreeCategory(const std::string& caption)
{
  // The returned number is the node's index in m_nodes. Nodes are only appended until ReleasePages
  // clears them, so it stays valid meanwhile.
  m_nodes.push_back(Node{caption, nullptr, kNoCategory});
  return static_cast<Category>(m_nodes.size() - 1);
}

void CMFCPropertySheet::AddPageToTree(Category category, CMFCPropertyPage* page)
{
  if (page == nullptr)
    return;
  page->AttachSheet(this);
  m_nodes.push_back(Node{{}, page, category});
  // Shown order: each top-level node in turn, a category followed by its pages.
  m_order.clear();
  // With category A as node 0, a top-level page as node 1 and a page under A as node 2, m_order
  // becomes {2, 1}. The list is rebuilt whole because a page added late may belong to an early
  // category.
  for (std::size_t top = 0; top < m_nodes.size(); ++top) {
    if (m_nodes[top].page != nullptr && m_nodes[top].category == kNoCategory)
      m_order.push_back(static_cast<int>(top));
    if (m_nodes[top].page != nullptr)
      continue;
    for (std::size_t child = 0; child < m_nodes.size(); ++child)
      if (m_nodes[child].page != nullptr && m_nodes[child].category == static_cast<Category>(top))
        m_order.push_back(static_cast<int>(child));
  }
}

CMFCPropertyPage* CMFCPropertySheet::GetPage(int index) const
{
  if (index < 0 || index >= GetPageCount())
    return nullptr;
  return m_nodes[static_cast<std::size_t>(m_order[static_cast<std::size_t>(index)])].page;
}

int CMFCPropertySheet::GetPageIndex(const CMFCPropertyPage* page) const
{
  for (int index = 0; index < GetPageCount(); ++index)
    if (GetPage(index) == page)
      return index;
  return -1;
}

std::string CMFCPropertySheet::GetPageCategory(int index) const
{
  if (index < 0 || index >= GetPageCount())
    return {};
  const Category category = m_nodes[static_cast<std::size_t>(m_order[static_cast<std::size_t>(index)])].category;
  return category == kNoCategory ? std::string() : m_nodes[static_cast<std::size_t>(category)].caption;
}

CMFCPropertyPage* CMFCPropertySheet::GetActivePage() const
{
  return GetPage(m_active);
}

int CMFCPropertySheet::GetActiveIndex() const
{
  return m_active;
}

// Gives wxNOT_FOUND until BuildBook has filled m_bookIndex, which is how SetActivePage refuses a
// page before the window exists.
int CMFCPropertySheet::BookIndexOf(int pageIndex) const
{
  if (pageIndex < 0 || pageIndex >= GetPageCount() || m_bookIndex.empty())
    return wxNOT_FOUND;
  return m_bookIndex[static_cast<std::size_t>(m_order[static_cast<std::size_t>(pageIndex)])];
}

// A category's own place in the book belongs to no page and gives -1; OnPageChanging relies on
// that to tell categories from pages.
int CMFCPropertySheet::PageIndexOfBook(int bookIndex) const
{
  for (int index = 0; index < GetPageCount(); ++index)
    if (BookIndexOf(index) == bookIndex)
      return index;
  return -1;
}

bool CMFCPropertySheet::SetActivePage(int index)
{
  const int bookIndex = BookIndexOf(index);
  if (bookIndex == wxNOT_FOUND)
    return false;
  // The book can already be on this page without the sheet having activated it, as when it selects
  // its first page while BuildBook is still adding and no handler is bound. No change event would
  // follow, so the window is made and the page activated here.
  if (m_book->GetSelection() == bookIndex) {
    if (m_active != index) {
      ShowPageWindow(index);
      m_active = index;
      GetPage(index)->OnSetActive();
    }
    return true;
  }
  m_book->SetSelection(static_cast<std::size_t>(bookIndex));
  // The page being left may have vetoed the change in OnPageChanging, so the outcome is read back
  // from the book.
  return m_book->GetSelection() == bookIndex;
}

void CMFCPropertySheet::ShowPageWindow(int pageIndex)
{
  Frame* frame = m_frames[static_cast<std::size_t>(m_order[static_cast<std::size_t>(pageIndex)])];
  CMFCPropertyPage* page = GetPage(pageIndex);
  if (frame == nullptr || page == nullptr || page->GetWindow() != nullptr)
    return;
  frame->column->Add(page->MakeWindow(frame), 1, wxEXPAND);
  frame->Layout();
  // The sheet was sized for the pages made before: one that needs more room grows it, so that none of
  // its controls is squeezed or cut at the book's edge.
  const wxSize need = frame->GetBestSize();
  const wxSize have = frame->GetSize();
  // Each side is treated alone and never shrinks: a need of 600 by 300 against 540 by 380 gives 60
  // by 0, so the sheet only gets wider.
  const wxSize more(std::max(0, need.x - have.x), std::max(0, need.y - have.y));
  if (more.x > 0 || more.y > 0) {
    SetSize(GetSize() + more);
    Layout();
  }
}

bool CMFCPropertySheet::CreateSheet(wxWindow* parent)
{
  // An existing window is reused with its pages and its active page, and OnInitDialog does not run
  // again.
  if (GetHandle() != nullptr)
    return true;
  if (!wxDialog::Create(parent, wxID_ANY, wxString::FromUTF8(m_caption), wxDefaultPosition, wxDefaultSize,
                        wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER))
    return false;
  auto* column = new wxBoxSizer(wxVERTICAL);
  BuildBook();
  column->Add(m_book, 1, wxEXPAND | wxALL, kButtonGap);
  BuildButtons(column);
  SetSizerAndFit(column);
  OnInitDialog();
  return true;
}

void CMFCPropertySheet::BuildBook()
{
  if (m_look == Look::kTree)
    m_book = new wxTreebook(this, wxID_ANY);
  else
    m_book = new wxNotebook(this, wxID_ANY);
  m_book->SetMinSize(kLeastBookSize);
  // Both lists are sized once, from the nodes present now, so every category and page has to be
  // added before this point.
  m_bookIndex.assign(m_nodes.size(), wxNOT_FOUND);
  m_frames.assign(m_nodes.size(), nullptr);
  // Counts along with the book's own numbering: category A with two pages, followed by a top-level
  // page, get 0, 1, 2 and 3. This holds because m_order keeps a category's pages together.
  int bookIndex = 0;
  for (std::size_t place = 0; place < m_order.size(); ++place) {
    const auto node = static_cast<std::size_t>(m_order[place]);
    const Category category = m_nodes[node].category;
    auto* treebook = dynamic_cast<wxTreebook*>(m_book);
    // A category's node goes in before its first page; it shows no window of its own.
    if (treebook != nullptr && category != kNoCategory &&
        m_bookIndex[static_cast<std::size_t>(category)] == wxNOT_FOUND) {
      treebook->AddPage(new wxPanel(treebook), wxString::FromUTF8(m_nodes[static_cast<std::size_t>(category)].caption));
      m_bookIndex[static_cast<std::size_t>(category)] = bookIndex++;
    }
    auto* frame = new Frame(*this, m_book, static_cast<int>(place));
    m_frames[node] = frame;
    const wxString caption = wxString::FromUTF8(m_nodes[node].page->GetCaption());
    if (treebook != nullptr && category != kNoCategory)
      treebook->InsertSubPage(static_cast<std::size_t>(m_bookIndex[static_cast<std::size_t>(category)]), frame,
                              caption);
    else
      m_book->AddPage(frame, caption);
    m_bookIndex[node] = bookIndex++;
  }
  if (auto* treebook = dynamic_cast<wxTreebook*>(m_book); treebook != nullptr && m_navigationWidth > 0)
    treebook->GetTreeCtrl()->SetMinSize(wxSize(m_navigationWidth, -1));
  // The handlers are bound after the book is filled, so selections it makes while pages are being
  // added do not reach a half-built sheet.
  m_book->Bind(m_look == Look::kTree ? wxEVT_TREEBOOK_PAGE_CHANGING : wxEVT_NOTEBOOK_PAGE_CHANGING,
               &CMFCPropertySheet::OnPageChanging, this);
  m_book->Bind(m_look == Look::kTree ? wxEVT_TREEBOOK_PAGE_CHANGED : wxEVT_NOTEBOOK_PAGE_CHANGED,
               &CMFCPropertySheet::OnPageChanged, this);
}

void CMFCPropertySheet::BuildButtons(wxBoxSizer* column)
{
  m_buttonRow = new wxBoxSizer(wxHORIZONTAL);
  // The stretch spacer pushes the buttons to the right and is itself item 0 of the row, so the
  // buttons' places start at 1.
  m_buttonRow->AddStretchSpacer();
  for (const Button button : {kOkButton, kCancelButton, kApplyButton, kHelpButton}) {
    auto* control = new wxButton(this, ButtonId(button));
    m_buttonRow->Add(control, 0, wxLEFT, kButtonGap);
  }
  // These handlers do not skip the event, so the dialog's own handling of the two ids cannot close
  // it when a page refuses in PressOk.
  GetButton(kOkButton)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressOk(); });
  GetButton(kCancelButton)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressCancel(); });
  // Nothing is applied before OK: the button starts disabled.
  GetButton(kApplyButton)->Disable();
  column->Add(m_buttonRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kButtonGap);
}

int CMFCPropertySheet::ButtonId(Button button) const
{
  switch (button) {
  case kOkButton:
    return wxID_OK;
  case kCancelButton:
    return wxID_CANCEL;
  case kHelpButton:
    return wxID_HELP;
  case kApplyButton:
    return wxID_APPLY;
  }
  return wxID_NONE;
}

// Finds the button by its id, so it gives null before the window is made, and the methods that
// change a button then do nothing.
wxButton* CMFCPropertySheet::GetButton(Button button) const
{
  return dynamic_cast<wxButton*>(FindWindow(ButtonId(button)));
}

void CMFCPropertySheet::ShowButton(Button button, bool show)
{
  if (wxButton* control = GetButton(button)) {
    m_buttonRow->Show(control, show);
    Layout();
  }
}

void CMFCPropertySheet::EnableButton(Button button, bool enable)
{
  if (wxButton* control = GetButton(button))
    control->Enable(enable);
}

void CMFCPropertySheet::SetButtonCaption(Button button, const std::string& caption)
{
  if (wxButton* control = GetButton(button))
    control->SetLabel(wxString::FromUTF8(caption));
}

void CMFCPropertySheet::MoveButtonToPlaceOf(Button button, Button place)
{
  wxButton* moving = GetButton(button);
  wxButton* other = GetButton(place);
  if (moving == nullptr || other == nullptr || moving == other)
    return;
  // Each keeps its own shown state; only the places change.
  const auto placeOf = [this](const wxWindow* window) {
    int place = 0;
    for (const wxSizerItem* item : m_buttonRow->GetChildren()) {
      if (item->GetWindow() == window)
        return place;
      ++place;
    }
    return -1;
  };
  int first = placeOf(moving);
  int second = placeOf(other);
  // The insertions below need the lower place first. Swapping OK at place 1 with Help at 4 leaves
  // the spacer, Cancel and Apply; Help goes in at 1, which makes 4 the end of the row, where OK
  // goes.
  if (first > second) {
    std::swap(first, second);
    std::swap(moving, other);
  }
  const bool firstShown = moving->IsShown();
  const bool secondShown = other->IsShown();
  m_buttonRow->Detach(moving);
  m_buttonRow->Detach(other);
  m_buttonRow->Insert(static_cast<std::size_t>(first), other, 0, wxLEFT, kButtonGap);
  m_buttonRow->Insert(static_cast<std::size_t>(second), moving, 0, wxLEFT, kButtonGap);
  m_buttonRow->Show(other, secondShown);
  m_buttonRow->Show(moving, firstShown);
  Layout();
}

wxTreeCtrl* CMFCPropertySheet::GetNavigationTree() const
{
  auto* treebook = dynamic_cast<wxTreebook*>(m_book);
  return treebook != nullptr ? treebook->GetTreeCtrl() : nullptr;
}

void CMFCPropertySheet::ExpandCategories()
{
  // A category with no pages was never put in the book and is passed over.
  if (auto* treebook = dynamic_cast<wxTreebook*>(m_book))
    for (std::size_t node = 0; node < m_nodes.size(); ++node)
      if (m_nodes[node].page == nullptr && m_bookIndex[node] != wxNOT_FOUND)
        treebook->ExpandNode(static_cast<std::size_t>(m_bookIndex[node]));
}

// An override that does not call this has to activate a page itself, or the sheet opens with none
// active.
void CMFCPropertySheet::OnInitDialog()
{
  ExpandCategories();
  SetActivePage(0);
}

void CMFCPropertySheet::OnDrawPageHeader(wxDC&, int, const wxRect&) {}

void CMFCPropertySheet::OnPageChanging(wxBookCtrlEvent& event)
{
  const int target = PageIndexOfBook(event.GetSelection());
  if (target < 0) {
    // A category: its first page is shown in its place.
    event.Veto();
    // m_bookIndex is parallel to m_nodes, so the position found is the category's node index.
    const auto node = std::find(m_bookIndex.begin(), m_bookIndex.end(), event.GetSelection()) - m_bookIndex.begin();
    for (int index = 0; index < GetPageCount(); ++index)
      if (m_nodes[static_cast<std::size_t>(m_order[static_cast<std::size_t>(index)])].category == node) {
        // The book is still in the middle of a change here, so the new selection waits until that
        // is over. The active page is asked to let go then, by the event that selection causes.
        CallAfter([this, index] { SetActivePage(index); });
        break;
      }
    return;
  }
  // At the first selection no page is active yet, and there is none to ask.
  CMFCPropertyPage* leaving = GetActivePage();
  if (leaving != nullptr && leaving->GetWindow() != nullptr && !leaving->OnKillActive()) {
    event.Veto();
    return;
  }
  // The window is made before the book switches, so the frame does not appear empty. m_active
  // stays on the old page until OnPageChanged.
  ShowPageWindow(target);
}

void CMFCPropertySheet::OnPageChanged(wxBookCtrlEvent& event)
{
  const int index = PageIndexOfBook(event.GetSelection());
  if (index < 0)
    return;
  m_active = index;
  GetPage(index)->OnSetActive();
}

void CMFCPropertySheet::PressOk()
{
  // Only the active page is asked: pages visited earlier already let go when they were left.
  CMFCPropertyPage* active = GetActivePage();
  if (active != nullptr && active->GetWindow() != nullptr && !active->OnKillActive())
    return;
  for (int index = 0; index < GetPageCount(); ++index)
    if (GetPage(index)->GetWindow() != nullptr)
      GetPage(index)->OnOK();
  // Only a modal sheet is ended here; a modeless one just gets its return code.
  if (IsModal())
    EndModal(wxID_OK);
  else
    SetReturnCode(wxID_OK);
}

// Every page that has a window hears of the cancel, and none can refuse it.
void CMFCPropertySheet::PressCancel()
{
  for (int index = 0; index < GetPageCount(); ++index)
    if (GetPage(index)->GetWindow() != nullptr)
      GetPage(index)->OnCancel();
  if (IsModal())
    EndModal(wxID_CANCEL);
  else
    SetReturnCode(wxID_CANCEL);
}

int CMFCPropertySheet::DoModal(wxWindow* parent)
{
  if (!CreateSheet(parent))
    return wxID_CANCEL;
  return ShowModal();
}
