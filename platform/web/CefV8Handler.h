#pragma once
// The native side of the functions a page calls through the bridge. `Execute` runs on the main thread
// inside the call's script context (CefV8Context), with the function's bare name.

#include "web/CefV8Value.h"

#include <string>

class CefV8Handler {
public:
  virtual ~CefV8Handler() = default;

  // True when the call was handled; `retval` is what the native side answers, `exception` an error to
  // raise in the page.
  virtual bool Execute(const std::string& name, const CefV8Value& object, const CefV8ValueList& arguments,
                       CefV8Value& retval, std::string& exception) = 0;
};
