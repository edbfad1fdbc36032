#pragma once
// A search of one casebook file for a text, as the casebook document and the drawings see it: the
// file, the text searched for and the list that collects the hits. The casebook search builds it.

#include <string>

class ISearchData {
public:
  virtual ~ISearchData() = default;

  // The full path of the casebook file.
  virtual std::string Qry_Path() const = 0;
  // The text searched for, already trimmed and lower-cased.
  virtual std::string Qry_SearchText() const = 0;
  // Appends one hit: the location label, "|", the item's label, "|" and the matching text.
  virtual void AddResult(const std::string& result) = 0;
};
