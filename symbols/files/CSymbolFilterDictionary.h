#pragma once
// One of the user's symbol lists (favourites, hidden, excluded, inactive collections): a set of names,
// the keys under which the symbol dictionary keeps the symbols, kept in a small XML file of its own.
// Adding and removing mark the list modified; a modified list is written when it is loaded again or
// destroyed.

#include "symbols/files/SymbolFilterType.h"

#include <functional>
#include <set>
#include <string>

class ISymbolFileContext;
class XmlCursor;

class CSymbolFilterDictionary {
public:
  // Decides whether a name goes into the file.
  using SaveTest = std::function<bool(const std::string& name)>;

  explicit CSymbolFilterDictionary(SymbolUtil::SymbolFilterType type = SymbolUtil::kFilterNone);
  // Saves first when modified.
  virtual ~CSymbolFilterDictionary();
  CSymbolFilterDictionary(const CSymbolFilterDictionary&) = delete;
  CSymbolFilterDictionary& operator=(const CSymbolFilterDictionary&) = delete;

  // Takes the path it holds for this list (builds it and stores it back when there
  // is none) and loads the file. The recent, frequent and untyped lists load nothing.
  void Initialize(ISymbolFileContext& context);
  // 0 when read, 3 when the file was not read, 22 when it has no "FilterList".
  long Load();
  // Reads the first "FilterList" below the document's current element.
  long ParseFilters(XmlCursor& xml);
  // Writes the entries the save test accepts, creating the folder; true when written. A failed write
  // keeps the modified flag, so that the next save tries again.
  bool Save();

  // Both mark the list modified, adding even when the name is already there, removing only when it was.
  long AddFilter(const std::string& name);
  long RemoveFilter(const std::string& name);
  bool HasFilter(const std::string& name) const { return m_filters.count(name) != 0; }
  bool IsModified() const { return m_modified; }

  void SetSaveTest(SaveTest test) { m_saveTest = std::move(test); }
  const std::set<std::string>& GetFilters() const { return m_filters; }
  SymbolUtil::SymbolFilterType GetType() const { return m_type; }
  const std::string& GetPath() const { return m_path; }

private:
  std::set<std::string> m_filters;
  SymbolUtil::SymbolFilterType m_type;
  bool m_modified = false;
  std::string m_path;
  SaveTest m_saveTest;
};
