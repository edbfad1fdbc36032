#pragma once
// Stand-ins of the drawing viewport and evidence link items, which the forms know by their class
// names until the kinds are built: form items whose run-time classes are named "fiDrView" and
// "fiEvidLink".

#include "forms/items/formItem.h"
#include "geometry/figures/cfRect.h"

#include <string>

class fiDrView : public formItem {
  DECLARE_DYNAMIC(fiDrView)

public:
  explicit fiDrView(const std::string& name) : formItem(cfRect(SRect(0, 100, 200, 0)), name) {}
};

class fiEvidLink : public formItem {
  DECLARE_DYNAMIC(fiEvidLink)

public:
  explicit fiEvidLink(const std::string& name) : formItem(cfRect(SRect(0, 100, 200, 0)), name) {}
};
