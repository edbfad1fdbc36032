/*
 * Checks the run's log byte for byte: its header, its records, the failures a StepRunner writes to
 * it and the forms of an error record. The fixture gives the log a fixed clock and a file in a
 * temporary folder, so whole file contents can be compared with literal text. Each test then
 * drives the log directly or through a runner and reads the file back.
 */
#include "generators/base/ErrorClass.h"

#include "generators/base/GeneratorError.h"
#include "generators/base/StepRunner.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Unprivileged.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <stdexcept>
#include <string>

namespace generators {
namespace {

// 05/13/2016 14:22.
std::tm FixedTime()
{
  std::tm time{};
  // tm_year counts from 1900 and tm_mon from 0, so month 4 is May.
  time.tm_year = 2016 - 1900;
  time.tm_mon = 4;
  time.tm_mday = 13;
  time.tm_hour = 14;
  time.tm_min = 22;
  return time;
}

std::string Contents(const std::filesystem::path& file)
{
  // Binary mode keeps the "\r\n" line ends as written, which the expected texts spell out.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ErrorClassTest : public ::testing::Test {
protected:
  ErrorClassTest()
  {
    // The folder is given with its closing slash, and the tests expect the file directly inside
    // it.
    log_.LogFilePath(folder_.Path().string() + "/");
    log_.LogFileName("tmp_case.log");
    log_.AppVersion("1.2.3");
    log_.CurrentIniFile("/cases/case.ini");
  }

  // Declared before the log, so the folder is destroyed after it.
  TempFolder folder_{"quenda-generators"};
  ErrorClass log_{FixedTime};
};

TEST_F(ErrorClassTest, TheHeaderIsAppendedAfterWhatTheLogHolds)
{
  // The temporary stream closes at the end of this statement, so the old text is on disk before
  // the header is appended.
  std::ofstream(folder_ / "tmp_case.log", std::ios::binary) << "older run\r\n";
  log_.CreateHeader();
  EXPECT_EQ(Contents(folder_ / "tmp_case.log"),
            "older run\r\n \r\nStarting Date: 05/13/2016 14:22\t\r\n"
            "Current Version: [1.2.3]\r\nCurrent Ini File: /cases/case.ini\r\n \r\n");
}

TEST_F(ErrorClassTest, RecordsCarryTheTimeAndTheCurrentTemplate)
{
  // No template is set yet, so this record has empty brackets; the next one carries the name set
  // in between.
  log_.LogProcessError("x");
  log_.CurrentTemplate("A.pptx");
  EXPECT_EQ(log_.CurrentTemplate(), "A.pptx");
  log_.LogProcessError("y");
  EXPECT_EQ(Contents(folder_ / "tmp_case.log"), "05/13/2016 14:22\t[] x\r\n05/13/2016 14:22\t[A.pptx] y\r\n");
}

TEST_F(ErrorClassTest, AStepThatFailsIsLoggedAndTheNextOneRuns)
{
  StepRunner step(log_, "FormItemInfoCls::Save - ", "Slatework");
  int ran = 0;
  EXPECT_TRUE(step(1, [&] { ++ran; }));
  // Raised without a source, this error is logged under the runner's "Slatework"; the next one
  // keeps its own "Scripting" and its system error 2.
  EXPECT_FALSE(step(2, [] { throw GeneratorError(kTypeMismatch, "Type mismatch"); }));
  EXPECT_FALSE(step(3, [] { throw GeneratorError(53, "File not found", "Scripting", 2); }));
  EXPECT_TRUE(step(4, [&] { ++ran; }));
  EXPECT_EQ(ran, 2);
  EXPECT_TRUE(step.Failed());
  EXPECT_EQ(Contents(folder_ / "tmp_case.log"),
            "05/13/2016 14:22\t[] FormItemInfoCls::Save - 13 (Slatework) Type mismatch 0 Error Line: 2\r\n"
            "05/13/2016 14:22\t[] FormItemInfoCls::Save - 53 (Scripting) File not found 2 Error Line: 3\r\n");
}

TEST_F(ErrorClassTest, TheCollectorsFormHasNoLineAndAFailedConditionRunsItsBlock)
{
  StepRunner step(log_, "FormItemInfoCls::FindPhoto - ", "Slatework", StepRunner::RecordForm::kWithoutLine);
  EXPECT_FALSE(step(4, [] { throw GeneratorError(kSubscriptOutOfRange, "Subscript out of range"); }));
  // A test that returns, whether true or false, leaves no record, so the log below holds only the
  // four steps that threw.
  EXPECT_TRUE(step.Condition(5, [] { return true; }));
  EXPECT_FALSE(step.Condition(6, [] { return false; }));
  EXPECT_TRUE(step.Condition(7, []() -> bool { throw GeneratorError(kTypeMismatch, "Type mismatch"); }))
      << "an armed method resumes inside the block";
  // With onFailure given as false, the same failure makes the caller skip the block; it is logged
  // all the same.
  EXPECT_FALSE(step.Condition(
      8, []() -> bool { throw GeneratorError(kTypeMismatch, "Type mismatch"); }, false));
  // Not a GeneratorError, so it is logged as an internal error, number 51, with the exception's
  // own text as description.
  EXPECT_FALSE(step(9, [] { throw std::out_of_range("vector"); }));
  EXPECT_EQ(Contents(folder_ / "tmp_case.log"),
            "05/13/2016 14:22\t[] FormItemInfoCls::FindPhoto - 9 (Slatework) Subscript out of range 0\r\n"
            "05/13/2016 14:22\t[] FormItemInfoCls::FindPhoto - 13 (Slatework) Type mismatch 0\r\n"
            "05/13/2016 14:22\t[] FormItemInfoCls::FindPhoto - 13 (Slatework) Type mismatch 0\r\n"
            "05/13/2016 14:22\t[] FormItemInfoCls::FindPhoto - 51 (Slatework) vector 0\r\n");
}

TEST(GeneratorError, TheRecordFormsDifferInWhatFollowsTheDescription)
{
  const GeneratorError error(-2147467259, "Automation error", "Slatework", 5);
  EXPECT_EQ(ErrorRecord(error, 12), "-2147467259 (Slatework) Automation error 5 Error Line: 12");
  // This form puts no space between the system error and "Error Line", and the run's form after it
  // drops the system error altogether.
  EXPECT_EQ(FailureExitRecord(error, 12), "-2147467259 (Slatework) Automation error 5Error Line: 12");
  EXPECT_EQ(RunFailureRecord(error), "-2147467259 (Slatework) Automation error");
  EXPECT_EQ(ErrorRecord(error), "-2147467259 (Slatework) Automation error 5");
}

TEST_F(ErrorClassTest, ALogThatCannotBeWrittenLosesItsRecordsQuietly)
{
  const auto locked = folder_ / "locked";
  std::filesystem::create_directory(locked);
  // Root bypasses permission bits, so the write could succeed if the test ran with root's rights.
  RunUnprivileged({folder_.Path()}, [&] {
    // Read and execute without write lets the folder be looked into, as the last check needs, but
    // no file be created there.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    ErrorClass log(FixedTime);
    log.LogFilePath(locked.string() + "/");
    log.LogFileName("tmp_case.log");
    log.CreateHeader();
    log.LogProcessError("lost");
    EXPECT_FALSE(std::filesystem::exists(locked / "tmp_case.log"));
  });
}

}  // namespace
}  // namespace generators
