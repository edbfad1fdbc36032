// The word-processor generator's run in-process: its ends before the document (no field, a box, the
// failure path), its log, and a document built from the program folder's templates.

#include "core/base/ProductIdentity.h"
#include "generators/runs/ProgramIdentity.h"
#include "generators/runs/RunLogSetup.h"
#include "generators/runs/WDMainModules.h"
#include "generators/runs/tests/SlateworkRunFixture.h"
#include "generators/word/tests/BodyDocuments.h"
#include "office/document/Document.h"
#include "office/document/Range.h"

#include <regex>

namespace slatework_test {
namespace {

using generators::WDMainModules::kDocumentSaved;
using generators::WDMainModules::kRunEnded;

constexpr char kNotSupported[] = "The document could not be created. The casebook/form is no longer supported.";

class QuillworkRunTest : public SlateworkRunTest {
protected:
  // The folder is created here because the pipe form looks for templates in it, and one test
  // writes a template there before its run.
  QuillworkRunTest()
  {
    host.programName = "Quillwork";
    std::filesystem::create_directories(host.programFolder);
  }
  generators::WDMainModules::RunExit Quillwork(const std::string& argument)
  {
    return generators::WDMainModules::Main(argument, host);
  }
  // The pipe form with the document and the data file.
  generators::WDMainModules::RunExit PipeRun() { return Quillwork(document + "|" + dataFile.string()); }

  // Kept as a string because it is joined into the argument. It is built after the base fixture,
  // whose folder it uses.
  const std::string document = (folder / "out.docx").string();
};

// An empty argument splits into no fields, so the run ends before it has a data file to read or to
// name a log after.
TEST_F(QuillworkRunTest, NoFieldEndsSilently)
{
  EXPECT_EQ(Quillwork(""), kRunEnded);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_FALSE(std::filesystem::exists(folder / "tmp_case12.log"));
  EXPECT_FALSE(std::filesystem::exists(document));
}

// The log is named after the data file, so an argument without one can be reported only in a box.
TEST_F(QuillworkRunTest, AnOptionFormWithoutDataFileEndsWithItsBoxAndNoLog)
{
  EXPECT_EQ(Quillwork("--n " + document), kRunEnded);
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{"The document could not be created. No control (ini) file assigned."});
  EXPECT_FALSE(std::filesystem::exists(folder / "tmp_case12.log"));
}

TEST_F(QuillworkRunTest, NothingFoundWhenThereAreNoFormItems)
{
  // The photo and diagram counts are there to show that they do not keep the run going: without
  // form items it ends at once.
  Data("[HostApp]\r\nStringFile=\r\n[counts]\r\nphotos=2\r\ndiagrams=1\r\n[FormText]\r\nItemCount=0\r\n");
  EXPECT_EQ(PipeRun(), kRunEnded);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"No information found, please fill out the forms."});
  EXPECT_EQ(messages.shown[0].second, static_cast<UINT>(MB_OK));
  EXPECT_EQ(messages.captions, std::vector<std::string>{"Quillwork"});
  EXPECT_TRUE(progress.empty()) << "the progress form is never shown";
  EXPECT_FALSE(std::filesystem::exists(document));
  // The whole log is compared: the heading block that each run starts with, then the single record
  // for the language file, whose name the data file leaves empty.
  EXPECT_EQ(Log(),
            " \r\n"
            "Starting Date: 12/17/2026 09:05\t\r\n"
            "Current Version: [6.0.0]\r\n"
            "Current Ini File: " +
                dataFile.string() +
                "\r\n"
                " \r\n"
                "12/17/2026 09:05\t[] No language control file found. \r\n");
}

TEST_F(QuillworkRunTest, AnEmptyCountTakesTheFailurePathWithOneRecordAndNoBox)
{
  Data("[HostApp]\r\nStringFile=\r\n[counts]\r\nphotos=\r\n[FormText]\r\nItemCount=1\r\n");
  EXPECT_EQ(PipeRun(), kRunEnded);
  EXPECT_TRUE(messages.shown.empty());
  // The absence of the language file record, which the test above does find, shows that the counts
  // are read before the language file is looked for.
  EXPECT_EQ(Records(), (std::vector<std::string>{"[] 13 (Quillwork) Type mismatch"}));
  EXPECT_FALSE(std::filesystem::exists(document));
}

// The option form is used because the pipe form cannot carry a display pattern. By the time the
// pattern is rejected the progress form is already up, so the failure path has to close it.
TEST_F(QuillworkRunTest, ARejectedDisplayPatternClosesTheProgressFormOnTheFailurePath)
{
  Data("[HostApp]\r\nStringFile=\r\n[FormText]\r\nItemCount=1\r\n[FormItem1]\r\nName=A\r\nClassification=S\r\n");
  EXPECT_EQ(Quillwork("--n " + document + " --i " + dataFile.string() + " --d ["), kRunEnded);
  EXPECT_TRUE(messages.shown.empty());
  ASSERT_EQ(Records().size(), 2u) << "the missing language file, then the failure";
  EXPECT_EQ(Records()[1], "[] 5019 (Quillwork) Expected ']' in regular expression");
  EXPECT_EQ(progress.back(), "ClosePB");
}

TEST_F(QuillworkRunTest, NoTemplateAndNoSelectorIsNoLongerSupported)
{
  // The item needs its classification: the pipe form's empty pattern would otherwise leave it out.
  // With two fields and no selector, no template is named anywhere.
  Data("[HostApp]\r\nStringFile=\r\n[FormText]\r\nItemCount=1\r\n[FormItem1]\r\nName=A\r\nClassification=S\r\n");
  EXPECT_EQ(PipeRun(), kRunEnded);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{kNotSupported});
  EXPECT_EQ(messages.shown[0].second, static_cast<UINT>(MB_ICONERROR | MB_OK));
  EXPECT_EQ(messages.captions, std::vector<std::string>{""});
  // The form is closed on this ending as well, although the run stops with a box and not with an
  // exception.
  EXPECT_EQ(progress.back(), "ClosePB");
  EXPECT_EQ(progress.front(), "Caption Starting the document writer...") << "the default of a missing language file";
  EXPECT_FALSE(std::filesystem::exists(document));
}

TEST_F(QuillworkRunTest, TwoFieldsTakeTheSelectedTemplatesFromTheProgramsFolder)
{
  // Two fields leave the template folder at the program's own, so the selector's Form.docx is
  // looked up there.
  generators::testing::WriteBodyFile(std::filesystem::path(host.programFolder) / "Form.docx",
                                     generators::testing::BookmarkParagraph("Title", "placeholder", 1));
  // The selector comes ahead of the title so that the title falls in that template's part. The
  // title has a classification because the pipe form collects classified items only.
  Data(
      "[HostApp]\r\nStringFile=\r\n[FormText]\r\nItemCount=2\r\n"
      "[FormItem1]\r\nName=DocSelector\r\nValue=Form.docx\r\n"
      "[FormItem2]\r\nName=Title\r\nType=fiText\r\nValue=Filled title\r\nClassification=U\r\n");
  EXPECT_EQ(PipeRun(), kDocumentSaved);
  EXPECT_TRUE(messages.shown.empty());
  ASSERT_TRUE(std::filesystem::exists(document));
  const std::unique_ptr<office::docx::Document> saved = office::docx::Document::Open(document, "check");
  const std::string text = saved->GetRange().Text();
  EXPECT_NE(text.find("Filled title"), std::string::npos) << text;
  // The new text alone could have been added beside the old one; the missing placeholder shows
  // that the bookmark's content was replaced.
  EXPECT_EQ(text.find("placeholder"), std::string::npos) << text;
}

TEST(QuillworkLog, LiesBesideTheDataFileUnderItsBaseName)
{
  TempFolder folder("quenda-quillwork-log");
  struct Case {
    const char* name;
    std::filesystem::path dataFile;
    std::filesystem::path log;
  };
  // In the last case the only dot is in the folder's name. Cutting the path at its last dot would
  // lose case12 there, so the extension has to be looked for in the file name alone.
  const Case cases[] = {
      {"with extension", folder / "cases" / "case12.ini", folder / "cases" / "tmp_case12.log"},
      {"without extension", folder / "cases" / "case12", folder / "cases" / "tmp_case12.log"},
      {"dot in a folder", folder / "ca.ses" / "case12", folder / "ca.ses" / "tmp_case12.log"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    std::filesystem::create_directories(test.dataFile.parent_path());
    generators::ErrorClass log;
    generators::SetUpRunLog(log, test.dataFile.string(), "6.0.0");
    // A record written between two set-ups of the same log must still be there afterwards, which
    // shows that the second set-up does not empty the file.
    log.LogProcessError("second run");
    generators::SetUpRunLog(log, test.dataFile.string(), "6.0.0");
    const std::string text = ReadWholeFile(test.log);
    EXPECT_NE(text.find("second run"), std::string::npos) << "only appended to";
    EXPECT_NE(text.find("Current Ini File: " + test.dataFile.string()), std::string::npos);
  }
}

TEST(QuillworkProgram, VersionIsTheFirstThreeNumbersOfTheProduct)
{
  const std::string version = generators::ProgramVersion();
  // The match covers the whole text, so a fourth number or a suffix would fail. The next check
  // ties the three numbers to the start of the product's full version.
  EXPECT_TRUE(std::regex_match(version, std::regex("[0-9]+\\.[0-9]+\\.[0-9]+"))) << version;
  EXPECT_TRUE(std::string(kFullVersionText).starts_with(version));
}

}  // namespace
}  // namespace slatework_test
