/*
 * Opens a help file through two replaceable functions, one that names the file and one that opens
 * it. ShowHelp fetches the name and leaves the checks and the opening to ShowHelpFile.
 */
#include "core/language/ShowHelp.h"

#include "core/base/Log.h"
#include "core/seams/module/ServiceSlot.h"
#include "shell/OpenWithUserProgram.h"

#include <utility>

namespace {
ServiceSlot<HelpFileSource> gHelpFileSource;
// Empty means the desktop viewer.
ServiceSlot<HelpOpener> gOpener;
}  // namespace

HelpFileSource SetHelpFileSource(HelpFileSource source)
{
  return gHelpFileSource.Exchange(std::move(source));
}

HelpOpener SetHelpOpener(HelpOpener opener)
{
  HelpOpener previous = gOpener.Exchange(std::move(opener));
  // An empty slot is reported as the default opener, so the result can be called, or installed
  // again to restore the earlier behaviour.
  return previous ? previous : HelpOpener(OpenWithUserProgram);
}

bool ShowHelp(int kind, unsigned id)
{
  const HelpFileSource source = gHelpFileSource.Get();
  // Without a source the path is empty, which ShowHelpFile answers with false.
  return ShowHelpFile(source ? source() : std::string(), kind, id);
}

bool ShowHelpFile(const std::string& file, int kind, unsigned id)
{
  if (kind != 1 && kind != 11)
    return false;
  if (file.empty())
    return false;
  HelpOpener opener = gOpener.Get();
  if (!opener)
    opener = OpenWithUserProgram;
  if (!opener(file)) {
    QLOG(kLogWarning) << "Unable to open the help file " << file << " (topic " << id << ")";
    return false;
  }
  return true;
}
