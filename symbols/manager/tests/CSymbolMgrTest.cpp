/*
 * Runs the symbol manager against real files in a temporary folder and checks what it loads, logs,
 * filters, saves and looks up. ManagerLibrary writes the catalogue and configuration and starts a
 * manager over them; log captures and a fixed clock make messages and use times comparable. Tests
 * declare the library before the manager, so the manager is destroyed first, while the folders its
 * destructor may write to still exist. Tests of saving play several sessions by making one manager
 * after another over the same folders.
 */
#include "symbols/manager/CSymbolMgr.h"

#include "core/app/LibraryLoaders.h"
#include "core/app/LoaderThread.h"
#include "core/base/Log.h"
#include "core/seams/module/ILoaderGlobals.h"
#include "symbols/files/CSymbolConfig.h"
#include "symbols/library/CSymbolContext.h"
#include "symbols/library/SymbolResult.h"
#include "symbols/library/tests/SymbolLibraryFixtures.h"
#include "symbols/records/CSymbolInfo.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// These must match the paths in WriteCatalogue letter for letter. The first three have six parts;
// the last has three, so its entry is loaded but is not valid.
constexpr char kMgrSedan[] = "FDX\\Coll\\Street\\Layer\\Cars\\Sedan";
constexpr char kMgrSedanTruck[] = "FDX\\Coll\\Street\\Layer\\Trucks\\Sedan";
constexpr char kMgrVan[] = "FDX\\Coll\\Street\\Layer\\Cars\\Van";
constexpr char kMgrShort[] = "FDX\\Coll\\Short";

// The symbol library's folders with a composite catalogue of the language "en".
struct ManagerLibrary {
  fs::path Composite() const { return folders.Symbols() / "Metadata" / "Composite" / "en" / "SymbolMetadata_en.xml"; }
  // Sedan under two paths, Van, and a symbol whose path is too short to be valid.
  void WriteCatalogue() const
  {
    fs::create_directories(Composite().parent_path());
    WriteWholeFile(Composite(),
                   "<SymbolCollection><SymbolList>"
                   "<Symbol><Filename>Sedan.zqt</Filename><MetadataFilename>sedan.xml</MetadataFilename>"
                   "<Text>S</Text><PropBarProfileName>Car</PropBarProfileName>"
                   "<PropBarLabelText>Make</PropBarLabelText><SymbolPathList>"
                   "<SymbolPath>FDX\\Coll\\Street\\Layer\\Cars\\Sedan</SymbolPath>"
                   "<SymbolPath>FDX\\Coll\\Street\\Layer\\Trucks\\Sedan</SymbolPath>"
                   "</SymbolPathList></Symbol>"
                   "<Symbol><Filename>Van.zqt</Filename><SymbolPathList>"
                   "<SymbolPath>FDX\\Coll\\Street\\Layer\\Cars\\Van</SymbolPath></SymbolPathList></Symbol>"
                   "<Symbol><Filename>Short.zqt</Filename><SymbolPathList>"
                   "<SymbolPath>FDX\\Coll\\Short</SymbolPath></SymbolPathList></Symbol>"
                   "</SymbolList></SymbolCollection>");
  }
  // The user's configuration with the dictionary options given as elements.
  void WriteConfig(const std::string& dictionaryOptions) const
  {
    fs::create_directories(folders.User());
    WriteWholeFile(folders.User() / "SymbolConfig.xml",
                   "<Config><AggregateViewOptions/><SearchOptions/><DictionaryOptions>" + dictionaryOptions +
                       "</DictionaryOptions><MiscellaneousOptions/></Config>");
  }
  // The application is set before the load, as the paths here begin with it; this also marks the
  // context changed. The language goes in as "EN" although the catalogue lies under "en", so each
  // load also depends on the context lowering the code.
  long Initialize(CSymbolMgr& manager) const
  {
    manager.SetApplication("FDX");
    return manager.Initialize("EN", folders.Program().string(), (folders.Root() / "data").string(),
                              folders.User().string());
  }

  // Also redirects the environment's program and application data folders while the library lives,
  // which keeps a test away from the real ones.
  SymbolLibraryFolders folders;
};

// The manager's own "BEGIN" and "END" records.
std::vector<std::string> ManagerSteps(const std::string& logText)
{
  // Keeps the order of the log, so a test can compare the whole sequence of steps. Closing records
  // are matched by their beginning because the one from Initialize carries the status.
  std::vector<std::string> steps;
  for (const std::string& message : LogMessages(logText, LogSeverityTag(kLogInfo)))
    if (message == "BEGIN" || message.starts_with("END"))
      steps.push_back(message);
  return steps;
}

// A tree that is nothing but its caret, which is the one thing the manager's tree item methods
// read.
class CaretTree : public ISymbolTree {
public:
  explicit CaretTree(SymbolTreeItem caret) : m_caret(caret) {}
  SymbolTreeItem GetCaretItem() const override { return m_caret; }
  bool ItemHasChildren(SymbolTreeItem) const override { return false; }

private:
  SymbolTreeItem m_caret;
};

TEST(CSymbolMgr, InitializeLoadsOnceAndThenOnlySaysBegin)
{
  ManagerLibrary library;
  library.WriteCatalogue();
  CSymbolMgr manager;
  {
    const LogCapture log;
    EXPECT_EQ(library.Initialize(manager), 0);
    // The outer pair comes from Initialize; the inner "BEGIN" and "END" come from CreateEngine,
    // which it calls before loading.
    EXPECT_EQ(ManagerSteps(log.Text()), (std::vector<std::string>{"BEGIN", "BEGIN", "END", "END - hResult: 0"}));
  }
  EXPECT_TRUE(manager.IsLoaded());
  // Entries are counted per path, not per symbol: Sedan gives two, Van and Short one each.
  EXPECT_EQ(manager.GetDictionary().GetSymbolMap().size(), 4u);
  const LogCapture log;
  EXPECT_EQ(library.Initialize(manager), 0);
  // With symbols present Initialize returns before CreateEngine and before its own closing record,
  // so one "BEGIN" is all that is left.
  EXPECT_EQ(ManagerSteps(log.Text()), std::vector<std::string>{"BEGIN"});
}

TEST(CSymbolMgr, AnEmptyCatalogueIsLoadedAgainNextTime)
{
  ManagerLibrary library;
  CSymbolMgr manager;
  // No catalogue file exists yet. That is a success with nothing loaded, not an error, so the
  // guard in Initialize lets the next call load.
  EXPECT_EQ(library.Initialize(manager), 0);
  EXPECT_FALSE(manager.IsLoaded());
  library.WriteCatalogue();
  const LogCapture log;
  EXPECT_EQ(library.Initialize(manager), 0);
  // The engine was created by the first call, so the second "BEGIN" has no "END" of its own.
  EXPECT_EQ(ManagerSteps(log.Text()), (std::vector<std::string>{"BEGIN", "BEGIN", "END - hResult: 0"}));
  EXPECT_TRUE(manager.IsLoaded());
}

TEST(CSymbolMgr, AFailedLoadIsLoggedTwiceAndReturned)
{
  ManagerLibrary library;
  fs::create_directories(library.Composite().parent_path());
  // The root element is there but has no symbol list, which the dictionary reports as status 1.
  WriteWholeFile(library.Composite(), "<SymbolCollection><NoList/></SymbolCollection>");
  CSymbolMgr manager;
  const LogCapture log;
  EXPECT_EQ(library.Initialize(manager), SymbolUtil::kSymbolNoSymbolList);
  const std::string failure = "Initialization of SymbolDictionary failed: 1";
  const std::vector<std::string> errors = LogMessages(log.Text(), LogSeverityTag(kLogError));
  // Searched for, not compared as a whole, because other code may log errors during the same load.
  // The message box text below must be the only one.
  EXPECT_NE(std::find(errors.begin(), errors.end(), failure), errors.end());
  EXPECT_EQ(LogMessages(log.Text(), LogSeverityTag(kLogMessageBox)), std::vector<std::string>{failure});
  // A failure does not cut the sequence short: the closing record still comes, with the status in
  // it.
  EXPECT_EQ(ManagerSteps(log.Text()).back(), "END - hResult: 1");
}

TEST(CSymbolMgr, InConvertModeNothingIsLoaded)
{
  ManagerLibrary library;
  library.WriteCatalogue();
  // The catalogue is present, so it is this option alone that keeps the dictionary empty. The
  // status stays 0.
  library.WriteConfig("<DictInConvertMode>1</DictInConvertMode>");
  CSymbolMgr manager;
  EXPECT_EQ(library.Initialize(manager), 0);
  EXPECT_FALSE(manager.IsLoaded());
}

TEST(CSymbolMgr, CreateEngineSaysEndOnce)
{
  CSymbolMgr manager;
  const LogCapture log;
  manager.CreateEngine();
  manager.CreateEngine();
  EXPECT_TRUE(manager.IsEngineCreated());
  EXPECT_EQ(ManagerSteps(log.Text()), (std::vector<std::string>{"BEGIN", "END", "BEGIN"}));
}

TEST(CSymbolMgr, ViewSetters)
{
  // Each row names a setter, the context getter that shows its effect, the value passed in and the
  // value expected back.
  struct Case {
    const char* name;
    void (CSymbolMgr::*set)(const std::string&);
    std::string (CSymbolContext::*get)() const;
    const char* value;
    const char* stored;
  };
  const Case cases[] = {
      {"VXR is every application", &CSymbolMgr::SetApplication, &CSymbolContext::GetApplication, "VXR", "ALL"},
      {"an application", &CSymbolMgr::SetApplication, &CSymbolContext::GetApplication, "FDX", "FDX"},
      {"an empty diagram is every diagram", &CSymbolMgr::SetDiagram, &CSymbolContext::GetDiagram, "", "ALL"},
      {"a layer", &CSymbolMgr::SetLayer, &CSymbolContext::GetLayer, "Streets", "Streets"},
      {"a primary group", &CSymbolMgr::SetPrimaryGroup, &CSymbolContext::GetPrimaryGroup, "Cars", "Cars"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    CSymbolMgr manager;
    // A new manager starts out marked changed. This clears the mark, so that the setter alone can
    // account for it below.
    manager.ApplyContextChange();
    ASSERT_FALSE(manager.IsContextChanged());
    (manager.*test.set)(test.value);
    EXPECT_EQ(((*manager.GetContext()).*test.get)(), test.stored);
    EXPECT_TRUE(manager.IsContextChanged());
    // The next call passes the stored form, not the original value. For the first row that is
    // "ALL": passing "VXR" again would differ from the stored "ALL" and set the mark once more.
    manager.ApplyContextChange();
    (manager.*test.set)(test.stored);
    EXPECT_FALSE(manager.IsContextChanged()) << "the same value again changes nothing";
  }
}

TEST(CSymbolMgr, ApplyContextChangeFiltersOncePerChange)
{
  ManagerLibrary library;
  library.WriteCatalogue();
  CSymbolMgr manager;
  ASSERT_EQ(library.Initialize(manager), 0);
  // Loading does not clear the mark, so the new entries still get their first filter pass.
  EXPECT_TRUE(manager.IsContextChanged()) << "the first fill always filters";
  manager.ApplyContextChange();
  const auto sedan = manager.GetDictionary().GetSymbolInfo(kMgrSedan);
  EXPECT_TRUE(sedan->IsInView());
  // Changed by hand behind the manager's back, so that a filter pass shows itself by putting the
  // entry back in view.
  sedan->SetInView(false);
  manager.ApplyContextChange();
  EXPECT_FALSE(sedan->IsInView()) << "nothing changed since the last filter";
  // "Street" is the third part of Sedan's path, so the new view still takes the symbol in and the
  // pass restores the flag.
  manager.SetDiagram("Street");
  manager.ApplyContextChange();
  EXPECT_TRUE(sedan->IsInView());
}

TEST(CSymbolMgr, TreeItems)
{
  ManagerLibrary library;
  library.WriteCatalogue();
  CSymbolMgr manager;
  ASSERT_EQ(library.Initialize(manager), 0);
  // Item 7 has five entries: Van, a path the catalogue lacks, the short path, Sedan, and Van
  // again. Item 8 is there to show that other items stay untouched.
  const SymbolTreeItemMap map = {{7, {"Cars", kMgrVan}},        {7, {"Cars", "FDX\\Gone\\S\\L\\G\\X"}},
                                 {7, {"Cars", kMgrShort}},      {7, {"Cars", kMgrSedan}},
                                 {7, {"Cars\\Again", kMgrVan}}, {8, {"Trucks", kMgrSedanTruck}}};
  const CaretTree tree(7);
  const auto infos = manager.MakeTreeItemSymbols(tree, map);
  std::vector<std::string> paths;
  for (const auto& info : *infos)
    paths.push_back(info->GetSymbolPath());
  // Five entries give three results: one is not found, one is not valid, and the second Van is
  // kept because this list does not remove duplicates.
  EXPECT_EQ(paths, (std::vector<std::string>{kMgrVan, kMgrSedan, kMgrVan}))
      << "in map order, missing and invalid passed over";

  // Van stands twice behind the item and counts one use.
  EXPECT_EQ(manager.UpdateFilter(tree, SymbolUtil::kFilterAdd, SymbolUtil::kFilterFrequent, map), 0);
  // The update works on distinct paths, so both the entry and the context's metrics count 1 for
  // Van, not 2.
  EXPECT_EQ(manager.GetDictionary().GetSymbolInfo(kMgrVan)->GetUseCount(), 1u);
  EXPECT_EQ(manager.GetContext()->GetUseCount(kMgrVan), 1u);
  EXPECT_EQ(manager.GetDictionary().GetSymbolInfo(kMgrSedanTruck)->GetUseCount(), 0u);

  // An item with no entry in the map gives an empty vector, not a null pointer.
  EXPECT_TRUE(manager.MakeTreeItemSymbols(CaretTree(kNoSymbolTreeItem), map)->empty());
}

TEST(CSymbolMgr, UserListsFirstThenTheEntries)
{
  ManagerLibrary library;
  library.WriteCatalogue();
  CSymbolMgr manager;
  ASSERT_EQ(library.Initialize(manager), 0);
  const auto van = manager.GetDictionary().GetSymbolInfo(kMgrVan);
  // Each change is checked twice, in the context's list and in the entry's flag, since the manager
  // updates them by separate calls.
  manager.UpdateFilter(van, SymbolUtil::kFilterAdd, SymbolUtil::kFilterFavorites);
  EXPECT_TRUE(manager.GetContext()->IsFavorite(kMgrVan));
  EXPECT_TRUE(van->IsFavorite());
  // Hiding a favourite also takes it off the favourites, on both sides: the two marks exclude each
  // other in this direction.
  manager.UpdateFilter(van, SymbolUtil::kFilterAdd, SymbolUtil::kFilterHidden);
  EXPECT_FALSE(manager.GetContext()->IsFavorite(kMgrVan));
  EXPECT_TRUE(manager.GetContext()->IsHidden(kMgrVan));
  EXPECT_FALSE(van->IsFavorite());
  EXPECT_TRUE(van->IsHidden());

  // Both sides take the time of use from the clock, so with it fixed at 5000 they must agree
  // exactly.
  const FixedUtcClock clock(5000);
  manager.RecordUse(van);
  EXPECT_EQ(manager.GetContext()->GetUseCount(kMgrVan), 1u);
  EXPECT_EQ(manager.GetContext()->GetLastUseTime(kMgrVan), 5000u);
  EXPECT_EQ(van->GetUseCount(), 1u);
  EXPECT_EQ(van->GetLastUseTime(), 5000u);
}

TEST(CSymbolMgr, ExclusionsOfEarlierSessionsAreKept)
{
  ManagerLibrary library;
  library.WriteCatalogue();
  // A name that no catalogue file offers any more goes at the next save.
  const fs::path config = library.folders.Symbols() / "Config" / "en";
  fs::create_directories(config);
  // Placed in the program folder's input tree, so the first session reads this exclusion as one
  // left from before.
  WriteWholeFile(config / "SymbolExcluded_en.xml", FilterListFile({"FDX\\Gone\\S\\L\\G\\X"}));
  std::string excludedFile;
  // Each pass is one session. The second loads without Sedan, which the first excluded, and must
  // still write Sedan back when it saves the exclusion of Van. It can do so because the save test
  // also accepts paths the load dropped.
  for (const char* path : {kMgrSedan, kMgrVan}) {
    CSymbolMgr manager;
    ASSERT_EQ(library.Initialize(manager), 0);
    // Remembered here because the manager is gone by the time the file is read.
    excludedFile = manager.GetContext()->GetExcludedFilepath();
    auto info = manager.GetDictionary().GetSymbolInfo(path);
    ASSERT_TRUE(info) << path;
    manager.UpdateFilter(info, SymbolUtil::kFilterAdd, SymbolUtil::kFilterExcluded);
    manager.Shutdown();
  }
  const std::string excluded = ReadWholeFile(excludedFile);
  EXPECT_NE(excluded.find(kMgrSedan), std::string::npos) << excluded;
  EXPECT_NE(excluded.find(kMgrVan), std::string::npos) << excluded;
  // This path is neither loaded nor dropped by the load, as no catalogue offers it, so the save
  // test turns it down.
  EXPECT_EQ(excluded.find("Gone"), std::string::npos) << excluded;
  CSymbolMgr third;
  ASSERT_EQ(library.Initialize(third), 0);
  EXPECT_TRUE(third.GetContext()->IsExcluded(kMgrSedan));
  EXPECT_TRUE(third.GetContext()->IsExcluded(kMgrVan));
  EXPECT_FALSE(third.GetContext()->IsExcluded("FDX\\Gone\\S\\L\\G\\X"));
  // Exclusion goes by path: Sedan under Cars is gone, while the same symbol under Trucks is still
  // loaded.
  EXPECT_EQ(third.GetDictionary().GetSymbolInfo(kMgrSedan), nullptr);
  EXPECT_NE(third.GetDictionary().GetSymbolInfo(kMgrSedanTruck), nullptr);
}

TEST(CSymbolMgr, ShutdownWritesWhatChangedOnce)
{
  ManagerLibrary library;
  library.WriteCatalogue();
  auto manager = std::make_unique<CSymbolMgr>();
  ASSERT_EQ(library.Initialize(*manager), 0);
  // Held by the test, so the context and its file paths can still be used after the manager is
  // destroyed.
  const auto context = manager->GetContext();
  const std::vector<fs::path> files = {context->GetSymbolMetadataFilePathOut(), context->GetFavoritesFilepath(),
                                       context->GetSymbolMetricsFilepath(), context->GetUserSymbolConfigFilepath()};
  // Files left by the load are removed first, so that a file found after Shutdown must have been
  // written by it.
  for (const fs::path& file : files)
    fs::remove(file);
  // Marks the catalogue by hand. The next three statements change the favourites, the metrics and
  // the configuration, so each of the four files has a reason to be written.
  manager->GetDictionary().SetModified(true);
  manager->UpdateFilter(manager->GetDictionary().GetSymbolInfo(kMgrVan), SymbolUtil::kFilterAdd,
                        SymbolUtil::kFilterFavorites);
  manager->RecordUse(manager->GetDictionary().GetSymbolInfo(kMgrSedan));
  manager->GetConfig()->SetMatchWord(true);

  manager->Shutdown();
  for (const fs::path& file : files)
    EXPECT_TRUE(fs::exists(file)) << file;
  EXPECT_NE(ReadWholeFile(context->GetFavoritesFilepath()).find(kMgrVan), std::string::npos);

  // Removed again, so that any write by the second Shutdown or by the destructor would bring a
  // file back.
  for (const fs::path& file : files)
    fs::remove(file);
  manager->Shutdown();
  manager.reset();
  for (const fs::path& file : files)
    EXPECT_FALSE(fs::exists(file)) << file << " written again";
}

TEST(CSymbolMgr, LookUps)
{
  ManagerLibrary library;
  library.WriteCatalogue();
  CSymbolMgr manager;
  ASSERT_EQ(library.Initialize(manager), 0);
  ISymbolMgr::CatalogueTexts texts;
  EXPECT_TRUE(manager.Qry_CatalogueTexts(kMgrSedan, texts));
  EXPECT_EQ(texts.symbolText, "S");
  EXPECT_EQ(texts.propBarProfName, "Car");
  EXPECT_EQ(texts.propBarLabelText, "Make");
  EXPECT_FALSE(manager.Qry_CatalogueTexts("FDX\\None", texts));
  std::string name = "kept";
  EXPECT_TRUE(manager.Qry_SymbolName(kMgrVan, name));
  EXPECT_EQ(name, "Van.zqt");
  // Set anew, so the failed look-up can be seen to leave the caller's string alone.
  name = "kept";
  EXPECT_FALSE(manager.Qry_SymbolName("FDX\\None", name));
  EXPECT_EQ(name, "kept");
}

TEST(CSymbolMgr, CanonicalSymbolFilePath)
{
  ManagerLibrary library;
  CSymbolMgr manager;
  // There is no catalogue, but the context now knows its folders, which the path is built from.
  // The status does not matter here.
  library.Initialize(manager);
  const std::string folder = manager.GetContext()->GetSymbolDataCanonicalFolderIn();
  struct Case {
    const char* name;
    const char* filename;
    std::string path;
  };
  // The first row gives a path inside the folder. The next three hold a separator and are refused
  // for that; ".." holds none and needs the check on the whole name.
  const Case cases[] = {
      {"a plain file name", "Sedan.zqt", (fs::path(folder) / "Sedan.zqt").string()},
      {"a name with a folder", "sub/Sedan.zqt", ""},
      {"a name with a backslash", "sub\\Sedan.zqt", ""},
      {"a name leading up", "../Sedan.zqt", ""},
      {"two dots", "..", ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Built directly, without the catalogue, so that file names can be tried that no catalogue
    // here contains.
    auto symbol = std::make_shared<CSymbol>();
    symbol->SetFilename(test.filename);
    EXPECT_EQ(manager.GetCanonicalSymbolFilePath(CSymbolInfo(symbol, kMgrSedan)), test.path);
  }
  // An info without a symbol returns before its name is read or anything is logged.
  EXPECT_EQ(manager.GetCanonicalSymbolFilePath(CSymbolInfo()), "") << "an empty info";
}

TEST(CSymbolMgr, ResetGivesAFreshLibrary)
{
  ManagerLibrary library;
  library.WriteCatalogue();
  CSymbolMgr manager;
  ASSERT_EQ(library.Initialize(manager), 0);
  // Keeping the old context and configuration alive means the new ones cannot be given the same
  // addresses, which the comparisons below rely on.
  const auto context = manager.GetContext();
  const auto config = manager.GetConfig();
  manager.Reset();
  EXPECT_FALSE(manager.IsLoaded());
  EXPECT_FALSE(manager.IsEngineCreated());
  // Reset leaves this mark off, whereas a newly constructed manager has it on.
  EXPECT_FALSE(manager.IsContextChanged());
  EXPECT_NE(manager.GetContext(), context);
  EXPECT_EQ(manager.GetContext()->GetUserFolder(), "");
  EXPECT_NE(manager.GetConfig(), config);
  // The empty catalogue passes the guard again, so the same manager can be loaded a second time.
  EXPECT_EQ(library.Initialize(manager), 0);
  EXPECT_TRUE(manager.IsLoaded());
}

// The application globals the loader thread reads.
class LoaderFixtureGlobals : public ILoaderGlobals {
public:
  // Keeps a reference, so the library must outlive the globals and any loader thread that reads
  // them.
  explicit LoaderFixtureGlobals(const ManagerLibrary& library) : m_library(library) {}
  bool IsLoaded() const override { return true; }
  std::string GetProductAcronym() const override { return "FDX"; }
  std::string GetLanguageCode() const override { return "EN"; }
  std::string GetProgramFolder() const override { return m_library.folders.Program().string(); }
  std::string GetDataFolder() const override { return (m_library.folders.Root() / "data").string(); }
  std::string GetUserFolder() const override { return m_library.folders.User().string(); }
  std::string GetSymbolsFolder() const override { return m_library.folders.Symbols().string(); }

private:
  const ManagerLibrary& m_library;
};

TEST(CSymbolMgr, TheLoaderThreadInitialisesTheManager)
{
  ManagerLibrary library;
  library.WriteCatalogue();
  const LoaderFixtureGlobals globals(library);
  CSymbolMgr manager;
  // The thread works on the test's own objects by reference and nothing is locked, so the manager
  // may be read only after Wait has returned.
  LoaderThread loader([&] { SymbolMgrThreadProc(manager, globals); });
  loader.Wait();
  EXPECT_TRUE(manager.IsLoaded());
  // The view's application is the product acronym from the globals, and the language "EN" arrives
  // in lower case.
  EXPECT_EQ(manager.GetContext()->GetApplication(), "FDX");
  EXPECT_EQ(manager.GetContext()->GetLanguage(), "en");

  fs::remove(library.Composite());
  // Without a symbol list in the root the load fails, this time inside the thread, where no caller
  // receives the status.
  WriteWholeFile(library.Composite(), "<SymbolCollection/>");
  CSymbolMgr failing;
  const LogCapture log;
  LoaderThread second([&] { SymbolMgrThreadProc(failing, globals); });
  second.Wait();
  EXPECT_FALSE(failing.IsLoaded());
  const std::vector<std::string> boxes = LogMessages(log.Text(), LogSeverityTag(kLogMessageBox));
  ASSERT_FALSE(boxes.empty());
  // The manager logs its own message box for the failed load first; the thread's text follows it,
  // so the last one is checked. The assertion above keeps back() from being called on an empty
  // vector.
  EXPECT_EQ(boxes.back(), "SymbolMgr - Initialization failure");
}

}  // namespace
