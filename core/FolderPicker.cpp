/*
 * Holds one process-wide folder picker behind a mutex and asks it for a folder. The choice comes
 * back without its trailing separators.
 */
#include "core/FolderPicker.h"

#include <mutex>
#include <utility>

#include "core/StringHelpers.h"

namespace
{
std::mutex gMutex;
FolderPicker gPicker;
}  // namespace

FolderPicker SetFolderPicker(FolderPicker picker)
{
  std::lock_guard lock(gMutex);
  return std::exchange(gPicker, std::move(picker));
}

std::string BrowseForFolder(void* owner, const std::string& title, unsigned flags, const std::string& initialFolder)
{
  FolderPicker picker;
  {
    std::lock_guard lock(gMutex);
    // Copied out so that the picker runs without the lock held.
    picker = gPicker;
  }
  if (!picker)
    return {};
  const std::string chosen = picker(owner, title, flags, initialFolder);
  const std::string trimmed = TrimTrailingChars(chosen, "/\\");
  // A choice of "/" trims to nothing, so the root is put back.
  return trimmed.empty() && !chosen.empty() && chosen[0] == '/' ? std::string("/") : trimmed;
}
