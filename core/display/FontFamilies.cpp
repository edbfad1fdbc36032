#include "core/display/FontFamilies.h"

#include "gdi/FontFace.h"

#include <mutex>
#include <utility>

namespace {
std::mutex gMutex;
FontFamilySource gSource = ListScalableFontFamilies;
std::vector<std::string> gFamilies;
}  // namespace

FontFamilySource SetFontFamilySource(FontFamilySource source)
{
  std::lock_guard lock(gMutex);
  return std::exchange(gSource, std::move(source));
}

std::vector<std::string> GetFontFamilyNames()
{
  std::lock_guard lock(gMutex);
  if (gFamilies.empty() && gSource)
    gFamilies = gSource();
  return gFamilies;
}
