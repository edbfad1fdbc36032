#include "generators/base/RunTempFolder.h"

#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace generators {
namespace {

namespace fs = std::filesystem;

TEST(RunTempFolder, OnlyTheRunsOwnFilesAreDeletedAndTheFolderGoesWithTheRun)
{
  TempFolder outside("quenda-run-outside");
  const fs::path foreign = outside.Path() / "plan.png";
  std::ofstream(foreign) << "picture";
  fs::path folder;
  {
    RunTempFolder run;
    EXPECT_TRUE(run.Path().empty());
    const fs::path made = run.NewFile("../" + foreign.filename().string());
    folder = run.Path();
    EXPECT_EQ(made, folder / "plan.png") << "the name's last component only";
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    std::ofstream(made) << "framed";
    run.Delete(foreign);
    EXPECT_TRUE(fs::exists(foreign)) << "not the run's file";
    run.Delete(made);
    EXPECT_FALSE(fs::exists(made));
    std::ofstream(run.NewFile("second.png")) << "framed";
    EXPECT_EQ(run.NewFile("third.png").parent_path(), folder) << "one folder a run";
  }
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_TRUE(fs::exists(foreign));
}

TEST(RunTempFolder, EveryPictureOfARunGetsAPathOfItsOwnUnderTheTemporaryFolder)
{
  TempFolder temporary("quenda-run-tmp");
  const ScopedEnv tmpdir("TMPDIR", temporary.Path().string());
  // The user's photograph, with a file of the name a processed picture would get beside it.
  TempFolder user("quenda-run-user");
  fs::create_directories(user / "a");
  fs::create_directories(user / "b");
  WriteWholeFile(user / "a" / "d1.png", "first");
  WriteWholeFile(user / "b" / "d1.png", "second");
  WriteWholeFile(user / "a" / "NEW_PIC_d1.png", "the user's");
  fs::path folder, first, second, third;
  {
    RunTempFolder run;
    first = run.NewFile((user / "a" / "NEW_PIC_d1.png").string());
    second = run.NewFile((user / "b" / "NEW_PIC_d1.png").string());
    folder = run.Path();
    EXPECT_EQ(folder.parent_path(), temporary.Path());
    EXPECT_EQ(first, folder / "NEW_PIC_d1.png");
    EXPECT_EQ(second, folder / "NEW_PIC_d1-2.png") << "two diagrams of one file name";
    // A file the run did not hand out keeps its name too.
    WriteWholeFile(folder / "stray.png", "not the run's");
    third = run.NewFile("stray.png");
    EXPECT_EQ(third, folder / "stray-2.png");
    for (const fs::path& made : {first, second, third})
      WriteWholeFile(made, "framed");
  }
  for (const fs::path& made : {first, second, third})
    EXPECT_FALSE(fs::exists(made));
  EXPECT_TRUE(fs::exists(folder / "stray.png")) << "only the files handed out are removed";
  EXPECT_EQ(ReadWholeFile(user / "a" / "NEW_PIC_d1.png"), "the user's");
  EXPECT_EQ(ReadWholeFile(user / "a" / "d1.png"), "first");
}

}  // namespace
}  // namespace generators
