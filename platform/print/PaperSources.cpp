#include "print/PaperSources.h"

#include <algorithm>
#include <cctype>

namespace {

struct PaperSource {
  int code;
  const char* name;
};

// Bin codes with the source keywords that mean the same tray; a code may have several names, and
// the first entry of a name gives its code.
constexpr PaperSource kSources[] = {
    {1, "top"},          {1, "main"},     {2, "bottom"}, {3, "middle"},          {4, "manual"},
    {4, "by-pass-tray"}, {5, "envelope"}, {7, "auto"},   {11, "large-capacity"},
};

bool SameName(const std::string& a, const char* b)
{
  const std::string_view other(b);
  return a.size() == other.size() && std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::string PaperSourceName(int code, const std::vector<std::string>& offered)
{
  for (const PaperSource& source : kSources) {
    if (source.code != code)
      continue;
    const auto found = std::find_if(offered.begin(), offered.end(),
                                    [&](const std::string& name) { return SameName(name, source.name); });
    if (found != offered.end())
      return *found;
  }
  return {};
}

int PaperSourceCode(const std::string& name)
{
  const auto found = std::find_if(std::begin(kSources), std::end(kSources),
                                  [&](const PaperSource& s) { return SameName(name, s.name); });
  return found != std::end(kSources) ? found->code : 0;
}
