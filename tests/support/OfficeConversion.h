#pragma once
// Office files converted by LibreOffice, the independent reader the office layer's output is checked
// against: headless, without restoring documents, with a profile of its own under the caller's folder
// (CI runs as root on a fresh machine, with no profile) and a deadline. All files of a test go in one
// call, as starting the suite dominates.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

// Converts each file into `folder`/converted as `format` ("pdf", "csv", ...), with the profile in
// `folder`/office-profile; returns the converted files' paths in the files' order. A file the suite did
// not convert is missing there; the caller checks.
std::vector<std::filesystem::path> ConvertWithOffice(const std::vector<std::filesystem::path>& files,
                                                     const std::string& format, const std::filesystem::path& folder,
                                                     std::chrono::seconds deadline = std::chrono::seconds(300));
