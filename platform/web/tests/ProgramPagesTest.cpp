/*
 * Checks both directions of the program page addresses: building one from a relative path, and
 * resolving one to a file on disk. The resolving test lays out a small program folder in a
 * temporary place, with files inside and outside the page folders, and compares what each address
 * yields.
 */
#include "web/ProgramPages.h"

#include "tests/support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {
TEST(ProgramPages, AddressesOfPagesRelativeToTheProgramFolder)
{
  EXPECT_EQ(ProgramPageUrl("Map/index.html"), "quenda://program/Map/index.html");
  // The leading separator is dropped and backslashes become slashes.
  EXPECT_EQ(ProgramPageUrl("\\Zarnik\\sample.html"), "quenda://program/Zarnik/sample.html");
  EXPECT_TRUE(IsProgramPageUrl("quenda://program/Map/index.html"));
  EXPECT_FALSE(IsProgramPageUrl("file:///opt/Map/index.html"));
  EXPECT_FALSE(IsProgramPageUrl("quenda://elsewhere/Map/index.html"));
}

TEST(ProgramPages, ServesOnlyFilesOfThePageFolders)
{
  TempFolder folder;
  const auto program = folder.Path() / "program";
  std::filesystem::create_directories(program / "Zarnik" / "js");
  std::filesystem::create_directories(program / "Map");
  std::filesystem::create_directories(program / "System");
  for (const char* file : {"Zarnik/sample.html", "Zarnik/js/app.js", "Map/index.html", "System/app.ini", "secret.txt"})
    std::ofstream(program / file) << "x";
  std::ofstream(folder.Path() / "outside.txt") << "x";
  // The link sits in a page folder but its target lies outside the program, so its own location is
  // not enough to have it served.
  std::filesystem::create_symlink(folder.Path() / "outside.txt", program / "Map" / "link.txt");
  const auto served = [&](const std::string& url) {
    // Paths are compared relative to the canonical program folder; an empty text stands for a
    // refusal.
    const auto file = ResolveProgramPage(program, url);
    return file ? std::filesystem::relative(*file, std::filesystem::canonical(program)).generic_string() : "";
  };
  // Query and fragment are cut off, and escapes are decoded before the path is judged:
  // `index%2Ehtml` is served, while `%2E%2E` is refused like plain dots. The System and secret.txt
  // files exist, so their empty results are refusals and not missing files.
  const struct {
    const char* url;
    const char* file;
  } cases[] = {
      {"quenda://program/Zarnik/sample.html", "Zarnik/sample.html"},
      {"quenda://program/Zarnik/js/app.js?v=2#top", "Zarnik/js/app.js"},
      {"quenda://program/Map/index%2Ehtml", "Map/index.html"},
      {"quenda://program/Map/../System/app.ini", ""},
      {"quenda://program/Map/%2E%2E/secret.txt", ""},
      {"quenda://program/Map/..%2Fsecret.txt", ""},
      {"quenda://program/Map/..%5Csecret.txt", ""},
      {"quenda://program/System/app.ini", ""},
      {"quenda://program/secret.txt", ""},
      {"quenda://program/Map/link.txt", ""},
      {"quenda://program/Map", ""},
      {"quenda://program/Map/", ""},
      {"quenda://program/Map//index.html", ""},
      {"quenda://program/Map/index.html%00.png", ""},
      {"quenda://program/Map/index.html%", ""},
      {"quenda://program/map/index.html", ""},
      {"file:///etc/passwd", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(served(c.url), c.file) << c.url;
  // The extension is matched without regard to case, and a name without one gets the general
  // binary type.
  EXPECT_EQ(ProgramPageMimeType("a/b.HTML"), "text/html");
  EXPECT_EQ(ProgramPageMimeType("a/b.svg"), "image/svg+xml");
  EXPECT_EQ(ProgramPageMimeType("a/b"), "application/octet-stream");
}
}  // namespace
