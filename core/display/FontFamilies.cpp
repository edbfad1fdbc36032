/*
 * Fills a process-wide list from a replaceable source on demand and hands out copies, all under
 * one mutex.
 */
#include "core/display/FontFamilies.h"

#include "gdi/text/FontFace.h"

#include <mutex>
#include <utility>

namespace {
std::mutex gFontFamiliesMutex;
FontFamilySource gFontFamilySource = ListScalableFontFamilies;
std::vector<std::string> gFamilies;
}  // namespace

FontFamilySource SetFontFamilySource(FontFamilySource source)
{
  std::lock_guard lock(gFontFamiliesMutex);
  return std::exchange(gFontFamilySource, std::move(source));
}

std::vector<std::string> GetFontFamilyNames()
{
  std::lock_guard lock(gFontFamiliesMutex);
  // An empty result is asked for again on the next call. The source runs with the mutex held, so
  // it must not call back into these functions.
  if (gFamilies.empty() && gFontFamilySource)
    gFamilies = gFontFamilySource();
  return gFamilies;
}
