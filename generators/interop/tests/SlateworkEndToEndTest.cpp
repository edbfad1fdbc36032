// The presentation generator program run as the casebook's export runs it: a data file with two form
// slides (texts, a table, a drawing view whose diagram links to a photograph), a photograph with its
// meta entries and a logo, and a folder of small templates become a saved presentation, which the
// model and LibreOffice read back.

#include "generators/base/OfficePresentationModel.h"
#include "generators/base/PresentationModel.h"
#include "generators/base/tests/PngPicture.h"
#include "generators/interop/tests/StagedGenerator.h"
#include "generators/slides/tests/OverflowDeck.h"
#include "tests/support/OfficeConversion.h"
#include "tests/support/PdfWords.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace generators {
namespace {

namespace fs = std::filesystem;

// The same identifier is written to the data file twice, as the target of the diagram's link1 and
// as the guid of Photo1. That match is what joins the link area to the photograph, and the photo
// slide is expected to carry it as its name.
const std::string kGuid = "{6F1C1D1E-0001-4000-8000-00000000A1B2}";
// The photograph's colour, looked for on its page.
constexpr std::array<unsigned char, 3> kPhotoColour{0, 160, 0};

// Every test calls Templates, then DataFile, then Run. The order matters because Run hands the
// program nothing but paths, so the templates and the case file must be on disk by then. The paths
// lie in one temporary folder that belongs to the fixture object, and googletest makes a new
// object for each test, so no output or log carries over from one test to the next.
class SlateworkEndToEndTest : public ::testing::Test {
protected:
  // A one-slide template: the fixture slide emptied, then the builder's shapes.
  template <typename Shapes>
  void Template(const std::string& file, Shapes&& shapes)
  {
    // The builder's own path lies beside the templates folder, not in it, so the folder given to
    // the program receives just the deck saved at the end of this method.
    DeckBuilder builder(m_writer, folder / (file + ".source"));
    builder.Slide().GetShapes().Item("Box").Delete();
    shapes(builder);
    builder.SaveAs(templates / file);
  }
  void Templates()
  {
    // The folder must exist before the first Template call saves into it.
    fs::create_directories(templates);
    Template("Form1.pptx", [](DeckBuilder& b) {
      b.Text("Title", "Title", 20, 30);
      // Scene matches FormItem3, the drawing view whose LinkReference1 names Diagram1. The box
      // starts at 60 and is 250 high, and it is left without text because a picture is to take its
      // place.
      b.Text("Scene", "", 60, 250);
      // The footer is no data: the finishing pass finds it by its tag.
      b.Text("SkipMe", "footer", 500, 20);
      b.Tag("SkipMe", "Footer", "Right");
      b.Slide().GetTags().Add("AddFooter", "1");
    });
    Template("Form2.pptx", [](DeckBuilder& b) {
      b.Text("Narrative", "Narrative", 20, 60);
      // The table has one column and three rows, a heading and two empty cells. Data rows count
      // from below the heading, so Row=1 (Sedan) lands in table row 2 and Row=2 (Pickup) in table
      // row 3.
      b.Table("Vehicles", 120, {{"Vehicle"}, {""}, {""}});
    });
    Template("Photo.pptx", [](DeckBuilder& b) {
      // Ten boxes of height 20 are stacked 22 apart, from 10 down to 208. The last one ends at
      // 228, which keeps them clear of PhotoImage at 250. An eleventh would start at 230, reach
      // the same 250 and leave no gap.
      double top = 10;
      for (const char* name : {"SkipMe", "PhotoNumber", "ReturnToDiagram", "ReturnBtn2", "ReturnBtn3", "ReturnBtn4",
                               "ReturnBtn5", "ReturnBtn6", "Class", "Stray"})
      {
        // The name doubles as the text, so a box that is neither filled nor removed prints its own
        // name and can be recognised on the page.
        b.Text(name, name, top, 20);
        top += 22;
      }
      b.Text("PhotoImage", "", 250, 200);
    });
  }
  void DataFile()
  {
    // Three clearly different colours let a page pixel tell which picture was placed. The
    // diagram's 63 by 42 pixels keep the ratio of the 630 by 420 stated for it, 1.5, which is also
    // its whr value.
    WritePng(folder / "photo.png", 64, 48, kPhotoColour);
    WritePng(folder / "diagram.png", 63, 42, {0, 0, 200});
    WritePng(folder / "logo.png", 64, 32, {200, 200, 0});
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the program starts. Binary mode keeps the \r\n endings as written. The counts must follow
    // the sections: a new FormItem8 needs ItemCount=8 under FormText. The two SlideSelector items
    // divide the form items into slides: items 2 and 3 belong to Form1.pptx, items 5 to 7 to
    // Form2.pptx.
    std::ofstream(data, std::ios::binary)
        << "[HostApp]\r\nStringFile=\r\n"
           "[counts]\r\ndiagrams=1\r\nphotos=1\r\n"
           "[logo]\r\nwidth=64\r\nheight=32\r\npath=" +
               (folder / "logo.png").string() +
               "\r\n"
               "[Diagram1]\r\npath=" +
               (folder / "diagram.png").string() +
               "\r\nname=Diagram1\r\ndescrip=Overview\r\nhostform=Incident Report\r\nwidth=630\r\nheight=420\r\n"
               "whr=1.500000\r\nlinkcount=1\r\nlink1=" +
               kGuid +
               ",100,100,300,300\r\n"
               "[Photo1]\r\nwidth=64\r\nheight=48\r\npath=" +
               (folder / "photo.png").string() + "\r\nname=Front view\r\nguid=" + kGuid +
               "\r\ndescrip=Front\r\n"
               "MetaItem1=SlideSelector\r\nType1=fiText\r\nLabel1=Selector\r\nText1=Photo.pptx\r\n"
               "MetaItem2=Class\r\nType2=fiCombo\r\nLabel2=Class\r\nText2=Evidence\r\nItemCount=2\r\n"
               "[FormText]\r\nItemCount=7\r\n"
               "[FormItem1]\r\nName=SlideSelector\r\nValue=Form1.pptx\r\n"
               "[FormItem2]\r\nName=Title\r\nType=fiText\r\nValue=Crossing report\r\n"
               "[FormItem3]\r\nName=Scene\r\nType=fiDrView\r\nValue=\r\nLinkReferenceCount=1\r\n"
               "LinkReference1=Diagram1\r\n"
               "[FormItem4]\r\nName=SlideSelector\r\nValue=Form2.pptx\r\n"
               "[FormItem5]\r\nName=Narrative\r\nType=fiText\r\nValue=Two cars met\r\n"
               "[FormItem6]\r\nName=v1\r\nTableName=Vehicles\r\nRow=1\r\nColumn=1\r\nValue=Sedan\r\n"
               "[FormItem7]\r\nName=v2\r\nTableName=Vehicles\r\nRow=2\r\nColumn=1\r\nValue=Pickup\r\n";
  }

  // The staged program as the casebook's export starts it, under the file-size limit when one is given.
  ProgramRun Run(std::optional<std::uintmax_t> sizeLimit = std::nullopt)
  {
    // The program takes a single argument, the output, data and template paths joined by "|", so
    // none of these paths may contain that character. The temporary folder is also the working
    // directory.
    return testing::RunStagedGenerator({testing::StagedGenerator("Slatework").string(),
                                        output.string() + "|" + data.string() + "|" + templates.string()},
                                       folder.Path(), sizeLimit);
  }

  // The three paths below are initialised from this member, so it must stay declared before them.
  // Members are destroyed in reverse order, which means the writer application goes before the
  // folder does.
  TempFolder folder{"quenda-slatework-e2e"};
  const fs::path templates = folder / "templates";
  const fs::path data = folder / "case.ini";
  const fs::path output = folder / "out.pptx";

private:
  office::Application m_writer;
};

TEST_F(SlateworkEndToEndTest, TheProgramWritesThePresentationThatTheModelAndLibreOfficeReadBack)
{
  Templates();
  DataFile();
  const ProgramRun run = Run();
  // These two checks stop the test at once, since opening a presentation that was never written
  // would hide the real cause.
  ASSERT_EQ(run.status, 0);
  ASSERT_TRUE(fs::exists(output));

  // Read back with the model.
  const std::unique_ptr<Application> reader = MakeOfficePresentationApp();
  Presentation& saved = reader->Presentations().Open(output.string(), true, false, false);
  // One slide comes from each of the two form selectors and one from the photograph, in that
  // order. Slide and shape indexes start at 1.
  ASSERT_EQ(saved.Slides().Count(), 3);
  Slide& form = saved.Slides().Item(1);
  Slide& photo = saved.Slides().Item(3);
  EXPECT_EQ(saved.Slides().Item(2).Name(), "Form2.pptx");
  EXPECT_EQ(photo.Name(), kGuid);
  // Collects the texts of those shapes whose name equals their own id. A shape that still has its
  // template name is passed over, so finding a text here shows both that it was filled in and that
  // the shape was renamed.
  const auto named = [](Slide& slide) {
    std::vector<std::string> texts;
    for (int index = 1; index <= slide.Shapes().Count(); ++index) {
      Shape& shape = slide.Shapes().Item(index);
      if (shape.Name() == std::to_string(shape.Id()) && shape.HasTextFrame())
        texts.push_back(shape.Text());
    }
    return texts;
  };
  const std::vector<std::string> formTexts = named(form);
  EXPECT_NE(std::find(formTexts.begin(), formTexts.end(), "Crossing report"), formTexts.end());
  const std::vector<std::string> narrative = named(saved.Slides().Item(2));
  EXPECT_NE(std::find(narrative.begin(), narrative.end(), "Two cars met"), narrative.end());
  const std::vector<std::string> photoTexts = named(photo);
  EXPECT_NE(std::find(photoTexts.begin(), photoTexts.end(), "Evidence"), photoTexts.end());
  // The comparison covers the whole text, so a box still reading "PhotoNumber" or "PhotoImage"
  // does not count as "Photo".
  EXPECT_NE(std::find(photoTexts.begin(), photoTexts.end(), "Photo"), photoTexts.end());
  // The diagram's link area jumps to the photo slide, whose return button jumps back.
  bool jumps = false;
  // A jump's sub-address begins with the id of the target slide and a comma. Calling rfind with
  // position 0 tests for that prefix alone, and the comma keeps id 25 from matching 256. The id is
  // not the slide's index, so it is read from the saved slide.
  for (int index = 1; index <= form.Shapes().Count(); ++index)
    if (form.Shapes().Item(index).ClickAction().SubAddress().rfind(std::to_string(photo.SlideID()) + ",", 0) == 0)
      jumps = true;
  EXPECT_TRUE(jumps);
  EXPECT_EQ(
      photo.Shapes().Item("ReturnToDiagram").ClickAction().SubAddress().rfind(std::to_string(form.SlideID()) + ",", 0),
      0u);
  // Form1.pptx is the one template with the AddFooter tag and a tagged footer box, yet all three
  // slides must have the footer, each with its own number and the common total.
  for (int index = 1; index <= 3; ++index)
    EXPECT_EQ(saved.Slides().Item(index).Shapes().Item("FooterRight").Text(),
              "Page " + std::to_string(index) + " of 3");

  // Read back by LibreOffice.
  const fs::path pdf = ConvertWithOffice({output}, "pdf", folder.Path()).at(0);
  ASSERT_TRUE(fs::exists(pdf));
  ASSERT_EQ(PdfPageCount(pdf), 3);
  const std::string first = TextOf(WordsOf(pdf, 1));
  const std::string second = TextOf(WordsOf(pdf, 2));
  for (const std::string word : {"Crossing", "report", "Page 1 of 3"})
    EXPECT_NE(first.find(word), std::string::npos) << word << " in " << first;
  for (const std::string word : {"Two", "cars", "Sedan", "Pickup", "Page 2 of 3"})
    EXPECT_NE(second.find(word), std::string::npos) << word << " in " << second;
  const std::string third = TextOf(WordsOf(pdf, 3));
  for (const std::string word : {"Evidence", "Page 3 of 3"})
    EXPECT_NE(third.find(word), std::string::npos) << word << " in " << third;
  // No meta item is named Stray, so the box must be gone from the page and not merely left
  // unfilled.
  EXPECT_EQ(third.find("Stray"), std::string::npos) << third;
  // The photograph fills the middle of its placeholder (50, 250, 300 × 200).
  const PdfPagePixels page = RenderPdfPage(pdf, 3, 72, false);
  // At 72 dots per inch one pixel is one point, so the centre of the placeholder is 50 + 150 = 200
  // across and 250 + 100 = 350 down.
  const std::vector<std::uint8_t> middle = page.At(200, 350);
  ASSERT_EQ(middle.size(), 3u);
  // The bounds leave room for colour changes in conversion but still single out the photograph's
  // green. The blue diagram fails on green, while the yellow logo and a white page fail on red.
  EXPECT_LT(middle[0], 60);
  EXPECT_GT(middle[1], 110);
  EXPECT_LT(middle[2], 60);
}

// A disk that cannot take the presentation: the run says why in its log and exits with one, and leaves
// neither a presentation nor its part file beside the target.
TEST_F(SlateworkEndToEndTest, UnderAFileSizeLimitTheRunSaysWhyAndLeavesNothingBehind)
{
  Templates();
  DataFile();
  // The limit of 8192 bytes holds for any file the process writes, the log included, so the log
  // has to stay below it for the reason to be readable.
  EXPECT_EQ(Run(8192).status, 1);
  const std::string log = ReadWholeFile(folder / "tmp_case.log");
  // This is the system's text for the write error EFBIG. The process sees that error only when the
  // SIGXFSZ signal does not end it first, so the check also shows that the run outlived the
  // signal.
  EXPECT_NE(log.find("File too large"), std::string::npos) << log;
  EXPECT_FALSE(fs::exists(output));
  // A part file would have a name starting with a dot. The fixture creates no such names itself,
  // so any hidden entry directly in this folder comes from the run.
  for (const auto& entry : fs::directory_iterator(folder.Path()))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
}

TEST_F(SlateworkEndToEndTest, CaseDataInAnyScriptReachesThePresentation)
{
  // The literal is split before the "d" because a hex escape takes in all the hex digits that
  // follow it, and "\xB3d" would be read as one number too large for a char.
  const std::string polish = "Wypadek \xC5\x81\xC3\xB3" "d\xC5\xBA";
  const std::string greek = "\xCE\xB2\xCF\x81\xCE\xAD\xCE\xB8\xCE\xB7\xCE\xBA\xCE\xB5";
  const std::string hebrew = "\xD7\x9E\xD7\x9B\xD7\x95\xD7\xA0\xD7\x99\xD7\xAA";
  const std::string chinese = "\xE6\xB1\xBD\xE8\xBD\xA6";
  Templates();
  DataFile();
  // The same case in other scripts, in the UTF-8 form the export writes, its photograph in a folder
  // named in Greek.
  const fs::path photos = folder / "\xCE\xA6\xCF\x89\xCF\x84\xCE\xBF";
  fs::create_directories(photos);
  fs::copy_file(folder / "photo.png", photos / "photo.png");
  std::string text = ReadWholeFile(data);
  // Each original text must occur in the data file: if find returned npos, replace would throw
  // std::out_of_range. Just the first occurrence is changed, which is enough because each of the
  // five stands there once.
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"Crossing report", polish},
                                 {"Two cars met", greek},
                                 {"Sedan", hebrew},
                                 {"Pickup", chinese},
                                 {(folder / "photo.png").string(), (photos / "photo.png").string()}})
    text.replace(text.find(from), from.size(), to);
  // The three bytes in front are the UTF-8 byte order mark. The file from DataFile has none, so
  // between them the tests cover both forms.
  WriteWholeFile(data, "\xEF\xBB\xBF" + text);
  const ProgramRun run = Run();
  ASSERT_EQ(run.status, 0) << ReadWholeFile(folder / "tmp_case.log");

  const std::unique_ptr<Application> reader = MakeOfficePresentationApp();
  Presentation& saved = reader->Presentations().Open(output.string(), true, false, false);
  ASSERT_EQ(saved.Slides().Count(), 3);
  std::string texts;
  // The replaced texts belong to the two form slides, so the photo slide is not read. Cells are
  // taken from table rows 2 and 3 because row 1 is the heading, and the "|" between texts keeps
  // two neighbours from forming a match together.
  for (int index = 1; index <= 2; ++index) {
    Shapes& shapes = saved.Slides().Item(index).Shapes();
    for (int shape = 1; shape <= shapes.Count(); ++shape)
      texts += shapes.Item(shape).Type() == kShapeTypeTable
                   ? shapes.Item(shape).Table().CellText(2, 1) + "|" + shapes.Item(shape).Table().CellText(3, 1) + "|"
               : shapes.Item(shape).HasTextFrame() ? shapes.Item(shape).Text() + "|"
                                                   : "";
  }
  for (const std::string& expected : {polish, greek, hebrew, chinese})
    EXPECT_NE(texts.find(expected), std::string::npos) << expected << " in " << texts;

  // LibreOffice lays out the letters its fonts have, and finds the photograph in its Greek folder.
  const fs::path pdf = ConvertWithOffice({output}, "pdf", folder.Path()).at(0);
  ASSERT_EQ(PdfPageCount(pdf), 3);
  EXPECT_NE(TextOf(WordsOf(pdf, 1)).find(polish), std::string::npos) << TextOf(WordsOf(pdf, 1));
  EXPECT_NE(TextOf(WordsOf(pdf, 2)).find(greek), std::string::npos) << TextOf(WordsOf(pdf, 2));
  // This is the centre of the placeholder again. If the picture could not be read through the
  // Greek path, a white page here would fail the bound on red.
  const std::vector<std::uint8_t> middle = RenderPdfPage(pdf, 3, 72, false).At(200, 350);
  ASSERT_EQ(middle.size(), 3u);
  EXPECT_GT(middle[1], 110);
  EXPECT_LT(middle[0], 60);
}

}  // namespace
}  // namespace generators
