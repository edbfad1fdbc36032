/*
 * Gives the current UTC time and the name of the effective user as plain text.
 */
#include "core/GlobalUtil.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <pwd.h>
#include <unistd.h>

namespace GlobalUtil {

std::string CurrentUtcTimeText()
{
  std::string text = boost::posix_time::to_iso_extended_string(boost::posix_time::second_clock::universal_time());
  // The ISO text puts a 'T' between date and time; a space replaces it.
  if (const auto t = text.find('T'); t != std::string::npos)
    text[t] = ' ';
  return text;
}

std::string GetCurrentUserName()
{
  const passwd* entry = getpwuid(geteuid());
  // A user id without a passwd entry gives an empty name.
  if (!entry || !entry->pw_name)
    return {};
  return std::string(entry->pw_name).substr(0, 99);
}

}  // namespace GlobalUtil
