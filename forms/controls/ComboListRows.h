#pragma once
// What a combo's drop list shows: its columns and the texts of its rows by list mode, the hint on the
// suggested row, and the size the list asks for once its texts are measured.

#include "afx/WinRecords.h"
#include "afx/WinTypes.h"

#include <string>
#include <vector>

class kEditTable;

namespace combo_list {

// ComboEditShow: 1 codes, 2 texts (also for 0), 3 code and text, 4 text and code.
inline constexpr int kShowCodes = 1;
inline constexpr int kShowTexts = 2;
inline constexpr int kShowCodeText = 3;
inline constexpr int kShowTextCode = 4;
// The hint on the suggested row: "(F12 - Select & Go)".
inline constexpr UINT kSuggestionHint = 8190;

struct Row {
  std::string first;
  std::string second;
  friend bool operator==(const Row&, const Row&) = default;
};

struct Rows {
  // Column 1 exists in list modes 3 and 4 and whenever a row is suggested.
  bool twoColumns = false;
  std::vector<Row> rows;
};

// The list mode the list works in: 0 is taken as 2.
int Qry_ListMode(int listMode);

// The rows of the table: codes, texts, code and text, or text and code by list mode; the suggested
// row (-1: none) carries the hint in column 1 in mode 2 and after two blanks behind its text in
// modes 3 and 4; mode 1 shows none.
Rows Qry_Rows(const kEditTable& table, int listMode, int suggestedRow, const std::string& hint);

// The text the edit shows for an entry: its code in list mode 1, its text otherwise.
const std::string& Qry_ShownText(const kEditTable& table, int row, int listMode);

// The measured list: the widest text of each column, the scroll bar's width, the bottom of the last
// row (0 without rows) and a row's height.
struct Measures {
  int widest0 = 0;
  int widest1 = 0;
  int scrollBar = 0;
  int lastRowBottom = 0;
  int rowHeight = 0;
};
// Each column the widest text plus the scroll bar's width; the list as wide as its columns and the
// scroll bar, as high as its last row's bottom and half a row.
int Qry_ColumnWidth(int widest, int scrollBar);
SIZE Qry_ListSize(const Measures& measures, bool twoColumns);

}  // namespace combo_list
