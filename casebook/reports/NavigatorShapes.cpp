#include "casebook/reports/NavigatorShapes.h"

#include "core/seams/module/ServiceSlot.h"
#include "shapes/shape/kShape.h"

#include <utility>

namespace {
// One slot per installing subsystem, so that neither depends on the other's order.
ServiceSlot<NavItemMaker> gItem;
ServiceSlot<NavigatorLineMaker> gLine;
}  // namespace

NavItemMaker InstallNavItemMaker(NavItemMaker maker)
{
  return gItem.Exchange(std::move(maker));
}

NavItemMaker GetNavItemMaker()
{
  return gItem.Get();
}

NavigatorLineMaker InstallNavigatorLineMaker(NavigatorLineMaker maker)
{
  return gLine.Exchange(std::move(maker));
}

NavigatorLineMaker GetNavigatorLineMaker()
{
  return gLine.Get();
}

std::unique_ptr<kShape> MakeNavItem(std::vector<std::unique_ptr<kShape>> parts)
{
  const NavItemMaker maker = gItem.Get();
  return maker ? maker(std::move(parts)) : nullptr;
}

std::unique_ptr<kShape> MakeNavigatorLine(const std::vector<SPoint>& points)
{
  const NavigatorLineMaker maker = gLine.Get();
  return maker ? maker(points) : nullptr;
}
