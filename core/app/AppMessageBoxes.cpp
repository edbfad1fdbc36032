// The module's message boxes, silenced while [Visual] MessageDisplay is off.

#include "afx/MessageBox.h"
#include "core/app/CAppCommon.h"
#include "core/language/LoadResString.h"
#include "core/settings/CachedSettingQueries.h"

namespace {

// The answer a silenced box gives: OK for a lone OK button, No for a Yes/No question, Cancel for
// every other set of buttons.
int DefaultAnswer(UINT type)
{
  switch (type & MB_TYPEMASK) {
  case MB_OK:
    return IDOK;
  case MB_YESNOCANCEL:
  case MB_YESNO:
    return IDNO;
  default:
    return IDCANCEL;
  }
}

}  // namespace

void CAppCommon::ShowMessage(const std::string& text, UINT type)
{
  if (IsMessageDisplayOn())
    AfxMessageBox(text, type);
}

void CAppCommon::ShowMessageId(UINT stringNumber, UINT type)
{
  if (IsMessageDisplayOn())
    AfxMessageBox(LoadResString(stringNumber), type);
}

int CAppCommon::AskMessage(const std::string& text, UINT type)
{
  return IsMessageDisplayOn() ? AfxMessageBox(text, type) : DefaultAnswer(type);
}

int CAppCommon::AskMessageId(UINT stringNumber, UINT type)
{
  return IsMessageDisplayOn() ? AfxMessageBox(LoadResString(stringNumber), type) : DefaultAnswer(type);
}
