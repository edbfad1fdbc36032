// The presentation generator program: one argument, "<output>|<data file>|<template folder>", which
// the casebook's presentation export hands over without waiting for the program.

#include "core/base/ProductIdentity.h"
#include "generators/base/OfficePresentationModel.h"
#include "generators/runs/MainModule.h"
#include "generators/slides/CollectorSlideBuilder.h"
#include "generators/ui/SlateworkWindows.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// The folder this program was started from.
std::string ProgramFolder(const char* argv0)
{
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error)
    self = std::filesystem::absolute(argv0, error);
  return self.parent_path().string();
}

// Major, minor and revision of the product's version.
std::string VersionText()
{
  const std::string full = kFullVersionText;
  std::size_t end = 0;
  for (int part = 0; part < 3 && end != std::string::npos; ++part)
    end = full.find('.', end == 0 ? 0 : end + 1);
  return end == std::string::npos ? full : full.substr(0, end);
}

bool HasEnvironment(const char* name)
{
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

int main(int argc, char** argv)
{
  generators::UseOfficePresentationModel();
  generators::UseCollectorSlideBuilder();
  generators::MainModule::SlateworkHost host;
  host.programFolder = ProgramFolder(argv[0]);
  host.version = VersionText();
  // Without a display nobody can answer a message box, so messages become records of the run's log
  // and the progress form is its model alone.
  host.messages = generators::RunMessages::Outlet::kLogOnly;
  const bool display = (HasEnvironment("DISPLAY") || HasEnvironment("WAYLAND_DISPLAY")) && UseSlateworkWindows(host);
  host.openResult = display && !HasEnvironment("QUENDA_NO_VIEWER");
  return generators::MainModule::Main(argc > 1 ? argv[1] : std::string(), host);
}
