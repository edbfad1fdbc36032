#pragma once
// The shapes of the navigator's lists that belong to a later subsystem: the navigation item
// (kNavItem) and the line shape of the tree's connecting lines. That subsystem installs them at
// start-up; until then the lists have no entries and the tree no lines.

#include "core/seams/module/ServiceSlot.h"
#include "geometry/SPoint.h"

#include <functional>
#include <memory>
#include <vector>

class kShape;

struct NavigatorShapes {
  // A navigation item made of the parts, in that order, each keeping its identifier.
  std::function<std::unique_ptr<kShape>(std::vector<std::unique_ptr<kShape>> parts)> navItem;
  // A line shape through the points with the default line style.
  std::function<std::unique_ptr<kShape>(const std::vector<SPoint>& points)> polyline;
};
inline ServiceSlot<NavigatorShapes> g_navigatorShapes;
