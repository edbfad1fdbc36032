/*
 * Runs a casebook search on a worker thread and turns its messages into rows and status text. Go
 * checks the folder and text, packs them with the file paths into a heap block and posts it to the
 * thread, which is started when needed and reused by later searches. Replies arrive through
 * OnMessage and count only while their generation equals m_generation, which Stop and each posted
 * search raise. Rows and errors gather until the record marked last sets the final status.
 * TakeSelected writes the chosen row's path to the wizard's choice, provided OnSetActive has put
 * this page's id there.
 */
#include "exchange/wizard/CaseSearchModel.h"

#include "control/firstuse/CaseDialogs.h"
#include "core/base/GlobalUtil.h"
#include "core/commands/WindowMessages.h"
#include "core/files/FileUtil.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/LoadResString.h"
#include "core/language/MessageTexts.h"
#include "core/seams/desktop/FolderPicker.h"
#include "core/settings/ProfileAccess.h"
#include "exchange/search/CThreadSearchCasebooks.h"
#include "exchange/search/SearchThreads.h"
#include "exchange/search/kSearchData.h"

#include <filesystem>
#include <memory>
#include <system_error>

namespace case_wizard {
namespace {

constexpr const char* kSection = "Search";
constexpr const char* kFolderKey = "RemFolder";
constexpr const char* kLastKey = "Last";
constexpr const char* kErrorEnd = "\r\n\r\n";
// The number of widths also fixes how many columns Columns returns.
constexpr int kColumnWidths[] = {100, 100, 100, 600};

// Blanks, tabs and line ends off both ends, as the search text is taken.
std::string Trimmed(const std::string& text)
{
  constexpr const char* kBlanks = " \t\r\n\f\v";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos)
    return {};
  // A non-blank character exists at this point, so find_last_not_of cannot fail; for "  ab " first
  // is 2, the last is 3 and the length is 2.
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool IsFolder(const std::string& path)
{
  std::error_code error;
  // The error_code overload makes a path that cannot be examined count as no folder instead of
  // throwing.
  return !path.empty() && std::filesystem::is_directory(path, error);
}

// The casebook list extension: the casebook extension with "m" appended.
std::string CasebookListExtension()
{
  const kGlobals* globals = GetCurrentGlobals();
  return globals != nullptr ? globals->GetCompanionExt() : std::string();
}

}  // namespace

SearchRow ResultRow(const std::string& entry, const std::string& path)
{
  SearchRow row;
  row.path = path;
  // The null slot skips the second field. "a|x|Form|Name|left|right" gives casebook "a", location
  // "Form", item "Name" and content "left|right".
  std::string* fields[] = {&row.casebook, nullptr, &row.location, &row.item};
  std::size_t start = 0;
  for (std::string* field : fields) {
    const std::size_t bar = entry.find('|', start);
    const std::string text = entry.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    if (field != nullptr)
      *field = text;
    // An entry with too few bars ends here with its remaining fields empty: "a|x" fills the
    // casebook alone.
    if (bar == std::string::npos)
      return row;
    start = bar + 1;
  }
  // The matching text keeps every "|" it holds.
  row.content = entry.substr(start);
  return row;
}

TargetId CaseSearchModel::StartSearchThread(TargetId page)
{
  return StartCasebookSearchThread(page);
}

CaseSearchModel::CaseSearchModel(CaseWizardResult& choice, ThreadStarter startThread)
    : m_choice(choice), m_startThread(std::move(startThread))
{}

CaseSearchModel::~CaseSearchModel()
{
  // Harmless after the window has already called it, because m_thread is 0 by then and nothing is
  // posted.
  WindowDestroyed();
}

std::vector<SearchColumn> CaseSearchModel::Columns()
{
  std::vector<SearchColumn> columns;
  const std::string titles = LoadResString(kStrColumns);
  std::size_t start = 0;
  for (int width : kColumnWidths) {
    const std::size_t bar = titles.find('|', start);
    columns.push_back({titles.substr(start, bar == std::string::npos ? std::string::npos : bar - start), width});
    // Once the titles run out, start stays at the string's end, where substr gives an empty title
    // rather than throwing. "A|B" yields "A", "B" and two untitled columns.
    start = bar == std::string::npos ? titles.size() : bar + 1;
  }
  return columns;
}

void CaseSearchModel::Initialize(const std::string& documentsFolder)
{
  folder = documentsFolder;
  // The documents folder is already set, so a remembered folder that has since been removed leaves
  // that default in place.
  if (const std::string remembered = IniReadString(kSection, kFolderKey, ""); IsFolder(remembered))
    folder = remembered;
  errors.clear();
  statusShown = false;
  if (const std::string last = IniReadString(kSection, kLastKey, ""); !last.empty())
    searchText = last;
  goEnabled = !searchText.empty();
  stopEnabled = false;
  sortColumn = -1;
  sortAscending = true;
}

void CaseSearchModel::SetSearchText(const std::string& text)
{
  searchText = text;
  // Only the test is trimmed; searchText keeps what was typed until Go trims it.
  goEnabled = !Trimmed(text).empty();
}

bool CaseSearchModel::Browse(void* owner)
{
  const std::string chosen = BrowseForFolder(owner, LoadResString(kStrBrowseTitle), 0, "");
  if (chosen.empty())
    return false;
  folder = chosen;
  return true;
}

void CaseSearchModel::Remember()
{
  IniWriteString(kSection, kFolderKey, folder);
}

void CaseSearchModel::Go()
{
  errors.clear();
  done = false;
  statusShown = true;
  // The text as it is searched: the settings file trims a value when it reads it back.
  searchText = Trimmed(searchText);
  if (!searchText.empty())
    IniWriteString(kSection, kLastKey, searchText);
  okEnabled = false;
  rows.clear();
  // Reset together with the rows, because TakeSelected indexes rows with this value without a
  // bounds check.
  selectedRow = -1;
  if (!IsFolder(folder) || searchText.empty())
    return;
  auto start = std::make_unique<kSearchStart>();
  // The thread gets a lower-case copy, while the field and the saved setting keep the typed case.
  start->text = GlobalUtil::ToLowerCopy(searchText);
  if (start->text.empty())
    return;
  FileUtil::FindFilesInFolder(folder, CasebookListExtension(), start->paths);
  if (start->paths.empty()) {
    status = LoadResString(kStrNoCasebooks);
    return;
  }
  // A thread from an earlier search is used again; a new one is started when none is known.
  if (m_thread == 0 && m_startThread)
    m_thread = m_startThread(m_page);
  // Messages of the searches before this one are dropped when they arrive.
  start->generation = ++m_generation;
  // Posted, the block is the thread's; otherwise it goes here.
  if (PostMessage(m_thread, Messages::kStartSearch, 0, reinterpret_cast<LPARAM>(start.get())))
    start.release();
  else
    m_thread = 0;  // a thread that ended or never started; the next Go starts one
}

void CaseSearchModel::Stop()
{
  // What the stopped search still has on its way (the casebook in progress, its last record) is
  // dropped when it arrives: the status stays canceled.
  ++m_generation;
  // m_thread is kept, so the next Go can post to the same thread. A search stopped midway leaves
  // done false, since its last record is dropped, and StatusRed therefore stays false.
  if (m_thread != 0) {
    PostMessage(m_thread, Messages::kStopSearch, 0, 0);
    stopEnabled = false;
  }
  status = LoadResString(kStrCanceled);
}

void CaseSearchModel::OnMessage(UINT msg, WPARAM, LPARAM lParam)
{
  // lParam carries a heap block whose ownership passes to this call. The unique_ptr takes it
  // before the generation is compared, so blocks of outdated searches are freed too; a null block
  // is ignored.
  switch (msg) {
  case Messages::kSearchProgress:
    if (const std::unique_ptr<kSearchProgress> progress(reinterpret_cast<kSearchProgress*>(lParam)); progress)
      OnSearchProgress(progress->generation, progress->fileName);
    break;
  case Messages::kSearchResult:
    if (const std::unique_ptr<kSearchData> record(reinterpret_cast<kSearchData*>(lParam)); record)
      OnSearchResult(*record);
    break;
  default:
    break;
  }
}

void CaseSearchModel::OnSearchProgress(std::uint32_t generation, const std::string& fileName)
{
  // If Go made the number 1 and Stop then made it 2, a late message carrying 1 ends here.
  if (generation != m_generation)
    return;
  status = FormatNumberedMessage(kStrSearching, {fileName});
  // Stop becomes available with the first progress message, not when Go posts the search.
  stopEnabled = true;
}

void CaseSearchModel::OnSearchResult(const kSearchData& record)
{
  if (record.generation != m_generation)
    return;
  // Rows are added before ok is looked at, so a record that reports an error still contributes the
  // matches it brought.
  for (const std::string& entry : record.results)
    rows.push_back(ResultRow(entry, record.path));
  if (!record.ok)
    errors += record.error + kErrorEnd;
  if (!record.last)
    return;
  done = true;
  stopEnabled = false;
  // Errors take precedence over the match count: with rows found and one casebook failed, the
  // status is the "with errors" text, a blank line and the collected errors.
  if (!errors.empty())
    status = LoadResString(kStrCompleteWithErrors) + kErrorEnd + errors;
  else
    status = LoadResString(rows.empty() ? kStrNoMatches : kStrComplete);
}

void CaseSearchModel::SelectRow(int row)
{
  // A row outside the current results counts as no selection, which also disables OK.
  selectedRow = row >= 0 && row < static_cast<int>(rows.size()) ? row : -1;
  okEnabled = selectedRow >= 0;
}

void CaseSearchModel::HeaderClicked(int column)
{
  // sortColumn starts at -1, so the first click on a column gives ascending; a second click on it
  // gives descending.
  sortAscending = column == sortColumn ? !sortAscending : true;
  sortColumn = column;
}

void CaseSearchModel::OnSetActive()
{
  // The row selection survives leaving the page, so OK is worked out again from it.
  okEnabled = selectedRow >= 0;
  m_choice.pageId = kCaseSearchPageId;
  m_choice.flag = 0;
}

bool CaseSearchModel::TakeSelected()
{
  // Several pages can write to the shared choice, so its page id tells whether this one is active.
  if (m_choice.pageId != kCaseSearchPageId || selectedRow < 0)
    return false;
  m_choice.action = kOpenAction;
  m_choice.paths = {rows[static_cast<std::size_t>(selectedRow)].path};
  return true;
}

void CaseSearchModel::WindowDestroyed()
{
  if (m_thread != 0)
    PostMessage(m_thread, CThreadSearchCasebooks::kQuitMessage, 0, 0);
  // Zeroed so that a repeated call, such as the destructor's, posts no second quit message.
  m_thread = 0;
}

}  // namespace case_wizard
