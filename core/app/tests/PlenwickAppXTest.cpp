/*
 * Checks the life cycle of the module object: construction, loading, the first control's start-up,
 * the last control's release and unloading. Fakes, hooks and loaders append names to one shared
 * event vector, so a test can compare the exact order of work across objects that do not know each
 * other. The usual path is Hooks to supply the fakes, Load to build and initialise the module,
 * then ControlInstance objects that take and give back the count, and finally ExitInstance. Events
 * are cleared between phases so that each expectation covers one phase. The log, application name
 * and locale belong to the process, so the fixture resets them around each test.
 */
#include "core/app/PlenwickAppX.h"

#include "core/app/ControlInstance.h"
#include "core/app/LoaderThread.h"
#include "core/app/ModuleAppName.h"
#include "core/base/Log.h"
#include "core/globals/CConfigMgr.h"
#include "core/language/ShowHelp.h"
#include "core/seams/libraries/ISpellMgr.h"
#include "core/seams/libraries/ISymbolMgr.h"
#include "core/seams/libraries/ITemplateMgr.h"
#include "core/seams/module/ICasebookCloud.h"
#include "core/seams/module/ILuaMgr.h"
#include "core/seams/module/IStartupGlobals.h"
#include "core/seams/module/IWPDMgr.h"
#include "core/settings/PersistentStringList.h"
#include "core/testing/InertTemplateDictionary.h"
#include "tests/support/LogRecords.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <atomic>
#include <boost/filesystem/path.hpp>
#include <chrono>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <locale>
#include <stdexcept>
#include <type_traits>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using AppXEvents = std::vector<std::string>;

// Records its construction and destruction under a name.
template <class Base>
class Recorded : public Base {
public:
  // Keeps a reference to the vector, which must therefore outlive the object, as even destruction
  // writes to it.
  Recorded(AppXEvents& events, std::string name) : m_events(events), m_name(std::move(name))
  {
    // Uses the member because the parameter has already been moved from.
    m_events.push_back(m_name);
  }
  ~Recorded() override { m_events.push_back("~" + m_name); }

protected:
  AppXEvents& m_events;
  std::string m_name;
};

class AppXFakeCloud : public Recorded<ICasebookCloud> {
public:
  using Recorded::Recorded;
  std::int32_t GetAction() const override { return 0; }
};

// Records Shutdown but not the other calls, so the unload test can place it between the loader
// wait and the release of the resources.
class AppXFakeSymbolMgr : public Recorded<ISymbolMgr> {
public:
  using Recorded::Recorded;
  void CreateEngine() override {}
  void SetApplication(const std::string&) override {}
  std::int32_t Initialize(const std::string&, const std::string&, const std::string&, const std::string&) override
  {
    return 0;
  }
  void Shutdown() override { m_events.push_back("Shutdown " + m_name); }
};

// Reports the stop request that the last release sends through the template manager's dictionary.
class FakeDictionary : public InertTemplateDictionary {
public:
  explicit FakeDictionary(AppXEvents& events) : m_events(events) {}
  void StopUpdateThread() override { m_events.push_back("StopUpdateThread"); }

private:
  AppXEvents& m_events;
};

class AppXFakeTemplateMgr : public Recorded<ITemplateMgr> {
public:
  // The dictionary receives the same vector as the base, so its events fall into the one common
  // sequence.
  AppXFakeTemplateMgr(AppXEvents& events, std::string name) : Recorded(events, std::move(name)), m_dictionary(events) {}
  void MarkLoading() override {}
  std::int32_t Initialize(const std::vector<std::string>&, const std::string&, const std::string&, const std::string&,
                          const std::string&, int, const IconCallback&) override
  {
    return 0;
  }
  // The dictionary is a member, so the pointer is valid just as long as this manager lives.
  ITemplateDictionary* GetDictionary() override { return &m_dictionary; }

private:
  FakeDictionary m_dictionary;
};

// The start-up tests only see the engine started; a manager that is not ready answers every word correct.
class NotReadySpellMgr : public Recorded<ISpellMgr> {
public:
  using Recorded::Recorded;
  bool IsReady() const override { return false; }
  bool CheckWord(const CString&, std::list<CString>&, bool, bool&) override { return true; }
  void AddUserWord(CString) override {}
  void IgnoreAll(CString) override {}
  bool IsCheckAfterWordOnly() const override { return false; }
  bool IsWordSeparator(char32_t c) const override { return c == U' '; }
  CString StripToWord(const CString& text) const override { return text; }
};

class FakeSpellMgr : public NotReadySpellMgr {
public:
  using NotReadySpellMgr::NotReadySpellMgr;
  // Joins the four arguments into one event. All are strings, so a swapped pair would still
  // compile; the expected "InitEngine /opt/q|/data|/user|EN" catches it.
  void InitEngine(const std::string& program, const std::string& data, const std::string& user,
                  const std::string& language) override
  {
    m_events.push_back("InitEngine " + program + "|" + data + "|" + user + "|" + language);
  }
};

// A spelling engine that cannot be created.
class ThrowingSpellMgr : public NotReadySpellMgr {
public:
  using NotReadySpellMgr::NotReadySpellMgr;
  void InitEngine(const std::string&, const std::string&, const std::string&, const std::string&) override
  {
    throw std::runtime_error("affix file unreadable");
  }
};

// Supplies fixed names and folders and lets a test steer loading through its two public flags. The
// fixture and the hooks share one object, so a flag changed later still reaches the module.
class AppXFakeGlobals : public IStartupGlobals {
public:
  explicit AppXFakeGlobals(AppXEvents& events) : m_events(events) {}
  bool IsLoaded() const override { return loaded; }
  // A failed load leaves the loaded flag false, which is what allows a later control to try again.
  bool LoadGlobals(const kVersionInfo*) override
  {
    m_events.push_back("LoadGlobals");
    loaded = loadSucceeds;
    return loadSucceeds;
  }
  std::string GetProductName() const override { return "Moravel"; }
  std::string GetHelpFilePath() const override { return "/opt/q/Help.chm"; }
  std::string GetProgramFolder() const override { return "/opt/q"; }
  std::string GetDataFolder() const override { return "/data"; }
  std::string GetUserFolder() const override { return "/user"; }
  std::string GetLanguageCode() const override { return "EN"; }
  // Can record although it is const, because the member is a reference and the vector behind it is
  // not const.
  std::string ReadUserLanguage() const override
  {
    m_events.push_back("ReadUserLanguage");
    return "EN";
  }
  // Reports whether globals were loaded but leaves the flag as it is.
  bool UnloadResourceLibrary() override
  {
    m_events.push_back("UnloadResourceLibrary");
    return loaded;
  }

  bool loaded = false;
  bool loadSucceeds = true;

private:
  AppXEvents& m_events;
};

// A loader whose work is already done: records every wait and its own destruction.
class FakeLoader : public LoaderThread {
public:
  FakeLoader(AppXEvents& events, std::string name) : m_events(events), m_name(std::move(name)) {}
  ~FakeLoader() override { m_events.push_back("~" + m_name); }
  // Returns at once without a thread, so the order of waits can be tested without depending on
  // timing.
  void Wait() override { m_events.push_back("wait " + m_name); }

private:
  AppXEvents& m_events;
  std::string m_name;
};

class ModuleObjectTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // Drops a log left by an earlier test. The fixture's members already exist here, so the next
    // log is opened under this test's temporary folder.
    Log::DestroyInstance();
    m_globals = std::make_shared<AppXFakeGlobals>(m_events);
  }
  void TearDown() override
  {
    // The module goes first, while the log, name and locale it ran with are still in force.
    m_app.reset();
    Log::DestroyInstance();
    SetModuleAppName("");
    std::locale::global(m_locale);
    // Boost keeps its own path locale, so restoring the global one is not enough.
    boost::filesystem::path::imbue(m_locale);
  }

  // Builds a full set of hooks that record into m_events. The lambdas refer to the fixture's
  // vector, not to a local, so they stay valid after this method returns. A test can replace a
  // single factory before passing the set on.
  ModuleHooks Hooks()
  {
    ModuleHooks hooks;
    AppXEvents& e = m_events;
    hooks.makeConfigMgr = [&e] { return std::make_unique<Recorded<CConfigMgr>>(e, "config"); };
    hooks.makeSymbolMgr = [&e] { return std::make_unique<AppXFakeSymbolMgr>(e, "symbol"); };
    hooks.makeTemplateMgr = [&e] { return std::make_unique<AppXFakeTemplateMgr>(e, "template"); };
    hooks.makeSpellMgr = [&e] { return std::make_unique<FakeSpellMgr>(e, "spell"); };
    hooks.makeLuaMgr = [&e] { return std::make_unique<Recorded<ILuaMgr>>(e, "lua"); };
    hooks.makeWPDMgr = [&e] { return std::make_unique<Recorded<IWPDMgr>>(e, "wpd"); };
    hooks.makeRecentFolders = [&e] { return std::make_unique<Recorded<PersistentStringList>>(e, "recent"); };
    hooks.makeCasebookCloud = [&e] { return std::make_unique<AppXFakeCloud>(e, "cloud"); };
    hooks.globals = m_globals;
    hooks.initOpenSslLocks = [&e] { e.push_back("InitOpenSslLocks"); };
    hooks.initVisualManager = [&e] { e.push_back("VisualManager"); };
    hooks.startImaging = [&e] { e.push_back("StartImaging"); };
    hooks.createDocManager = [&e] { e.push_back("DocManager"); };
    // Does what a real start hook must do as well: hand its loader to the app, because the later
    // waits go through the slot filled here.
    hooks.initSymbolMgr = [&e](CAppCommon& app) {
      e.push_back("SymbolLoader");
      app.SetSymbolLoader(std::make_shared<FakeLoader>(e, "symbol loader"));
    };
    hooks.initTemplateMgr = [&e](CAppCommon& app) {
      e.push_back("TemplateLoader");
      app.SetTemplateLoader(std::make_shared<FakeLoader>(e, "template loader"));
    };
    hooks.flushClipboard = [&e] { e.push_back("FlushClipboard"); };
    hooks.stopImaging = [&e] { e.push_back("StopImaging"); };
    return hooks;
  }

  // Builds and starts the module object as loading the library does, then forgets what that recorded.
  PlenwickAppX& Load(ModuleHooks hooks)
  {
    m_app = std::make_unique<PlenwickAppX>(std::move(hooks));
    m_app->InitInstance();
    // Removes the eight construction events and InitOpenSslLocks, so the first control's events
    // stand alone. Tests about construction or loading itself build the module directly.
    m_events.clear();
    return *m_app;
  }

  std::string LogText() const { return ReadWholeFile(Log::Instance().GetFilePath()); }

  TempFolder m_folder;
  // Takes its value from m_folder, so the folder must be declared above it.
  ScopedEnv m_appData{"QUENDA_USER_APPDATA", m_folder.Path().string()};
  // Default construction copies the global locale as it was before the test; TearDown puts this
  // one back.
  std::locale m_locale;
  // Declared before the globals and the module, so it is destroyed after them and can still take
  // their last events.
  AppXEvents m_events;
  std::shared_ptr<AppXFakeGlobals> m_globals;
  std::unique_ptr<PlenwickAppX> m_app;
};

TEST_F(ModuleObjectTest, SingletonsAreBuiltInOrderAndDestroyedInReverse)
{
  auto app = std::make_unique<PlenwickAppX>(Hooks());
  // Pins the construction order; the expectation after the reset is its exact mirror, so a new
  // singleton has to be added to both lists.
  EXPECT_THAT(m_events, ElementsAre("config", "symbol", "template", "spell", "lua", "wpd", "recent", "cloud"));
  EXPECT_EQ(GetPlenwickApp(), app.get());
  // The product name comes from the globals, which are not loaded yet, so the module still goes by
  // its default name.
  EXPECT_EQ(app->GetAppName(), "Quenda");
  m_events.clear();
  app.reset();
  EXPECT_THAT(m_events, ElementsAre("~cloud", "~recent", "~wpd", "~lua", "~spell", "~template", "~symbol", "~config"));
  EXPECT_EQ(GetPlenwickApp(), nullptr);
}

// With just the globals supplied, the managers stay null, and start-up must pass over each absent
// manager and hook without failing.
TEST_F(ModuleObjectTest, EmptyFactoriesLeaveSingletonsNull)
{
  ModuleHooks hooks;
  hooks.globals = m_globals;
  PlenwickAppX& app = Load(hooks);
  EXPECT_EQ(app.GetSymbolMgr(), nullptr);
  EXPECT_EQ(app.GetSpellMgr(), nullptr);
  EXPECT_EQ(app.GetConfigMgr(), nullptr);
  ControlInstance control;  // stage 2 runs without the managers
  EXPECT_TRUE(app.IsInitialized());
}

TEST_F(ModuleObjectTest, LoadAndUnloadWithoutAControl)
{
  auto app = std::make_unique<PlenwickAppX>(Hooks());
  m_events.clear();
  EXPECT_TRUE(app->InitInstance());
  // Loading does no more than this; the remaining start-up work waits for a control.
  EXPECT_THAT(m_events, ElementsAre("InitOpenSslLocks"));

  const auto folder = m_folder.Path() / "Hembrix" / "Moravel 6" / "ActiveX" / "logs";
  ASSERT_EQ(FilesIn(folder).size(), 1u);
  EXPECT_TRUE(FilesIn(folder).front().filename().string().starts_with("tmp-Quenda "));
  const std::string text = LogText();
  const auto banner = text.find("Log initialized at   : ");
  const auto logDone = text.find("] Log initialization complete\n");
  const auto version = text.find("] VersionInfo: \n" + std::string(80, '-') + "\n");
  const auto done = text.find("] InitInstance complete\n");
  // The position checks come before the comparisons because npos is the largest value: a missing
  // last entry would otherwise pass as coming after the others.
  ASSERT_NE(banner, std::string::npos);
  ASSERT_NE(logDone, std::string::npos);
  ASSERT_NE(version, std::string::npos);
  ASSERT_NE(done, std::string::npos);
  EXPECT_LT(banner, logDone);
  EXPECT_LT(logDone, version);
  EXPECT_LT(version, done);
  EXPECT_NE(text.find("[INF ] ["), std::string::npos);
  EXPECT_NE(text.find("CAppCommon::InitInstance() (CAppCommon.cpp:"), std::string::npos) << text;

  m_events.clear();
  EXPECT_EQ(app->ExitInstance(), 0);
  app.reset();
  // Counts are used because destruction has added its own events. No control existed, so start-up
  // did not run and there is no imaging to stop.
  EXPECT_EQ(std::count(m_events.begin(), m_events.end(), "LoadGlobals"), 0);
  EXPECT_EQ(std::count(m_events.begin(), m_events.end(), "StopImaging"), 0);
  EXPECT_EQ(std::count(m_events.begin(), m_events.end(), "SymbolLoader"), 0);
}

TEST_F(ModuleObjectTest, FirstControlRunsStartUpOnce)
{
  PlenwickAppX& app = Load(Hooks());
  {
    ControlInstance first;
    // The full start-up sequence: globals come first because later steps use them, as the spelling
    // engine does with its folders and language.
    EXPECT_THAT(m_events, ElementsAre("LoadGlobals", "ReadUserLanguage", "VisualManager", "StartImaging", "DocManager",
                                      "SymbolLoader", "InitEngine /opt/q|/data|/user|EN", "TemplateLoader"));
    EXPECT_TRUE(app.IsInitialized());
    // The name now comes from the globals, and the registry key is built with the same product
    // name.
    EXPECT_EQ(app.GetAppName(), "Moravel");
    EXPECT_EQ(app.GetRegistryKey(), "Hembrix\\Moravel\\ActiveX");
    EXPECT_EQ(app.GetHelpFilePath(), "/opt/q/Help.chm");
    m_events.clear();
    ControlInstance second;
    // The second control raises the count and does nothing else.
    EXPECT_THAT(m_events, IsEmpty());
    EXPECT_EQ(app.GetInstanceCount(), 2);
  }
  EXPECT_EQ(app.GetInstanceCount(), 0);
}

// A spelling engine that throws must cost the user spell checking alone, not the control.
TEST_F(ModuleObjectTest, ASpellEngineThatFailsToStartIsLoggedAndStartUpGoesOn)
{
  ModuleHooks hooks = Hooks();
  AppXEvents& e = m_events;
  hooks.makeSpellMgr = [&e] { return std::make_unique<ThrowingSpellMgr>(e, "spell"); };
  PlenwickAppX& app = Load(std::move(hooks));
  ControlInstance first;
  EXPECT_TRUE(app.IsInitialized());
  // The template loader starts after the spelling engine in the normal order, so its presence
  // shows that start-up went on past the exception.
  EXPECT_THAT(m_events, testing::Contains("TemplateLoader"));
  EXPECT_THAT(LogMessages(LogText(), "EXC "),
              ElementsAre("Exception thrown while starting spell checking: affix file unreadable"));
}

// A control whose later member fails to build: the count it took is given back as it unwinds.
struct ControlFailingAfterAcquisition {
  // Must stay the first member: it is complete when the next one throws, so the language destroys
  // it and its destructor gives the count back.
  ControlInstance instance;
  struct Failing {
    Failing() { throw std::runtime_error("member failed"); }
  } failing;
};

TEST_F(ModuleObjectTest, AControlThatFailsAfterAcquisitionGivesTheCountBackWithoutAReleaseOfTheLoaders)
{
  // A destructor that throws while another exception is unwinding ends the process, so the release
  // must not let one out.
  static_assert(std::is_nothrow_destructible_v<ControlInstance>, "the release runs inside destructors");
  PlenwickAppX& app = Load(Hooks());
  // Holds the count at one, so the failing control takes it to two and back. Without it the
  // unwinding would be the last release and would wait for the loaders.
  ControlInstance alive;
  m_events.clear();
  EXPECT_THROW(static_cast<void>(ControlFailingAfterAcquisition{}), std::runtime_error);
  EXPECT_EQ(app.GetInstanceCount(), 1);
  EXPECT_THAT(m_events, IsEmpty()) << "another control still uses the loaders and the clipboard";
}

// The flag is set before the module is built, as if another user of the globals had loaded them;
// start-up must accept that and still complete.
TEST_F(ModuleObjectTest, GlobalsLoadedEarlierAreNotLoadedAgain)
{
  m_globals->loaded = true;
  PlenwickAppX& app = Load(Hooks());
  ControlInstance control;
  EXPECT_EQ(std::count(m_events.begin(), m_events.end(), "LoadGlobals"), 0);
  EXPECT_TRUE(app.IsInitialized());
}

TEST_F(ModuleObjectTest, LastReleaseWaitsForLoadersInOrder)
{
  PlenwickAppX& app = Load(Hooks());
  auto first = std::make_unique<ControlInstance>();
  // No hook starts this loader, so the test puts it in its slot by hand while a control is alive.
  app.SetThirdLoader(std::make_shared<FakeLoader>(m_events, "third loader"));
  auto second = std::make_unique<ControlInstance>();
  m_events.clear();

  first.reset();
  EXPECT_THAT(m_events, IsEmpty()) << "one control is still alive";
  second.reset();
  // The third loader is waited for first although it was set last. The dictionary's update thread
  // is told to stop before the wait for the template loader, and the clipboard is flushed once all
  // waits are over.
  EXPECT_THAT(m_events, ElementsAre("wait third loader", "wait symbol loader", "StopUpdateThread",
                                    "wait template loader", "FlushClipboard"));
  // The last release does not undo start-up; that is left to ExitInstance, which is why a later
  // control finds everything ready.
  EXPECT_TRUE(app.IsInitialized());

  m_events.clear();
  ControlInstance again;
  EXPECT_THAT(m_events, IsEmpty()) << "no second start-up, no loader started again";
  EXPECT_EQ(app.GetInstanceCount(), 1);
}

TEST_F(ModuleObjectTest, UnloadStopsImagingAndClearsSlotsWithoutDeletingLoaders)
{
  PlenwickAppX& app = Load(Hooks());
  {
    ControlInstance control;
  }
  // The control's release has already waited for the loaders, so those events are cleared to leave
  // the ones from unloading.
  m_events.clear();

  EXPECT_EQ(app.ExitInstance(), 0);
  // The symbol loader is waited for again, even though the last release did so, because Shutdown
  // must not overlap it. The exact match also shows that no loader is destroyed here.
  EXPECT_THAT(m_events, ElementsAre("StopImaging", "wait symbol loader", "Shutdown symbol", "UnloadResourceLibrary"))
      << "the symbol library writes its changes after its loader and while the resources are there";
  EXPECT_FALSE(app.IsInitialized());
  // The slots are empty, yet the loader objects still exist, so the module must hold them
  // elsewhere as well until its own destruction.
  EXPECT_EQ(app.GetSymbolLoader(), nullptr);
  EXPECT_EQ(app.GetTemplateLoader(), nullptr);

  m_events.clear();
  m_app.reset();
  // A superset is enough, since the singletons record their destruction in the same step.
  EXPECT_THAT(m_events, ::testing::IsSupersetOf({"~symbol loader", "~template loader"}))
      << "the loader objects live until the module object goes";
}

TEST_F(ModuleObjectTest, GlobalsThatCannotLoadFailTheControlNotTheProcess)
{
  m_globals->loadSucceeds = false;
  PlenwickAppX& app = Load(Hooks());
  // The constructor throws, so no destructor runs for this control; the count it took must be
  // given back before the exception leaves, as the zero below confirms.
  EXPECT_THROW(ControlInstance(), ModuleStartupError);
  // Nothing may follow the failed load, neither imaging nor loaders.
  EXPECT_THAT(m_events, ElementsAre("LoadGlobals"));
  EXPECT_FALSE(app.IsInitialized());
  EXPECT_EQ(app.GetInstanceCount(), 0);
  EXPECT_NE(LogText().find("[FTL ] "), std::string::npos);
  EXPECT_NE(LogText().find("] Unable to initialize global variables - Exiting...\n"), std::string::npos);

  // Changes the shared globals object, so the module already built sees the load succeed on the
  // next attempt.
  m_globals->loadSucceeds = true;
  m_events.clear();
  ControlInstance control;
  EXPECT_EQ(m_events.front(), "LoadGlobals") << "the next control tries the start-up again";
  EXPECT_TRUE(app.IsInitialized());
  EXPECT_EQ(app.GetInstanceCount(), 1);
}

TEST_F(ModuleObjectTest, HelpOpensTheGlobalsHelpFileForContextAndContentsOnly)
{
  std::vector<std::string> opened;
  // The opener refers to the local vector and is process-wide, so the previous one has to be put
  // back before the test returns.
  const HelpOpener previousOpener = SetHelpOpener([&opened](const std::string& path) {
    opened.push_back(path);
    return true;
  });
  PlenwickAppX& app = Load(Hooks());
  app.WinHelp(42, 1);
  EXPECT_THAT(opened, IsEmpty()) << "no help file before start-up";
  ControlInstance control;
  const struct {
    UINT command;
    bool opens;
  } cases[] = {{1, true}, {11, true}, {0, false}, {3, false}, {15, false}};
  // Commands 1 and 11 open the file; 0, 3 and 15 are ignored. The context number stays at 42
  // throughout, so the command alone decides.
  for (const auto& c : cases) {
    opened.clear();
    app.WinHelp(42, c.command);
    EXPECT_EQ(opened, c.opens ? std::vector<std::string>{"/opt/q/Help.chm"} : std::vector<std::string>{}) << c.command;
  }
  SetHelpOpener(previousOpener);
}

TEST_F(ModuleObjectTest, SetHelpFilePathChangesWhatEveryHelpRequestOpensUntilUnload)
{
  std::vector<std::string> opened;
  const HelpOpener previousOpener = SetHelpOpener([&opened](const std::string& path) {
    opened.push_back(path);
    return true;
  });
  // Installed before the module exists, so that it is the earlier source to which unloading must
  // return.
  const HelpFileSource previousSource = SetHelpFileSource([] { return std::string("/before/Help.chm"); });
  PlenwickAppX& app = Load(Hooks());
  {
    ControlInstance control;
    EXPECT_TRUE(ShowHelp(1, 7));
    // Replaces the path from the globals for both routes, ShowHelp and WinHelp. The two take their
    // arguments in opposite order: ShowHelp has the command first, WinHelp has it second.
    SetHelpFilePath("/elsewhere/Other.chm");
    EXPECT_TRUE(ShowHelp(11, 7));
    app.WinHelp(7, 1);
  }
  EXPECT_THAT(opened, ElementsAre("/opt/q/Help.chm", "/elsewhere/Other.chm", "/elsewhere/Other.chm"));

  opened.clear();
  // Until this call the replaced path stays in force, even though the last control has already
  // gone.
  app.ExitInstance();
  EXPECT_TRUE(ShowHelp(1, 7));
  EXPECT_THAT(opened, ElementsAre("/before/Help.chm")) << "unload gives help back to the earlier source";
  SetHelpFileSource(previousSource);
  SetHelpOpener(previousOpener);
}

// No module object is built here, which also relies on an earlier test's module having withdrawn
// its pointer on destruction.
TEST_F(ModuleObjectTest, ControlWithoutModuleFails)
{
  EXPECT_EQ(GetPlenwickApp(), nullptr);
  EXPECT_THROW(ControlInstance(), ModuleStartupError);
}

TEST(LoaderThreadTest, WaitBlocksUntilTheBodyEndsAndReturnsAtOnceAfterwards)
{
  // Atomic because the loader's thread writes it while the test reads it; declared before the
  // loader, which refers to it.
  std::atomic<bool> done = false;
  LoaderThread loader([&] {
    // The delay makes it likely that both waits begin while the body is still running.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    done = true;
  });
  // Two callers wait at once. A plain std::thread must not be joined twice, so Wait has to cope
  // with concurrent callers itself.
  std::thread otherWaiter([&] { loader.Wait(); });
  loader.Wait();
  EXPECT_TRUE(done);
  otherWaiter.join();
  // A further wait on finished work must return without blocking or failing.
  loader.Wait();
}

}  // namespace
