#pragma once
// Stand-ins for the parts of a casebook that other subsystems supply: a registered workbook class
// "kWrkBk" whose drawings keep a name and properties, custom lists and attachments that store a list
// of names, and a scope that installs their factories for one test.

#include "afx/CArchive.h"
#include "core/seams/CasebookParts.h"
#include "core/testing/ZerurizFakes.h"

#include <string>
#include <vector>

// The workbook class the document reads and writes by name.
class kWrkBk : public CObject, public FakeWorkbook {
  DECLARE_SERIAL(kWrkBk)

public:
  // Drawing count, then per drawing its name, property count and properties.
  void Serialize(CArchive& ar) override;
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
  int Merge(ICustomListColl&) override { return 0; }
};

class FakeAttachments : public IAttachColl, public FakeNameList {
public:
  void Serialize(CArchive& ar) override { SerializeNames(ar); }
  void RemoveAll() override { names.clear(); }
  bool IsEmpty() const override { return names.empty(); }
  kAttachColl* AsAttachColl() override { return nullptr; }
};

// Installs factories of the fakes above for the life of the object.
class CasebookTestParts {
public:
  CasebookTestParts();
  ~CasebookTestParts();
  CasebookTestParts(const CasebookTestParts&) = delete;
  CasebookTestParts& operator=(const CasebookTestParts&) = delete;

private:
  CasebookPartServices m_previous;
};
