#pragma once
// For tests: the table rows of a rich-text document, each cell's text as the plain text reads it, and
// the narrative another program wrote (tests/data/richtext, see the README there).

#include "richtext/RichDocument.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct RichTextRow {
  std::vector<std::string> cells;
  std::vector<int> edges;
  friend bool operator==(const RichTextRow&, const RichTextRow&) = default;
};

inline std::vector<RichTextRow> RichTextRows(const richtext::RichDocument& document)
{
  std::vector<RichTextRow> rows(1);
  std::string cell;
  for (const richtext::RichRun& run : document.Runs()) {
    if (!run.format.paragraph.inTable)
      continue;
    for (const char c : run.text) {
      if (c == richtext::kCellEnd) {
        rows.back().cells.push_back(cell);
        cell.clear();
      } else if (c == richtext::kRowEnd) {
        rows.back().edges = run.format.paragraph.cellEdges;
        rows.emplace_back();
      } else {
        cell += c;
      }
    }
  }
  rows.pop_back();
  return rows;
}

// LibreOffice's RTF of tests/data/richtext/narrative.fodt: run formats, an indented paragraph with
// tab stops, a table of two rows of two cells and a 4 by 4 pixel PNG picture.
inline std::string LibreOfficeNarrative()
{
  const char* root = std::getenv("QUENDA_SOURCE_DIR");
  std::ifstream in(std::filesystem::path(root != nullptr ? root : "../..") / "tests/data/richtext/narrative.rtf",
                   std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
