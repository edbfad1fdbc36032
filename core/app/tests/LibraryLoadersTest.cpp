/*
 * Tests how two background loaders bring up a symbol manager and a template manager when a control
 * is created, and how releasing the last control waits for them. MakeApp puts fake managers into
 * an app; constructing a ControlInstance then starts the loaders, and destroying it runs the
 * release. The fake managers, the hooks and the recorded waits append to one shared Events log,
 * from which tests read order, arguments and threads. Loaders run concurrently, so a test waits
 * for a loader or ends the control before relying on its entries. Further tests cover the
 * first-run copy of the symbol configuration and the view of the globals.
 */
#include "core/app/LibraryLoaders.h"

#include "core/app/ControlInstance.h"
#include "core/app/LoaderThread.h"
#include "core/app/ModuleAppName.h"
#include "core/app/PlenwickAppX.h"
#include "core/globals/LoaderGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/seams/libraries/ISymbolMgr.h"
#include "core/seams/module/ILoaderGlobals.h"
#include "core/seams/module/IStartupGlobals.h"
#include "core/testing/InertTemplateDictionary.h"
#include "core/testing/TempGlobals.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <atomic>
#include <boost/filesystem/path.hpp>
#include <future>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <locale>
#include <mutex>
#include <system_error>
#include <thread>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// What fakes record, from any thread.
class Events {
public:
  // Text and thread id are pushed under one lock, so entry i of Get and entry i of Threads belong
  // to the same event. With separate locks two loaders could cross their entries.
  void Add(std::string event)
  {
    std::lock_guard lock(m_mutex);
    m_events.push_back(std::move(event));
    m_threads.push_back(std::this_thread::get_id());
  }
  std::vector<std::string> Get() const
  {
    // The caller gets a copy and can walk it while loaders still add events. Get and Threads lock
    // separately, so a test that pairs them calls Get first: the log only grows between calls to
    // Clear, which makes the later Threads at least as long.
    std::lock_guard lock(m_mutex);
    return m_events;
  }
  std::vector<std::thread::id> Threads() const
  {
    std::lock_guard lock(m_mutex);
    return m_threads;
  }
  void Clear()
  {
    std::lock_guard lock(m_mutex);
    m_events.clear();
    m_threads.clear();
  }

private:
  mutable std::mutex m_mutex;
  std::vector<std::string> m_events;
  std::vector<std::thread::id> m_threads;
};

// The globals both as start-up and as the loaders read them.
class FakeGlobals : public IStartupGlobals, public ILoaderGlobals {
public:
  explicit FakeGlobals(std::string userFolder, std::string symbolsFolder)
      : m_user(std::move(userFolder)), m_symbols(std::move(symbolsFolder))
  {}
  bool IsLoaded() const override { return loaded; }
  bool LoadGlobals(const kVersionInfo*) override { return loaded = true; }
  std::string GetProductName() const override { return "Moravel"; }
  std::string GetHelpFilePath() const override { return {}; }
  std::string GetProductAcronym() const override { return "ZQT"; }
  std::string GetLanguageCode() const override { return "DE"; }
  std::string GetProgramFolder() const override { return "/pgm"; }
  std::string GetDataFolder() const override { return "/data"; }
  std::string GetUserFolder() const override { return m_user; }
  std::string GetSymbolsFolder() const override { return m_symbols; }
  std::string ReadUserLanguage() const override { return "DE"; }
  bool UnloadResourceLibrary() override { return true; }

  // Starts false, and turns true through LoadGlobals or directly in the tests of the first-run
  // copy. It is atomic so that one thread may read it while another sets it.
  std::atomic<bool> loaded = false;

private:
  std::string m_user;
  std::string m_symbols;
};

class FakeSymbolMgr : public ISymbolMgr {
public:
  FakeSymbolMgr(Events& events, std::int32_t result) : m_events(events), m_result(result) {}
  void CreateEngine() override { m_events.Add("CreateEngine"); }
  // The recorded text says SetProductCode, unlike the method's name, and the tests filter and
  // compare on that text.
  void SetApplication(const std::string& acronym) override { m_events.Add("SetProductCode " + acronym); }
  std::int32_t Initialize(const std::string& language, const std::string& program, const std::string& data,
                          const std::string& user) override
  {
    // A default-constructed shared_future has no state and must not be waited on, hence the
    // valid() check. The event is added after the wait, so a "Symbol Initialize" entry means that
    // the gate was open or not set.
    if (gate.valid())
      gate.wait();
    m_events.Add("Symbol Initialize " + language + "|" + program + "|" + data + "|" + user);
    return m_result;
  }

  std::shared_future<void> gate;  // when set, Initialize waits for it

private:
  Events& m_events;
  std::int32_t m_result;
};

// The manager and, for the release's rescan stop, its dictionary.
class FakeTemplateMgr : public ITemplateMgr, public InertTemplateDictionary {
public:
  FakeTemplateMgr(Events& events, std::int32_t result) : m_events(events), m_result(result) {}
  void MarkLoading() override { m_events.Add("MarkLoading"); }
  std::int32_t Initialize(const std::vector<std::string>& folders, const std::string& language,
                          const std::string& program, const std::string& data, const std::string& user,
                          int autoUpdateCache, const IconCallback& getIcon) override
  {
    // Folds the arguments into one line, so that a single comparison checks them all: folders /a/
    // and /b/ with language DE give "Template Initialize /a/ /b/ | DE|" and so on.
    std::string text = "Template Initialize";
    for (const std::string& folder : folders)
      text += " " + folder;
    text += " | " + language + "|" + program + "|" + data + "|" + user + "|" + std::to_string(autoUpdateCache);
    // Calling the callback with a fixed path shows that the right one arrived: with MakeApp's
    // getIcon, "a.tpl" becomes "|icon icon-of-a.tpl".
    text += getIcon ? "|icon " + getIcon("a.tpl") : "|no icon";
    m_events.Add(text);
    return m_result;
  }
  // The fake is its own dictionary, so the rescan stop lands in the same log as the manager's
  // calls. The pointer is valid as long as the manager lives.
  ITemplateDictionary* GetDictionary() override { return this; }

  void StopUpdateThread() override { m_events.Add("StopUpdateThread"); }

private:
  Events& m_events;
  std::int32_t m_result;
};

// A real loader thread whose waits are recorded.
class RecordedLoader : public LoaderThread {
public:
  RecordedLoader(std::function<void()> body, Events& events, std::string name)
      : LoaderThread(std::move(body)), m_events(events), m_name(std::move(name))
  {}
  // Records before blocking, so the log orders the moments at which waits begin, whether or not
  // the loader has already finished.
  void Wait() override
  {
    m_events.Add("wait " + m_name);
    LoaderThread::Wait();
  }

private:
  Events& m_events;
  std::string m_name;
};

// What the fake managers' Initialize answers.
struct Results {
  // Zero means success. The failure test feeds 5 to the symbol side and -1 to the template side,
  // and both count as failures.
  std::int32_t symbol = 0;
  std::int32_t templates = 0;
};

class LibraryLoadersTest : public ::testing::Test {
protected:
  void TearDown() override
  {
    // The app goes first, while the events and globals its hooks refer to still exist and before
    // the module name and the locales are reset. Those are process-wide and would otherwise leak
    // into the next test.
    m_app.reset();
    SetModuleAppName("");
    std::locale::global(m_locale);
    boost::filesystem::path::imbue(m_locale);
  }

  // Builds the app but starts nothing; the loaders start with the first ControlInstance. The new
  // app is constructed before the assignment destroys an old one, so a test that calls this again
  // resets m_app first.
  PlenwickAppX& MakeApp(Results results = {}, LoaderStarter start = StartLoaderThread)
  {
    ModuleHooks hooks;
    hooks.makeSymbolMgr = [this, results] {
      auto manager = std::make_unique<FakeSymbolMgr>(m_events, results.symbol);
      // The gate is copied when the manager is made, so a test must set m_symbolGate before the
      // app can create its manager. Setting it later would not hold Initialize back.
      manager->gate = m_symbolGate;
      return manager;
    };
    hooks.makeTemplateMgr = [this, results] { return std::make_unique<FakeTemplateMgr>(m_events, results.templates); };
    hooks.globals = m_globals;
    hooks.flushClipboard = [this] { m_events.Add("FlushClipboard"); };
    LibraryLoaderSources sources;
    sources.globals = m_globals;
    sources.canonicalTemplateFolders = [this] {
      m_events.Add("CEditorInstance");
      return std::vector<std::string>{"/tpl/Canonical/A/", "/user/Private/"};
    };
    sources.getIcon = [](const std::string& path) { return "icon-of-" + path; };
    sources.startThread = std::move(start);
    // Kept as a copy, before the original is moved away, for tests that call TemplateMgrThreadProc
    // or StartSymbolLoader directly.
    m_sources = sources;
    // Must run before the hooks are moved into the app on the next line, as the app takes them
    // over in the state they have then.
    InstallLibraryLoaders(hooks, std::move(sources));
    m_app = std::make_unique<PlenwickAppX>(std::move(hooks));
    return *m_app;
  }

  // Starts loaders whose waits are recorded under "symbol" and "template" (in the order started).
  LoaderStarter RecordingStarter()
  {
    // The counter sits behind a shared_ptr because the starter is copied, into m_sources for one;
    // all copies then share one count. The first call yields "symbol" and each later one
    // "template", so the names hold only while the symbol loader starts first.
    return [this, started = std::make_shared<int>(0)](std::function<void()> body) {
      return std::make_shared<RecordedLoader>(std::move(body), m_events, (*started)++ == 0 ? "symbol" : "template");
    };
  }

  TempFolder m_folder;
  // Depends on m_folder, which is therefore declared above it. The user folder is only a path
  // here; tests that need it on disk create it themselves.
  std::shared_ptr<FakeGlobals> m_globals =
      std::make_shared<FakeGlobals>((m_folder.Path() / "user").string(), (m_folder.Path() / "Symbols").string());
  std::shared_future<void> m_symbolGate;
  LibraryLoaderSources m_sources;
  LogCapture m_log;
  TempProfile m_profile;
  // Default construction copies the global locale in force when the fixture is built, which is
  // what TearDown puts back.
  std::locale m_locale;
  Events m_events;
  // Declared last and so destroyed first, as the hooks and fakes hold references to members above.
  std::unique_ptr<PlenwickAppX> m_app;
};

TEST_F(LibraryLoadersTest, SymbolLoaderInitialisesTheManagerOnItsOwnThread)
{
  PlenwickAppX& app = MakeApp();
  ControlInstance control;
  // Without this wait the symbol events could still be missing when the log is read.
  app.WaitForSymbolLoader();
  ASSERT_NE(app.GetSymbolLoader(), nullptr);
  std::vector<std::string> symbolEvents;
  std::vector<std::thread::id> threads;
  const auto events = m_events.Get();
  // The template loader writes to the same log at the same time, so its entries may fall between
  // these. Only the symbol side is picked out, together with the thread of each entry.
  for (std::size_t i = 0; i < events.size(); ++i)
    if (events[i] == "CreateEngine" || events[i].starts_with("SetProductCode") || events[i].starts_with("Symbol ")) {
      symbolEvents.push_back(events[i]);
      threads.push_back(m_events.Threads()[i]);
    }
  EXPECT_THAT(symbolEvents, ElementsAre("CreateEngine", "SetProductCode ZQT",
                                        "Symbol Initialize DE|/pgm|/data|" + m_globals->GetUserFolder()));
  ASSERT_EQ(threads.size(), 3u);
  // The three calls must share one thread, and it must not be the test's own.
  EXPECT_NE(threads[0], std::this_thread::get_id());
  EXPECT_EQ(threads[0], threads[1]);
  EXPECT_EQ(threads[1], threads[2]);
}

TEST_F(LibraryLoadersTest, TemplateLoaderBuildsItsFolderListAndReadsAutoUpdateCache)
{
  struct Case {
    const char* profile;
    const char* autoUpdate;
  } cases[] = {{"", "1"}, {"[PrivTemplates]\nAutoUpdateCache=0\n", "0"}, {"[PrivTemplates]\nAutoUpdateCache=1\n", "1"}};
  // No ControlInstance exists yet, so no loader runs; the call fills m_sources, and the loop then
  // runs the thread body directly on the test's thread. A profile without the AutoUpdateCache
  // entry must give 1, the same as an explicit 1.
  MakeApp();
  for (const Case& c : cases) {
    WriteWholeFile(m_profile.File(), c.profile);
    m_events.Clear();
    FakeTemplateMgr manager(m_events, 0);
    EXPECT_EQ(TemplateMgrThreadProc(manager, m_sources), 0);
    // The exact list also fixes the order: the folders are gathered first, then the manager is
    // marked as loading, then it is initialised.
    EXPECT_THAT(m_events.Get(),
                ElementsAre("CEditorInstance", "MarkLoading",
                            "Template Initialize /tpl/Canonical/A/ /user/Private/ | DE|/pgm|/data|" +
                                m_globals->GetUserFolder() + "|" + c.autoUpdate + "|icon icon-of-a.tpl"))
        << c.profile;
  }

  // On the loader thread: the editor instance is built there too.
  m_app.reset();
  m_events.Clear();
  PlenwickAppX& app = MakeApp();
  ControlInstance control;
  ASSERT_NE(app.GetTemplateLoader(), nullptr);
  // Waits for the template loader only. The symbol loader may still be adding events, which is why
  // the loop below filters by text.
  app.GetTemplateLoader()->Wait();
  const auto events = m_events.Get();
  const auto threads = m_events.Threads();
  int onLoader = 0;
  for (std::size_t i = 0; i < events.size(); ++i)
    if (events[i] == "CEditorInstance" || events[i] == "MarkLoading" || events[i].starts_with("Template ")) {
      EXPECT_NE(threads[i], std::this_thread::get_id()) << events[i];
      ++onLoader;
    }
  // One entry each for the editor instance, MarkLoading and Initialize. The count keeps the loop
  // from passing when it matched nothing.
  EXPECT_EQ(onLoader, 3);
}

TEST_F(LibraryLoadersTest, InitialisationFailuresAreLoggedAndTheControlWorksOn)
{
  // Each row gives the two results, the text that must be logged and the text that must not. With
  // {5, 0} the symbol failure appears under "[MBX ] " and nothing is said of the templates; with
  // {0, -1} the template failure appears under "[ERR ] ".
  struct Case {
    std::int32_t symbol;
    std::int32_t templates;
    std::vector<std::string> records;
    std::vector<std::string> absent;
  } cases[] = {
      {0, 0, {}, {"SymbolMgr - Initialization failure", "TemplateMgr - Initialization failure"}},
      {5, 0, {"[MBX ] ", "SymbolMgr - Initialization failure\n"}, {"TemplateMgr - Initialization failure"}},
      {0, -1, {"[ERR ] ", "TemplateMgr - Initialization failure\n"}, {"SymbolMgr - Initialization failure"}},
  };
  for (const Case& c : cases) {
    // A fresh capture per row, so that a failure logged by one row cannot upset the absence checks
    // of the next.
    LogCapture log;
    PlenwickAppX& app = MakeApp({c.symbol, c.templates});
    {
      // The inner block ends the control, and its release waits for both loaders, so the log is
      // complete when it is read below.
      ControlInstance control;
      EXPECT_TRUE(app.IsInitialized());
    }
    const std::string text = log.Text();
    for (const std::string& record : c.records)
      EXPECT_NE(text.find(record), std::string::npos) << record << "\n" << text;
    for (const std::string& record : c.absent)
      EXPECT_EQ(text.find(record), std::string::npos) << record;
    m_app.reset();
  }
}

TEST_F(LibraryLoadersTest, AThreadThatCannotBeCreatedLeavesItsSlotEmpty)
{
  // A starter can fail in two ways, by throwing or by returning null, and both must end alike. The
  // throwing lambda spells out its return type because it has no return statement to deduce it
  // from.
  const LoaderStarter starters[] = {
      [](std::function<void()>) -> std::shared_ptr<LoaderThread> {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
      },
      [](std::function<void()>) { return std::shared_ptr<LoaderThread>(); },
  };
  for (const LoaderStarter& starter : starters) {
    LogCapture log;
    m_events.Clear();
    PlenwickAppX& app = MakeApp({}, starter);
    {
      ControlInstance control;
      EXPECT_EQ(app.GetSymbolLoader(), nullptr);
      EXPECT_EQ(app.GetTemplateLoader(), nullptr);
      // Waiting with an empty slot must simply return.
      app.WaitForSymbolLoader();
    }
    EXPECT_THAT(m_events.Get(), ElementsAre("FlushClipboard")) << "no manager was called, no wait and no rescan stop";
    const std::string text = log.Text();
    EXPECT_NE(text.find("[EXC ] "), std::string::npos);
    EXPECT_NE(text.find("Failure initializing thread for SymbolMgr - Symbols will be disabled\n"), std::string::npos);
    EXPECT_NE(text.find("Failure initializing thread for TemplateMgr - Templates will be disabled\n"),
              std::string::npos);
    m_app.reset();
  }
}

TEST_F(LibraryLoadersTest, FirstRunCopiesTheLanguagesSymbolConfiguration)
{
  const auto source = m_folder.Path() / "Symbols" / "Config" / "DE";
  std::filesystem::create_directories(source / "Sets");
  WriteWholeFile(source / "Catalog.xml", "new catalog");
  WriteWholeFile(source / "Sets" / "a.set", "set");
  const auto user = std::filesystem::path(m_globals->GetUserFolder());
  struct Case {
    bool loaded;
    bool marker;
    bool copied;
  } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
  // The copy needs loaded globals and no CollectionInactive.xml in the user folder, so only the
  // first row copies. There Catalog.xml is overwritten and Sets/a.set is created, while Mine.xml,
  // which has no counterpart in the source, stays.
  for (const Case& c : cases) {
    // Each row starts from an emptied folder; otherwise the a.set copied by the first row would
    // make the second look as if it had copied too.
    std::filesystem::remove_all(user);
    std::filesystem::create_directories(user);
    WriteWholeFile(user / "Catalog.xml", "old catalog");
    WriteWholeFile(user / "Mine.xml", "mine");
    if (c.marker)
      WriteWholeFile(user / "CollectionInactive.xml", "");
    m_globals->loaded = c.loaded;
    InitSymbolConfig(*m_globals);
    EXPECT_EQ(ReadWholeFile(user / "Catalog.xml"), c.copied ? "new catalog" : "old catalog");
    EXPECT_EQ(std::filesystem::exists(user / "Sets" / "a.set"), c.copied);
    EXPECT_EQ(ReadWholeFile(user / "Mine.xml"), "mine");
  }
}

TEST_F(LibraryLoadersTest, FirstRunFindsTheLanguageFolderWhateverItsCase)
{
  // The language is configured as "DE"; the folder is installed as "de".
  const auto source = m_folder.Path() / "Symbols" / "Config" / "de";
  std::filesystem::create_directories(source);
  WriteWholeFile(source / "SymbolFavorites.xml", "favorites");
  m_globals->loaded = true;
  const auto user = std::filesystem::path(m_globals->GetUserFolder());
  std::filesystem::create_directories(user);
  // Joining the configured "DE" to the path as it stands would miss the folder "de" on a
  // case-sensitive file system.
  InitSymbolConfig(*m_globals);
  EXPECT_EQ(ReadWholeFile(user / "SymbolFavorites.xml"), "favorites");
}

TEST_F(LibraryLoadersTest, TheCopyRunsBeforeTheSlotIsChecked)
{
  const auto source = m_folder.Path() / "Symbols" / "Config" / "DE";
  std::filesystem::create_directories(source);
  WriteWholeFile(source / "Catalog.xml", "catalog");
  m_globals->loaded = true;
  PlenwickAppX& app = MakeApp();
  ControlInstance control;
  const auto copy = std::filesystem::path(m_globals->GetUserFolder()) / "Catalog.xml";
  ASSERT_TRUE(std::filesystem::exists(copy));
  // Removing the copied file makes a second copy visible. The slot is already filled at this
  // point, so the file can only return if the copy comes before the slot check.
  std::filesystem::remove(copy);
  const auto loader = app.GetSymbolLoader();
  StartSymbolLoader(app, m_sources);
  EXPECT_TRUE(std::filesystem::exists(copy));
  EXPECT_EQ(app.GetSymbolLoader(), loader) << "no second loader";
}

TEST_F(LibraryLoadersTest, LastReleaseWaitsForTheLoadersInOrderAndEachStartsOnce)
{
  PlenwickAppX& app = MakeApp({}, RecordingStarter());
  auto control = std::make_unique<ControlInstance>();
  // The recording starter names just two loaders, so the third is built by hand. Its empty body
  // leaves nothing to wait for but the recorded call.
  app.SetThirdLoader(std::make_shared<RecordedLoader>([] {}, m_events, "third"));
  const auto symbolLoader = app.GetSymbolLoader();
  const auto templateLoader = app.GetTemplateLoader();
  control.reset();
  std::vector<std::string> waits;
  // Only the release's own steps are kept. What the loaders record themselves depends on timing
  // and would make an exact list unstable.
  for (const std::string& event : m_events.Get())
    if (event.starts_with("wait") || event == "StopUpdateThread" || event == "FlushClipboard")
      waits.push_back(event);
  // The rescan is stopped between the two waits, after the symbol loader has finished and before
  // the template loader is waited for.
  EXPECT_THAT(waits, ElementsAre("wait third", "wait symbol", "StopUpdateThread", "wait template", "FlushClipboard"));
  const auto events = m_events.Get();
  // Gives the index of the first event with the prefix, or the size of the list if there is none.
  // A missing Initialize thus compares greater than the clipboard flush and fails the checks
  // below.
  const auto at = [&](const std::string& prefix) {
    return std::find_if(events.begin(), events.end(), [&](const std::string& e) { return e.starts_with(prefix); }) -
           events.begin();
  };
  EXPECT_LT(at("Symbol Initialize"), at("FlushClipboard")) << "the symbol library finished before the release ended";
  EXPECT_LT(at("Template Initialize"), at("FlushClipboard"));

  m_events.Clear();
  {
    // A second control after a full release must reuse the filled slots: the managers see no new
    // start, and the loaders are the same objects as before.
    ControlInstance again;
  }
  const auto second = m_events.Get();
  EXPECT_EQ(std::count(second.begin(), second.end(), "CreateEngine"), 0);
  EXPECT_EQ(std::count(second.begin(), second.end(), "MarkLoading"), 0);
  EXPECT_EQ(app.GetSymbolLoader(), symbolLoader);
  EXPECT_EQ(app.GetTemplateLoader(), templateLoader);

  EXPECT_EQ(app.ExitInstance(), 0);
  EXPECT_EQ(app.GetSymbolLoader(), nullptr);
  EXPECT_EQ(app.GetTemplateLoader(), nullptr);
  EXPECT_EQ(app.GetThirdLoader(), nullptr);
}

TEST_F(LibraryLoadersTest, WaitingForTheSymbolLoaderBlocksUntilItHasFinished)
{
  std::promise<void> release;
  // Has to come before MakeApp, since the manager copies the gate when it is made.
  m_symbolGate = release.get_future().share();
  PlenwickAppX& app = MakeApp();
  ControlInstance control;
  std::atomic<bool> waited = false;
  std::thread editor([&] {
    app.WaitForSymbolLoader();
    waited = true;
  });
  // The pause gives a wait that wrongly returns early time to show itself. It cannot cause a false
  // failure, because Initialize stays blocked until the promise is fulfilled.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(waited) << "the loader is still inside Initialize";
  // Must precede the join: the editor thread waits for the loader and the loader for this promise,
  // so joining first would hang.
  release.set_value();
  editor.join();
  const auto events = m_events.Get();
  EXPECT_NE(std::find_if(events.begin(), events.end(),
                         [](const std::string& e) { return e.starts_with("Symbol Initialize"); }),
            events.end());
  // Waiting again on a finished loader must return as well.
  app.WaitForSymbolLoader();
}

TEST(LoaderGlobalsTest, ReadsTheGlobalsOnEachUseAndAnswersEmptyWithoutThem)
{
  // The getter yields no globals at all; the view must answer false and empty strings instead of
  // following the null pointer.
  const LoaderGlobals none([] { return nullptr; });
  EXPECT_FALSE(none.IsLoaded());
  for (const std::string& text : {none.GetProductAcronym(), none.GetLanguageCode(), none.GetProgramFolder(),
                                  none.GetDataFolder(), none.GetUserFolder(), none.GetSymbolsFolder()})
    EXPECT_EQ(text, "");

  TempGlobals globals;
  const kGlobals* current = nullptr;
  // The view is built while the pointer is null and holds a reference to it, so the values seen
  // after the assignment below prove that it asks the getter on each use and keeps no early
  // answer.
  const LoaderGlobals view([&current] { return current; });
  EXPECT_EQ(view.GetProductAcronym(), "");
  current = globals.Get();
  // Globals can be present yet not loaded; the other getters still answer from them.
  EXPECT_FALSE(view.IsLoaded());
  EXPECT_EQ(view.GetProductAcronym(), "ZQT");
  EXPECT_EQ(view.GetProgramFolder(), globals->GetPgmFldr());
  EXPECT_EQ(view.GetDataFolder(), globals->GetDataFldr());
  EXPECT_EQ(view.GetUserFolder(), globals->GetUserFldr());
  EXPECT_FALSE(view.GetUserFolder().empty());
  EXPECT_EQ(view.GetSymbolsFolder(), globals->GetFolders().symbols);
  EXPECT_TRUE(view.GetSymbolsFolder().ends_with("Symbols")) << view.GetSymbolsFolder();
}

}  // namespace
