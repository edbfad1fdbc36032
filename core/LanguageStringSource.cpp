/*
 * Looks up language texts through one replaceable source, guarded by a mutex; with no source set,
 * the caller's default is the answer.
 */
#include "core/LanguageStringSource.h"

#include <mutex>
#include <utility>

namespace
{
std::mutex gMutex;
LanguageStringSource gSource;
}  // namespace

LanguageStringSource SetLanguageStringSource(LanguageStringSource source)
{
  std::lock_guard lock(gMutex);
  return std::exchange(gSource, std::move(source));
}

std::string GetLanguageString(std::string_view section, std::string_view key, std::string_view defaultValue)
{
  LanguageStringSource source;
  {
    std::lock_guard lock(gMutex);
    // Copied under the lock, called outside it, so a slow lookup blocks nobody.
    source = gSource;
  }
  return source ? source(section, key, defaultValue) : std::string(defaultValue);
}
