#pragma once
// Where window tests put the pictures of what they showed, for a person to look at: run/ of the build
// folder, beside the main job's outputs.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// The path of the picture <name>.png in the build's run folder, which is made when missing; the
// current folder when the build folder is not named.
inline std::string RunPicture(const std::string& name)
{
  const char* build = std::getenv("QUENDA_BUILD_DIR");
  const std::filesystem::path folder = build ? std::filesystem::path(build) / "run" : std::filesystem::path(".");
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return (folder / (name + ".png")).string();
}
