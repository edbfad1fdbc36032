#pragma once
// Runs the built quenda-host as a child process, for the host's tests.

#include <filesystem>
#include <string>
#include <vector>

struct HostRun {
  int status = -1;     // the exit status; -1 when the host could not be run or did not exit
  std::string output;  // standard output and standard error together
};

std::filesystem::path HostPath();

// Runs the host with args, input on its standard input. A non-empty prefix is a program (found on
// the path) with its arguments that runs the host, such as {"timeout", "60"}. Each line of the output
// that a toolkit library logged as a warning or a critical fault fails the test: the host prints only
// its own lines.
HostRun RunHost(const std::vector<std::string>& args, const std::string& input = {},
                const std::vector<std::string>& prefix = {});
