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
  // Filling keeps the sort column and order.
  const HRESULT result = FillFromFolder(path);
  ShowAsReport();
  SetFocus();
  return result;
}

bool CShellListCtrlCase::IsCaseFile(const std::string& path) const
{
  return FileKindFilter::IsCaseFile(path, m_caseExtension);
}
