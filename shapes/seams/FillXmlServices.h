#pragma once
// The XML text form of a fill component, which the shape keeps in property 506 while a gradient or
// shaded fill is switched off. The style XML subsystem registers it at start-up; until then no form
// is saved and none is read back.

#include "core/seams/module/ServiceSlot.h"

#include <functional>
#include <string>

class ksFill;

struct FillXmlServices {
  std::function<std::string(const ksFill& fill)> toXml;
  // False when the text holds no fill; the fill is then left as it was.
  std::function<bool(ksFill& fill, const std::string& xml)> fromXml;
};

inline ServiceSlot<FillXmlServices> g_fillXml;
