#pragma once
// The cases of one server inbox as the server page lists them. The inbox reply is an XML document
// (any root name) whose "ValueList" holds one "case" per case in display order; each case's
// "descriptive" items give its row, the first case's item labels the column titles. Reading the reply
// marks each case with its 0-based position ("_index_") in the document the page keeps.

#include <map>
#include <string>
#include <string_view>
#include <vector>

class XmlCursor;

namespace case_wizard {

// The status images of the case list, by their place in the image strip.
enum class CaseStatusImage : int { kOther = 0, kGreen = 1, kAmber = 2, kRed = 3 };

struct InboxColumn {
  std::string title;
  int width = 0;
};

struct InboxRow {
  // The case's 1-based position in the reply: the row's item data.
  int position = 0;
  CaseStatusImage image = CaseStatusImage::kOther;
  // The status first, then the case's further descriptive texts.
  std::vector<std::string> cells;
};

struct InboxTable {
  static constexpr int kColumnWidth = 100;

  std::vector<InboxColumn> columns;
  std::vector<InboxRow> rows;
  // The ID of each case (trimmed, when not empty) to its 1-based position; of two cases with one ID
  // the later one.
  std::map<std::string, int> positionsById;
  // How many cases the reply holds, with or without a row.
  int caseCount = 0;

  // The row of the case at that position; -1 when the case has none.
  int RowOfPosition(int position) const;
};

// The status as the list shows it: trimmed, the first letter upper-case and the rest lower-case.
std::string StatusText(std::string_view status);
// The image of a status, ignoring letter case: "green", "amber" and "red"; anything else kOther.
CaseStatusImage StatusImage(std::string_view status);

// Reads the cases of a reply document and writes "_index_" into each; an empty table (no columns, no
// rows) for a document that is not well formed.
InboxTable ReadInboxCases(XmlCursor& inbox);
// Puts the cursor's main position on the case at that 1-based position; false when there is none.
bool FindInboxCase(XmlCursor& inbox, int position);

}  // namespace case_wizard
