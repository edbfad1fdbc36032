#pragma once
// One group of forms of a zeruriz (forms sharing a form group name), as its first form describes
// it: what the form navigator and the case manager show of the group. It is also the form group the
// casebook asks of its workbook (IFormGroup), which tells it the zeruriz master's path.

#include "core/seams/model/IFormGroup.h"

#include <string>

class kFormGroup : public IFormGroup {
public:
  kFormGroup(int showInManager, std::string firstFormName, std::string groupName, std::string groupLabel,
             std::string zerurizMasterPath, int occursMin, int occursMax, int occursDefault, int orderPriority)
      : showInManager(showInManager),
        firstFormName(std::move(firstFormName)),
        groupName(std::move(groupName)),
        groupLabel(std::move(groupLabel)),
        zerurizMasterPath(std::move(zerurizMasterPath)),
        occursMin(occursMin),
        occursMax(occursMax),
        occursDefault(occursDefault),
        orderPriority(orderPriority)
  {}

  // 1 when the first form has FormShowInMngr, else 0.
  int showInManager;
  std::string firstFormName;
  // FormGroupName (77).
  std::string groupName;
  // FormGroupLabel (75), the group name when that is empty.
  std::string groupLabel;
  // Empty when made; the casebook sets it.
  std::string zerurizMasterPath;
  // FormOccursMin, FormOccursMax, FormOccursDef (1012, 1013, 1021).
  int occursMin;
  int occursMax;
  int occursDefault;
  // FormOrderPrio (1014) as an integer, 9999 when that is 0.
  int orderPriority;
  // 0 when made.
  int value = 0;

  void SetZerurizMasterPath(const std::string& path) override { zerurizMasterPath = path; }
};
