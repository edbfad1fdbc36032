/*
 * Types command words into the maintenance console of CKVSettings and checks what each one sets
 * off. A fake prompt supplies the word, and recorders in place of the desktop, browser, batch and
 * script services add a line to one shared event list, which the tests compare as a whole.
 * Language words show up in the profile instead, and reports in the recorded message boxes. The
 * fixture swaps these services in while it is constructed and puts the previous ones back in its
 * destructor, so a test may replace or empty them in between.
 */
#include "afx/MessageBox.h"
#include "core/app/CAppCommon.h"
#include "core/app/CEditorInstance.h"
#include "core/base/CPerfTimer.h"
#include "core/globals/CKVSettings.h"
#include "core/seams/casebook/MaintenanceBatches.h"
#include "core/seams/desktop/CommandPrompt.h"
#include "core/seams/desktop/IEditorFrame.h"
#include "core/seams/libraries/BrowserServices.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/settings/FolderMacros.h"
#include "core/settings/ProfileAccess.h"
#include "core/testing/TempGlobals.h"
#include "core/testing/ZerurizFakes.h"
#include "shell/OpenWithUserProgram.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace maintenance_console_test {
namespace {

namespace fs = std::filesystem;
using Events = std::vector<std::string>;

// Scripts that note which of the console's openers ran.
class ConsoleScripts : public FakeScripts {
public:
  // Keeps a reference to the caller's list, so the list must outlive the scripts.
  explicit ConsoleScripts(Events& events) : m_events(events) {}
  void Exec_OpenScriptFolder() override { m_events.push_back("script folder"); }
  void Exec_EditDebugScript() override { m_events.push_back("debug script"); }

private:
  Events& m_events;
};

// The active frame: its casebook (none while null), its editing context, and the messages it passes on.
class ConsoleFrame : public IEditorFrame {
public:
  explicit ConsoleFrame(Events& events) : m_events(events) {}
  bool IsFrameWindow() const override { return true; }
  bool IsEditorFrame() const override { return true; }
  ICasebookDocument* GetActiveDocument() override { return document; }
  // Messages to the frame itself and to its descendants are noted under different names, so a test
  // can tell which way a command sent them.
  void SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) override { Note("frame", msg, wParam, lParam); }
  void SendMessageToDescendants(UINT msg, WPARAM wParam, LPARAM lParam) override
  {
    Note("descendants", msg, wParam, lParam);
  }
  PrintDevice* Qry_Printer() override { return nullptr; }
  CEditorInstance* GetEditorInstance() const override { return editorInstance; }

  // Both pointers are borrowed. A test sets them to objects of its own, and null stands for a
  // frame without a casebook or an editing context.
  ICasebookDocument* document = nullptr;
  CEditorInstance* editorInstance = nullptr;

private:
  // Writes the target, message number, wParam and lParam with blanks between them, so
  // "testdata12x" leaves "descendants 1835 0 12".
  void Note(const std::string& to, UINT msg, WPARAM wParam, LPARAM lParam)
  {
    m_events.push_back(to + " " + std::to_string(msg) + " " + std::to_string(wParam) + " " + std::to_string(lParam));
  }

  Events& m_events;
};

class MaintenanceConsoleTest : public ::testing::Test {
protected:
  // Each setter returns the service it replaces, and that is kept for the destructor. The lambdas
  // capture this and write to members declared earlier, which therefore exist before a recorder is
  // installed.
  MaintenanceConsoleTest()
      : m_previousPrompt(SetCommandPrompt([this](const std::string& prompt, std::string& text) {
          // Notes the prompt and the text it starts with, separated by a bar, and then overwrites
          // that text with the word to be typed. The return value plays OK or Cancel.
          m_prompts.push_back(prompt + "|" + text);
          text = m_typed;
          return m_ok;
        })),
        m_previousOpener(SetUserProgramOpener([this](const std::string& path) {
          m_events.push_back("open " + path);
          return true;
        })),
        m_previousDisplay(SetMessageDisplayQuery([] { return 1; })),
        m_previousBrowser(InstallBrowserServices(RecordingBrowser())),
        m_previousBatches(InstallMaintenanceBatchServices(RecordingBatches())),
        m_previousCounter(SetPerfCounter(StandingCounter()))
  {
    // Points the console's work folder at m_work through the profile, so the files it writes stay
    // inside the temporary root.
    IniWriteString("Folders", "AppData", m_work.string());
    // The configuration files the console opens exist: only a file is handed to the desktop.
    fs::create_directories(m_work);
    WriteWholeFile(m_work / "propbar.xml", "<propbar/>");
    WriteWholeFile(m_work / "symbols.xml", "<symbols/>");
    IniWriteString("ToolXml", "PropBar", (m_work / "propbar.xml").string().c_str());
    IniWriteString("ToolXml", "Symbols", (m_work / "symbols.xml").string().c_str());
    // The console finds its active frame through the module object, so the frame has to be
    // registered there before a command runs.
    m_app.SetMainWindow(&m_frame);
    m_frame.editorInstance = &m_editorInstance;
  }
  // Puts the services back in the reverse order of their installation. This happens before the
  // members are destroyed, so no installed lambda is left pointing at them.
  ~MaintenanceConsoleTest() override
  {
    SetPerfCounter(m_previousCounter);
    InstallMaintenanceBatchServices(m_previousBatches);
    InstallBrowserServices(m_previousBrowser);
    SetMessageDisplayQuery(m_previousDisplay);
    SetUserProgramOpener(m_previousOpener);
    SetCommandPrompt(m_previousPrompt);
  }

  // The word is stored first, because the prompt reads it while RunMaintenanceCommand is running.
  void Run(const std::string& typed)
  {
    m_typed = typed;
    m_settings.RunMaintenanceCommand();
  }

  // A counter that never moves: every timing is 0.
  static PerfCounter StandingCounter()
  {
    PerfCounter counter;
    // Start and end of a measurement both read 1000, so the elapsed time is 0 / 1000 = 0 and the
    // report's text can be compared exactly.
    counter.now = [] { return std::int64_t{1000}; };
    counter.frequency = [] { return std::int64_t{1000}; };
    return counter;
  }

  BrowserServices RecordingBrowser()
  {
    BrowserServices services;
    // The exporter's three paths are noted in the order of its parameters, so a swapped pair would
    // show in the event.
    services.exportSymbolsToSvg = [this](const std::string& archive, const std::string& thumbnails,
                                         const std::string& svg) {
      m_events.push_back("symbols svg " + archive + " " + thumbnails + " " + svg);
    };
    services.exportTemplatesToSvg = [this](const std::string& templates, const std::string& svg) {
      m_events.push_back("templates svg " + templates + " " + svg);
    };
    return services;
  }

  MaintenanceBatches RecordingBatches()
  {
    MaintenanceBatches batches;
    batches.updateTemplates = [this](CEditorInstance* instance) {
      // Comparing addresses shows whether the console passed on the frame's own editing context or
      // some other one.
      m_events.push_back(instance == &m_editorInstance ? "update templates of the frame" : "update templates");
    };
    batches.packSymbolFiles = [this](const std::string& wildcard, const std::string& archive) {
      m_events.push_back("pack " + wildcard + " " + archive);
    };
    batches.loadWorkbooks = [this](const std::vector<std::string>& files) {
      // Notes just the number of files. The symbol folder of the temporary globals gives none, so
      // the aggregation test expects "load 0".
      m_events.push_back("load " + std::to_string(files.size()));
    };
    batches.loadFromSymbolArchive = [this](const std::string& archive, const std::vector<std::string>& files) {
      m_events.push_back("archive " + archive + " " + std::to_string(files.size()));
      return std::vector<std::string>{};
    };
    batches.fixSymbolColours = [this](const std::string& file) {
      // Keeps the bare file name, so the event would not depend on the temporary folder. The
      // colour repair case expects no event, so its run never gets here.
      m_events.push_back("fix " + fs::path(file).filename().string());
      return false;
    };
    return batches;
  }

  // The module object gives the console its active frame and message boxes; the globals come after
  // it, so that they are the current ones.
  CAppCommon m_app{ModuleHooks()};
  CKVSettings m_settings;
  TempGlobals m_globals;
  TempProfile m_profile;
  LogCapture m_log;
  MessageBoxRecorder m_boxes;
  Events m_events;
  // Declared after m_events, since the frame takes a reference to it on construction.
  ConsoleFrame m_frame{m_events};
  CEditorInstance m_editorInstance;
  std::vector<std::string> m_prompts;
  std::string m_typed;
  // False makes the prompt report Cancel, although it still hands over the typed text.
  bool m_ok = true;
  // Not made beforehand: the console makes the folders it writes to.
  fs::path m_work = m_globals.Root() / "work";

private:
  // Members are initialised in the order of declaration, whatever the initialiser list says.
  // Standing last, these install the recorders when the lists they write to are ready.
  CommandPrompt m_previousPrompt;
  UserProgramOpener m_previousOpener;
  IntSettingQuery m_previousDisplay;
  BrowserServices m_previousBrowser;
  MaintenanceBatches m_previousBatches;
  PerfCounter m_previousCounter;
};

TEST_F(MaintenanceConsoleTest, CommandWordsRunTheirCommandInTableOrder)
{
  const auto& folders = m_globals->GetFolders();
  // The expected paths are worked out from the globals and macros, because the temporary root is
  // not known beforehand.
  const std::string system = ExpandFolderMacros("&SysFldr");
  const std::string symbolData = (fs::path(folders.symbols) / "SymbolData").string();
  const std::string work = m_work.string();
  ConsoleScripts scripts(m_events);
  FakeDocument casebook;
  // The scripts live on the stack, so the shared pointer gets a deleter that does nothing. A
  // default one would try to delete a local object.
  casebook.scripts = std::shared_ptr<FakeScripts>(&scripts, [](FakeScripts*) {});
  m_frame.document = &casebook;

  // Words match without regard to case and after blanks are removed, and some are prefixes with
  // the rest as argument. "LANGDE" leaves "DE", while "language" leaves "uage" because the prefix
  // is tried before longer words. For test data the leading digits count, and having none gives 0.
  const struct {
    const char* name;
    const char* typed;
    Events events;
    // The [User] Language afterwards; nullopt while it is not written.
    std::optional<std::string> language;
  } cases[] = {
      {"language code after the prefix", "LANGDE", {}, "DE"},
      {"the prefix alone writes an empty language", "lang", {}, ""},
      {"the prefix wins over the longer word", "language", {}, "uage"},
      {"blanks are removed first", " l a n g fr ", {}, "fr"},
      {"symbol catalogue does nothing", "symbolcat", {}, std::nullopt},
      {"profile file", "OpenIni", {"open " + m_profile.File().string()}, std::nullopt},
      {"shape properties file", "propbar.xml", {"open " + work + "/propbar.xml"}, std::nullopt},
      {"symbol directory file", "symb.xml", {"open " + work + "/symbols.xml"}, std::nullopt},
      {"work folder, in capitals", "XDATA", {"open " + work}, std::nullopt},
      {"data folder", "xpdata", {"open " + m_globals->GetDataFldr()}, std::nullopt},
      {"program folder", "xprogram", {"open " + m_globals->GetPgmFldr()}, std::nullopt},
      {"system folder", "xsystem", {"open " + folders.system}, std::nullopt},
      {"symbols folder", "xsymbols", {"open " + folders.symbols}, std::nullopt},
      {"forms folder", "xforms", {"open " + folders.forms}, std::nullopt},
      {"edit tables file", "xtables", {"open " + system + "/bretables.txt"}, std::nullopt},
      {"template conversion", "updatetemplates", {"update templates of the frame"}, std::nullopt},
      {"script folder", "xscript", {"script folder"}, std::nullopt},
      {"debug script", "dscript", {"debug script"}, std::nullopt},
      {"edit tables schema", "tables2xsdANY", {}, std::nullopt},
      {"test data", "test data 5", {"descendants 1835 0 5"}, std::nullopt},
      {"test data stops at the first non-digit", "testdata12x", {"descendants 1835 0 12"}, std::nullopt},
      {"test data without a number", "testdata", {"descendants 1835 0 0"}, std::nullopt},
      {"symbols to SVG",
       "symbols2svg",
       {"symbols svg " + folders.symbols + "/Data/Composite/SymbolData.cfa " + work + "/svg/symbols/thumbnails " +
        work + "/svg/symbols/svg"},
       std::nullopt},
      {"templates to SVG",
       "templates2svg",
       {"templates svg " + m_globals->GetDataFldr() + "/System/template/intrsect " + work + "/svg/templates/intrsect",
        "templates svg " + m_globals->GetDataFldr() + "/System/template/intrchng " + work + "/svg/templates/intrchng",
        "templates svg " + m_globals->GetDataFldr() + "/System/template/curve " + work + "/svg/templates/curve"},
       std::nullopt},
      {"aggregation", "aggregatesymbols", {"pack " + symbolData + "/*.kvds " + work + "/symbols.cfa"}, std::nullopt},
      {"aggregation test", "testaggregation", {"load 0", "archive " + symbolData + "/symbols.cfa 0"}, std::nullopt},
      {"colour repair", "symbolcolorfix", {}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Writing null removes the entry, so a language left by an earlier case cannot pass for the
    // result of this one. Reading with the default "absent" then tells a missing entry from an
    // empty one.
    IniWriteString("User", "Language", nullptr);
    // Events and boxes are cleared for each case, but the prompts are not, because their total is
    // checked after the loop.
    m_events.clear();
    m_boxes.shown.clear();
    Run(c.typed);
    EXPECT_EQ(m_events, c.events);
    if (c.language)
      EXPECT_EQ(IniReadString("User", "Language", "absent"), *c.language);
    else
      EXPECT_EQ(IniReadString("User", "Language", "absent"), "absent");
    // Only the commands that report show a box.
    const std::string typed = c.typed;
    // The two times are zero because the counter stands still. The colour repair reports even when
    // it found nothing to change.
    if (typed == "testaggregation")
      EXPECT_EQ(m_boxes.Texts(), (std::vector<std::string>{"time 1 = 0.000000, time2 = 0.000000", ""}));
    else if (typed == "symbolcolorfix")
      EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{"0 symbols modified"});
    else
      EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{});
  }
  // One prompt per case shows that the console asks once for each command and does not ask again
  // after running it.
  EXPECT_EQ(m_prompts.size(), std::size(cases));
  // Nothing follows the bar, so the prompt opens with an empty text.
  EXPECT_EQ(m_prompts.front(), "Maintenance command:|");
  // An unknown word would log a warning, so this also shows that the console recognised every word
  // in the table, including those that leave no event.
  EXPECT_TRUE(LogMessages(m_log.Text(), "WRN ").empty());
  // The SVG exports made their folders in the work folder.
  EXPECT_TRUE(fs::is_directory(m_work / "svg" / "symbols" / "thumbnails"));
  EXPECT_TRUE(fs::is_directory(m_work / "svg" / "templates" / "curve"));
}

TEST_F(MaintenanceConsoleTest, DeleteIniDeletesTheProfileFileOnAYes)
{
  {
    // This recorder answers No and has a block of its own, so it is gone before the one that
    // answers Yes takes over.
    MessageBoxRecorder no(IDNO);
    Run("deleteini");
    EXPECT_EQ(no.shown.size(), 1u);
    // The question was asked once, and after a No the file must still be there.
    EXPECT_TRUE(fs::exists(m_profile.File()));
  }
  MessageBoxRecorder yes(IDYES);
  Run("DeleteIni");
  EXPECT_EQ(yes.shown.size(), 1u);
  EXPECT_FALSE(fs::exists(m_profile.File()));
}

TEST_F(MaintenanceConsoleTest, AnUnknownWordIsShownAndLoggedAsAWarning)
{
  Run("frobnicate");
  const std::string text = "\"frobnicate\" is not a valid maintenance command.";
  // The word is quoted back to the user in a plain OK box, and the log carries the same text.
  EXPECT_EQ(m_boxes.shown, (std::vector<std::pair<std::string, UINT>>{{text, MB_OK}}));
  EXPECT_EQ(LogMessages(m_log.Text(), "WRN "), std::vector<std::string>{text});
  EXPECT_TRUE(m_events.empty());
}

TEST_F(MaintenanceConsoleTest, CancelDoesNothing)
{
  // The prompt still returns "LANGDE" as its text, so the false result alone has to keep the
  // language from being written.
  m_ok = false;
  Run("LANGDE");
  EXPECT_EQ(IniReadString("User", "Language", "absent"), "absent");
  EXPECT_TRUE(m_boxes.shown.empty());
  EXPECT_EQ(m_prompts.size(), 1u);
}

TEST_F(MaintenanceConsoleTest, CasebookCommandsNeedAnActiveCasebookWithScripts)
{
  FakeDocument withoutScripts;
  // The two ways to lack scripts are a frame with no casebook and a casebook whose scripts were
  // never set.
  ICasebookDocument* const documents[] = {nullptr, &withoutScripts};
  for (ICasebookDocument* document : documents) {
    SCOPED_TRACE(document ? "casebook without scripts" : "no casebook");
    m_frame.document = document;
    // These commands stay silent without scripts: no event, no box and no export file in the work
    // folder.
    for (const char* typed : {"xscript", "dscript", "xmlexportall"})
      Run(typed);
    EXPECT_TRUE(m_events.empty());
    EXPECT_TRUE(m_boxes.shown.empty());
    EXPECT_FALSE(fs::exists(m_work / "nuvaxexport.xml"));
  }
  // The loop left the casebook without scripts active, so it is taken away before newguid, which
  // does tell the user what is missing.
  m_frame.document = nullptr;
  Run("newguid");
  EXPECT_EQ(m_boxes.Texts(),
            std::vector<std::string>{"A Casebook needs to be active in order for this command to work."});
}

TEST_F(MaintenanceConsoleTest, BatchesAndExportersThatAreNotRegisteredDoNothing)
{
  // Empty services replace the recorders. The fixture still holds the ones from before the test,
  // so its destructor restores those as usual.
  InstallBrowserServices({});
  InstallMaintenanceBatchServices({});
  for (const char* typed :
       {"symbols2svg", "templates2svg", "updatetemplates", "aggregatesymbols", "testaggregation", "symbolcolorfix"})
    Run(typed);
  EXPECT_TRUE(m_boxes.shown.empty());
  // The export folders must not appear either, so a missing exporter has to be noticed before they
  // are made.
  EXPECT_FALSE(fs::exists(m_work / "svg"));
  // The words remain valid commands without their services, so they must not be reported as
  // unknown.
  EXPECT_TRUE(LogMessages(m_log.Text(), "WRN ").empty());
}

TEST_F(MaintenanceConsoleTest, WithoutAFrameTemplatesConvertOverTheSettingsAndTestDataGoesNowhere)
{
  // Without a main window there is no frame to supply an editing context or receive messages. The
  // conversion still runs with something other than the frame's context, and the test data message
  // leaves no event.
  m_app.SetMainWindow(nullptr);
  Run("updatetemplates");
  Run("testdata7");
  EXPECT_EQ(m_events, Events{"update templates"});
}

}  // namespace
}  // namespace maintenance_console_test
