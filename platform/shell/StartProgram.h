#pragma once
// Starting another program of the system (a generator) with an argument vector: the program's path
// and each argument reach it exactly as given, no shell reads them, and the caller does not wait for
// it. Tests and hosts that must not start programs put a recorder in its place.

#include <functional>
#include <string>
#include <vector>

namespace shell {

// Starts `program` (a path; no search along PATH) with `arguments` after it as argv[1] onwards. 0
// when the program was started; else the error number (errno) of the failed start.
using ProgramStarter = std::function<int(const std::string& program, const std::vector<std::string>& arguments)>;

// Installs a starter in place of the system's (an empty one brings the system's back); returns the
// previous one.
ProgramStarter SetProgramStarter(ProgramStarter starter);

// Starts the program through the installed starter.
int StartProgram(const std::string& program, const std::vector<std::string>& arguments);

// Starts a child process without a shell and reaps it in the background once it ends, so that no
// zombie is left: argv[0] is `program`, searched along PATH when `searchPath` is set. The child keeps
// the standard streams and no other descriptor of ours. 0, or the error number of the failed start.
int SpawnDetached(const std::string& program, const std::vector<std::string>& arguments, bool searchPath);

}  // namespace shell
