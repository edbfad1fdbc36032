/*
 * Looks up layer names and image extensions in the shared lists, without regard to case.
 */
#include "core/tables/ModuleConstants.h"

#include "core/base/GlobalUtil.h"

#include <algorithm>
#include <boost/algorithm/string/predicate.hpp>

int LayerIconIndex(std::string_view layerName)
{
  int index = 0;
  // The search ends at 8, so "Vehicle", entry 9, gives 0.
  for (int i = 1; i <= 8; ++i)
    if (boost::algorithm::iequals(layerName, kSymbolBarLayerNames[static_cast<std::size_t>(i)]))
      index = i;
  return index;
}

bool IsImageExtension(std::string_view extension)
{
  const std::string lower = GlobalUtil::ToLowerCopy(extension);
  return std::find(kImageExtensions.begin(), kImageExtensions.end(), lower) != kImageExtensions.end();
}
