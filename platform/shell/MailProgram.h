#pragma once
// The desktop's mail program: a new message with a file attached, composed by the user's mail
// program through "xdg-email --attach <file>" (the first runnable one along PATH, empty entries
// skipped; started with an argument vector, no shell, not waited for). Tests and hosts that must not start programs put
// a recorder in its place.

#include <functional>
#include <string>

namespace shell {

struct MailProgram {
  // Whether a mail program can be started at all.
  std::function<bool()> available;
  // Starts a new message with the file attached; 0 when it was started, else the error number
  // (errno) of the failed start (ENOENT without a mail program).
  std::function<int(const std::string& attachmentPath)> composeWithAttachment;
};

// Installs a mail program in place of the desktop's (one with empty functions brings the desktop's
// back); returns the previous one.
MailProgram SetMailProgram(MailProgram program);

// Through the installed mail program: whether there is one, and a new message with the file attached.
bool MailProgramAvailable();
int ComposeMailWithAttachment(const std::string& attachmentPath);

}  // namespace shell
