#include "generators/base/RunTempFolder.h"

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

}  // namespace
}  // namespace generators
