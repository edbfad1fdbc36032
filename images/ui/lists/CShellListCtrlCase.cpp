#include "images/ui/lists/CShellListCtrlCase.h"

#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "images/files/FileKindFilter.h"

namespace {

// The case file extension of the loaded globals; the built-in one without them.
std::string CurrentCaseExtension()
{
  const kGlobals* globals = GetCurrentGlobals();
  return globals ? globals->GetCompanionExt() : std::string(".zqtm");
}

}  // namespace

CShellListCtrlCase::CShellListCtrlCase() : m_caseExtension(CurrentCaseExtension()) {}

HRESULT CShellListCtrlCase::DisplayFolder(const std::string& path)
{
  const HRESULT result = FillFromFolder(path);
  if (!InReportView())
    SetSingleStyle(wxLC_REPORT);
  Sort(Qry_SortColumn(), Qry_SortAscending());
  SetFocus();
  return result;
}

bool CShellListCtrlCase::IsCaseFile(const std::string& path) const
{
  return FileKindFilter::IsCaseFile(path, m_caseExtension);
}
