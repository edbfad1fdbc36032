#pragma once
// What a shape asks of the command machine of one user action: the identifier path of the object
// being handled, which kShape::Dispatch extends by the object's identifier while the object handles
// an event. The editing subsystem's machine implements it.

#include "afx/WinTypes.h"

#include <vector>

class ICmdMachine {
public:
  virtual ~ICmdMachine() = default;

  // The identifiers from the drawing down to the object being handled.
  virtual std::vector<DWORD>& Qry_IdPath() = 0;
};
