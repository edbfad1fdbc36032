/*
 * Looks up a page command's address in the string resources and hands it to the user's program. A
 * command without a page gives an empty address, which skips the opener and takes
 * kUserProgramRefused as its result, so both kinds of failure reach the same log line.
 */
#include "control/framecommands/FrameWebPages.h"

#include "control/framecommands/FrameCommands.h"
#include "core/base/Log.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/language/LoadResString.h"
#include "shell/OpenWithUserProgram.h"

namespace FrameCommands {

std::string WebPageAddress(UINT id)
{
  switch (id) {
  case Commands::kProductPage:
    return LoadResString(kStrProductPage);
  case Commands::kCompanyPage:
    return LoadResString(kStrCompanyPage);
  default:
    return {};
  }
}

bool OpenWebPage(UINT id)
{
  const std::string address = WebPageAddress(id);
  // The address goes to the opener as its one argument, never through a shell.
  const int result = address.empty() ? kUserProgramRefused : OpenWithUserProgramResult(address);
  if (result == 0)
    return true;
  QLOG(kLogError) << "Failed to open default web browser! Error: " << result;
  return false;
}

}  // namespace FrameCommands
