/*
 * Checks the folder in which a run keeps its working files, on the real file system. The folder
 * comes into being with the first NewFile, which also settles a free name in it; Delete and the
 * end of the object remove what was handed out. Another run's start clears folders left by dead
 * processes, which is tested with a forked child. The last two tests point TMPDIR at a folder of
 * their own, so that other runs on the machine do not disturb them.
 */
#include "generators/base/RunTempFolder.h"

#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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
    // Building the object makes no folder yet; the path stays empty until a file is asked for.
    EXPECT_TRUE(run.Path().empty());
    const fs::path made = run.NewFile("../" + foreign.filename().string());
    folder = run.Path();
    EXPECT_EQ(made, folder / "plan.png") << "the name's last component only";
    // The owner has full rights, the group and others none.
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    std::ofstream(made) << "framed";
    run.Delete(foreign);
    EXPECT_TRUE(fs::exists(foreign)) << "not the run's file";
    run.Delete(made);
    EXPECT_FALSE(fs::exists(made));
    std::ofstream(run.NewFile("second.png")) << "framed";
    // This name is handed out but no file is written for it; the folder must still go at the end
    // of the block.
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
    // The first picture has not been written yet, so the number cannot come from looking at the
    // disk alone: names already handed out count as taken.
    second = run.NewFile((user / "b" / "NEW_PIC_d1.png").string());
    folder = run.Path();
    EXPECT_EQ(folder.parent_path(), temporary.Path());
    EXPECT_EQ(first, folder / "NEW_PIC_d1.png");
    EXPECT_EQ(second, folder / "NEW_PIC_d1-2.png") << "two diagrams of one file name";
    // A file the run did not hand out keeps its name too.
    WriteWholeFile(folder / "stray.png", "not the run's");
    // Here it is the other way round: the run never handed the name out, but the file exists, so
    // writing to it would destroy it.
    third = run.NewFile("stray.png");
    EXPECT_EQ(third, folder / "stray-2.png");
    for (const fs::path& made : {first, second, third})
      WriteWholeFile(made, "framed");
  }
  for (const fs::path& made : {first, second, third})
    EXPECT_FALSE(fs::exists(made));
  // The folder itself stays as well, because it is not empty.
  EXPECT_TRUE(fs::exists(folder / "stray.png")) << "only the files handed out are removed";
  EXPECT_EQ(ReadWholeFile(user / "a" / "NEW_PIC_d1.png"), "the user's");
  EXPECT_EQ(ReadWholeFile(user / "a" / "d1.png"), "first");
}

std::vector<std::string> Entries(const fs::path& folder)
{
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // Directory iteration has no fixed order, so the names are sorted before they are compared.
  std::ranges::sort(names);
  return names;
}

// A run killed with its folder made leaves the folder; the next run that makes one removes it, but not
// the folder of a run still going nor a folder of another name.
TEST(RunTempFolder, TheFolderOfAKilledRunIsSweptByTheNextRun)
{
  TempFolder temporary("quenda-run-sweep");
  const ScopedEnv tmpdir("TMPDIR", temporary.Path().string());
  // The name begins like a run's folder but was not made by a run, so the sweep must leave it.
  fs::create_directory(temporary / "quenda-run-mine00x");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    RunTempFolder killed;
    WriteWholeFile(killed.NewFile("d1.png"), "framed");
    // The byte tells the parent that the folder and its file exist; killing the child earlier
    // could leave nothing to sweep.
    if (::write(ready[1], "r", 1) != 1)
      ::_exit(1);
    // The child waits here until it is killed, so the destructor that would remove the folder does
    // not run.
    for (;;)
      ::pause();
  }
  char signalled = 0;
  ASSERT_EQ(::read(ready[0], &signalled, 1), 1);
  ::close(ready[0]);
  ::close(ready[1]);
  ::kill(child, SIGKILL);
  int status = 0;
  // Waiting reaps the child, so its process is gone before the next run looks for leftovers.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Two entries: the killed run's folder and the foreign one.
  const std::vector<std::string> left = Entries(temporary.Path());
  ASSERT_EQ(left.size(), 2u);

  RunTempFolder going;
  // Asking for a file makes this run's folder and sweeps the dead one, which is why just two names
  // are expected next.
  const fs::path goingFile = going.NewFile("d2.png");
  std::vector<std::string> kept{going.Path().filename().string(), "quenda-run-mine00x"};
  std::ranges::sort(kept);
  EXPECT_EQ(Entries(temporary.Path()), kept);
  RunTempFolder next;
  // The second sweep happens while the first run is still alive in this same process, and that
  // run's folder must survive it.
  next.NewFile("d3.png");
  std::vector<std::string> expected{going.Path().filename().string(), next.Path().filename().string(),
                                    "quenda-run-mine00x"};
  std::ranges::sort(expected);
  EXPECT_EQ(Entries(temporary.Path()), expected);
  EXPECT_EQ(goingFile.parent_path(), going.Path());
}

}  // namespace
}  // namespace generators
