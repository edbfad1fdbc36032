#pragma once
// A dispatch exception raised by a member of an automation object. The dispatch layer catches it and
// reports it to the caller through EXCEPINFO with the result DISP_E_EXCEPTION.

#include "com/interfaces/ComTypes.h"

#include <stdexcept>
#include <string>

class COleDispatchException : public std::runtime_error {
public:
  // An application code (for example a resource string number) with its description.
  COleDispatchException(WORD code, const std::string& description, UINT helpContext = 0)
      : std::runtime_error(description), code_(code), helpContext_(helpContext)
  {}
  // An HRESULT with its description (application code 0).
  static COleDispatchException FromSCode(SCODE scode, const std::string& description)
  {
    COleDispatchException e(0, description);
    e.scode_ = scode;
    return e;
  }

  WORD Code() const { return code_; }
  SCODE SCode() const { return scode_; }
  UINT HelpContext() const { return helpContext_; }
  std::string Description() const { return what(); }

private:
  WORD code_;
  SCODE scode_ = 0;
  UINT helpContext_;
};

[[noreturn]] inline void AfxThrowOleDispatchException(WORD code, const std::string& description, UINT helpContext = 0)
{
  throw COleDispatchException(code, description, helpContext);
}
