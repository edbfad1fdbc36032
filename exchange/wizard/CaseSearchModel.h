#pragma once
// What the case wizard's search page decides, without its window: the folder and the search text with
// their settings, Go and Stop, the rows and the status the search thread's messages bring, and what
// taking a match writes into the wizard's choice. The page's window shows these members after every
// call and hands the thread's messages to OnMessage.

#include "afx/MessageTarget.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class kSearchData;
struct CaseWizardResult;

namespace case_wizard {

// The page's layout number, which it writes into the choice when it becomes active.
inline constexpr int kCaseSearchPageId = 2417;
inline constexpr const char* kOpenAction = "open";

// One match as the result list shows it, with the full path of its casebook.
struct SearchRow {
  std::string casebook;  // the casebook's file name
  std::string location;  // the form's label or the attachment's name
  std::string item;      // the item's label
  std::string content;   // the matching text
  std::string path;
};

struct SearchColumn {
  std::string title;
  int width = 0;
};

class CaseSearchModel {
public:
  static constexpr unsigned kStrCompleteWithErrors = 139;
  static constexpr unsigned kStrColumns = 7250;
  static constexpr unsigned kStrBrowseTitle = 7251;
  static constexpr unsigned kStrNoCasebooks = 7252;
  static constexpr unsigned kStrCanceled = 7253;
  static constexpr unsigned kStrSearching = 7254;
  static constexpr unsigned kStrComplete = 7255;
  static constexpr unsigned kStrNoMatches = 7256;

  // Starts a search thread that posts to the page's target; returns where to post to it, 0 for none.
  using ThreadStarter = std::function<TargetId(TargetId page)>;
  static TargetId StartSearchThread(TargetId page);

  // The choice outlives the model.
  explicit CaseSearchModel(CaseWizardResult& choice, ThreadStarter startThread = &StartSearchThread);
  // Ends the thread when the window has not.
  ~CaseSearchModel();
  CaseSearchModel(const CaseSearchModel&) = delete;
  CaseSearchModel& operator=(const CaseSearchModel&) = delete;

  // Where the thread posts 1826 and 1827: the page's window.
  void SetPageTarget(TargetId page) { m_page = page; }

  // The four columns of the result list, from string 7250.
  static std::vector<SearchColumn> Columns();

  // The page's start: the documents folder unless [Search] RemFolder names an existing folder, and
  // [Search] Last when it is not empty.
  void Initialize(const std::string& documentsFolder);
  // The text typed: Go is enabled when it holds more than blanks.
  void SetSearchText(const std::string& text);
  // Browse: the folder picker titled with string 7251; a chosen folder becomes the folder. False when
  // the user cancelled.
  bool Browse(void* owner);
  // Remember: the folder becomes [Search] RemFolder.
  void Remember();
  // Go: writes [Search] Last, clears the list and starts the search of the folder's casebook files.
  void Go();
  // Stop: the thread drops the rest of the search.
  void Stop();
  // The thread's 1826 and 1827; the model takes over (and frees) their blocks. Those of a search that
  // a later Go replaced are dropped.
  void OnMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  // The list's selection; -1 for none. OK is enabled exactly when a row is selected.
  void SelectRow(int row);
  // A click on a column header records the column and the direction; the rows stay as they are.
  void HeaderClicked(int column);
  // The page became active: its id and a cleared flag go into the choice.
  void OnSetActive();
  // OK or a double click: with this page active and a row selected, the choice opens that row's
  // casebook. Whether it did.
  bool TakeSelected();
  // The page's window is gone: the thread is told to end; nothing waits for it.
  void WindowDestroyed();

  // Whether the status is drawn red: errors were collected and the search is done.
  bool StatusRed() const { return !errors.empty() && done; }

  // What the window shows.
  std::string folder;
  std::string searchText;
  bool goEnabled = false;
  bool stopEnabled = false;
  bool statusShown = false;
  std::string status;
  bool okEnabled = false;
  std::vector<SearchRow> rows;
  int selectedRow = -1;
  // The error texts of the current search, each followed by "\r\n\r\n".
  std::string errors;
  // The last casebook of the current search has reported.
  bool done = false;
  int sortColumn = -1;
  bool sortAscending = true;

private:
  void OnSearchProgress(std::uint32_t generation, const std::string& fileName);
  void OnSearchResult(const kSearchData& record);

  CaseWizardResult& m_choice;
  ThreadStarter m_startThread;
  TargetId m_page = 0;
  TargetId m_thread = 0;
  // The current search's number; the thread's messages carry the number of their search.
  std::uint32_t m_generation = 0;
};

// Splits a result entry into its row: fields 1, 3 and 4, and everything after the fourth "|".
SearchRow ResultRow(const std::string& entry, const std::string& path);

}  // namespace case_wizard
