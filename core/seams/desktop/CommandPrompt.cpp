/*
 * Routes a question to the installed dialog and treats a missing dialog as a cancelled one.
 */
#include "core/seams/desktop/CommandPrompt.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<CommandPrompt> gPrompt;
}  // namespace

CommandPrompt SetCommandPrompt(CommandPrompt prompt)
{
  return gPrompt.Exchange(std::move(prompt));
}

CommandPrompt GetCommandPrompt()
{
  return gPrompt.Get();
}

bool AskCommandText(const std::string& prompt, std::string& text)
{
  const CommandPrompt dialog = gPrompt.Get();
  // Without a dialog the call is skipped, so `text` keeps what the caller put in it.
  return dialog && dialog(prompt, text);
}
