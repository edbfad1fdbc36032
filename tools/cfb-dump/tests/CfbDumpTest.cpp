/*
 * Runs the cfb-dump program through the shell and checks its exit status, standard output and
 * standard error. The fixture's Dump redirects both streams into files of the test's temporary
 * folder and reads them back, so each call overwrites the files of the one before while Outcomes
 * already returned stay valid. Expected listings are spelled out in the tests, and stream contents
 * are recomputed with Pattern instead of being stored.
 */
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

class CfbDump : public ::testing::Test {
protected:
  // Without QUENDA_SOURCE_DIR the path is relative, so it then holds only for a working folder two
  // levels below the source root.
  static std::string Fixture(const std::string& name)
  {
    const char* root = std::getenv("QUENDA_SOURCE_DIR");
    return (fs::path(root ? root : "../..") / "tests/data/cfb" / name).string();
  }

  // A file that cannot be opened reads as empty, the same as an empty file.
  static std::string Slurp(const fs::path& path)
  {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // The arguments go into a shell command as they stand, so a caller must quote paths that need
  // it. CFB_DUMP names the program; otherwise it is looked up on the PATH.
  Outcome Dump(const std::string& arguments)
  {
    const char* tool = std::getenv("CFB_DUMP");
    const std::string command = std::string(tool ? tool : "cfb-dump") + " " + arguments + " > '" +
                                (folder_ / "out").string() + "' 2> '" + (folder_ / "err").string() + "'";
    const int raw = std::system(command.c_str());
    // system returns an encoded wait status, not the exit code; -1 stands for a run that did not
    // exit normally.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(folder_ / "out"), Slurp(folder_ / "err")};
  }

  TempFolder folder_{"quenda-cfb-dump"};
};

// Repeatable test bytes: seed 1 starts 17, 148, 28 (279 % 251). Without the i >> 8 term the bytes
// would repeat every 251 positions, and a misplaced block could go unnoticed more easily.
std::string Pattern(int seed, std::size_t size)
{
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<char>((i * 131 + static_cast<std::size_t>(seed) * 17 + (i >> 8)) % 251);
  return bytes;
}

TEST_F(CfbDump, ListsTheTreeInDirectoryOrder)
{
  const Outcome run = Dump(Fixture("gsf-nested.cfb"));
  EXPECT_EQ(run.status, 0) << run.err;
  // Compound files order siblings by name length first and by letters only among equal lengths,
  // hence one, Beta, empty, mini63. The format keeps streams below 4096 bytes in 64-byte mini
  // sectors, so several sizes sit on either side of those limits.
  EXPECT_EQ(run.out,
            "d 0 /\n"
            "d 0 /Alpha\n"
            "f 1 /Alpha/one\n"
            "d 0 /Alpha/Beta\n"
            "d 0 /Alpha/Beta/Gamma\n"
            "f 300 /Alpha/Beta/Gamma/deep\n"
            "f 0 /Alpha/empty\n"
            "f 63 /Alpha/mini63\n"
            "f 64 /Alpha/mini64\n"
            "f 5000 /big5000\n"
            "f 70000 /big70000\n"
            "f 4095 /edge4095\n"
            "f 4096 /edge4096\n");
}

TEST_F(CfbDump, AddsClassIdsOfStorages)
{
  const Outcome run = Dump(Fixture("v4-small.cfb") + " --clsid");
  EXPECT_EQ(run.status, 0) << run.err;
  // Only storage lines gain a class id. The first three groups of an id are stored little-endian,
  // so bytes counting up from 01 print as 04030201-0605-0807, while the last eight keep their
  // order.
  EXPECT_EQ(run.out,
            "d 0 / {00000000-0000-0000-0000-000000000000}\n"
            "f 100 /Mini\n"
            "d 0 /Folder {04030201-0605-0807-090A-0B0C0D0E0F10}\n"
            "f 5000 /Folder/Inner\n");
}

TEST_F(CfbDump, CatWritesOneStream)
{
  const Outcome run = Dump(Fixture("v4-small.cfb") + " --cat /Folder/Inner");
  EXPECT_EQ(run.status, 0) << run.err;
  // Comparing inside EXPECT_TRUE keeps thousands of binary bytes out of a failure message.
  EXPECT_TRUE(run.out == Pattern(41, 5000));
  // The leading slash is optional for --cat.
  EXPECT_TRUE(Dump(Fixture("gsf-nested.cfb") + " --cat Alpha/Beta/Gamma/deep").out == Pattern(1, 300));
}

TEST_F(CfbDump, CreateBuildsAFileFromAFolder)
{
  fs::create_directories(folder_ / "src" / "Inner" / "Deeper");
  std::ofstream(folder_ / "src" / "top.bin", std::ios::binary) << Pattern(1, 5000);
  std::ofstream(folder_ / "src" / "Inner" / "small", std::ios::binary) << Pattern(2, 10);
  // Opening the stream is enough to create the file, which stays empty.
  std::ofstream(folder_ / "src" / "Inner" / "Deeper" / "empty", std::ios::binary);
  const std::string made = (folder_ / "made.cfb").string();
  const Outcome create = Dump("--create '" + made + "' '" + (folder_ / "src").string() + "'");
  ASSERT_EQ(create.status, 0) << create.err;
  const Outcome list = Dump("'" + made + "'");
  EXPECT_EQ(list.out,
            "d 0 /\n"
            "d 0 /Inner\n"
            "f 10 /Inner/small\n"
            "d 0 /Inner/Deeper\n"
            "f 0 /Inner/Deeper/empty\n"
            "f 5000 /top.bin\n");
  EXPECT_TRUE(Dump("'" + made + "' --cat /top.bin").out == Pattern(1, 5000));

  // Now the output lies inside the folder it is made from; an unchanged listing shows that neither
  // it nor its part file was added.
  const std::string inside = (folder_ / "src" / "self.cfb").string();
  ASSERT_EQ(Dump("--create '" + inside + "' '" + (folder_ / "src").string() + "'").status, 0);
  EXPECT_EQ(Dump("'" + inside + "'").out, list.out) << "the file being made is not part of itself";
}

struct FailureCase {
  const char* name;
  std::string arguments;
  int status;
  const char* reason;  // part of the one line on standard error
};

TEST_F(CfbDump, FailuresExitWithAOneLineReason)
{
  // The bad inputs: plain text, the first half of a good file, and a folder whose one file has a
  // 40-character name where the format allows 31.
  std::ofstream(folder_ / "text.cfb") << std::string(1000, 't');
  std::string damaged = Slurp(Fixture("gsf-nested.cfb"));
  damaged.resize(damaged.size() / 2);
  std::ofstream(folder_ / "cut.cfb", std::ios::binary) << damaged;
  fs::create_directories(folder_ / "long");
  std::ofstream(folder_ / "long" / std::string(40, 'n')) << "x";
  // Opens a single quote that each case closes itself, after the file name it appends.
  const std::string in = "'" + folder_.Path().string() + "/";
  const FailureCase cases[] = {
      {"missing file", in + "missing.cfb'", 1, "could not be found"},
      {"not a compound file", in + "text.cfb'", 1, "not a valid compound file"},
      {"truncated file", in + "cut.cfb'", 1, "corrupt"},
      {"missing stream", Fixture("v4-small.cfb") + " --cat /Folder/Nothing", 1, "could not be found"},
      {"storage given to cat", Fixture("v4-small.cfb") + " --cat /Folder", 1, "could not be found"},
      {"name too long", "--create " + in + "x.cfb' " + in + "long'", 1, "name is not valid"},
      {"no arguments", "", 2, "usage"},
      {"unknown option", Fixture("v4-small.cfb") + " --frobnicate", 2, "usage"},
  };
  for (const FailureCase& c : cases) {
    const Outcome run = Dump(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.name;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.name << ": " << run.err;
    // The usage text has three lines, so the one-line rule is checked only for status 1.
    if (c.status == 1) {
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.name << ": " << run.err;
    }
    // For the truncated file this means the error must come from opening it or from Stat, since
    // the tool prints the root's line right after those.
    EXPECT_TRUE(run.out.empty()) << c.name;
  }
}

}  // namespace
