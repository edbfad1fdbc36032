#pragma once
// A bridge message: a name and a typed argument list. The page's side sends them to the browser's
// client; they arrive on the main thread.

#include "web/CefListValue.h"

#include <string>

struct CefProcessMessage {
  std::string name;
  CefListValue arguments;
};
