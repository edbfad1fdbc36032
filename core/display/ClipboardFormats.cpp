/*
 * Numbers each format by its name's index in one mutex-guarded list plus kFirstClipboardFormat, so
 * names are appended and keep their place.
 */
#include "core/display/ClipboardFormats.h"

#include <boost/algorithm/string/predicate.hpp>
#include <mutex>
#include <vector>

namespace {

std::mutex gClipboardFormatsMutex;
std::vector<std::string> gNames;  // format kFirstClipboardFormat + index

}  // namespace

UINT RegisterClipboardFormat(std::string_view name)
{
  if (name.empty())
    return 0;
  std::lock_guard lock(gClipboardFormatsMutex);
  for (std::size_t i = 0; i < gNames.size(); ++i)
    if (boost::algorithm::iequals(gNames[i], name))
      return kFirstClipboardFormat + static_cast<UINT>(i);
  // The first spelling stays: registering "Rows" and then "ROWS" gives one number, and its name
  // reads back as "Rows".
  gNames.emplace_back(name);
  return kFirstClipboardFormat + static_cast<UINT>(gNames.size() - 1);
}

std::string GetClipboardFormatName(UINT format)
{
  std::lock_guard lock(gClipboardFormatsMutex);
  if (format < kFirstClipboardFormat || format - kFirstClipboardFormat >= gNames.size())
    return {};
  return gNames[format - kFirstClipboardFormat];
}
