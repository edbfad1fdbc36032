/*
 * Keeps one replaceable lookup function and passes each request to it, or answers with the default
 * while none is installed.
 */
#include "core/language/LanguageStringSource.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<LanguageStringSource> gLanguageStringSource;
}  // namespace

LanguageStringSource SetLanguageStringSource(LanguageStringSource source)
{
  return gLanguageStringSource.Exchange(std::move(source));
}

std::string GetLanguageString(std::string_view section, std::string_view key, std::string_view defaultValue)
{
  // The test and the call use the same local function object.
  const LanguageStringSource source = gLanguageStringSource.Get();
  return source ? source(section, key, defaultValue) : std::string(defaultValue);
}
