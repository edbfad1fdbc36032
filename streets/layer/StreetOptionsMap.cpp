/*
 * Lookups go through find, which does not insert, so asking for an absent option leaves the map
 * unchanged; both setters end in SetStreetOption.
 */
#include "streets/layer/StreetOptionsMap.h"

#include "afx/TextUtil.h"

bool HasStreetOption(const StreetOptions& options, const std::string& key)
{
  return options.find(key) != options.end();
}

bool IsStreetOptionTrue(const StreetOptions& options, const std::string& key)
{
  const auto found = options.find(key);
  return found != options.end() && TextUtil::EqualsNoCase(found->second, "true");
}

std::string StreetOptionOr(const StreetOptions& options, const std::string& key, const std::string& fallback)
{
  const auto found = options.find(key);
  return found != options.end() ? found->second : fallback;
}

void SetStreetOptionTrue(StreetOptions& options, const std::string& key)
{
  SetStreetOption(options, key, "true");
}

void SetStreetOption(StreetOptions& options, const std::string& key, const std::string& value)
{
  if (key.empty())
    return;
  // No key is stored here with an empty value, so after clearing one HasStreetOption is false and
  // StreetOptionOr gives its fallback.
  if (value.empty())
    options.erase(key);
  else
    options[key] = value;
}
