#pragma once
// What the core uses of the template icon cache: building a template folder's cache, and reading the
// template files that a folder's cache lists. The template library registers them at start-up; until
// then no cache can be built or read.

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct TemplateIconCacheServices {
  // Builds (or rebuilds) the icon cache of a template folder; true on success.
  std::function<bool(const std::string& folder)> buildFolderCache;
  // The template file paths that the icon layer ("IconsLayer1") of the folder's icon cache lists, as
  // stored (they may hold folder macros and '\' separators); nothing when the cache cannot be read or
  // has no icon layer.
  std::function<std::optional<std::vector<std::string>>(const std::string& folder)> listCachedTemplates;
};

// Installs the services and returns the ones they replace; Get reads what is installed.
TemplateIconCacheServices InstallTemplateIconCacheServices(TemplateIconCacheServices services);
TemplateIconCacheServices GetTemplateIconCacheServices();

// The installed answers: false and nothing while the template library is not installed.
bool BuildTemplateFolderCache(const std::string& folder);
std::optional<std::vector<std::string>> CachedTemplatesOf(const std::string& folder);
