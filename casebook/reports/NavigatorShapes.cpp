/*
 * Holds two replaceable makers at file scope and builds navigator shapes through whichever is
 * installed at the moment of the call. Installing swaps the slot's content and hands back the
 * former maker, so a caller can put it back later.
 */
#include "casebook/reports/NavigatorShapes.h"

#include "core/seams/module/ServiceSlot.h"
#include "shapes/shape/kShape.h"

#include <utility>

namespace {
// One slot per installing subsystem, so that neither depends on the other's order.
ServiceSlot<NavItemMaker> gNavItemMaker;
ServiceSlot<NavigatorLineMaker> gNavigatorLineMaker;
}  // namespace

NavItemMaker InstallNavItemMaker(NavItemMaker maker)
{
  return gNavItemMaker.Exchange(std::move(maker));
}

NavItemMaker GetNavItemMaker()
{
  return gNavItemMaker.Get();
}

NavigatorLineMaker InstallNavigatorLineMaker(NavigatorLineMaker maker)
{
  return gNavigatorLineMaker.Exchange(std::move(maker));
}

NavigatorLineMaker GetNavigatorLineMaker()
{
  return gNavigatorLineMaker.Get();
}

std::unique_ptr<kShape> MakeNavItem(std::vector<std::unique_ptr<kShape>> parts)
{
  // The local copy makes the test and the call use the same maker. Without one, the parts are
  // destroyed on return, since they were passed by value.
  const NavItemMaker maker = gNavItemMaker.Get();
  return maker ? maker(std::move(parts)) : nullptr;
}

std::unique_ptr<kShape> MakeNavigatorLine(const std::vector<SPoint>& points)
{
  const NavigatorLineMaker maker = gNavigatorLineMaker.Get();
  return maker ? maker(points) : nullptr;
}
