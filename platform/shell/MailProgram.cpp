#include "shell/MailProgram.h"

#include "shell/StartProgram.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <unistd.h>
#include <utility>

namespace shell {

namespace {

constexpr char kMailCommand[] = "xdg-email";

// The command in the first folder of PATH that holds it as a file we may run; empty when none does.
// Empty PATH entries (the current folder) are skipped: the current folder is no place to take a mail
// program from.
std::string FindMailCommand()
{
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    if (folder.empty())
      continue;
    const std::filesystem::path candidate = std::filesystem::path(folder) / kMailCommand;
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error) && ::access(candidate.c_str(), X_OK) == 0)
      return candidate.string();
  }
  return {};
}

bool DesktopMailAvailable()
{
  return !FindMailCommand().empty();
}

int DesktopCompose(const std::string& attachmentPath)
{
  const std::string command = FindMailCommand();
  if (command.empty())
    return ENOENT;
  return SpawnDetached(command, {"--attach", attachmentPath}, false);
}

MailProgram DesktopMail()
{
  MailProgram program;
  program.available = DesktopMailAvailable;
  program.composeWithAttachment = DesktopCompose;
  return program;
}

std::mutex g_mailMutex;
MailProgram g_mail;

MailProgram Installed()
{
  std::lock_guard lock(g_mailMutex);
  return g_mail.available && g_mail.composeWithAttachment ? g_mail : DesktopMail();
}

}  // namespace

MailProgram SetMailProgram(MailProgram program)
{
  std::lock_guard lock(g_mailMutex);
  MailProgram previous = std::exchange(g_mail, std::move(program));
  return previous.available && previous.composeWithAttachment ? previous : DesktopMail();
}

bool MailProgramAvailable()
{
  return Installed().available();
}

int ComposeMailWithAttachment(const std::string& attachmentPath)
{
  return Installed().composeWithAttachment(attachmentPath);
}

}  // namespace shell
