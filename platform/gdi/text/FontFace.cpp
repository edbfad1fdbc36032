/*
 * Resolves a face name to an installed family: a nameless font is first given a name from its
 * pitch and family bits, then a cache is consulted, then a substitution table, and finally
 * fontconfig's matcher. The cache and its mutex are shared by all callers. Listing the scalable
 * families is a separate query that bypasses the cache.
 */
#include "gdi/text/FontFace.h"

#include "afx/TextUtil.h"

#include <array>
#include <fontconfig/fontconfig.h>
#include <map>
#include <mutex>
#include <set>
#include <utility>

namespace {

// Faces fontconfig does not know as aliases, each with the family to ask for instead.
std::string_view Substitute(const std::string& lowerFace)
{
  // Names are compared whole, so the order of rows doesn't matter, but they must be lower case
  // like the key passed in.
  static const std::array<std::pair<std::string_view, std::string_view>, 10> table = {{
      {"system", "Liberation Sans"},
      {"ms shell dlg 2", "Liberation Sans"},
      {"ms shell dlg", "Liberation Sans"},
      {"ms sans serif", "Liberation Sans"},
      {"tahoma", "Liberation Sans"},
      {"segoe ui", "Liberation Sans"},
      {"arial", "Liberation Sans"},
      {"times new roman", "Liberation Serif"},
      {"courier new", "Liberation Mono"},
      {"", "Liberation Sans"},
  }};
  for (const auto& [face, family] : table)
    if (lowerFace == face)
      return family;
  // An empty result tells the caller to match the face under its own name.
  return {};
}

std::string Match(const std::string& family)
{
  // Stays the answer if fontconfig finds no match or the match carries no family.
  std::string result = family;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  // The configured rules and the defaults have to be applied to the pattern before FcFontMatch is
  // asked.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult status = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &status)) {
    FcChar8* matched = nullptr;
    // The string belongs to the match, so it is copied before the match is destroyed.
    if (FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch && matched)
      result = reinterpret_cast<const char*>(matched);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return result;
}

}  // namespace

std::string ResolveFontFamily(std::string_view face, std::uint8_t pitchAndFamily)
{
  // These calls recurse before the lock is taken, since the mutex is not recursive. The pitch byte
  // matters only here, which is why the cache key can leave it out.
  if (face.empty()) {
    constexpr std::uint8_t kRoman = 0x10;
    constexpr std::uint8_t kModern = 0x30;
    const std::uint8_t family = pitchAndFamily & 0xF0;
    if (family == kRoman)
      return ResolveFontFamily("Times New Roman");
    // The low two bits hold the pitch, 1 meaning fixed: 0x31 and 0x01 both lead to Courier New.
    if (family == kModern || (pitchAndFamily & 0x03) == 1)
      return ResolveFontFamily("Courier New");
  }
  static std::mutex mutex;
  static std::map<std::string, std::string> cache;
  const std::string key = TextUtil::ToLower(face);
  // Held through the fontconfig match as well, so two threads never resolve the same face twice.
  const std::lock_guard lock(mutex);
  if (const auto found = cache.find(key); found != cache.end())
    return found->second;
  const std::string_view substitute = Substitute(key);
  std::string resolved = Match(substitute.empty() ? std::string(face) : std::string(substitute));
  cache.emplace(key, resolved);
  return resolved;
}

std::vector<std::string> ListScalableFontFamilies()
{
  // The set removes the duplicates that come from several styles of one family, and sorts the
  // names.
  std::set<std::string> families;
  FcPattern* pattern = FcPatternBuild(nullptr, FC_SCALABLE, FcTypeBool, FcTrue, nullptr);
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  if (FcFontSet* fonts = pattern && objects ? FcFontList(nullptr, pattern, objects) : nullptr) {
    for (int i = 0; i < fonts->nfont; ++i) {
      FcChar8* family = nullptr;
      if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch)
        families.emplace(reinterpret_cast<const char*>(family));
    }
    FcFontSetDestroy(fonts);
  }
  if (objects)
    FcObjectSetDestroy(objects);
  if (pattern)
    FcPatternDestroy(pattern);
  return {families.begin(), families.end()};
}
