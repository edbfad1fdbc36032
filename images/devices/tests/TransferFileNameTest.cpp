/*
 * Checks how a camera's file name becomes a file in the target folder: first the cleaning of
 * names, by a table, then the exclusive creation in a temporary folder, where a taken name gets a
 * number.
 */
#include "images/devices/TransferFileName.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace transfer_file_name_test {

TEST(TransferFileName, CameraNamesBecomePlainNamesInTheFolder)
{
  // The object ids differ from row to row, so a name that falls back shows which id it came from;
  // of "/store/o8" just the last part is expected.
  struct Case {
    const char* name;
    std::string original;
    std::string objectId;
    std::string expected;
  } const cases[] = {
      {"a plain name", "IMG_1.JPG", "o1", "IMG_1.JPG"},
      {"parent folders", "../../evil.jpg", "o2", "evil.jpg"},
      {"folder parts", "a/b.jpg", "o3", "b.jpg"},
      {"backslashes", "c:\\x\\y.jpg", "o4", "y.jpg"},
      {"control characters", std::string("p\x01q\nr.jpg"), "o5", "pqr.jpg"},
      {"empty", "", "o6", "o6.data"},
      {"a dot", ".", "o7", "o7.data"},
      {"two dots", "..", "/store/o8", "o8.data"},
      {"a trailing separator", "dir/", "o9", "o9.data"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(transfer_file::TargetName(c.original, c.objectId), c.expected) << c.name;
}

TEST(TransferFileName, ATakenNameGetsTheNextNumber)
{
  TempFolder folder;
  std::filesystem::path path;
  for (const char* expected : {"a.jpg", "a (2).jpg", "a (3).jpg"}) {
    // Each file is closed but stays in the folder, so the next round finds the earlier names
    // taken.
    std::FILE* file = transfer_file::CreateExclusive(folder.Path(), "a.jpg", path);
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_EQ(path, folder.Path() / expected);
  }
  EXPECT_EQ(transfer_file::CreateExclusive(folder.Path() / "missing", "a.jpg", path), nullptr);
}

}  // namespace transfer_file_name_test
