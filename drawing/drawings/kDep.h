#pragma once
// A formula dependency that one page has on another: the drawing identifier and the identifier of
// the form item on it. The drawing that a formula reads from owns these records.

#include "afx/WinTypes.h"

struct kDep {
  DWORD drawingId = 0;
  DWORD itemId = 0;

  friend bool operator==(const kDep&, const kDep&) = default;
};
