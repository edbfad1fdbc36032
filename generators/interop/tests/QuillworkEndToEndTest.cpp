// The word-processor generator program run from outside as a user would: an option command line, a
// data file with a titled form, a table, a drawing view and a photograph, and a folder of templates
// become a saved document, which the model and LibreOffice read back.

#include "generators/base/tests/PngPicture.h"
#include "generators/interop/tests/StagedGenerator.h"
#include "generators/word/tests/BodyDocuments.h"
#include "generators/word/tests/WordDocuments.h"
#include "office/document/Bookmarks.h"
#include "office/document/Document.h"
#include "office/document/Range.h"
#include "office/document/Shapes.h"
#include "tests/support/DocxReading.h"
#include "tests/support/OfficeConversion.h"
#include "tests/support/OfficeFixture.h"
#include "tests/support/PdfWords.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace generators::testing {
namespace {

// Holds one temporary folder with the templates, the data file, the pictures, the output and the
// log, so a test can look at everything a run leaves.
class QuillworkEndToEndTest : public ::testing::Test {
protected:
  // The names have to agree with the data file: "Report.docx" is the value of DocSelector, "Title"
  // and "Scene" are item names, and "Vehicles" is the table name of two items. The word
  // "placeholder" stands in the Title bookmark so that a test can see it replaced.
  void Templates()
  {
    fs::create_directories(templates);
    WriteBodyFile(templates / "Report.docx",
                  Paragraph("Incident heading") + BookmarkParagraph("AddU", "", 1) +
                      BookmarkParagraph("Title", "placeholder", 2) + ColumnTable(3, 2, "Vehicles", 0, 3) +
                      BookmarkParagraph("Scene", "", 4) + TextBoxParagraph("Scene", 5, JobText(false), 0, 0, 200, 100));
    office::testing::WriteFixture("photo-page", templates / "photo.docx");
    office::testing::WriteFixture("placeholders", templates / "drawing.docx");
  }
  // The count is passed as text so that a test can also write "0" or nothing at all. The five
  // items are written in any case; only the stated count changes.
  void DataFile(const std::string& itemCount)
  {
    WritePng(folder / "photo.png", 64, 48, {0, 160, 0});
    // 63 by 42 pixels has the same ratio as the 630 by 420 stated below, 1.5, which is also the
    // stated whr.
    WritePng(folder / "diagram.png", 63, 42, {0, 0, 200});
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the program starts. Binary mode keeps the line ends as written.
    std::ofstream(data, std::ios::binary)
        << "[HostApp]\r\nStringFile=\r\n"
           "[counts]\r\ndiagrams=1\r\nphotos=1\r\n"
           "[Diagram1]\r\npath=" +
               (folder / "diagram.png").string() +
               "\r\nwidth=630\r\nheight=420\r\nwhr=1.500000\r\nlinkcount=0\r\n"
               "[Photo1]\r\nwidth=64\r\nheight=48\r\npath=" +
               (folder / "photo.png").string() +
               "\r\nname=Front view\r\nguid=G1\r\ndescrip=Front\r\nItemCount=2\r\n"
               "MetaItem1=PhotoSecurityClass\r\nText1=SECRET\r\nMetaItem2=PhotoNarrative\r\nText2=Found at the door\r\n"
               "[FormText]\r\nItemCount=" +
               itemCount +
               "\r\n"
               "[FormItem1]\r\nName=DocSelector\r\nValue=Report.docx\r\n"
               "[FormItem2]\r\nName=Title\r\nType=fiText\r\nValue=Crossing report\r\n"
               "[FormItem3]\r\nName=v1\r\nType=fiText\r\nTableName=Vehicles\r\nRow=2\r\nColumn=1\r\nValue=Sedan\r\n"
               "[FormItem4]\r\nName=v2\r\nType=fiText\r\nTableName=Vehicles\r\nRow=3\r\nColumn=1\r\nValue=Pickup\r\n"
               "[FormItem5]\r\nName=Scene\r\nType=fiDrView\r\nLinkReferenceCount=1\r\nLinkReference1=Diagram1\r\n";
  }
  std::vector<std::string> CommandLine() const
  {
    // The program's own path comes first, because the list also serves as the argument vector for
    // execv in the test that kills runs.
    return {StagedGenerator("Quillwork").string(),
            "--n",
            output.string(),
            "--i",
            data.string(),
            "--t",
            templates.string(),
            "--m",
            "(U)"};
  }
  // The program, run under the file-size limit when one is given.
  ProgramRun Run(std::optional<std::uintmax_t> sizeLimit = std::nullopt)
  {
    return RunStagedGenerator(CommandLine(), folder.Path(), sizeLimit);
  }
  // The run's hidden files beside the document, which a save writes before its rename.
  std::vector<std::string> HiddenFiles() const
  {
    // Looks at the top level of the folder only, where the document is written. Files of the
    // templates folder are not seen.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
      if (entry.path().filename().string().starts_with("."))
        names.push_back(entry.path().filename().string());
    return names;
  }

  // The three paths below are built from this folder, and members are set up in the order of
  // declaration, so it has to stay first.
  TempFolder folder{"quenda-quillwork-e2e"};
  const fs::path templates = folder / "templates";
  const fs::path data = folder / "case.ini";
  const fs::path output = folder / "out.docx";
};

TEST_F(QuillworkEndToEndTest, TheProgramWritesTheDocumentThatTheModelAndLibreOfficeReadBack)
{
  Templates();
  DataFile("5");
  const ProgramRun run = Run();
  // A failed run prints its log, which the program names after the data file: case.ini gives
  // tmp_case.log.
  ASSERT_EQ(run.status, 0) << ReadWholeFile(folder / "tmp_case.log");
  ASSERT_TRUE(fs::exists(output));

  // Read back with the model: the bookmarks filled, the photo page appended.
  const std::unique_ptr<Document> saved = Document::Open(output, "check");
  const std::string body = saved->GetRange().Text();
  // "(U)" is the text given with --m on the command line; it is expected in front of the title's
  // value.
  for (const std::string text : {"(U) Crossing report", "Sedan", "Pickup", "Photo 1"})
    EXPECT_NE(body.find(text), std::string::npos) << text << " in " << body;
  EXPECT_EQ(body.find("placeholder"), std::string::npos) << body;
  // The drawing view's diagram and the photograph are pictures of the document now.
  int pictures = 0;
  office::docx::Shapes shapes = saved->GetShapes();
  // Shapes are counted from 1. A shape without an a:blip element, the reference to an embedded
  // picture, is passed over, so text boxes do not raise the count by themselves.
  for (int index = 1; index <= shapes.Count(); ++index)
    if (shapes.Item(index).Node().select_node(".//a:blip"))
      ++pictures;
  EXPECT_EQ(pictures, 2);

  // Read back by a strict reader of the format.
  const DocxContents read = ReadDocx(output);
  // Nothing else in the result means anything if the reader failed, so the test stops here.
  ASSERT_EQ(read.error, "");
  EXPECT_TRUE(read.HasParagraph("(U) Crossing report")) << ::testing::PrintToString(read.paragraphs);
  EXPECT_TRUE(read.HasParagraph("Found at the door")) << ::testing::PrintToString(read.paragraphs);
  EXPECT_TRUE(read.HasCell("Sedan"));
  EXPECT_TRUE(read.HasCell("Pickup"));
  EXPECT_EQ(read.pictures, 2);

  // Read back by LibreOffice.
  const fs::path pdf = ConvertWithOffice({output}, "pdf", folder.Path()).at(0);
  ASSERT_TRUE(fs::exists(pdf));
  // One page for the report and one for the photograph. The number is fixed first because the
  // words of each page are checked separately below.
  ASSERT_EQ(PdfPageCount(pdf), 2);
  const std::string first = TextOf(WordsOf(pdf, 1));
  for (const std::string text : {"Incident heading", "(U) Crossing report", "Sedan", "Pickup"})
    EXPECT_NE(first.find(text), std::string::npos) << text << " in " << first;
  const std::string second = TextOf(WordsOf(pdf, 2));
  for (const std::string text : {"Photo 1", "Found at the door"})
    EXPECT_NE(second.find(text), std::string::npos) << text << " in " << second;
}

TEST_F(QuillworkEndToEndTest, CaseDataInAnyScriptReachesTheDocument)
{
  const std::string polish = "Wypadek na skrzy\xC5\xBCowaniu w \xC5\x81odzi";
  const std::string hebrew = "\xD7\x9E\xD7\x9B\xD7\x95\xD7\xA0\xD7\x99\xD7\xAA";
  const std::string chinese = "\xE6\xB1\xBD\xE8\xBD\xA6";
  const std::string arabic = "\xD8\xB4\xD8\xA7\xD8\xAD\xD9\x86\xD8\xA9";
  const std::string greek = "\xCE\xB2\xCF\x81\xCE\xAD\xCE\xB8\xCE\xB7\xCE\xBA\xCE\xB5";
  Templates();
  // The photograph lies in a folder named in Greek.
  const fs::path photos =
      folder / "\xCE\xA6\xCF\x89\xCF\x84\xCE\xBF\xCE\xB3\xCF\x81\xCE\xB1\xCF\x86\xCE\xAF\xCE\xB5\xCF\x82";
  // The picture is written to this folder alone, so the program can find it only by reading the
  // path from the data file correctly.
  fs::create_directories(photos);
  WritePng(photos / "photo.png", 64, 48, {0, 160, 0});
  // The diagram stays in the plain folder, so a picture count of one would point to the
  // photograph's path.
  WritePng(folder / "diagram.png", 63, 42, {0, 0, 200});
  // The UTF-8 form the export writes: the marker, then the entries.
  std::ofstream(data, std::ios::binary)
      << "\xEF\xBB\xBF[HostApp]\r\nStringFile=\r\n"
         "[counts]\r\ndiagrams=1\r\nphotos=1\r\n"
         "[Diagram1]\r\npath=" +
             (folder / "diagram.png").string() +
             "\r\nwidth=630\r\nheight=420\r\nwhr=1.500000\r\nlinkcount=0\r\n"
             "[Photo1]\r\nwidth=64\r\nheight=48\r\npath=" +
             (photos / "photo.png").string() +
             "\r\nname=Front view\r\nguid=G1\r\ndescrip=Front\r\nItemCount=2\r\n"
             "MetaItem1=PhotoSecurityClass\r\nText1=SECRET\r\nMetaItem2=PhotoNarrative\r\nText2=" +
             arabic + " " + greek +
             "\r\n[FormText]\r\nItemCount=5\r\n"
             "[FormItem1]\r\nName=DocSelector\r\nValue=Report.docx\r\n"
             "[FormItem2]\r\nName=Title\r\nType=fiText\r\nValue=" +
             polish +
             "\r\n[FormItem3]\r\nName=v1\r\nType=fiText\r\nTableName=Vehicles\r\nRow=2\r\nColumn=1\r\nValue=" + hebrew +
             "\r\n[FormItem4]\r\nName=v2\r\nType=fiText\r\nTableName=Vehicles\r\nRow=3\r\nColumn=1\r\nValue=" +
             chinese +
             "\r\n[FormItem5]\r\nName=Scene\r\nType=fiDrView\r\nLinkReferenceCount=1\r\nLinkReference1=Diagram1\r\n";
  const ProgramRun run = Run();
  ASSERT_EQ(run.status, 0) << ReadWholeFile(folder / "tmp_case.log");

  const DocxContents read = ReadDocx(output);
  ASSERT_EQ(read.error, "");
  EXPECT_TRUE(read.HasParagraph("(U) " + polish)) << ::testing::PrintToString(read.paragraphs);
  EXPECT_TRUE(read.HasParagraph(arabic + " " + greek)) << ::testing::PrintToString(read.paragraphs);
  EXPECT_TRUE(read.HasCell(hebrew));
  EXPECT_TRUE(read.HasCell(chinese));
  EXPECT_EQ(read.pictures, 2) << "the photograph in its Greek folder was found";

  // LibreOffice lays the texts out in letters its fonts have.
  const fs::path pdf = ConvertWithOffice({output}, "pdf", folder.Path()).at(0);
  ASSERT_EQ(PdfPageCount(pdf), 2);
  // Polish and Greek are looked for in the PDF, one on each page. The Hebrew, Chinese and Arabic
  // texts are checked in the document above.
  EXPECT_NE(TextOf(WordsOf(pdf, 1)).find(polish), std::string::npos) << TextOf(WordsOf(pdf, 1));
  EXPECT_NE(TextOf(WordsOf(pdf, 2)).find(greek), std::string::npos) << TextOf(WordsOf(pdf, 2));
}

TEST_F(QuillworkEndToEndTest, ARunEndedByAMessageOrTheFailurePathExitsWithOne)
{
  Templates();
  // A count of "0" is a valid number and leads to the message that no information was found. The
  // empty count further down is no number at all and ends in the type mismatch, error 13. Both
  // ways end with status 1.
  DataFile("0");
  EXPECT_EQ(Run().status, 1);
  EXPECT_NE(ReadWholeFile(folder / "tmp_case.log").find("Message: No information found, please fill out the forms."),
            std::string::npos);
  DataFile("");
  EXPECT_EQ(Run().status, 1);
  EXPECT_NE(ReadWholeFile(folder / "tmp_case.log").find("13 (Quillwork) Type mismatch"), std::string::npos);
  // Checked once for both runs: had either written a document, it would still be there.
  EXPECT_FALSE(fs::exists(output));
}

// A disk that cannot take the finished document: the run says why in its log and exits with one, and
// leaves no document at the target, neither a half-written one nor the one before the filling.
TEST_F(QuillworkEndToEndTest, UnderAFileSizeLimitTheRunSaysWhyAndLeavesNoDocument)
{
  Templates();
  DataFile("5");
  // A run without a limit comes first to learn the size of the finished document. It also shows
  // that the data is good, so the later failures come from the limit.
  ASSERT_EQ(Run().status, 0);
  const std::uintmax_t finished = fs::file_size(output);
  // Has to go, or the checks for a missing document below would see this one.
  fs::remove(output);
  // One byte too few makes the write fail at its very end, half the size makes it fail midway.
  for (const std::uintmax_t limit : {finished - 1, finished / 2}) {
    const ProgramRun limited = Run(limit);
    EXPECT_EQ(limited.status, 1) << limit;
    EXPECT_NE(ReadWholeFile(folder / "tmp_case.log").find("File too large"), std::string::npos)
        << ReadWholeFile(folder / "tmp_case.log");
    EXPECT_FALSE(fs::exists(output)) << limit;
    // Removing the document is not enough: the hidden file that the save writes first must be gone
    // as well.
    EXPECT_EQ(HiddenFiles(), std::vector<std::string>{}) << limit;
  }
}

// Ended at any moment, the run leaves no document at the target or the finished one.
TEST_F(QuillworkEndToEndTest, AKilledRunLeavesNoDocumentOrTheFinishedOne)
{
  Templates();
  DataFile("5");
  const std::vector<std::string> command = CommandLine();
  // Kept in scope for the whole test, since the children below are started by hand and not through
  // Run.
  const HeadlessPrograms headless;
  const auto started = std::chrono::steady_clock::now();
  // This full run is timed, and its length sets the moments at which the later runs are killed.
  ASSERT_EQ(Run().status, 0);
  const auto whole = std::chrono::steady_clock::now() - started;
  for (int tenth = 1; tenth < 10; ++tenth) {
    // A document from the full run or from an earlier round would otherwise be taken for this
    // round's. Removing a file that does not exist is no error here.
    fs::remove(output);
    // Built before the fork, so that the child only has to change the folder, start the program or
    // exit. The pointers refer to the strings in command, which outlives them.
    std::vector<char*> arguments;
    for (const std::string& argument : command)
      arguments.push_back(const_cast<char*>(argument.c_str()));
    // execv finds the end of the arguments by this null pointer.
    arguments.push_back(nullptr);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      // The child starts in the temporary folder. If that or the start fails, it leaves by _exit,
      // which skips the cleanup of the test process it was copied from.
      if (::chdir(folder.Path().c_str()) == 0)
        ::execv(arguments[0], arguments.data());
      ::_exit(127);
    }
    // The kill comes after one to nine tenths of the measured time: for a run of 2 seconds, the
    // third round waits 600 milliseconds.
    std::this_thread::sleep_for(whole * tenth / 10);
    ::kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so nothing is written any more when the folder is
    // checked. A child that had already ended keeps its process id until this call.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // No document is a valid outcome. If there is one, it must open and hold the title's text,
    // which a half-written file would not.
    if (fs::exists(output)) {
      const std::unique_ptr<Document> saved = Document::Open(output, "check");
      EXPECT_NE(saved->GetRange().Text().find("Crossing report"), std::string::npos)
          << "killed at " << tenth << "/10 of the run";
    }
  }
}

}  // namespace
}  // namespace generators::testing
