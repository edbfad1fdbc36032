#pragma once
// The shapes of the navigator's lists that belong to later subsystems: the navigation item (kNavItem,
// installed by the symbol shapes) and the line shape of the tree's connecting lines (installed by
// the line shapes). Until they are installed the lists have no entries and the tree no lines.

#include "geometry/SPoint.h"

#include <functional>
#include <memory>
#include <vector>

class kShape;

// A navigation item made of the parts, in that order, each keeping its identifier.
using NavItemMaker = std::function<std::unique_ptr<kShape>(std::vector<std::unique_ptr<kShape>> parts)>;
// A line shape through the points with the default line style.
using NavigatorLineMaker = std::function<std::unique_ptr<kShape>(const std::vector<SPoint>& points)>;

// Each installs its maker and returns the one it replaces; each Get reads what is installed.
NavItemMaker InstallNavItemMaker(NavItemMaker maker);
NavItemMaker GetNavItemMaker();
NavigatorLineMaker InstallNavigatorLineMaker(NavigatorLineMaker maker);
NavigatorLineMaker GetNavigatorLineMaker();

// The installed makers' shapes; null while the maker is not installed.
std::unique_ptr<kShape> MakeNavItem(std::vector<std::unique_ptr<kShape>> parts);
std::unique_ptr<kShape> MakeNavigatorLine(const std::vector<SPoint>& points);
