/*
 * Finds a paper by a linear search through a small compile-time table, ignoring case, and hands
 * back a copy of its size in inches.
 */
#include "PaperSize.h"

#include <algorithm>
#include <array>
#include <boost/algorithm/string/predicate.hpp>
#include <string_view>

namespace {

constexpr double kMillimetresPerInch = 25.4;

struct NamedPaper {
  std::string_view name;
  PaperSize size;
};

// Width comes before height, both in inches: a4 works out at about 8.27 by 11.69.
constexpr std::array kPapers = {
    NamedPaper{"letter", {8.5, 11.0}},
    NamedPaper{"a4", {210 / kMillimetresPerInch, 297 / kMillimetresPerInch}},
    NamedPaper{"legal", {8.5, 14.0}},
};

}  // namespace

std::optional<PaperSize> FindPaperSize(const std::string& name)
{
  const auto found = std::find_if(kPapers.begin(), kPapers.end(),
                                  [&](const NamedPaper& paper) { return boost::algorithm::iequals(paper.name, name); });
  if (found == kPapers.end())
    return std::nullopt;
  return found->size;
}
