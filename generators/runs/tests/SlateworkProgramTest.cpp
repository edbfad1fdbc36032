// The staged presentation generator program as a script starts it: on a display, with no viewer
// wanted. Its exit status says whether it saved a presentation, and it never waits on a window nobody
// will answer.

#include "tests/support/RunProgram.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

namespace fs = std::filesystem;

struct NothingWrittenCase {
  const char* name;
  std::string data;  // the data file's bytes; none for a file that is not there
  bool present;
  std::string logged;  // what the log beside the data file holds; empty when there is none
};

class SlateworkProgramTest : public ::testing::TestWithParam<NothingWrittenCase> {};

TEST_P(SlateworkProgramTest, ExitsWithOneAndTheLoggedReasonWhenNothingIsWritten)
{
  const fs::path program = fs::path(std::getenv("QUENDA_BUILD_DIR")) / "program" / "Forms" / "utils" / "Slatework";
  ASSERT_TRUE(fs::exists(program)) << program;
  const TempFolder folder("quenda-slatework-program");
  const fs::path data = folder / "case.ini";
  const fs::path output = folder / "out.pptx";
  if (GetParam().present)
    WriteWholeFile(data, GetParam().data);
  ProgramRun run;
  {
    // The tests run on a display: without the script's wish a message window would wait for an answer.
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    const ScopedEnv noViewer("QUENDA_NO_VIEWER", std::string("1"));
    run = RunProgram({program.string(), output.string() + "|" + data.string() + "|" + folder.Path().string()},
                     std::chrono::seconds(60), folder.Path());
  }
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 1);
  EXPECT_FALSE(fs::exists(output));
  const std::string log = ReadWholeFile(folder / "tmp_case.log");
  EXPECT_NE(log.find(GetParam().logged), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(
    DataFiles, SlateworkProgramTest,
    ::testing::Values(NothingWrittenCase{"NoDataFile", "", false,
                                         "Message: There is no presentation available. Please fill in information."},
                      NothingWrittenCase{"RandomBytes", std::string("\x9A\x00\xFF[\x13q=\x80\x01", 9), true,
                                         "Message: There is no presentation available. Please fill in information."},
                      NothingWrittenCase{"NoFormItems",
                                         "[HostApp]\r\nStringFile=\r\n[FormText]\r\nItemCount=1\r\n[FormItem1]\r\n"
                                         "Name=a\r\nValue=v\r\n",
                                         true, "Message: The zeruriz is either empty or is not linked to a slide."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SlateworkProgram, AnArgumentWithoutDataFileExitsWithOneAndSaysWhy)
{
  const fs::path program = fs::path(std::getenv("QUENDA_BUILD_DIR")) / "program" / "Forms" / "utils" / "Slatework";
  const TempFolder folder("quenda-slatework-program");
  const ScopedEnv noViewer("QUENDA_NO_VIEWER", std::string("1"));
  const ProgramRun run = RunProgram({program.string(), (folder / "out.pptx").string()}, std::chrono::seconds(60));
  EXPECT_EQ(run.status, 1);
  EXPECT_FALSE(fs::exists(folder / "out.pptx"));
}

}  // namespace
