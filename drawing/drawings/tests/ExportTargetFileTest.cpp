/*
 * Checks that an export is written to a separate path in the target's folder, that Commit puts the
 * result in the target's place, and that an object destroyed without Commit takes its partial file
 * with it. Each test works in its own TempFolder.
 */
#include "drawing/drawings/ExportTargetFile.h"

#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

TEST(ExportTargetFile, WritesBesideTheTargetAndReplacesItOnCommit)
{
  TempFolder folder;
  const auto target = folder / "plan.png";
  WriteWholeFile(target, "old");
  ExportTargetFile file(target.string());
  EXPECT_NE(file.WritePath(), target.string());
  EXPECT_EQ(std::filesystem::path(file.WritePath()).parent_path(), folder.Path());
  WriteWholeFile(file.WritePath(), "new");
  EXPECT_EQ(ReadWholeFile(target), "old") << "the target is untouched until the commit";
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(ReadWholeFile(target), "new");
  // One file left means the working file is gone after the commit.
  EXPECT_EQ(FilesIn(folder.Path()).size(), 1u);
}

TEST(ExportTargetFile, AFileNeverCommittedIsRemovedAndLeavesNoTarget)
{
  TempFolder folder;
  const auto target = folder / "plan.png";
  {
    // The inner scope ends the object's life before the folder is listed.
    ExportTargetFile file(target.string());
    WriteWholeFile(file.WritePath(), "half");
  }
  EXPECT_TRUE(FilesIn(folder.Path()).empty());
}

TEST(ExportTargetFile, WithoutTheFolderTheTargetItselfIsWritten)
{
  TempFolder folder;
  // The folder "none" does not exist, so no working file can be placed beside the target.
  const auto target = folder / "none" / "plan.png";
  ExportTargetFile file(target.string());
  EXPECT_EQ(file.WritePath(), target.string());
}

}  // namespace
