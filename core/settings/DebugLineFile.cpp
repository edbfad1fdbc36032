/*
 * Appends numbered lines to an INI file that a profile setting names, and keeps the counter in
 * that same file so numbering carries on from run to run.
 */
#include "core/settings/DebugLineFile.h"

#include "core/base/Log.h"
#include "core/settings/ProfileAccess.h"
#include "core/settings/UserFolderPath.h"
#include "profile/ProfileFile.h"

#include <mutex>

namespace {
// Two threads appending at once would otherwise take the same line number.
std::mutex g_appendMutex;
}  // namespace

void AppendDebugLine(const std::string& text)
{
  const std::string name = IniReadString("Debug", "Logfile", "");
  if (name.empty())
    return;
  const std::string file = ResolveInUserFolder(name);
  if (file.empty())
    return;
  std::lock_guard lock(g_appendMutex);
  const auto stored = profile::ReadString(file, "Debug", "NextLine");
  const int line = stored && !stored->empty() ? profile::ParseInt(*stored) : 1;
  // The text is written before the counter moves, so after a failure of either write the next call
  // takes the same number again.
  if (!profile::WriteString(file, "Log", std::to_string(line), text) ||
      !profile::WriteString(file, "Debug", "NextLine", std::to_string(line + 1)))
    QLOG(kLogWarning) << "Unable to write to the debug line file " << file;
}
