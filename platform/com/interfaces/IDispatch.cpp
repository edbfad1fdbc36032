/*
 * Frees the three strings of an EXCEPINFO, then resets all its fields.
 */
#include "com/interfaces/IDispatch.h"

#include "com/variants/Bstr.h"

void ClearExcepInfo(EXCEPINFO& info)
{
  SysFreeString(info.bstrSource);
  SysFreeString(info.bstrDescription);
  SysFreeString(info.bstrHelpFile);
  info = EXCEPINFO{};
}
