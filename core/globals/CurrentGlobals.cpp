/*
 * Holds one process-wide pointer to the application globals and answers folder and label queries
 * through it. The pointer does not own its target, and the atomic covers only the pointer, not the
 * object behind it.
 */
#include "core/globals/CurrentGlobals.h"

#include "core/globals/kGlobals.h"

#include <atomic>

namespace {
std::atomic<kGlobals*> gGlobals{nullptr};
// The folder kind of the forms folder (InstallFolders.h).
constexpr unsigned kFormsFolder = 3;
}  // namespace

kGlobals* SetCurrentGlobals(kGlobals* globals)
{
  return gGlobals.exchange(globals);
}

kGlobals* GetCurrentGlobals()
{
  return gGlobals.load();
}

std::string CurrentFormsFolder()
{
  const kGlobals* globals = GetCurrentGlobals();
  return globals ? globals->GetSysFldr(kFormsFolder) : std::string();
}

std::string LayerLabel(const std::string& name)
{
  const kGlobals* globals = GetCurrentGlobals();
  return globals ? globals->GetLangString("LayerLabel", name, name) : name;
}
