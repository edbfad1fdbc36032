#pragma once
// The calls a fake receives, one line of text each in the order they came, and the text of the
// platform's device records for those lines. Fakes of a drawing context derive from it
// (geometry/tests/RecordingDrawContext.h) and add the text of their own types.

#include "afx/WinRecords.h"

#include <string>
#include <vector>

class CallRecorder {
public:
  std::vector<std::string> calls;

  // "x,y" and "left,top,right,bottom".
  static std::string Text(const POINT& p);
  static std::string Text(const RECT& r);
};
