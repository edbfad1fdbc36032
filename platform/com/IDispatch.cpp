/*
 * Releases the strings of an EXCEPINFO and returns it to its empty state.
 */
#include "com/IDispatch.h"

#include "com/Bstr.h"

void ClearExcepInfo(EXCEPINFO& info)
{
  SysFreeString(info.bstrSource);
  SysFreeString(info.bstrDescription);
  SysFreeString(info.bstrHelpFile);
  info = EXCEPINFO{};
}
