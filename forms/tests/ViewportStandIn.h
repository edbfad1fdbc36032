#pragma once
// A stand-in of the drawing viewport item, which the forms know by its class name until the kind is
// built: a form item whose run-time class is named "fiDrView".

#include "forms/items/formItem.h"
#include "geometry/figures/cfRect.h"

#include <string>

class fiDrView : public formItem {
  DECLARE_DYNAMIC(fiDrView)

public:
  explicit fiDrView(const std::string& name) : formItem(cfRect(SRect(0, 100, 200, 0)), name) {}
};
