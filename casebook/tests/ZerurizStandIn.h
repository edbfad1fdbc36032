#pragma once
// A zeruriz held in memory that the globals' zeruriz list hands out for every casebook naming its
// file: a forms folder holding only that file's name, and a loader that answers with the document.

#include "casebook/document/CCasebookDoc.h"
#include "core/tables/ZerurizCache.h"
#include "tests/support/TempFolder.h"

#include <memory>
#include <string>

class kWrkBk;

class ZerurizStandIn {
public:
  static constexpr const char* kMasterFile = "Export Forms.brfs";

  ZerurizStandIn();
  ~ZerurizStandIn();
  ZerurizStandIn(const ZerurizStandIn&) = delete;
  ZerurizStandIn& operator=(const ZerurizStandIn&) = delete;

  // The zeruriz, whose texts the tests set.
  CCasebookDoc& Zeruriz() { return *m_zeruriz; }
  // A casebook (DocType 7) of the zeruriz holding the workbook.
  std::unique_ptr<CCasebookDoc> Casebook(std::unique_ptr<kWrkBk> workbook) const;

private:
  TempFolder m_forms;
  std::shared_ptr<CCasebookDoc> m_zeruriz;
  ZerurizCache m_cache;
  ZerurizListSource m_previous;
};
