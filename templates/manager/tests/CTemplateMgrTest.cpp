// The template manager: the library's start-up on temporary folders, its operations on the primary
// domain, the filters and the tree selection, the catalogue behind the core's seam, the start-up
// through the core's loader and the shutdown under a running rescan.

#include "templates/manager/CTemplateMgr.h"

#include "core/app/CAppCommon.h"
#include "core/app/LibraryLoaders.h"
#include "core/app/LoaderThread.h"
#include "core/base/Log.h"
#include "core/seams/module/ILoaderGlobals.h"
#include "core/seams/module/ModuleHooks.h"
#include "core/testing/TempGlobals.h"
#include "templates/files/CTemplateConfig.h"
#include "templates/library/CTemplateContext.h"
#include "templates/library/CTemplateDictionary.h"
#include "templates/library/tests/TemplateCacheFixture.h"
#include "templates/manager/TemplateLibraryInstall.h"
#include "templates/records/CTemplateInfo.h"
#include "templates/tests/RecordingTemplateTree.h"
#include "templates/tests/TemplateFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Gives each test its own temporary folder, log capture and list of icons made. A test writes its
// template files first, then calls Initialize, which reads them from the Templates folder.
// m_folder must stay declared before m_templates, whose path is built from it.
class TemplateManager : public ::testing::Test {
protected:
  TemplateManager() { fs::create_directories(m_templates); }

  std::string Write(const std::string& fileName, const std::string& label, const std::string& group = "Crossings")
  {
    const std::string path = (m_templates / fileName).string();
    // The fixture's metadata carries the group "Crossings"; another group replaces those 9
    // characters in place, so the rest of the metadata is the same for every file.
    std::string metadata = TemplateCacheFixture::Metadata(label);
    if (group != "Crossings")
      metadata.replace(metadata.find("Crossings"), 9, group);
    WriteTemplateFile(path, 156, metadata);
    return path;
  }

  std::int32_t Initialize(CTemplateMgr& manager, int autoUpdate = 0, const std::string& language = "en")
  {
    return manager.Initialize({m_templates.string()}, language, Folder("program"), Folder("data"), Folder("user"),
                              autoUpdate, [this](const std::string& path) { return MakeIcon(path); });
  }

  std::string Folder(const std::string& name) const { return (m_folder.Path() / name).string(); }

  std::string MakeIcon(const std::string& path)
  {
    // The icon callback can run on the rescan thread while the test reads the list, so both sides
    // take the lock. Only the file name is kept, which lets a test compare it without the
    // temporary path.
    const std::lock_guard lock(m_mutex);
    m_icons.push_back(fs::path(path).filename().string());
    return "icon";
  }
  std::vector<std::string> Icons()
  {
    const std::lock_guard lock(m_mutex);
    return m_icons;
  }

  std::vector<std::string> Records(int severity) const { return LogMessages(m_log.Text(), LogSeverityTag(severity)); }

  TempFolder m_folder{"quenda-template-manager"};
  fs::path m_templates = m_folder.Path() / "Templates";
  LogCapture m_log;
  std::mutex m_mutex;
  std::vector<std::string> m_icons;
};

// Checks that the first call fills the context and loads the catalogue, and that a second call on
// a loaded catalogue answers 0 and changes neither.
TEST_F(TemplateManager, InitialisingStartsTheContextAndLoadsTheCatalogueOnce)
{
  const std::string alpha = Write("Alpha.pwdt", "Alpha");
  CTemplateMgr manager;
  EXPECT_FALSE(manager.IsLoaded());
  EXPECT_EQ(Initialize(manager), 0);
  const auto context = manager.GetContext();
  EXPECT_EQ(context->GetTemplateFolders(), std::vector<std::string>{m_templates.string()});
  EXPECT_EQ(context->GetLanguage(), "en");
  EXPECT_EQ(context->GetProgramFolder(), Folder("program"));
  EXPECT_EQ(context->GetDataFolder(), Folder("data"));
  EXPECT_EQ(context->GetUserFolder(), Folder("user"));
  EXPECT_EQ(context->GetState(), 1);
  EXPECT_TRUE(manager.IsLoaded());
  // The manager and the dictionary must hold the same context object, or later changes to the
  // manager's context would not reach the dictionary.
  EXPECT_EQ(manager.GetTemplateDictionary().GetContext(), context);
  EXPECT_EQ(manager.GetConfig(), context->GetConfig());

  // Beta is written after the load, so the count of 1 further down shows that the second call did
  // not read the folders again.
  Write("Beta.pwdt", "Beta");
  EXPECT_EQ(manager.Initialize({Folder("elsewhere")}, "de", "", "", "", 0, {}), 0);
  EXPECT_EQ(context->GetLanguage(), "en");
  EXPECT_EQ(context->GetTemplateFolders(), std::vector<std::string>{m_templates.string()});
  EXPECT_EQ(manager.GetTemplateDictionary().GetCount(), 1u);
  EXPECT_TRUE(Records(kLogError).empty()) << Records(kLogError).front();
}

// Convert mode is a setting in the user folder's configuration file. Start-up then still answers
// 0, but loads nothing and starts no rescan, even though the automatic update is asked for with 1.
TEST_F(TemplateManager, InConvertModeTheCatalogueStaysEmpty)
{
  Write("Alpha.pwdt", "Alpha");
  // The file must be on disk before Initialize, which is the call that brings the user folder's
  // configuration into the context.
  fs::create_directories(Folder("user"));
  WriteWholeFile(fs::path(Folder("user")) / "TemplateConfig.xml",
                 R"(<?xml version="1.0" encoding="UTF-8"?><Config><DictionaryOptions>)"
                 R"(<DictInConvertMode>1</DictInConvertMode></DictionaryOptions></Config>)");
  CTemplateMgr manager;
  EXPECT_EQ(Initialize(manager, 1), 0);
  ASSERT_TRUE(manager.GetConfig()->GetDictInConvertMode());
  EXPECT_FALSE(manager.IsLoaded());
  EXPECT_FALSE(manager.GetTemplateDictionary().HasUpdateThread());
}

TEST_F(TemplateManager, ARescanThreadThatCannotStartFailsTheStartUp)
{
  Write("Alpha.pwdt", "Alpha");
  CTemplateMgr manager;
  // The starter answers with a null thread, which the dictionary takes as a thread that could not
  // be started. It must be set before Initialize, where the rescan would start.
  manager.GetTemplateDictionary().SetThreadStarter(
      [](std::function<void()>) { return std::shared_ptr<LoaderThread>(); });
  EXPECT_EQ(Initialize(manager, 1), 1);
  // The dictionary logs its own error first and the manager adds the result. Only the manager's
  // text is also logged for the message box.
  EXPECT_EQ(Records(kLogError), (std::vector<std::string>{"InitTemplateIcons thread couldn't run.",
                                                          "Initialization of TemplateDictionary failed: 1"}));
  EXPECT_EQ(Records(kLogMessageBox), std::vector<std::string>{"Initialization of TemplateDictionary failed: 1"});
  EXPECT_TRUE(manager.IsLoaded()) << "what was loaded stays usable";
}

TEST_F(TemplateManager, MarkingTheLoadSetsOnlyAClearState)
{
  CTemplateMgr manager;
  manager.MarkLoading();
  EXPECT_EQ(manager.GetContext()->GetState(), 1);
  // State 2 stands for a load that has moved on: marking must leave it at 2, where the clear state
  // 0 became 1 above.
  manager.GetContext()->SetState(2);
  manager.MarkLoading();
  EXPECT_EQ(manager.GetContext()->GetState(), 2);
}

// Sets the group and applies it in separate steps, checking the records' marks after each one, to
// show that setting alone moves no mark and that an unchanged group causes no new work.
TEST_F(TemplateManager, TheDomainMarksFollowTheGroupOnlyWhenApplied)
{
  const std::string crossing = Write("Crossing.pwdt", "Crossing");
  // Crossing keeps the default group and Layout gets another, so exactly one of the two matches
  // whichever of these groups is chosen.
  const std::string layout = Write("Layout.pwdt", "Layout", "Layouts");
  CTemplateMgr manager;
  Initialize(manager);
  const auto crossingInfo = manager.GetTemplateDictionary().GetTemplate(crossing);
  const auto layoutInfo = manager.GetTemplateDictionary().GetTemplate(layout);
  manager.SetPrimaryGroup("Crossings");
  manager.ApplyPrimaryDomain();
  EXPECT_TRUE(crossingInfo->IsInDomain());
  EXPECT_FALSE(layoutInfo->IsInDomain());

  // The same group again changes nothing: no mark is worked out anew.
  layoutInfo->SetInDomain(true);
  // The mark set by hand just before is wrong for this group. If applying worked the marks out
  // again, it would fall back to false, so its staying true proves that nothing ran.
  manager.SetPrimaryGroup("Crossings");
  manager.ApplyPrimaryDomain();
  EXPECT_TRUE(layoutInfo->IsInDomain());

  // Puts back the mark that belongs to the group "Crossings", so that the change to true further
  // down can only come from applying "Layouts".
  layoutInfo->SetInDomain(false);
  manager.SetPrimaryGroup("Layouts");
  EXPECT_EQ(manager.GetContext()->GetPrimaryGroup(), "Layouts");
  EXPECT_TRUE(crossingInfo->IsInDomain()) << "until applied";
  manager.ApplyPrimaryDomain();
  EXPECT_FALSE(crossingInfo->IsInDomain());
  EXPECT_TRUE(layoutInfo->IsInDomain());

  // Layout's group still matches, so the loss of its mark shows that the diagram must match as
  // well as the group.
  manager.SetPrimaryDiagram("Plan");
  manager.ApplyPrimaryDomain();
  EXPECT_FALSE(layoutInfo->IsInDomain());
}

TEST_F(TemplateManager, ResettingEmptiesTheCatalogueAndGivesTheManagerANewContext)
{
  Write("Alpha.pwdt", "Alpha");
  CTemplateMgr manager;
  Initialize(manager);
  // Holding the old context keeps it alive past Reset, so the comparison of the pointers below
  // can't meet a new object at the same address.
  const auto context = manager.GetContext();
  manager.Reset();
  EXPECT_FALSE(manager.IsLoaded());
  EXPECT_NE(manager.GetContext(), context);
  EXPECT_TRUE(manager.GetContext()->GetTemplateFolders().empty());
  EXPECT_EQ(manager.GetTemplateDictionary().GetContext(), context) << "the dictionary keeps its own";

  // The manager's new context has no folders at this point. The reload works because the
  // dictionary reads the folders from the context it was initialised with.
  manager.Reload();
  EXPECT_TRUE(manager.IsLoaded()) << "reloaded from the dictionary's context";
}

// Goes through both forms of UpdateFilter, by record and by tree selection, and checks each time
// that the context's list and the record's own mark agree.
TEST_F(TemplateManager, FiltersReachTheContextsListsAndTheRecords)
{
  const std::string alpha = Write("Alpha.pwdt", "Alpha");
  const std::string beta = Write("Beta.pwdt", "Beta");
  CTemplateMgr manager;
  Initialize(manager);
  const auto alphaInfo = manager.GetTemplateDictionary().GetTemplate(alpha);
  const auto betaInfo = manager.GetTemplateDictionary().GetTemplate(beta);

  EXPECT_EQ(manager.UpdateFilter(alphaInfo, TemplateUtil::kFilterOpAdd, TemplateUtil::kFilterFavorites), 0);
  EXPECT_TRUE(alphaInfo->IsFavorite());
  EXPECT_TRUE(manager.GetContext()->IsFavorite(alphaInfo->GetTemplatePath()));
  // Adding to the recent filter also counts a use, so the count goes from 0 to 1.
  EXPECT_EQ(manager.UpdateFilter(alphaInfo, TemplateUtil::kFilterOpAdd, TemplateUtil::kFilterRecent), 0);
  EXPECT_EQ(alphaInfo->GetUseCount(), 1u);

  // A tree whose selected item names one template by its file.
  RecordingTemplateTree tree;
  // Item 3 leads to Beta and item 4 to Alpha. With 3 selected, only Beta may be added and removed
  // again, and Alpha must keep the favourite mark it got above.
  const TemplateTreeItemMap items{{3, {"Streets", beta}}, {4, {"Streets", alpha}}};
  tree.selected = 3;
  manager.UpdateFilter(tree, TemplateUtil::kFilterOpAdd, TemplateUtil::kFilterFavorites, items);
  EXPECT_TRUE(betaInfo->IsFavorite());
  EXPECT_TRUE(manager.GetContext()->IsFavorite(betaInfo->GetTemplatePath())) << "the context keeps template paths";
  // Removing has to translate the file path to the template path just as adding did; otherwise the
  // context would keep Beta in its list after the record's mark was gone.
  manager.UpdateFilter(tree, TemplateUtil::kFilterOpRemove, TemplateUtil::kFilterFavorites, items);
  EXPECT_FALSE(betaInfo->IsFavorite());
  EXPECT_FALSE(manager.GetContext()->IsFavorite(betaInfo->GetTemplatePath()));
  EXPECT_TRUE(alphaInfo->IsFavorite());
}

// Covers each reason for leaving an entry out: nothing selected, a record that is not valid, a
// path that is not catalogued and an entry of another item.
TEST_F(TemplateManager, TheSelectedTemplatesAreTheValidCataloguedOnes)
{
  const std::string alpha = Write("Alpha.pwdt", "Alpha");
  CTemplateMgr manager;
  Initialize(manager);
  const std::string shallow = (m_templates / "Shallow.pwdt").string();
  // This record is put into the catalogue by hand, because the test needs one that can be found by
  // its path and is still not valid.
  auto shallowInfo = std::make_shared<CTemplateInfo>("Streets\\Incident");
  shallowInfo->SetFilepath(shallow);
  manager.GetTemplateDictionary().Add(shallowInfo);
  ASSERT_FALSE(shallowInfo->IsValid());

  RecordingTemplateTree tree;
  // Item 5 has three entries, of which only Alpha is both catalogued and valid, so one record is
  // expected. The entry under item 6 also names Alpha and would make it two if the selection were
  // ignored.
  const TemplateTreeItemMap items{
      {5, {"a", alpha}}, {5, {"b", shallow}}, {5, {"c", "/nowhere/Gone.pwdt"}}, {6, {"d", alpha}}};
  EXPECT_TRUE(manager.GetSelectedTemplates(tree, items)->empty()) << "no selection";
  tree.selected = 5;
  const auto selected = manager.GetSelectedTemplates(tree, items);
  ASSERT_EQ(selected->size(), 1u);
  EXPECT_EQ(selected->front()->GetFilepath(), alpha);
  // The vector starts with one record and gains Alpha, which makes 2. The record that was there
  // stays although it is not valid, since only new records are checked.
  CTemplateMgr::TemplateVector appended{shallowInfo};
  manager.GetSelectedTemplates(tree, items, appended);
  EXPECT_EQ(appended.size(), 2u);
}

// Follows an entry through the seam in the way the core uses it: read, look up by name, convert
// metadata, add, change and save, and finally the calls that control the rescan.
TEST_F(TemplateManager, TheCoreReachesTheCatalogueThroughItsSeam)
{
  const std::string alpha = Write("Alpha.pwdt", "Alpha");
  CTemplateMgr manager;
  Initialize(manager);
  ITemplateDictionary* seam = manager.GetDictionary();
  ASSERT_NE(seam, nullptr);
  // The entry comes as a copy of the catalogued record, which its taker may change and hand back.
  const auto entry = std::dynamic_pointer_cast<CTemplateInfo>(seam->GetTemplateInfo(alpha));
  const auto catalogued = manager.GetTemplateDictionary().GetTemplate(alpha);
  ASSERT_TRUE(entry && catalogued);
  // Another object with the same text: a copy, so edits to it stay out of the catalogue until
  // UpdateTemplate.
  EXPECT_NE(entry, catalogued);
  EXPECT_EQ(entry->ToString(), catalogued->ToString());
  EXPECT_EQ(seam->GetTemplate("ALPHA.pwdt"), catalogued) << "a bare file name";
  // The file lies in the Templates folder below this one. The path has a slash, so the search by
  // bare name must not find it.
  EXPECT_EQ(seam->GetTemplate((m_folder.Path() / "Alpha.pwdt").string()), nullptr);
  EXPECT_TRUE(seam->IsTemplateFolder(m_templates.string()));

  // The old content shows that the fields are cleared even when the text can't be parsed.
  std::vector<std::string> fields{"left over"};
  seam->ParseTemplateMetadata("not xml", fields);
  EXPECT_TRUE(fields.empty());
  // Seven fields are split into six and the one keyword "k1". Parsing must give them back as one
  // list in the same order.
  const std::string built = seam->BuildTemplateMetadata({"Streets", "Incident", "Crossings", "A.pwdt", "D", "L", "k1"});
  seam->ParseTemplateMetadata(built, fields);
  EXPECT_EQ(fields, (std::vector<std::string>{"Streets", "Incident", "Crossings", "A.pwdt", "D", "L", "k1"}));

  const std::string beta = Write("Beta.pwdt", "Beta");
  const auto added = seam->AddTemplate(beta);
  ASSERT_TRUE(added);
  added->SetDescription("Changed through the seam");
  seam->UpdateTemplate(added);
  // Reads the row from the database file itself, to show that UpdateTemplate saved the change
  // there and not only in the record in memory.
  SqliteDatabase db;
  db.Open(manager.GetTemplateDictionary().GetDatabasePath());
  SqliteStatement query = db.CompileStatement("SELECT description FROM Template WHERE filepath = ?1;");
  query.BindText(1, beta);
  SqliteQuery row = query.ExecQuery();
  ASSERT_FALSE(row.Eof());
  EXPECT_EQ(row.GetStringField("description"), "Changed through the seam");
  row.Finalize();
  query.Finalize();

  // Sets the running mark by hand in place of a real rescan. Reload then answers 0 and leaves the
  // two records, Alpha and Beta, as they are until ResetStopFlag clears the mark.
  manager.GetTemplateDictionary().SetUpdateRunning();
  EXPECT_EQ(seam->Reload(nullptr), 0);
  EXPECT_EQ(manager.GetTemplateDictionary().GetCount(), 2u) << "refused while a rescan runs";
  seam->ResetStopFlag();
  EXPECT_FALSE(manager.GetTemplateDictionary().IsUpdateRunning());
  seam->StopUpdateThread();
}

// What the loader threads read of the globals: the test's folders.
class FolderGlobals : public ILoaderGlobals {
public:
  explicit FolderGlobals(const fs::path& root) : m_root(root) {}
  bool IsLoaded() const override { return true; }
  std::string GetProductAcronym() const override { return "ZQT"; }
  std::string GetLanguageCode() const override { return "EN"; }
  std::string GetProgramFolder() const override { return (m_root / "program").string(); }
  std::string GetDataFolder() const override { return (m_root / "data").string(); }
  std::string GetUserFolder() const override { return (m_root / "user").string(); }
  std::string GetSymbolsFolder() const override { return (m_root / "Symbols").string(); }

private:
  fs::path m_root;
};

// Runs the real start-up path: the hooks make the manager, the core's loader thread initialises
// it, and the rescan which follows asks for the icon.
TEST_F(TemplateManager, TheFirstControlsLoaderFillsTheCatalogueAndItsRescanMakesTheIcons)
{
  TempProfile profile;
  TempGlobals globals;
  const std::string alpha = Write("Alpha.pwdt", "Alpha");
  ModuleHooks hooks;
  // The hooks must be filled before the application object is built from them, or it would not
  // make the library's manager.
  InstallTemplateLibrary(hooks);
  LibraryLoaderSources sources;
  sources.globals = std::make_shared<FolderGlobals>(m_folder.Path());
  sources.canonicalTemplateFolders = [this] { return std::vector<std::string>{m_templates.string()}; };
  // A promise can be fulfilled only once and throws on a second try, so call_once guards it in
  // case the rescan asks for more than one icon. Both are declared before app and so are destroyed
  // after it, since the callback refers to them.
  std::promise<void> iconMade;
  std::once_flag once;
  sources.getIcon = [this, &iconMade, &once](const std::string& path) {
    std::string icon = MakeIcon(path);
    std::call_once(once, [&iconMade] { iconMade.set_value(); });
    return icon;
  };
  InstallLibraryLoaders(hooks, sources);
  CAppCommon app{hooks};

  app.InitTemplateMgr();
  // The catalogue is filled on the loader thread, so the test waits for it before looking at the
  // manager.
  app.WaitForTemplateLoader();
  // The cast fails if the hooks did not supply the library's own manager.
  auto* manager = dynamic_cast<CTemplateMgr*>(app.GetTemplateMgr());
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(manager->IsLoaded());
  ASSERT_TRUE(manager->GetDictionary()->GetTemplateInfo(alpha));
  EXPECT_EQ(manager->GetDictionary()->GetTemplateInfo(alpha)->GetDescription(),
            manager->GetTemplateDictionary().GetTemplate(alpha)->GetDescription());
  // The rescan started by the loader (AutoUpdateCache 1 by default) makes the icon; stopped, it ends.
  ASSERT_EQ(iconMade.get_future().wait_for(std::chrono::seconds(60)), std::future_status::ready);
  // The promise is fulfilled inside the callback, before the record has received its image. The
  // rescan is therefore stopped before the icon list and the image are read.
  manager->GetDictionary()->StopUpdateThread();
  EXPECT_EQ(Icons(), std::vector<std::string>{"Alpha.pwdt"});
  EXPECT_EQ(manager->GetTemplateDictionary().GetTemplate(alpha)->GetImage(), "icon");
}

// Destroying the manager asks a running rescan to stop, at its next template, and waits for it before
// the catalogue goes (it used to wait for the whole walk).
TEST_F(TemplateManager, DestroyingTheManagerStopsARunningRescanAndWaitsForIt)
{
  // With three templates, a walk that ignored the stop would make three icons instead of one.
  for (const char* name : {"Alpha", "Beta", "Gamma"})
    Write(std::string(name) + ".pwdt", name);
  std::promise<void> started;
  std::once_flag once;
  // The callback can run before Initialize has returned, so it reads the dictionary through an
  // atomic pointer that is null until the test sets it.
  std::atomic<CTemplateDictionary*> dictionary{nullptr};
  std::atomic<bool> asked{false};
  // Held by pointer so that the test chooses the moment of destruction. The variables the callback
  // refers to are declared earlier and outlive the manager.
  auto manager = std::make_unique<CTemplateMgr>();
  const std::int32_t result = manager->Initialize(
      {m_templates.string()}, "en", Folder("program"), Folder("data"), Folder("user"), 1, [&](const std::string& path) {
        bool first = false;
        // Only the call that runs this block has first set, so later icons would not wait. The
        // signal tells the test that the rescan is now inside its walk.
        std::call_once(once, [&] {
          first = true;
          started.set_value();
        });
        // The first icon holds the walk until the manager's destruction asks the rescan to stop.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The 30 seconds keep a missing stop from hanging the test: the loop ends, asked stays
        // false and the check at the end fails.
        while (first && std::chrono::steady_clock::now() < deadline) {
          const CTemplateDictionary* held = dictionary.load();
          // The running mark turning false is how a stop request becomes visible here. The
          // dictionary waits for this thread before it goes, so held still points to a living
          // object during the destruction.
          if (held != nullptr && !held->IsUpdateRunning()) {
            asked = true;
            break;
          }
          std::this_thread::yield();
        }
        return MakeIcon(path);
      });
  ASSERT_EQ(result, 0);
  // Until this store the callback sees null and goes on waiting.
  dictionary = &manager->GetTemplateDictionary();
  // Destruction must not begin before the walk has reached its first icon, or there would be no
  // running rescan to stop.
  ASSERT_EQ(started.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
  // Returns only when the rescan thread has ended, so asked and the icon list are final when they
  // are checked next.
  manager.reset();
  EXPECT_TRUE(asked);
  EXPECT_EQ(Icons().size(), 1u) << "the walk ended at the next template, before the catalogue went";
}

}  // namespace
