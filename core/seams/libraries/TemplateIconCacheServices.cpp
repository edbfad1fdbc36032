/*
 * Holds the icon cache functions in a file-local slot and forwards to them from a local copy of
 * the set.
 */
#include "core/seams/libraries/TemplateIconCacheServices.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<TemplateIconCacheServices> gTemplateIconCacheServices;
}  // namespace

TemplateIconCacheServices InstallTemplateIconCacheServices(TemplateIconCacheServices services)
{
  return gTemplateIconCacheServices.Exchange(std::move(services));
}

TemplateIconCacheServices GetTemplateIconCacheServices()
{
  return gTemplateIconCacheServices.Get();
}

bool BuildTemplateFolderCache(const std::string& folder)
{
  const TemplateIconCacheServices services = gTemplateIconCacheServices.Get();
  // The && tests the function first, since calling an empty std::function throws
  // std::bad_function_call.
  return services.buildFolderCache && services.buildFolderCache(folder);
}

std::optional<std::vector<std::string>> CachedTemplatesOf(const std::string& folder)
{
  const TemplateIconCacheServices services = gTemplateIconCacheServices.Get();
  // An empty list is passed on as a present value, so callers must tell it from nullopt.
  return services.listCachedTemplates ? services.listCachedTemplates(folder) : std::nullopt;
}
