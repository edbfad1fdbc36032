// The presentation generator's run with the office model and the slide update passes: a data file
// and a one-slide template become a saved presentation whose shapes hold the items' values.

#include "generators/base/OfficePresentationModel.h"
#include "generators/base/PresentationModel.h"
#include "generators/base/SlideBuilder.h"
#include "generators/runs/MainModule.h"
#include "generators/slides/FinishDuplicates.h"
#include "generators/slides/UpdateSlideInfo.h"
#include "generators/slides/tests/OverflowDeck.h"
#include "generators/slides/tests/SlideDescription.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace generators {
namespace {

// The template slides' passes as the run will drive them; the photo slides and the finishing are left
// out, as calls recorded.
class TemplatePassesBuilder : public SlideBuilder {
public:
  // Both arguments are kept as references, so the collector and the call list must outlive the
  // builder. The list is the fixture's own member, which lives until the test's end.
  TemplatePassesBuilder(FormItemInfoCls& collector, std::vector<std::string>& calls)
      : m_collector(collector), m_calls(calls)
  {}
  void UpdateSlideInfo(ErrorClass& log, Presentation& presentation, Slide& slide, ProgressForm& progress,
                       std::int16_t slideId) override
  {
    // The namespace in front is needed: inside the class the bare name finds this member first,
    // which takes no collector, and the call would not compile.
    generators::UpdateSlideInfo(log, m_collector, presentation, slide, progress, slideId);
  }
  void FinishDuplicates(ErrorClass& log, Presentation& presentation, ProgressForm& progress) override
  {
    // The same collector goes to this pass as to the one above, so both work from the same
    // collected items.
    generators::FinishDuplicates(log, m_collector, presentation, progress);
  }
  void AddPhotosToPPP(ErrorClass&, Presentation&, ProgressForm&, Application&, std::int16_t) override
  {
    m_calls.push_back("AddPhotosToPPP");
  }
  void FinishPresentation(ErrorClass&, Presentation&, ProgressForm&) override
  {
    m_calls.push_back("FinishPresentation");
  }

private:
  FormItemInfoCls& m_collector;
  std::vector<std::string>& m_calls;
};

// Swaps the office model and the real slide passes in for the length of one test. The two setters
// hand back the makers they replace, and the destructor puts those back.
class SlateworkFillingTest : public ::testing::Test {
protected:
  // The builder maker captures this fixture and reads the call list only when the run asks for a
  // builder, so the fixture must stay alive through the whole run.
  SlateworkFillingTest()
      : m_previousModel(SetPresentationAppMaker(&MakeOfficePresentationApp)),
        m_previousBuilder(SetSlideBuilderMaker(
            [this](FormItemInfoCls& collector) { return std::make_unique<TemplatePassesBuilder>(collector, calls); }))
  {
    std::filesystem::create_directories(templates);
    host.programFolder = (folder / "program").string();
    host.version = "6.0.0";
    host.messages = RunMessages::Outlet::kLogOnly;
    host.makeProgressForm = [](ErrorClass& log) {
      return std::make_unique<HeadlessProgressForm>(log, "Slatework", [](int) {});
    };
  }
  ~SlateworkFillingTest() override
  {
    // Without this, the maker left behind would still point at the destroyed fixture, and a later
    // test in the same process could call through it.
    SetSlideBuilderMaker(m_previousBuilder);
    SetPresentationAppMaker(m_previousModel);
  }

  // Must stay the first member: the paths below are built from it by their default initialisers,
  // which run in order of declaration.
  TempFolder folder{"quenda-slatework-filling"};
  const std::filesystem::path templates = folder / "templates";
  const std::filesystem::path dataFile = folder / "case.ini";
  const std::string output = (folder / "out.pptx").string();
  MainModule::SlateworkHost host;
  std::vector<std::string> calls;

private:
  PresentationAppMaker m_previousModel;
  SlideBuilderMaker m_previousBuilder;
};

TEST_F(SlateworkFillingTest, ADataFileAndAOneSlideTemplateGiveASavedPresentationOfTheItems)
{
  office::Application writer;
  DeckBuilder deck(writer, folder / "source.pptx");
  // The deck's own "Box" shape goes first, so that the description at the end lists nothing but
  // shapes this test added.
  deck.Slide().GetShapes().Item("Box").Delete();
  deck.Text("Title", "Title here", 20, 40);
  deck.Text("Notes", "Notes here", 80, 40);
  deck.Text("Unused", "Template text", 140, 40);
  // The file name must equal the value of the SlideSelector item below, which is how the run finds
  // its template.
  deck.SaveAs(templates / "Scene.pptx");
  // Binary mode writes the \r\n pairs as they stand. The stream is a temporary, so the file is
  // flushed and closed at the end of this statement, before the run reads it.
  std::ofstream(dataFile, std::ios::binary) << "[HostApp]\r\nStringFile=\r\n[FormText]\r\nItemCount=3\r\n"
                                               "[FormItem1]\r\nName=SlideSelector\r\nValue=Scene.pptx\r\n"
                                               "[FormItem2]\r\nName=Title\r\nType=fiText\r\nValue=Crossing\r\n"
                                               "[FormItem3]\r\nName=Notes\r\nType=fiText\r\nValue=Dry<br />clear\r\n";

  EXPECT_EQ(MainModule::Main(output + "|" + dataFile.string() + "|" + templates.string(), host), MainModule::kRunShown);
  // The data file counts no photos, so the photo call is left out and the finishing is the only
  // recorded one.
  EXPECT_EQ(calls, std::vector<std::string>{"FinishPresentation"});

  // A fresh application reads the file back, so the checks see what was saved and not what the run
  // still held in memory.
  const std::unique_ptr<Application> reader = MakeOfficePresentationApp();
  Presentation& saved = reader->Presentations().Open(output, true, false, false);
  ASSERT_EQ(saved.Slides().Count(), 1);
  // Three shapes went into the template and two come out: "Unused" has no item and is gone. The
  // break in "Dry<br />clear" has become a carriage return.
  EXPECT_EQ(Described(saved.Slides().Item(1)), (std::vector<std::string>{"#:Crossing", "#:Dry\rclear"}));
}

// The sign is also what separates the fields of the collected records, so a value that holds it
// could be cut short or shift the fields after it.
TEST_F(SlateworkFillingTest, AValueQuotingAParagraphSignReachesItsShapeWhole)
{
  office::Application writer;
  DeckBuilder deck(writer, folder / "source.pptx");
  deck.Slide().GetShapes().Item("Box").Delete();
  deck.Text("Title", "Title here", 20, 40);
  // An item's label goes to the shape named after the item with "lbl" added: the Label of Title
  // lands in "Titlelbl".
  deck.Text("Titlelbl", "Label here", 80, 40);
  deck.Table("Cars", 140, {{"Make"}, {"cell here"}});
  deck.SaveAs(templates / "Scene.pptx");
  // Written as the export has always written it, in the Windows code page: 0xB6 is the sign.
  std::ofstream(dataFile, std::ios::binary) << "[HostApp]\r\nStringFile=\r\n[FormText]\r\nItemCount=3\r\n"
                                               "[FormItem1]\r\nName=SlideSelector\r\nValue=Scene.pptx\r\n"
                                               "[FormItem2]\r\nName=Title\r\nType=fiText\r\nValue=\xA7 12 \xB6 3\r\n"
                                               "Label=a\xB6"
                                               "b\r\n"
                                               "[FormItem3]\r\nName=Make\r\nType=fiText\r\nTableName=Cars\r\n"
                                               "Row=1\r\nColumn=1\r\nValue=\xB6x\xB6\r\n";

  EXPECT_EQ(MainModule::Main(output + "|" + dataFile.string() + "|" + templates.string(), host), MainModule::kRunShown);

  const std::unique_ptr<Application> reader = MakeOfficePresentationApp();
  Presentation& saved = reader->Presentations().Open(output, true, false, false);
  ASSERT_EQ(saved.Slides().Count(), 1);
  // Each single byte of the data file comes back as two bytes of UTF-8: 0xA7 as C2 A7 and 0xB6 as
  // C2 B6. The literal is split before "b" because b is a hex digit and would otherwise be read as
  // part of the escape.
  EXPECT_EQ(Described(saved.Slides().Item(1)), (std::vector<std::string>{"#:\xC2\xA7 12 \xC2\xB6 3",
                                                                         "#:a\xC2\xB6"
                                                                         "b",
                                                                         "Cars:[table \xC2\xB6x\xC2\xB6]"}));
}

}  // namespace
}  // namespace generators
