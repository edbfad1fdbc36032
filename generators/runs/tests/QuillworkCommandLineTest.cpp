// The word-processor generator's command line in both forms, with the boxes its option form shows.

#include "generators/runs/QuillworkCommandLine.h"

#include "generators/base/ErrorClass.h"
#include "generators/base/RunMessages.h"
#include "tests/support/MessageBoxRecorder.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace generators {
namespace {

// Stands for the program's own folder, which becomes the template folder whenever the argument
// names none.
constexpr char kProgram[] = "/opt/quenda/Forms/utils";
constexpr char kUnsupported[] = "Command is not supported.  Please check your Zeruriz Custom Settings.";
constexpr char kNoName[] = "The document could not be created. It needs a name.";
constexpr char kNoDataFile[] = "The document could not be created. No control (ini) file assigned.";

// The cases fill this by position, so the order of the fields is part of every case below.
struct Settings {
  std::string documentName, dataFile, templateName, templateFolder, displayPattern;
  // The classification texts; most cases give none.
  std::string marking{}, unclass{}, confidential{}, secret{};
};

struct CommandLineCase {
  const char* name;
  const char* argument;
  // Empty when the argument gives no usable settings. The boxes are listed apart from it because
  // one can be shown although the settings are still returned.
  std::optional<Settings> expected;
  std::vector<std::string> boxes;
};

class QuillworkCommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(QuillworkCommandLineTest, ReadsTheSettingsAndShowsTheBoxes)
{
  // The recorder has to exist before the command line is read, as it catches the boxes shown
  // during the reading.
  MessageBoxRecorder recorder;
  ErrorClass log;
  const RunMessages messages(log, RunMessages::Outlet::kMessageBox);
  const std::optional<QuillworkCommandLine> line = ReadQuillworkCommandLine(GetParam().argument, kProgram, messages);
  EXPECT_EQ(recorder.Texts(), GetParam().boxes);
  for (std::size_t box = 0; box < recorder.shown.size(); ++box) {
    EXPECT_EQ(recorder.shown[box].second, static_cast<UINT>(MB_ICONERROR | MB_OK));
    EXPECT_EQ(recorder.captions[box], "");
  }
  // Stops the test when just one side has settings, so that neither optional is dereferenced while
  // empty.
  ASSERT_EQ(line.has_value(), GetParam().expected.has_value());
  if (!line)
    return;
  const Settings& expected = *GetParam().expected;
  EXPECT_EQ(line->documentName, expected.documentName);
  EXPECT_EQ(line->dataFile, expected.dataFile);
  EXPECT_EQ(line->templateName, expected.templateName);
  EXPECT_EQ(line->templateFolder, expected.templateFolder);
  EXPECT_EQ(line->displayPattern, expected.displayPattern);
  EXPECT_EQ(line->itemClassMarking, expected.marking);
  EXPECT_EQ(line->unclassColor, expected.unclass);
  EXPECT_EQ(line->confidentialColor, expected.confidential);
  EXPECT_EQ(line->secretColor, expected.secret);
}

// A bar anywhere selects the pipe form, even behind options: the text before the first bar is then
// the document name. That form leaves the display pattern empty, while the option form defaults to
// a star. Three fields name a template, but with four the third is not used. Two dashes start an
// option even inside a value, so a--bc gives the pattern a and a box for the unknown option, and
// reading continues with --i. A missing name is reported alone, even when the data file is missing
// too.
INSTANTIATE_TEST_SUITE_P(
    Arguments, QuillworkCommandLineTest,
    ::testing::Values(
        CommandLineCase{"Empty", "", std::nullopt, {}},
        CommandLineCase{"TwoFields", "doc.docx|data.ini", Settings{"doc.docx", "data.ini", "", kProgram, ""}, {}},
        CommandLineCase{"ThreeFields",
                        "doc.docx|data.ini|Report.dot",
                        Settings{"doc.docx", "data.ini", "Report.dot", kProgram, ""},
                        {}},
        CommandLineCase{"FourFields", "a|b|c|d", Settings{"a", "b", "", kProgram, ""}, {}},
        CommandLineCase{
            "NameAndDataFile", "--n out.docx --i in.ini", Settings{"out.docx", "in.ini", "", kProgram, "*"}, {}},
        CommandLineCase{"EveryOption",
                        "--n x --i y --t /tpl --d ^S --m (U) --cu 0,255,0 --cc 0,0,255 --cs 255,0,0",
                        Settings{"x", "y", "", "/tpl", "^S", "(U)", "0,255,0", "0,0,255", "255,0,0"},
                        {}},
        CommandLineCase{
            "BlankKeptInsideAValue", "--n my doc.docx --i y", Settings{"my doc.docx", "y", "", kProgram, "*"}, {}},
        CommandLineCase{"LaterOptionReplaces", "--n a --n b --i y", Settings{"b", "y", "", kProgram, "*"}, {}},
        CommandLineCase{"UpperCaseOption", "--N x --i y", std::nullopt, {kUnsupported, kNoName}},
        CommandLineCase{"NoDataFile", "--n x", std::nullopt, {kNoDataFile}},
        CommandLineCase{
            "BarMakesThePipeForm", "--n x --i y --d a|b", Settings{"--n x --i y --d a", "b", "", kProgram, ""}, {}},
        CommandLineCase{
            "OptionInsideAValue", "--n x --d a--bc --i y", Settings{"x", "y", "", kProgram, "a"}, {kUnsupported}},
        CommandLineCase{"NoOptionAtAll", "report.docx", std::nullopt, {kNoName}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QuillworkCommandLineWithoutDisplay, BoxesGoToStandardErrorWhileTheLogHasNoFile)
{
  // This log is never given a file, so a log-only message has nowhere to be recorded and must come
  // out on standard error, followed by a line break.
  ErrorClass log;
  const RunMessages messages(log, RunMessages::Outlet::kLogOnly);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(ReadQuillworkCommandLine("--n x", kProgram, messages));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), std::string(kNoDataFile) + "\n");
}

// Each bar adds a field, so one bar gives two empty fields. The empty text is the exception: it
// gives no field at all, which is how a run without an argument is told apart.
TEST(SplitAtBars, KeepsEmptyFieldsAndGivesNoneForAnEmptyText)
{
  EXPECT_EQ(SplitAtBars(""), std::vector<std::string>{});
  EXPECT_EQ(SplitAtBars("|"), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(SplitAtBars("a||b"), (std::vector<std::string>{"a", "", "b"}));
}

}  // namespace
}  // namespace generators
