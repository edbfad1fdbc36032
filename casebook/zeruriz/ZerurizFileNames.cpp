// The names of files that belong to a casebook's zeruriz: its GUID report and the transformation that
// imports diagram workbooks into it.

#include "casebook/document/CCasebookDoc.h"

namespace {

// The zeruriz's file name (its property 1) without its extension; empty without a zeruriz.
std::string ZerurizStem(CCasebookDoc& document)
{
  const std::string master = document.Qry_ZerurizText(CCasebookDoc::kPropFsMasterFile);
  return master.substr(0, master.rfind('.'));
}

}  // namespace

std::string CCasebookDoc::GetGuidReportFileName()
{
  const std::string stem = ZerurizStem(*this);
  return stem.empty() ? std::string() : stem + "_GUID_Report_.txt";
}

std::string CCasebookDoc::GetWorkbookXslName()
{
  const std::string stem = ZerurizStem(*this);
  return stem.empty() ? std::string() : "WorkbookTo" + stem + ".xsl";
}
