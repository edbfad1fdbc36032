#pragma once
// The command line a button runs (action 7): an item's text split into a program and its parameters,
// with the program folder and work folder macros replaced. It is never handed to a shell: a program
// (a file that would run) starts directly with its parameters as an argument vector, and only after
// the user agreed when it lies outside the program folder; any other file opens with the user's
// program.

#include <string>
#include <vector>

namespace button_command {

struct CommandLine {
  // A quoted program keeps its quotes.
  std::string program;
  std::string parameters;
};

// A text starting with a double quote: the program up to and including the next one (the whole text
// without it); otherwise up to the first blank (the whole text without one). The parameters are the
// rest without leading blanks. "&PgmFldr" becomes the program folder and, when `appData` is not
// empty, "&AppDataPath" the work folder, in both parts.
CommandLine Split(const std::string& text, const std::string& programFolder, const std::string& appData);

// The parameters as arguments: split at blanks and tabs, double quotes grouping (and removed), nothing
// expanded.
std::vector<std::string> Arguments(const std::string& parameters);

// The program part as a path: its quotes removed, backslashes made separators.
std::string ProgramPath(const std::string& program);

// Whether the path lies inside the folder (after resolving both).
bool LiesInside(const std::string& path, const std::string& folder);

enum class RunResult { kStarted, kOpened, kDeclined, kFailed };
// Runs the command line as the header says; what ran and what failed is logged. A program outside
// the folder asks string 8505 with the whole command (No while message display is off).
RunResult Run(const CommandLine& command, const std::string& programFolder);

}  // namespace button_command
