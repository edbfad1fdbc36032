#pragma once
// One form group in use in a workbook: a form-group number (78) that some drawing carries.

#include "afx/WinTypes.h"

#include <string>
#include <vector>

class kActiveFormGroup {
public:
  kActiveFormGroup(int groupId, std::string groupName) : groupId(groupId), groupName(std::move(groupName)) {}

  // Property 78 of the first drawing that carries it.
  int groupId;
  // That drawing's FormGroupName (77).
  std::string groupName;
  // Empty when made.
  std::string text;
  // The zeruriz master file of a group the case manager adds; empty when made.
  std::string zerurizMasterFile;
  std::vector<DWORD> ids;
};
