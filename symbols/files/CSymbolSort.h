#pragma once
// The order of the catalogue's groups where it is not alphabetical: the weights of domain paths (a
// group's name after the names of the groups above it, joined with "\"), read from the sort file of
// the context's language, "SymbolSort_<language>.xml" in the configuration input folder. The table is
// only read, never written.

#include <map>
#include <string>

class ISymbolFileContext;

class CSymbolSort {
public:
  // Builds the path from its folder and language and loads the file.
  explicit CSymbolSort(const ISymbolFileContext& context);
  virtual ~CSymbolSort() = default;
  CSymbolSort(const CSymbolSort&) = delete;
  CSymbolSort& operator=(const CSymbolSort&) = delete;

  // 0 when read, 3 when the file was not read (logged at error level; the table stays as it was).
  long Load();
  // The weight stored for exactly that path; -1 when there is none.
  int GetSortWeight(const std::string& domainPath) const;

  const std::string& GetPath() const { return m_path; }
  std::size_t GetCount() const { return m_weights.size(); }

private:
  std::map<std::string, int> m_weights;
  std::string m_path;
};
