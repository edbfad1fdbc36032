// The control's open-ended commands and the host's case data.

#include "com/variants/Variant.h"
#include "control/controls/CDrawControlBase.h"
#include "control/controls/CaseDataXml.h"
#include "core/base/VariantHelpers.h"
#include "drawing/workbook/kWrkBk.h"

#include <boost/algorithm/string/predicate.hpp>

namespace control_execute {

constexpr UINT kUnknownCommand = 5150;   // "SubError %1:%2 - "
constexpr UINT kParameterType = 5671;    // "Execute parm data type (%1) is not supported"
constexpr UINT kWorkbookMissing = 5683;  // "GetWorkBook exception"
constexpr std::size_t kShownCharacters = 50;

}  // namespace control_execute

kResult CDrawControlBase::Execute(const std::string& command, const VARIANT& parameter, VARIANT& result)
{
  using namespace control_execute;
  kResult checked = CheckCall(__LINE__, WhileEditing::Refuse);
  if (!checked.m_ok)
    return checked;
  VariantClear(&result);
  result.vt = VT_I4;
  result.lVal = 0;
  const VARIANT* value = &parameter;
  if (parameter.vt == (VT_BYREF | VT_VARIANT) && parameter.pvarVal)
    value = parameter.pvarVal;
  // The type named is the one the host passed, a reference's own.
  if (value->vt != VT_BSTR)
    return kResult(false, kParameterType, kModule, __LINE__).Arg1(std::to_string(parameter.vt));
  std::string text;
  VariantToString(*value, text);
  checked = CheckCall(__LINE__, WhileEditing::Run, {{ControlArgument::Parm, text}});
  if (!checked.m_ok)
    return checked;

  using boost::algorithm::iequals;
  // A script-safe object names no local folder or template: a non-empty parameter of these two
  // commands answers as an unknown command would.
  const bool localPathsAllowed = !m_scriptSafe || text.empty();
  if (iequals(command, "SelectTemplateFolders") && localPathsAllowed) {
    m_editorInstance.LoadTemplateFolders(text);
  } else if (iequals(command, "SelectEmptyTemplate") && localPathsAllowed) {
    m_editorInstance.SetDefaultFolder(text);
  } else if (iequals(command, "NotifyNames")) {
    m_editorInstance.SetDocPropList(text);
  } else if (iequals(command, "TextSet")) {
    IWorkbook* workbook = nullptr;
    checked = GetWorkbook(workbook);
    if (!checked.m_ok)
      return checked;
    kWrkBk* drawings = dynamic_cast<kWrkBk*>(workbook);
    if (!drawings)
      return kResult(false, kWorkbookMissing, kModule, __LINE__);
    return drawings->Exec_TextSet(text);
  } else {
    return kResult(false, kUnknownCommand, kModule, __LINE__)
        .Arg1(FirstCharacters(command, kShownCharacters))
        .Arg2(FirstCharacters(text, kShownCharacters));
  }
  return kResult(true, 0, kModule, __LINE__);
}

kResult CDrawControlBase::SetCaseData(const std::string& caseXml)
{
  const kResult checked = CheckCall(__LINE__, WhileEditing::Run, {{ControlArgument::CaseXml, caseXml}});
  if (!checked.m_ok)
    return checked;
  return m_editorInstance.EditorInstanceSetCaseData(caseXml);
}

kResult CDrawControlBase::SetCaseDataOnDocument(ICasebookDocument& document, const std::string& xml)
{
  return ApplyCaseData(document, xml, m_scriptSafe ? CaseDataSource::TextOnly : CaseDataSource::TextOrFile);
}
