#pragma once
// The generator programs as the build stages them ("<build>/program/Forms/utils/<name>"), run from
// outside as the casebook's export or a user runs them.

#include "tests/support/RunProgram.h"
#include "tests/support/ScopedEnv.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace generators::testing {

// No display while it lives: the progress form and message boxes take their headless path; and no
// viewer opens a result.
struct HeadlessPrograms {
  ScopedEnv noX11{"DISPLAY", std::nullopt};
  ScopedEnv noWayland{"WAYLAND_DISPLAY", std::nullopt};
  ScopedEnv noViewer{"QUENDA_NO_VIEWER", std::string("1")};
};

inline std::filesystem::path StagedGenerator(const char* name)
{
  const std::filesystem::path program =
      std::filesystem::path(std::getenv("QUENDA_BUILD_DIR")) / "program" / "Forms" / "utils" / name;
  EXPECT_TRUE(std::filesystem::exists(program)) << program;
  return program;
}

// The command (the program first) in `folder`, headless, under the file-size limit when one is given.
inline ProgramRun RunStagedGenerator(std::vector<std::string> command, const std::filesystem::path& folder,
                                     std::optional<std::uintmax_t> sizeLimit = std::nullopt)
{
  if (sizeLimit)
    command.insert(command.begin(), {"prlimit", "--fsize=" + std::to_string(*sizeLimit)});
  const HeadlessPrograms headless;
  return RunProgram(command, std::chrono::seconds(120), folder);
}

}  // namespace generators::testing
