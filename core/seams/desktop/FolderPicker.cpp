/*
 * Keeps the installed folder dialog in one slot and tidies its answer, so callers get a path
 * without trailing separators.
 */
#include "core/seams/desktop/FolderPicker.h"

#include "core/base/StringHelpers.h"
#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<FolderPicker> gPicker;
}  // namespace

FolderPicker SetFolderPicker(FolderPicker picker)
{
  return gPicker.Exchange(std::move(picker));
}

FolderPicker GetFolderPicker()
{
  return gPicker.Get();
}

std::string BrowseForFolder(void* owner, const std::string& title, unsigned flags, const std::string& initialFolder)
{
  const FolderPicker picker = gPicker.Get();
  if (!picker)
    return {};
  const std::string chosen = picker(owner, title, flags, initialFolder);
  const std::string trimmed = TrimTrailingChars(chosen, "/\\");
  // Trimming "/" leaves an empty text, which would read as a cancel, so a choice that began with
  // "/" comes back as the root.
  return trimmed.empty() && !chosen.empty() && chosen[0] == '/' ? std::string("/") : trimmed;
}
