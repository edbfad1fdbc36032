/*
 * Runs CAppCommon through its messages, recent folder list, exception log and active frame lookup,
 * then checks what reached the message box recorder, registry file, log or XML report. The app
 * under test is built from ModuleHooks, and a test fills in just the hooks it needs. Recent folder
 * tests work on real directories in a temporary folder, because adding a folder depends on what
 * exists on disk. Settings held outside the app, such as the message display query and the
 * registry file variable, have to be in place before the call that reads them. The last test needs
 * no app and reads a number straight from a document property.
 */
#include "afx/MessageBox.h"
#include "core/app/CAppCommon.h"
#include "core/app/PlenwickAppX.h"
#include "core/seams/desktop/IEditorFrame.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/tables/DocPropertyInt.h"
#include "core/testing/StartupGlobalsStub.h"
#include "core/testing/ZerurizFakes.h"
#include "registry/CRegKey.h"
#include "registry/RegError.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>

namespace {

namespace fs = std::filesystem;

// Fills in the list factory alone; the tests that add or read recent folders start from these
// hooks and add globals when they also call InitGlobals.
ModuleHooks RecentFolderHooks()
{
  ModuleHooks hooks;
  hooks.makeRecentFolders = [] { return std::make_unique<PersistentStringList>(); };
  return hooks;
}

// Switches message display on or off for one scope. The setter hands back the query it replaces,
// and the destructor reinstalls that one, so nested or consecutive scopes unwind correctly as long
// as they end in reverse order.
class MessageDisplay {
public:
  // The lambda captures the flag by value because it is called long after the constructor
  // parameter is gone.
  explicit MessageDisplay(bool on) : m_previous(SetMessageDisplayQuery([on] { return on ? 1 : 0; })) {}
  ~MessageDisplay() { SetMessageDisplayQuery(m_previous); }

private:
  IntSettingQuery m_previous;
};

// Each type is tried with display on, where the recorder's answer must come through, and with
// display off, where the answer depends on the type and no box may appear.
TEST(ModuleMessagesTest, ShownWhileDisplayIsOnDefaultAnswersWhileOff)
{
  CAppCommon app{ModuleHooks()};
  FakeStringTable strings;
  strings.Set(8504, "numbered text");
  struct Case {
    UINT type;
    int silentAnswer;
  };
  // The silent answer is not simply the first button: MB_YESNOCANCEL gives IDNO and MB_OKCANCEL
  // gives IDCANCEL. Adding MB_ICONERROR to MB_OK leaves IDOK unchanged.
  const Case cases[] = {
      {MB_OK, IDOK},
      {MB_OK | MB_ICONERROR, IDOK},
      {MB_YESNOCANCEL, IDNO},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_OKCANCEL, IDCANCEL},
      {MB_ABORTRETRYIGNORE, IDCANCEL},
      {MB_RETRYCANCEL, IDCANCEL},
      {6, IDCANCEL},
      {15, IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    {
      // The inner block ends this display setting and its recorder before the silent half installs
      // its own.
      MessageDisplay on(true);
      // IDRETRY appears nowhere in the silent answers, so the result alone tells whether the box
      // was asked or skipped.
      MessageBoxRecorder sink(IDRETRY);
      app.ShowMessage("text", c.type);
      app.ShowMessageId(8504, c.type);
      EXPECT_EQ(app.AskMessage("question", c.type), IDRETRY);
      EXPECT_EQ(app.AskMessageId(8504, c.type), IDRETRY);
      const std::vector<std::pair<std::string, UINT>> expected{
          {"text", c.type}, {"numbered text", c.type}, {"question", c.type}, {"numbered text", c.type}};
      EXPECT_EQ(sink.shown, expected);
    }
    MessageDisplay off(false);
    MessageBoxRecorder sink(IDRETRY);
    app.ShowMessage("text", c.type);
    app.ShowMessageId(8504, c.type);
    EXPECT_EQ(app.AskMessage("question", c.type), c.silentAnswer);
    EXPECT_EQ(app.AskMessageId(8504, c.type), c.silentAnswer);
    EXPECT_TRUE(sink.shown.empty());
  }
}

class RecentFoldersTest : public ::testing::Test {
protected:
  // Creates the folder, parents included, and returns its path without a trailing separator, so
  // that tests can see the separator being added on storage.
  std::string Folder(const std::string& name)
  {
    const fs::path path = m_root.Path() / name;
    fs::create_directories(path);
    return path.string();
  }
  // Copies the app's list into a vector for comparison. The list is kept in a local so that both
  // iterators belong to the same container; two separate calls would give iterators into different
  // copies.
  std::vector<std::string> Listed() const
  {
    const PersistentStringList list = m_app.GetRecentFolders();
    return {list.Items().begin(), list.Items().end()};
  }

  TempFolder m_root;
  CAppCommon m_app{RecentFolderHooks()};
};

TEST_F(RecentFoldersTest, KeepsTheThreeNewestWithATrailingSeparator)
{
  const std::string a = Folder("a"), b = Folder("b"), c = Folder("c"), d = Folder("d");
  // Four folders go in and three stay: after d is added the list reads d, c, b, and a has dropped
  // off the old end.
  for (const std::string& folder : {a, b, c, d})
    EXPECT_TRUE(m_app.AddRecentFolder(folder)) << folder;
  EXPECT_EQ(Listed(), (std::vector<std::string>{d + "/", c + "/", b + "/"}));
}

TEST_F(RecentFoldersTest, RefusesEmptyMissingAndAlreadyListedFolders)
{
  const std::string a = Folder("a");
  // Added with its separator already present; the final check expects exactly one, so a second
  // must not be appended.
  ASSERT_TRUE(m_app.AddRecentFolder(a + "/"));
  fs::create_directory_symlink(a, m_root.Path() / "link");
  // The last four entries all lead to the listed folder: without a separator, with one, through a
  // symbolic link and through a parent step. Comparing plain text would let some of them in as
  // new.
  const std::string refused[] = {
      "",      (m_root.Path() / "missing").string(), a,
      a + "/", (m_root.Path() / "link").string(),    (m_root.Path() / "b" / ".." / "a").string()};
  // This folder must exist for the path through "b/.." to resolve; otherwise that entry would be
  // refused as missing and prove nothing about duplicates.
  Folder("b");
  for (const std::string& folder : refused)
    EXPECT_FALSE(m_app.AddRecentFolder(folder)) << folder;
  EXPECT_EQ(Listed(), (std::vector<std::string>{a + "/"}));
}

TEST_F(RecentFoldersTest, ADeepFolderIsKeptWhole)
{
  // Three names of 120 characters, three separators and "d" make 364 characters below the root.
  // Splitting the length this way keeps each name under the usual file system limit of 255.
  const std::string deep =
      Folder(std::string(120, 'a') + "/" + std::string(120, 'b') + "/" + std::string(120, 'c') + "/" + "d");
  // Guards the premise of the test: the root and its separator have to supply at least 19
  // characters to pass 382.
  ASSERT_GT(deep.size(), 382u);
  EXPECT_TRUE(m_app.AddRecentFolder(deep));
  EXPECT_EQ(Listed(), std::vector<std::string>{deep + "/"});
  // A second attempt shows that the duplicate check also compares the full length.
  EXPECT_FALSE(m_app.AddRecentFolder(deep)) << "listed already";
}

TEST_F(RecentFoldersTest, GetRecentFoldersHandsOutACopy)
{
  ASSERT_TRUE(m_app.AddRecentFolder(Folder("a")));
  PersistentStringList copy = m_app.GetRecentFolders();
  // Emptying the returned list must leave the app's own list at one entry, so callers cannot
  // change it by this route.
  copy.Items().clear();
  EXPECT_EQ(Listed().size(), 1u);
}

TEST(RecentFoldersRegistryTest, InitRegistryBindsTheUsersKeyAndLoadsIt)
{
  TempFolder folder;
  const std::string registry = folder / "registry.reg";
  // Points the registry at a file in the temporary folder; it has to be set before InitRegistry
  // opens the user's key.
  const ScopedEnv registryFile("QUENDA_REGISTRY_FILE", registry);
  CRegKey key(registry);
  ASSERT_EQ(key.Create(HKEY_CURRENT_USER, "Software\\Hembrix\\Moravel\\ActiveX\\RecentFolders"), ERROR_SUCCESS);
  // Seeds the value before the app starts, so finding it in the list proves that it was loaded and
  // not added. The folder need not exist for loading.
  ASSERT_EQ(key.SetStringValue("0", "/kept/"), ERROR_SUCCESS);

  ModuleHooks hooks = RecentFolderHooks();
  hooks.globals = std::make_shared<StartupGlobalsStub>(false);
  CAppCommon app{hooks};
  ASSERT_TRUE(app.InitGlobals());
  EXPECT_TRUE(app.InitRegistry());
  const PersistentStringList list = app.GetRecentFolders();
  EXPECT_EQ(list.Items(), std::list<std::string>{"/kept/"});
  // The returned copy still carries its key, which is how the test sees that the list was bound.
  EXPECT_NE(list.GetKey(), nullptr);
}

// The same steps run twice, first without InitRegistry and then with it, so the binding is the one
// difference that decides whether ExitInstance writes.
TEST(RecentFoldersRegistryTest, UnloadSavesABoundListAndWritesNothingUnbound)
{
  TempFolder folder;
  const std::string registry = folder / "registry.reg";
  const ScopedEnv registryFile("QUENDA_REGISTRY_FILE", registry);
  const std::string recent = folder / "recent";
  // The folder has to exist, since AddRecentFolder refuses a missing one.
  fs::create_directory(recent);
  ModuleHooks hooks = RecentFolderHooks();
  hooks.globals = std::make_shared<StartupGlobalsStub>(false);
  {
    CAppCommon unbound{hooks};
    ASSERT_TRUE(unbound.InitGlobals());
    ASSERT_TRUE(unbound.AddRecentFolder(recent));
    EXPECT_EQ(unbound.ExitInstance(), 0);
  }
  EXPECT_FALSE(fs::exists(registry)) << "no key bound, nothing written";

  CAppCommon app{hooks};
  ASSERT_TRUE(app.InitGlobals());
  ASSERT_TRUE(app.InitRegistry());
  ASSERT_TRUE(app.AddRecentFolder(recent));
  EXPECT_EQ(app.ExitInstance(), 0);
  // Opened after ExitInstance, so the value read back is what unloading stored in the file.
  CRegKey key(registry);
  ASSERT_EQ(key.Open(HKEY_CURRENT_USER, "Software\\Hembrix\\Moravel\\ActiveX\\RecentFolders"), ERROR_SUCCESS);
  std::string saved;
  EXPECT_EQ(key.QueryStringValue("0", saved), ERROR_SUCCESS);
  EXPECT_EQ(saved, recent + "/");
}

// The log capture is declared before the app, so it is already in place while the app is built and
// outlives it.
class CmdExceptionLogTest : public ::testing::Test {
protected:
  LogCapture m_log;
  CAppCommon m_app{ModuleHooks()};
};

TEST_F(CmdExceptionLogTest, WritesTheCodeTheFileAndEachMessage)
{
  TempFolder folder;
  // The "out" folder does not exist yet; writing the report has to create it.
  const std::string file = folder / "out/report.xml";
  m_app.SetCmdExceptionCode(7);
  m_app.SetCmdExceptionLogFile(file);
  m_app.WriteCmdExceptionLog({"first <one>", "second"}, false);
  // Compared byte for byte: the XML declaration ends in CR LF while the remaining lines end in LF,
  // and "<one>" stays unescaped because it sits inside CDATA.
  EXPECT_EQ(ReadWholeFile(file),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
            "<CmdException>\n\t<Code>7</Code>\n\t<LogFile>" +
                file +
                "</LogFile>\n\t<Messages>\n\t\t<Message><![CDATA[first <one>]]></Message>\n"
                "\t\t<Message><![CDATA[second]]></Message>\n\t</Messages>\n</CmdException>\n");
}

TEST_F(CmdExceptionLogTest, NoMessagesAndTheDefaultFileInTheLogFolder)
{
  // A negative code counts as an error too, since just zero suppresses the report.
  m_app.SetCmdExceptionCode(-3);
  m_app.WriteCmdExceptionLog({}, true);
  // With no file set, the report lands beside the current log file, and its LogFile element names
  // that full path.
  const fs::path file = fs::path(Log::Instance().GetFilePath()).parent_path() / "CmdException.xml";
  const std::string text = ReadWholeFile(file);
  EXPECT_NE(text.find("<Code>-3</Code>"), std::string::npos) << text;
  EXPECT_NE(text.find("<LogFile>" + file.string() + "</LogFile>"), std::string::npos) << text;
  EXPECT_NE(text.find("<Message><![CDATA[(No messages}]]></Message>"), std::string::npos) << text;
}

TEST_F(CmdExceptionLogTest, CodeZeroWritesNothingAndAnUncreatableFolderIsLogged)
{
  TempFolder folder;
  m_app.SetCmdExceptionLogFile(folder / "report.xml");
  // No code has been set at this point, so the call must return without creating the file.
  m_app.WriteCmdExceptionLog({"message"}, false);
  EXPECT_FALSE(fs::exists(folder / "report.xml"));

  const std::string blocker = folder / "file";
  // A regular file stands where a directory is needed, so "sub" cannot be created beneath it. The
  // temporary stream closes at the end of the statement, leaving the file on disk.
  std::ofstream(blocker) << "x";
  m_app.SetCmdExceptionCode(1);
  m_app.SetCmdExceptionLogFile(blocker + "/sub/report.xml");
  m_app.WriteCmdExceptionLog({"message"}, false);
  EXPECT_NE(m_log.Text().find("Unable to create CmdExceptionLogFolder: " + blocker + "/sub"), std::string::npos)
      << m_log.Text();
}

// A main window whose answers are fixed at construction. It borrows the document, which must
// outlive it, and swallows messages.
class FakeFrame : public IEditorFrame {
public:
  FakeFrame(bool frame, bool editor, ICasebookDocument* document)
      : m_frame(frame), m_editor(editor), m_document(document)
  {}
  bool IsFrameWindow() const override { return m_frame; }
  bool IsEditorFrame() const override { return m_editor; }
  ICasebookDocument* GetActiveDocument() override { return m_document; }
  void SendMessage(UINT, WPARAM, LPARAM) override {}
  void SendMessageToDescendants(UINT, WPARAM, LPARAM) override {}
  PrintDevice* Qry_Printer() override { return nullptr; }

private:
  bool m_frame;
  bool m_editor;
  ICasebookDocument* m_document;
};

TEST(ActiveFrameTest, NullWithTheRecordOfEachKindOfMainWindow)
{
  FakeDocument document;
  // The first two windows do hold a document, so a null result for them can come just from the
  // kind of window.
  FakeFrame notAFrame(false, false, &document), otherFrame(true, false, &document), empty(true, true, nullptr),
      editor(true, true, &document);
  struct Case {
    IEditorFrame* window;
    bool frame;
    bool hasDocument;
    const char* record;
  };
  const Case cases[] = {
      {nullptr, false, false, "GetMainWnd returned a nullptr"},
      {&notAFrame, false, false, "GetMainWnd returned a window that is not a frame"},
      {&otherFrame, false, false, "GetMainWnd returned a frame that is not of type CFrameCommon"},
      {&empty, true, false, "GetActiveDocument returned a nullptr"},
      {&editor, true, true, nullptr},
  };
  for (const Case& c : cases) {
    // A new log and app for each row keep one row's record from satisfying the next.
    LogCapture log;
    CAppCommon app{ModuleHooks()};
    app.SetMainWindow(c.window);
    EXPECT_EQ(app.GetActiveFrame(), c.frame ? c.window : nullptr);
    EXPECT_EQ(app.GetActiveFrameDocument(), c.hasDocument ? &document : nullptr);
    if (c.record) {
      EXPECT_NE(log.Text().find(c.record), std::string::npos) << log.Text();
    } else {
      // "returned a" occurs in all four failure records, so its absence shows that none of them
      // was written.
      EXPECT_EQ(log.Text().find("returned a"), std::string::npos) << log.Text();
    }
  }
}

TEST(DocPropertyIntTest, ReadsTheLeadingNumberOfTheProperty)
{
  FakeDocument document;
  // The absent case must come first: the document is shared by the rows and nothing removes a
  // property once set. Text after the digits is ignored, so "12abc" gives 12, and a number too
  // large for int stops at 2147483647.
  const std::pair<std::optional<std::string>, int> cases[] = {
      {std::nullopt, 0}, {"42", 42}, {"x", 0}, {"-7", -7}, {"12abc", 12}, {"99999999999", 2147483647}};
  for (const auto& [text, expected] : cases) {
    if (text)
      document.SetDocProperty(30, *text);
    EXPECT_EQ(Qry_DocPropertyInt(document, 30), expected) << text.value_or("(absent)");
  }
}

}  // namespace
