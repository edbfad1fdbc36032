#pragma once
// Stand-ins for the parts of a casebook that other subsystems supply: a workbook class whose drawings
// keep a name and properties, registered under the stored name "kWrkBk" only while a test's parts are
// installed, custom lists and attachments that store a list of names, and a scope that installs their
// factories for one test.

#include "afx/CArchive.h"
#include "core/seams/casebook/CasebookParts.h"
#include "core/seams/model/kValidationItem.h"
#include "core/testing/ZerurizFakes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The workbook class the document reads and writes by name; its run-time class is named "kWrkBk".
class StandInWorkbook : public CObject, public FakeWorkbook {
  DECLARE_SERIAL(StandInWorkbook)

public:
  // Workbook property count and properties, drawing count, then per drawing its name, command
  // counter, bitmap preview mark, property count and properties, item count and item names with their
  // values. Storing raises the archive's generic exception while failStoring is set.
  void Serialize(CArchive& ar) override;

  bool failStoring = false;
};

// Whether two workbooks hold drawings of the same names and properties in the same order.
bool SameWorkbook(const FakeWorkbook& a, const FakeWorkbook& b);

// A list of names stored as a count and the names.
class FakeNameList {
public:
  void SerializeNames(CArchive& ar);
  std::vector<std::string> names;
};

class FakeCustomLists : public ICustomListColl, public FakeNameList {
public:
  void Serialize(CArchive& ar) override { SerializeNames(ar); }
  void RemoveAll() override { names.clear(); }
  std::size_t Qry_ListCount() const override { return names.size(); }
  int Merge(ICustomListColl&) override { return 0; }
  GlobalBlock Exec_RemoveEntries(DWORD, DWORD, DWORD) override { return {}; }
  GlobalBlock Exec_RemoveCalloutEntries(const std::string&) override { return {}; }
  void Exec_RestoreEntries(const GlobalBlock&) override {}
};

// Attachments stored by their names (property 17); the workbooks of the lookups by GUID (property
// 60) are kept apart and not stored. The ordered collection of attachment workbooks is `list`.
class FakeAttachments : public IAttachColl, public FakeNameList {
public:
  static constexpr std::uint16_t kPropGuid = 60;

  void Serialize(CArchive& ar) override { SerializeNames(ar); }
  void RemoveAll() override
  {
    names.clear();
    workbooks.clear();
    list.clear();
  }
  bool IsEmpty() const override { return names.empty() && workbooks.empty() && list.empty(); }
  int GetCount() const override { return static_cast<int>(list.size()); }
  IWorkbook* GetAt(int index) override;
  void InsertHead(std::unique_ptr<CObject> workbook) override
  {
    InsertAt(0, std::move(workbook));
    ++changeCounter;
  }
  void InsertTail(std::unique_ptr<CObject> workbook) override
  {
    list.push_back(std::move(workbook));
    ++changeCounter;
  }
  void InsertAt(int index, std::unique_ptr<CObject> workbook) override;
  std::unique_ptr<CObject> Remove(IWorkbook* workbook) override;
  int GetChangeCounter() const override { return changeCounter; }
  kAttachColl* AsAttachColl() override { return nullptr; }
  // The first workbook of `list`, then of `workbooks` (by GUID only).
  IWorkbook* Qry_ByProperty(std::uint16_t number, const std::string& text) override;
  // An attachment whose name contains the search text, ignoring case, is a hit
  // "<title>|Attachments|<name>|Name|<name>".
  int Exec_SearchAttachments(ISearchData& request, const std::string& title) override;
  // Records the level and appends a copy of each of `metadataFailures`.
  void Exec_CollectValidationItems(int level, ICasebookDocument&,
                                   std::vector<std::unique_ptr<kValidationItem>>& items) override
  {
    validationLevels.push_back(level);
    for (const kValidationItem& failure : metadataFailures)
      items.push_back(std::make_unique<kValidationItem>(failure.formId, failure.idPath, failure.message));
  }
  // Records the call as the workbook stand-in does.
  void Exec_ApplyZerurizTexts(ICasebookDocument&, XmlCursor& texts,
                              const std::map<std::string, std::string>& replacements, bool applyToAll) override
  {
    texts.Reset();
    texts.FindNext();
    appliedTexts.push_back({texts.Name(), texts.Attribute("Name"), replacements, applyToAll});
  }

  // Appends a StandInWorkbook with the name (property 17) and GUID (property 60) to `list`.
  FakeWorkbook& Attach(const std::string& name, const std::string& guid);

  std::map<std::string, std::unique_ptr<FakeWorkbook>> workbooks;
  std::vector<FakeWorkbook::AppliedTexts> appliedTexts;
  std::vector<std::unique_ptr<CObject>> list;
  int changeCounter = 0;
  std::vector<int> validationLevels;
  std::vector<kValidationItem> metadataFailures;
};

// Installs factories of the fakes above for the life of the object and, unless the test uses the
// drawing model's workbook, lends the stand-in workbook the stored workbook class name.
class CasebookTestParts {
public:
  explicit CasebookTestParts(bool standInWorkbook = true);
  ~CasebookTestParts();
  CasebookTestParts(const CasebookTestParts&) = delete;
  CasebookTestParts& operator=(const CasebookTestParts&) = delete;

private:
  SavedCasebookParts m_previous;
  std::optional<AfxClassNameScope> m_workbookClass;
};
