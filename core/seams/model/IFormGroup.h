#pragma once
// What the casebook asks of a form group of its workbook (forms that belong together): to know the
// zeruriz master file it was made from. The workbook model implements it.

#include <string>

class IFormGroup {
public:
  virtual ~IFormGroup() = default;
  // The full path of the zeruriz master file; empty when the casebook names none that may be used.
  virtual void SetZerurizMasterPath(const std::string& path) = 0;
};
