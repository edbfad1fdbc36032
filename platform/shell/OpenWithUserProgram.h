#pragma once
// Opening a file the way the user opens it from the desktop: "xdg-open" with the path as its one
// argument (no shell involved), not waited for. Tests and hosts without a desktop put a recorder in
// its place.

#include <functional>
#include <string>

// Opens a document with the user's program; false when none could be started.
using UserProgramOpener = std::function<bool(const std::string& path)>;

// Installs an opener in place of the desktop's (an empty one brings the desktop's back); returns the
// previous one.
UserProgramOpener SetUserProgramOpener(UserProgramOpener opener);

// Opens the file through the installed opener; false when nothing could be started.
bool OpenWithUserProgram(const std::string& path);

// What an installed opener's refusal reports in place of an error number.
inline constexpr int kUserProgramRefused = -1;

// As OpenWithUserProgram, telling why nothing started: 0 when a program was started, else the error
// number of the desktop's failed start, or kUserProgramRefused from an installed opener.
int OpenWithUserProgramResult(const std::string& path);
