/*
 * Checks that IsPlainFileName and FileInFolder agree: a refused name gives an empty path, an
 * accepted one is joined to the folder.
 */
#include "core/files/PlainFileName.h"

#include <gtest/gtest.h>
#include <string>

namespace plain_file_name_test {
namespace {

TEST(PlainFileName, OnlyABareNameNamesAFileOfTheFolder)
{
  const struct {
    const char* name;
    // A std::string built with its length keeps the NUL case at 8 characters; a C string would end
    // at "car".
    std::string fileName;
    bool plain;
  } cases[] = {
      {"bare name", "car.xml", true},
      {"dots inside a name", "..car.xml", true},
      {"empty", "", false},
      {"this folder", ".", false},
      {"the parent folder", "..", false},
      {"a slash", "../car.xml", false},
      {"a backslash", "..\\car.xml", false},
      {"a drive colon", "c:car.xml", false},
      {"a NUL", std::string("car\0.xml", 8), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsPlainFileName(c.fileName), c.plain) << c.name;
    // The "." step must be gone from the result.
    const std::filesystem::path file = FileInFolder("/srv/symbols/./Metadata/", c.fileName);
    EXPECT_EQ(file, c.plain ? std::filesystem::path("/srv/symbols/Metadata") / c.fileName : std::filesystem::path())
        << c.name;
  }
}
}  // namespace
}  // namespace plain_file_name_test
