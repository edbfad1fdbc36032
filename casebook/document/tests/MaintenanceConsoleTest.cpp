#include "afx/MessageBox.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/MaintenanceBatchJobs.h"
#include "casebook/storage/DocumentLoading.h"
#include "casebook/tests/CasebookFixture.h"
#include "casebook/tests/CasebookTestParts.h"
#include "casebook/tests/RecordingViews.h"
#include "core/app/CAppCommon.h"
#include "core/commands/WindowMessages.h"
#include "core/globals/CKVSettings.h"
#include "core/seams/casebook/MaintenanceBatches.h"
#include "core/seams/desktop/CommandPrompt.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/settings/ProfileAccess.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes/styles/ksFill.h"
#include "tests/support/MessageBoxRecorder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>

namespace maintenance_console_casebook_test {
namespace {

namespace fs = std::filesystem;
using Boxes = std::vector<std::pair<std::string, UINT>>;

// A frame whose active casebook the test chooses.
class ActiveFrame : public RecordingFrame {
public:
  ICasebookDocument* GetActiveDocument() override { return document; }
  // Not owned; null stands for no active casebook. The document has to outlive the commands run on
  // it.
  ICasebookDocument* document = nullptr;
};

// The console as F9 reaches it: the settings object with the module object, the dialog answering with the text the
// test types, message display on, boxes recorded, and the casebook library's batch jobs.
class Console {
public:
  // The initialisers put the test's services in and keep the ones they replace.
  // GetMaintenanceBatches must be asked before the body installs the casebook library's jobs, or
  // the destructor would put those back instead.
  Console()
      : m_previousPrompt(SetCommandPrompt([this](const std::string&, std::string& text) {
          text = m_typed;
          return true;
        })),
        m_previousDisplay(SetMessageDisplayQuery([] { return 1; })),
        m_previousBatches(GetMaintenanceBatches())
  {
    maintenance::InstallMaintenanceBatches();
    app.SetMainWindow(&frame);
  }
  // The body runs before the members are destroyed, so the prompt that reads m_typed is withdrawn
  // while that string still exists.
  ~Console()
  {
    InstallMaintenanceBatchServices(m_previousBatches);
    SetMessageDisplayQuery(m_previousDisplay);
    SetCommandPrompt(m_previousPrompt);
  }
  // The installed prompt holds this object's address, and a copy would restore the replaced
  // services a second time.
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  void Run(const std::string& typed)
  {
    // Set first, because the command asks the prompt for its text during the call.
    m_typed = typed;
    settings.RunMaintenanceCommand();
  }

  CAppCommon app{ModuleHooks()};
  CKVSettings settings;
  ActiveFrame frame;
  MessageBoxRecorder boxes;

private:
  std::string m_typed;
  CommandPrompt m_previousPrompt;
  IntSettingQuery m_previousDisplay;
  MaintenanceBatches m_previousBatches;
};

class MaintenanceConsoleTest : public CasebookFixture {
protected:
  MaintenanceConsoleTest() { IniWriteString("Folders", "AppData", m_work.string()); }

  // The symbol data folder of the globals, made.
  fs::path SymbolData() const
  {
    const fs::path folder = fs::path(m_globals->GetFolders().symbols) / "SymbolData";
    fs::create_directories(folder);
    return folder;
  }

  // A flat symbol file of one drawing, as the symbol library keeps them.
  std::string WriteSymbolFile(const fs::path& path)
  {
    auto workbook = std::make_unique<StandInWorkbook>();
    workbook->Add(path.stem().string()).properties = {{82, "3"}};
    CCasebookDoc document(std::move(workbook));
    std::string error;
    EXPECT_TRUE(document.SaveFlatToPath(path.string(), error)) << error;
    return path.string();
  }

  // Opens a casebook saved as case.zqt, with one view in m_viewFrame, as the active casebook.
  void OpenSavedCasebook()
  {
    ASSERT_TRUE(m_saved.OnOpenDocument(WriteCasebook(m_folder / "case.zqt")));
    m_saved.AddView(&m_view);
    m_console.frame.document = &m_saved;
  }

  Console m_console;
  fs::path m_work = m_folder.Path() / "work";
  RecordingFrame m_viewFrame;
  // Takes the address of m_viewFrame, which therefore stands before it. m_saved comes last and so
  // is destroyed first, while the view added to it still exists.
  RecordingView m_view{&m_viewFrame};
  CCasebookDoc m_saved;
};

TEST_F(MaintenanceConsoleTest, NewGuidsOnlyForASavedUnchangedCasebook)
{
  OpenSavedCasebook();
  CCasebookDoc untitled;
  const std::string save = "Save this Casebook before using this command.";

  // Three refusals in turn: no casebook, one without a file, and a saved one with changes. The
  // mixed-case spelling is understood as the same command.
  m_console.frame.document = nullptr;
  m_console.Run("newguid");
  m_console.frame.document = &untitled;
  m_console.Run("NewGuid");
  m_console.frame.document = &m_saved;
  m_saved.SetModifiedFlag(true);
  // Property 25 must keep this value through the refusal and lose it in the accepted run below.
  const std::string before = m_saved.GetDocProperty(25);
  m_console.Run("newguid");
  EXPECT_EQ(m_console.boxes.shown, (Boxes{{"A Casebook needs to be active in order for this command to work.", MB_OK},
                                          {save, MB_OK},
                                          {save, MB_OK}}));
  EXPECT_EQ(m_saved.GetDocProperty(25), before);
  EXPECT_TRUE(m_viewFrame.messages.empty());

  m_console.boxes.shown.clear();
  // With the flag cleared the same casebook qualifies, and its view's frame hears of the
  // replacement exactly once.
  m_saved.SetModifiedFlag(false);
  m_console.Run("newguid");
  EXPECT_EQ(m_console.boxes.shown, (Boxes{{"New GUIDs have been assigned!", MB_OK | MB_ICONINFORMATION}}));
  EXPECT_NE(m_saved.GetDocProperty(25), before);
  EXPECT_EQ(m_viewFrame.messages, std::vector<UINT>{Messages::kGuidsReplaced});
}

TEST_F(MaintenanceConsoleTest, AFailedReplacementShowsItsText)
{
  OpenSavedCasebook();
  dynamic_cast<StandInWorkbook&>(*m_saved.GetWrkBk()).failStoring = true;

  m_console.Run("newguid");

  ASSERT_EQ(m_console.boxes.shown.size(), 1u);
  // The wording is left open: some text other than the success one, without the information icon,
  // and no message to the view.
  EXPECT_NE(m_console.boxes.shown[0].first, "New GUIDs have been assigned!");
  EXPECT_FALSE(m_console.boxes.shown[0].first.empty());
  EXPECT_EQ(m_console.boxes.shown[0].second, MB_OK);
  EXPECT_TRUE(m_viewFrame.messages.empty());
}

TEST_F(MaintenanceConsoleTest, TheActiveCasebookIsExportedAsXmlIntoTheWorkFolder)
{
  CCasebookDoc casebook(std::make_unique<StandInWorkbook>());
  casebook.SetDocProperty(CCasebookDoc::kPropDocType, "7");
  casebook.SetDocProperty(CCasebookDoc::kPropFsMasterFile, "Basic.brfs");
  m_console.frame.document = &casebook;

  m_console.Run("xmlexportall");

  const std::string text = ReadWholeFile(m_work / "nuvaxexport.xml");
  // A search with rfind from position 0 can match only at the start, so the root element has to
  // open the file.
  EXPECT_EQ(text.rfind("<CASEBOOK xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">", 0), 0u) << text;
  EXPECT_EQ(text.find("noNamespaceSchemaLocation"), std::string::npos);
}

TEST_F(MaintenanceConsoleTest, AggregationTimesTheArchiveTheConsoleMadeAndNamesWhatItLacks)
{
  const fs::path symbolData = SymbolData();
  for (const char* name : {"Chair.kvds", "Desk.kvds", "Lamp.kvds"})
    WriteSymbolFile(symbolData / name);
  m_console.Run("aggregatesymbols");
  ASSERT_TRUE(fs::is_regular_file(m_work / "symbols.cfa"));
  // The symbol library reads the archive from the symbol data folder.
  fs::copy_file(m_work / "symbols.cfa", symbolData / "symbols.cfa");

  // The first run finds the three symbols in the archive; with the archive removed, the second
  // finds none. A run shows two boxes, the times and then the names not found. That makes four, so
  // the aggregating command itself shows none.
  m_console.Run("testaggregation");
  fs::remove(symbolData / "symbols.cfa");
  m_console.Run("testaggregation");

  // The times vary, so only their form is checked, down to six decimals and the uneven spacing of
  // the two labels.
  const std::regex times(R"(time 1 = \d+\.\d{6}, time2 = \d+\.\d{6})");
  const std::vector<std::string> shown = m_console.boxes.Texts();
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_TRUE(std::regex_match(shown[0], times)) << shown[0];
  EXPECT_EQ(shown[1], "");
  EXPECT_TRUE(std::regex_match(shown[2], times)) << shown[2];
  // Names keep their extension and end with a carriage return and line feed, the last one
  // included.
  EXPECT_EQ(shown[3], "Chair.kvds\r\nDesk.kvds\r\nLamp.kvds\r\n");
}

TEST_F(MaintenanceConsoleTest, ASymbolStoredUnderItsStemIsFoundToo)
{
  const fs::path symbolData = SymbolData();
  const std::string chair = WriteSymbolFile(symbolData / "Chair.kvds");
  const std::string desk = WriteSymbolFile(symbolData / "Desk.kvds");
  // The symbol library's own archive names its streams by the stem.
  fs::create_directories(m_folder / "stems");
  // Copied without its extension, so that packing yields a stream named Chair instead of
  // Chair.kvds. Desk is left out and must be the one name returned.
  fs::copy_file(chair, m_folder / "stems" / "Chair");
  PackFilesToCompoundFile((m_folder / "stems" / "*").string(), (m_folder / "stems.cfa").string());

  EXPECT_EQ(maintenance::LoadFromSymbolArchive((m_folder / "stems.cfa").string(), {chair, desk}),
            std::vector<std::string>{"Desk.kvds"});
}

// Symbol files of the drawing model's workbook: a first drawing with a "Symbol" layer whose fill is a
// two-colour gradient from red, and a member filled with red.
class SymbolColourTest : public ::testing::Test {
protected:
  SymbolColourTest() { IniWriteString("Folders", "AppData", (m_folder.Path() / "work").string()); }

  // Returns the path of the saved symbol. The two brightnesses shade the gradient's red start and
  // blue end. The colouring goes into layer property 22, where SIDE keeps the colour command from
  // making the member inherit.
  fs::path WriteSymbol(const std::string& name, std::int16_t startBrightness, std::int16_t endBrightness,
                       const std::string& colouring)
  {
    auto workbook = std::make_unique<kWrkBk>();
    kDrawing* drawing = workbook->Exec_AppendDrawing(
        std::make_unique<kDrawing>("Symbol", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000)));
    kLayer* layer = drawing->Exec_AddLayer("Symbol");
    layer->Qry_Style().SetFill(viColor(kRed), 1);
    layer->Qry_Style().Qry_Fill()->SetShadedGradient(viColor(kRed, startBrightness), viColor(kBlue, endBrightness),
                                                     100.0, 5);
    layer->SetProperty(22, colouring);
    // Repeats the layer's red, which the command can turn into an inherited colour. Ownership
    // moves to the drawing below, so the style is set first.
    auto member = std::make_unique<kShape>();
    member->Qry_Style().SetFill(viColor(kRed), 1);
    drawing->Exec_AddShapeToLayer("Symbol", std::move(member));
    CCasebookDoc document(std::move(workbook));
    const fs::path path = Folder() / name;
    std::string error;
    EXPECT_TRUE(document.SaveFlatToPath(path.string(), error)) << error;
    return path;
  }

  // The gradient brightnesses of the "Symbol" layer and whether its member inherits its colour.
  struct Read {
    std::int16_t start = 0;
    std::int16_t end = 0;
    bool memberInherits = false;
  };
  // Returns plain values because the layer belongs to the document, which is destroyed on return.
  // A file that does not load, or has no "Symbol" layer, gives 0, 0 and false.
  static Read ReadSymbol(const fs::path& path)
  {
    const std::unique_ptr<CCasebookDoc> document = LoadDrawingDocFromFile(path.string(), false);
    auto* workbook = document ? dynamic_cast<kWrkBk*>(document->GetWrkBk()) : nullptr;
    kLayer* layer = workbook ? workbook->Qry_DrawingAt(0)->Qry_Layer("Symbol") : nullptr;
    if (!layer)
      return {};
    Read read;
    viColor start;
    viColor end;
    double position = 0;
    WORD type = 0;
    // Without a linear gradient both brightnesses stay 0.
    if (layer->Qry_Style().Qry_Fill()->Qry_LinearGradient(start, end, position, type)) {
      read.start = start.Qry_Brightness();
      read.end = end.Qry_Brightness();
    }
    viColor member;
    const auto& members = layer->Qry_Shapes().Qry_Members();
    // The empty check must come first, as front() on an empty container is undefined. The first
    // member stands for the layer, since WriteSymbol adds just one.
    read.memberInherits =
        !members.empty() && members.front()->Qry_Style().Qry_FillColor(member) && member.Qry_IsInherited();
    return read;
  }

  fs::path Folder()
  {
    const fs::path folder = fs::path(m_globals->GetFolders().symbols) / "SymbolData";
    fs::create_directories(folder);
    return folder;
  }

  static constexpr COLORREF kRed = RGB(255, 0, 0);
  static constexpr COLORREF kBlue = RGB(0, 0, 255);

  TempGlobals m_globals;
  TempProfile m_profile;
  CasebookTestParts m_parts{false};
  FakeStringTable m_strings;
  LogCapture m_log;
  TempFolder m_folder;
  // Declared last, so it is destroyed first and gives its services back while the other members
  // still exist.
  Console m_console;
};

TEST_F(SymbolColourTest, GradientsAreShadedAndSavedAndTheLayersColourInherited)
{
  const fs::path plain = WriteSymbol("Plain.kvds", 0, 0, "");
  const fs::path shaded = WriteSymbol("Shaded.kvds", -15, 10, "");
  const fs::path side = WriteSymbol("Side.kvds", 0, 0, "SIDE");
  const fs::path broken = Folder() / "Broken.kvds";
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // the command runs.
  std::ofstream(broken) << "not a symbol";
  // Taken before the command, so that an unwanted rewrite shows up as a difference in bytes.
  const std::vector<BYTE> shadedBytes = ReadFileBytes(shaded);

  m_console.Run("symbolcolorfix");

  // Plain and Side go from 0 and 0 to -15 and 10 and are counted. Shaded has those values already
  // and Broken is no symbol, so neither adds to the 2.
  EXPECT_EQ(m_console.boxes.Texts(), std::vector<std::string>{"2 symbols modified"});
  const Read fixed = ReadSymbol(plain);
  EXPECT_EQ(fixed.start, -15);
  EXPECT_EQ(fixed.end, 10);
  EXPECT_TRUE(fixed.memberInherits);
  // Inheritance alone is no change: the shaded file stays as it was.
  EXPECT_EQ(ReadFileBytes(shaded), shadedBytes);
  // Side is shaded like Plain, but its member keeps its own red. The brightness checks also prove
  // that the file was read, since a failed read would report false for the member as well.
  const Read sideRead = ReadSymbol(side);
  EXPECT_EQ(sideRead.start, -15);
  EXPECT_EQ(sideRead.end, 10);
  EXPECT_FALSE(sideRead.memberInherits);
  EXPECT_EQ(ReadWholeFile(broken), "not a symbol");
}

}  // namespace
}  // namespace maintenance_console_casebook_test
