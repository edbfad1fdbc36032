#pragma once
// One item of the property-bar definitions while the attribute panel builds: the control kind, where
// it stands and the texts and sizes the definitions give it.

#include <string>

struct cDef {
  std::string id;  // the control kind ("line_width", "newline", ...)
  int ctlId = 0;   // the control the kind's builder creates; 0 as read
  std::string textp;
  std::string texti;
  std::string tip;
  short prefix = 0;
  short width = 0;  // dialog units; negative: pixels
  short maxlength = 0;
  short flag = 0;
  short priority = 0;
  short row = 0;  // counted from 0
};
