#pragma once
// The outcome of searching one casebook file for a text: what the casebook search thread hands to the
// casebook document to fill, and then posts to the search page, which owns it from then on.

#include "afx/WinTypes.h"
#include "core/seams/casebook/ISearchData.h"

#include <cstdint>
#include <string>
#include <vector>

class kSearchData : public ISearchData {
public:
  explicit kSearchData(int index = 0, std::uint32_t generation = 0) : index(index), generation(generation) {}

  std::string Qry_Path() const override { return path; }
  std::string Qry_SearchText() const override { return searchText; }
  void AddResult(const std::string& result) override { results.push_back(result); }

  // One entry per match, in the order found: "<file>|Forms|<drawing label>|<item label>|<text>" or
  // "<file>|Attachments|<attachment name>|<item label>|<text>"; the text may itself hold "|".
  std::vector<std::string> results;
  // The casebook's position in the search's path list.
  std::int32_t index = 0;
  // Which search of the page this belongs to: a page drops records of a search it has since replaced.
  std::uint32_t generation = 0;
  std::string path;
  // The last component of the path, extension included.
  std::string fileName;
  // Already trimmed and lower-cased.
  std::string searchText;
  // True when the casebook was opened and searched; otherwise `error` says why not.
  bool ok = false;
  std::string error;
  // True for the last casebook of the search.
  bool last = false;
};

// What the page hands the thread to start a search (message 1823); the thread owns it once posted.
struct kSearchStart {
  std::string text;  // trimmed and lower-cased
  std::vector<std::string> paths;
  std::uint32_t generation = 0;
};

// The casebook the thread starts on (message 1826); the page owns it once posted.
struct kSearchProgress {
  std::uint32_t generation = 0;
  std::string fileName;
};

// Frees the block a casebook search message carries (1823, 1826 or 1827), for a receiver that takes
// such messages out of its queue unhandled.
void FreeSearchMessageBlock(UINT msg, LPARAM lParam);
