/*
 * Fills a list with the recent folders and the Documents folder, and reports a click on an entry
 * or on the button through callbacks. OnInitSubDialog swaps the layout's placeholders for the real
 * list and button, remembers their widths and fills the list; later size events go to LayOut. Both
 * controls are child windows held as plain pointers. Sources set after initialisation show only
 * once PopulateFolders runs again.
 */
#include "ui/backstage/BackstagePageComputerDlg.h"

#include "core/app/CAppCommon.h"
#include "core/files/FileUtil.h"
#include "core/language/LoadResString.h"
#include "core/settings/PersistentStringList.h"
#include "ui/backstage/BackstageListBox.h"
#include "ui/backstage/ComputerFolders.h"
#include "ui/controls/OwnerDrawnButton.h"

#include <algorithm>

namespace {

constexpr UINT kStrBrowse = 40535;
constexpr UINT kStrNoRecentFolders = 40536;
constexpr UINT kStrBrowseTip = 40538;
constexpr UINT kIconBrowse = 169;
constexpr UINT kIconDocuments = 170;
constexpr UINT kIconRecentFolder = 172;
// The Documents entry's value, which marks it among the folders.
constexpr int kDocumentsValue = 1;

std::vector<std::string> ApplicationRecentFolders()
{
  const CAppCommon* app = GetAppCommon();
  if (!app)
    return {};
  // Held in a local so that both iterators come from one list that outlives them.
  const PersistentStringList list = app->GetRecentFolders();
  return {list.Items().begin(), list.Items().end()};
}

// The toolkit's window in place of the layout's placeholder, at its rectangle.
wxRect TakePlaceholder(wxWindow& parent, const char* name)
{
  // Without a placeholder the rectangle stays empty; the width remembered from it is then 0, and
  // LayOut keeps the control at no width.
  wxRect rect;
  if (wxWindow* placeholder = wxWindow::FindWindowByName(name, &parent)) {
    rect = placeholder->GetRect();
    // The rectangle is read first because the placeholder is gone after this, which also leaves
    // its name to the replacement.
    placeholder->Destroy();
  }
  return rect;
}

}  // namespace

void BackstagePageComputerDlg::SetFolderSources(std::function<std::vector<std::string>()> recent,
                                                std::function<std::string()> documents)
{
  m_recent = std::move(recent);
  m_documents = std::move(documents);
}

bool BackstagePageComputerDlg::OnInitSubDialog()
{
  // Sources given earlier are kept; the application's own fill only the gaps.
  if (!m_recent)
    m_recent = ApplicationRecentFolders;
  if (!m_documents)
    m_documents = [] { return FileUtil::GetDocumentsFolder(); };

  const wxRect listRect = TakePlaceholder(*this, kFolderListName);
  m_folderList = new BackstageListBox(this, wxID_ANY, listRect.GetPosition(), listRect.GetSize());
  m_folderList->SetName(kFolderListName);
  m_listWidth = listRect.width;
  m_folderList->SetEmptyText(LoadResString(kStrNoRecentFolders));
  m_folderList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnFolderChosen(); });

  const wxRect buttonRect = TakePlaceholder(*this, kBrowseButtonName);
  m_browseButton = new OwnerDrawnButton(this, wxID_ANY, wxString::FromUTF8(LoadResString(kStrBrowse)),
                                        buttonRect.GetPosition(), buttonRect.GetSize());
  m_browseButton->SetName(kBrowseButtonName);
  m_buttonWidth = buttonRect.width;
  ConfigureFlatCommandButton(*m_browseButton, kIconBrowse);
  m_browseButton->SetToolTip(wxString::FromUTF8(LoadResString(kStrBrowseTip)));
  m_browseButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (browseChosen)
      browseChosen();
  });
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    LayOut();
    event.Skip();
  });
  PopulateFolders();
  return true;
}

void BackstagePageComputerDlg::PopulateFolders()
{
  if (!m_folderList)
    return;
  // Emptied first, so a repeated call replaces the entries instead of doubling them. Every entry
  // is then appended, which keeps the order ComputerFolderEntries gives.
  m_folderList->DeleteAllItems();
  using Kind = ComputerFolderEntry::Kind;
  for (const ComputerFolderEntry& entry : ComputerFolderEntries(m_recent ? m_recent() : std::vector<std::string>(),
                                                                m_documents ? m_documents() : std::string()))
  {
    switch (entry.kind) {
    case Kind::kRecent:
      m_folderList->AddItem(BackstageListBoxItemMedium(kIconRecentFolder, entry.title, entry.description, nullptr, 0),
                            -1);
      break;
    case Kind::kSeparator:
      m_folderList->AddItem(BackstageListBoxItemSeparator(), -1);
      break;
    case Kind::kDocuments:
      m_folderList->AddItem(
          BackstageListBoxItemMedium(kIconDocuments, entry.title, entry.description, nullptr, kDocumentsValue), -1);
      break;
    }
  }
}

void BackstagePageComputerDlg::OnFolderChosen()
{
  const int selection = m_folderList ? m_folderList->GetSelection() : wxNOT_FOUND;
  if (selection == wxNOT_FOUND)
    return;
  // No folder stays selected: the list is a set of buttons.
  m_folderList->SetSelection(wxNOT_FOUND);
  const BackstageListBoxItem* item = m_folderList->GetItem(selection);
  // The description, not the title, is the folder handed on. It is copied, so a callback that
  // refills the list cannot take the string away while it is in use.
  const std::string folder = item ? item->GetDescription() : std::string();
  PresetPromptFolder(folder);
  if (item && folderChosen)
    folderChosen(folder);
}

void BackstagePageComputerDlg::LayOut()
{
  if (!m_folderList || !m_browseButton)
    return;
  const ComputerDialogLayout layout = LayOutComputerDialog(GetClientSize().y, m_browseButton->GetSize().y);
  // The widths are the layout's, narrowed to the sub-dialog's where the page leaves it less room.
  const int width = GetClientSize().x;
  // The layout's width is the upper limit: a list of 300 stays 300 in a client 500 wide and
  // shrinks to 200 in one 200 wide. As m_listWidth itself never shrinks, the list grows back with
  // the page. A negative height from a very low page becomes 0.
  m_folderList->SetSize(0, 0, std::min(m_listWidth, width), std::max(0, layout.listHeight));
  m_browseButton->SetSize(0, layout.buttonTop, std::min(m_buttonWidth, width), m_browseButton->GetSize().y);
}
