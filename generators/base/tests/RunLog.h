#pragma once
// A run's log in a test's folder, read back as its records' texts without time stamp and template.

#include "generators/base/ErrorClass.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace generators {

inline ErrorClass LogIn(const std::filesystem::path& folder)
{
  ErrorClass log([] { return std::tm{}; });
  log.LogFilePath(folder.string() + "/");
  log.LogFileName("run.log");
  return log;
}

// The texts behind "<stamp>\t[<template>] " of every record.
inline std::vector<std::string> LogTexts(const std::filesystem::path& folder)
{
  std::ifstream in(folder / "run.log", std::ios::binary);
  const std::string log{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::string> texts;
  for (std::size_t from = 0, end; (end = log.find("\r\n", from)) != std::string::npos; from = end + 2) {
    const std::string line = log.substr(from, end - from);
    if (const std::size_t text = line.find("] ", line.find("\t[")); line.find("\t[") != std::string::npos)
      texts.push_back(line.substr(text + 2));
  }
  return texts;
}

}  // namespace generators
