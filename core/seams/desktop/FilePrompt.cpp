/*
 * Hands file requests to whichever dialog is installed, with no dialog counting as a cancel.
 */
#include "core/seams/desktop/FilePrompt.h"

#include "core/seams/module/ServiceSlot.h"

namespace {
ServiceSlot<FilePrompter> gPrompter;
}  // namespace

FilePrompter SetFilePrompter(FilePrompter prompter)
{
  return gPrompter.Exchange(std::move(prompter));
}

FilePrompter GetFilePrompter()
{
  return gPrompter.Get();
}

bool RunFilePrompt(const FilePromptRequest& request, std::string& path)
{
  const FilePrompter prompter = gPrompter.Get();
  // Without a prompter the request goes nowhere and `path` keeps the caller's value.
  return prompter && prompter(request, path);
}
