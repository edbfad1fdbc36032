#pragma once
// Runs a program of the test machine (a converter, a PDF reader) from an argument vector, no shell in
// between, and collects what it writes to its standard output. A program that outlives its deadline
// is ended with everything it started, so a hanging tool fails the test instead of hanging the suite.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

struct ProgramRun {
  // The exit status; -1 when the program could not be started or was ended by a signal.
  int status = -1;
  bool timedOut = false;
  std::string output;
};

// `arguments[0]` is looked up on the PATH. Standard error is discarded; the program runs in
// `folder` when one is given.
ProgramRun RunProgram(const std::vector<std::string>& arguments, std::chrono::seconds deadline,
                      const std::filesystem::path& folder = {});
