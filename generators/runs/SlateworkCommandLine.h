#pragma once
// The presentation generator's one argument: "<output>|<data file>|<template folder>", split at every
// "|" with nothing trimmed or unquoted.

#include <optional>
#include <string>

namespace generators {

struct SlateworkCommandLine {
  std::string output;
  std::string dataFile;
  std::string templateFolder;
};

// Nothing when the output path or the data file is missing or empty; a missing or empty template
// folder is the program's folder.
std::optional<SlateworkCommandLine> SplitCommandLine(const std::string& argument, const std::string& programFolder);

}  // namespace generators
