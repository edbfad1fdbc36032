// The presentation generator on the data file the casebook's export writes for a small casebook: in
// process against the recording model and builder, and as the staged program the export starts,
// which ends at the model's start until a presentation model is installed (no display, so the log
// holds the message).

#include "casebook/document/CCasebookDoc.h"
#include "casebook/export/PresentationData.h"
#include "core/seams/casebook/CasebookParts.h"
#include "core/seams/desktop/FilePrompt.h"
#include "core/tables/ZerurizProperties.h"
#include "core/testing/TempGlobals.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "generators/runs/tests/SlateworkRunFixture.h"
#include "markup/XmlCursor.h"
#include "office/presentation/Presentation.h"
#include "office/presentation/Slide.h"
#include "office/presentation/Slides.h"
#include "shapes/events/kBroadcastResources.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/OfficeFixture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempProfile.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace slatework_casebook_test {

// A form item of the casebook, answering the briefing request with its attributes.
class SlateworkItemStandIn : public kShape {
  DECLARE_SERIAL(SlateworkItemStandIn)

public:
  SRect Qry_Bounds() const override { return SRect(0, 10, 10, 0); }
  // The request arrives as a broadcast whose value carries the XML cursor. It is used as a cursor
  // only under the briefing key, and a null one adds nothing. The base class gets every broadcast
  // afterwards, whatever its key.
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources) override
  {
    auto* xml = reinterpret_cast<XmlCursor*>(resources.value);
    if (key == "BRIEFING_ITEMS_GET" && xml) {
      // The element is added first so that the attributes set next belong to it.
      xml->AddElement("Item");
      for (const auto& [name, value] : attributes)
        xml->SetAttribute(name, value);
    }
    kShape::Ntfy_broadcast(key, data, resources);
  }

  // A list of pairs and not a map, so the attributes are written in the order in which a test
  // gives them.
  std::vector<std::pair<std::string, std::string>> attributes;
};

IMPLEMENT_SERIAL(SlateworkItemStandIn, kShape, 1)

namespace {

namespace fs = std::filesystem;
using slatework_test::kP;

constexpr WORD kPropZerurizName = 1003;
constexpr int kOutputFormItem = 5;

// A form of a title before the slide selector "A.pptx", then a labelled item and a table cell.
std::unique_ptr<CCasebookDoc> SmallCasebook(const std::string& title = "Case 12")
{
  auto workbook = std::make_unique<kWrkBk>();
  auto formDrawing = std::make_unique<kDrawing>("Form1", kDgmScale());
  // The layer has to exist before the items are added, because the loop below looks it up by name
  // and uses the result directly.
  formDrawing->Exec_AddLayer("Form Entry");
  // The workbook takes the drawing over, and the plain pointer it returns is used only while the
  // workbook is alive.
  kDrawing* form = workbook->Exec_AddDrawing(std::move(formDrawing), nullptr);
  form->SetPropertyInt(82, kDrawing::kSceneForm);
  form->SetProperty(kPropZerurizName, "Incident Report");
  const std::string output = std::to_string(kOutputFormItem);
  const std::vector<std::vector<std::pair<std::string, std::string>>> items = {
      {{"Name", "Title"}, {"ItemType", "fiText"}, {"Text", title}, {"OutputType", output}},
      {{"Name", "SlideSelector"}, {"Text", "A.pptx"}, {"OutputType", output}},
      {{"Name", "Driver"}, {"ItemType", "fiText"}, {"Label", "Driver"}, {"Text", "J. Doe"}, {"OutputType", output}},
      {{"Name", "Colour"},
       {"Text", "Red\r\nBlue"},
       {"OutputType", output},
       {"TableName", "Vehicles"},
       {"Row", "1"},
       {"Column", "2"}}};
  for (const auto& attributes : items) {
    auto item = std::make_unique<SlateworkItemStandIn>();
    // The attributes are set before the item is moved into the layer, after which this pointer is
    // empty.
    item->attributes = attributes;
    form->Qry_Layer("Form Entry")->Exec_AddShape(std::move(item), false);
  }
  return std::make_unique<CCasebookDoc>(std::move(workbook));
}

class SlateworkCasebookTest : public slatework_test::SlateworkRunTest {
protected:
  SlateworkCasebookTest()
  {
    // The attachments maker and the services are shared by the whole process, so what was
    // installed before is kept and the services are put back in the destructor.
    InstallAttachmentsMaker([] { return std::make_unique<kAttachColl>(); });
    PresentationServices services;
    // A pause that returns at once keeps the tests from waiting wherever the presentation code
    // would pause.
    services.pause = [](std::chrono::milliseconds) {};
    m_previousServices = SetPresentationServices(services);
  }
  ~SlateworkCasebookTest() override { SetPresentationServices(m_previousServices); }

  TempGlobals m_globals;
  TempProfile m_profile{"[Folders]\r\nPowerPoint=/home/user/decks\r\n"};
  FakeStringTable m_strings;

private:
  // As a member it is built before the constructor's body runs, so it sees the casebook parts as
  // they were before the attachments maker was installed.
  SavedCasebookParts m_previousParts;
  PresentationServices m_previousServices;
};

TEST_F(SlateworkCasebookTest, TheExportsDataFileReachesTheSlideBuilder)
{
  const auto document = SmallCasebook();
  std::string dataPath;
  std::string logoPath;
  std::string error;
  // The export picks the data file's path itself and returns it here; the generator is then given
  // that same file.
  ASSERT_TRUE(document->WritePresentationData(dataPath, logoPath, error)) << error;
  Template("A.pptx");

  // The argument has the form the export passes to the program: output, data file and template
  // folder, parted by bars.
  EXPECT_EQ(generators::MainModule::Main(output + "|" + dataPath + "|" + templates.string(), host),
            generators::MainModule::kRunShown);
  const std::string p = kP;
  // Four items become four records in a different way: the driver gives two, its value and its
  // label under the name Driverlbl, the selector gives none, and the table cell gives its table's
  // heading. That heading says fiText although the cell has no item type.
  EXPECT_EQ(builder.collected.FormItems(),
            (std::vector<std::string>{"", "0" + p + "Title" + p + "Case 12" + p + "fiText" + p + "0" + p,
                                      "1" + p + "Driver" + p + "J. Doe" + p + "fiText" + p + "0" + p,
                                      "1" + p + "Driverlbl" + p + "Driver" + p + "fiText" + p + p,
                                      "1" + p + "Vehicles" + p + p + "fiText" + p + p}));
  // The cell goes to its own list under part 1, row 1 and column 2, with its line break intact
  // after the trip through the data file.
  EXPECT_EQ(builder.collected.TableItems(),
            (std::vector<std::string>{"", "1" + p + "Vehicles" + p + "1" + p + "2" + p + "Red\r\nBlue" + p}));
  // Part 1 is filled once from A.pptx, and only then come the two finishing steps. Part 0 has no
  // template, so nothing is filled for it.
  EXPECT_EQ(builder.calls,
            (std::vector<std::string>{"UpdateSlideInfo A.pptx 1", "FinishDuplicates", "FinishPresentation"}));
  // The result is saved as a copy before the opened template is closed, so the template itself is
  // never saved.
  EXPECT_EQ(model.calls, (std::vector<std::string>{"Open A.pptx 0 1 0", "Name 1 A.pptx",
                                                   "SaveCopyAs " + output + " 11 -2", "Close"}));
}

TEST_F(SlateworkCasebookTest, CaseDataInAnyScriptReachesTheGeneratorAsItWasWritten)
{
  struct Case {
    const char* name;
    std::string text;
  };
  // The texts are spelled as bytes so that they do not depend on the source file's encoding. The
  // Polish one is split into two literals because d is a hexadecimal digit and would otherwise be
  // read as part of the escape before it.
  const Case cases[] = {
      {"Hebrew, right to left", "\xD7\xAA\xD7\x99\xD7\xA7 12"},
      {"Arabic, right to left", "\xD9\x82\xD8\xB6\xD9\x8A\xD8\xA9 12"},
      {"Chinese, whose bytes hold 0xB6", "\xE6\xA1\x88\xE4\xBB\xB6 12"},
      {"Polish", "Sprawa \xC5\x81\xC3\xB3" "d\xC5\xBA"},
      {"Greek and Cyrillic",
       "\xCE\xA5\xCF\x80\xCF\x8C\xCE\xB8\xCE\xB5\xCF\x83\xCE\xB7 \xD0\x94\xD0\xB5\xD0\xBB\xD0\xBE"},
  };
  Template("A.pptx");
  // One template serves all rounds, but each writes a data file of its own from a new casebook.
  // The title is the first item, so it is record 1 each time and must match byte for byte.
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    std::string dataPath;
    std::string logoPath;
    std::string error;
    ASSERT_TRUE(SmallCasebook(test.text)->WritePresentationData(dataPath, logoPath, error)) << error;
    EXPECT_EQ(generators::MainModule::Main(output + "|" + dataPath + "|" + templates.string(), host),
              generators::MainModule::kRunShown);
    const std::string p = kP;
    ASSERT_GE(builder.collected.FormItems().size(), 2u);
    EXPECT_EQ(builder.collected.FormItems()[1], "0" + p + "Title" + p + test.text + p + "fiText" + p + "0" + p);
  }
}

TEST_F(SlateworkCasebookTest, TheExportStartsTheStagedProgramWhichWritesThePresentation)
{
  // The test needs QUENDA_BUILD_DIR to be set and the program to be staged under it.
  const fs::path staged = fs::path(std::getenv("QUENDA_BUILD_DIR")) / "program" / "Forms" / "utils" / "Slatework";
  ASSERT_TRUE(fs::exists(staged)) << staged;
  // The globals' program folder holds the staged program where the export looks for it.
  const fs::path generator = fs::path(m_globals->GetFolders().forms) / "utils" / "Slatework";
  fs::create_directories(generator.parent_path());
  fs::copy_file(staged, generator);
  office::testing::WriteFixture("two-slides", templates / "A.pptx");
  // The prompter stands in for the file dialog: it answers with the output path at once. The
  // earlier one is put back after the export.
  const FilePrompter previousPrompter = SetFilePrompter([this](const FilePromptRequest&, std::string& path) {
    path = output;
    return true;
  });
  const auto document = SmallCasebook();
  document->SetTitle("Case 12.zqt");
  document->SetDocProperty(CCasebookDoc::kPropDocType, "1");
  // The template folder reaches the export through the document's custom settings, as an XML text,
  // and must be the folder that holds A.pptx.
  document->SetDocProperty(kDocPropFsCustSettings, "<settings><setting name=\"PptTemplateFolder\">" +
                                                       templates.string() + "</setting></settings>");
  {
    // The program inherits no display: its messages go to its log, where no one must answer them.
    const ScopedEnv noX11("DISPLAY", std::nullopt);
    const ScopedEnv noWayland("WAYLAND_DISPLAY", std::nullopt);
    // The program takes its environment over when it is started, so the variables need to be
    // absent only during this call and come back when the block ends.
    document->ExportPresentation();
  }
  SetFilePrompter(previousPrompter);
  ASSERT_TRUE(messages.shown.empty());

  // The export does not return the data file's path here, so it is found by its extension under
  // the user folder.
  fs::path dataFile;
  for (const auto& entry : fs::recursive_directory_iterator(m_globals->GetUserFldr()))
    if (entry.path().extension() == ".ini")
      dataFile = entry.path();
  ASSERT_FALSE(dataFile.empty());
  // The program runs on its own: the presentation is there once its copy is saved, in one rename.
  std::error_code ignored;
  // Waits at most 400 times 50 ms, that is 20 seconds, and goes on as soon as the file is there.
  // The error code keeps a failed look-up from throwing while the program is still at work.
  for (int wait = 0; wait < 400 && !fs::exists(output, ignored); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // The program's log lies beside its data file, so case.ini would have tmp_case.log. It is the
  // one account of what went wrong, which is why the checks below print it.
  const fs::path log = dataFile.parent_path() / ("tmp_" + dataFile.stem().string() + ".log");
  ASSERT_TRUE(fs::exists(output)) << ReadWholeFile(log);
  const auto written = office::Presentation::Open(output);
  // The template's last slide was filled: its one shape has no item of the casebook's, so it went, and
  // the emptied slide went with it when the presentation was finished.
  ASSERT_EQ(written->GetSlides().Count(), 1);
  EXPECT_EQ(written->GetSlides().Item(1).Name(), "Cover") << "the template's slides as the template names them";
  const std::string text = ReadWholeFile(log);
  EXPECT_NE(text.find("Current Ini File: " + dataFile.string() + "\r\n"), std::string::npos) << text;
  // The saved file alone would not show an error that was logged on the way, so the log is
  // searched for one too.
  EXPECT_EQ(text.find("Error Line:"), std::string::npos) << text;
}

}  // namespace
}  // namespace slatework_casebook_test
