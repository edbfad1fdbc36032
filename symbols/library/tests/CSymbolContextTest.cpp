/*
 * Pins the behaviour of CSymbolContext: the folders and files it settles on, how a view is matched
 * against symbol paths, and how the user's lists and usage figures change. Tests that touch files
 * start from a SymbolLibraryFolders, whose MakeContext gives an initialised context; tests of the
 * view alone use a bare CSymbolContext. Initialisation reads the configuration, lists, sort
 * weights and metrics, so a test writes such files before it. The last tests go on to CSymbolInfo,
 * which takes flags, usage and weights from a context, and to the first-run copy that fills the
 * user folder.
 */
#include "symbols/library/CSymbolContext.h"

#include "core/app/LibraryLoaders.h"
#include "core/seams/module/ILoaderGlobals.h"
#include "symbols/files/CSymbolConfig.h"
#include "symbols/library/tests/SymbolLibraryFixtures.h"
#include "symbols/records/CSymbolInfo.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The context takes and returns its paths as std::string, so an expected path built with the /
// operator is brought to the same form before it is compared.
std::string S(const fs::path& path)
{
  return path.string();
}

// With the first three arguments empty, the language falls back to "en", reading goes to
// folders.Symbols() and writing to folders.UserSymbols(). The two roots differ, so a path built
// from the wrong one shows up here.
TEST(CSymbolContext, WithoutConfigurationTheProgramsSymbolsAreReadAndTheUsersWritten)
{
  SymbolLibraryFolders folders;
  LogCapture log;
  CSymbolContext context;
  context.Initialize("", "", "", S(folders.User()));

  const fs::path symbols = folders.Symbols();
  const fs::path out = folders.UserSymbols();
  EXPECT_EQ(context.GetLanguage(), "en");
  const std::vector<std::string> warnings = LogMessages(log.Text(), "WRN ");
  // An assertion that ends the test, because front() on an empty vector is undefined.
  ASSERT_FALSE(warnings.empty());
  EXPECT_EQ(warnings.front(), "No language specified - using default language: en");
  EXPECT_EQ(context.GetProgramFolder(), S(folders.Program()));
  EXPECT_TRUE(fs::is_directory(folders.User()));
  EXPECT_EQ(context.GetSymbolFolderIn(), S(symbols));
  EXPECT_EQ(context.GetSymbolFolderOut(), S(out));
  EXPECT_EQ(context.GetSymbolConfigFolderIn(), S(symbols / "Config" / "en"));
  EXPECT_EQ(context.GetSymbolConfigFolderOut(), S(out / "Config" / "en"));
  EXPECT_EQ(context.GetMetadataEditFolder(), S(out));
  // The output folders, unlike the input ones, are expected on disk after Initialize alone, with
  // the language as the last level of the configuration and metadata folders.
  for (const fs::path& folder : {out / "Config" / "en", out / "Data" / "Canonical", out / "Data" / "Composite",
                                 out / "Metadata" / "Canonical" / "en", out / "Metadata" / "Composite" / "en"})
    EXPECT_TRUE(fs::is_directory(folder)) << folder;
  EXPECT_FALSE(fs::exists(symbols)) << "the program's tree is only read";
  EXPECT_EQ(context.GetSymbolDataFilePath(), S(symbols / "Data" / "Composite" / "SymbolData.cfa"));
  EXPECT_EQ(context.GetSymbolMetadataFilePath(),
            S(symbols / "Metadata" / "Composite" / "en" / "SymbolMetadata_en.xml"));
  EXPECT_EQ(context.GetSymbolMetadataFilePathOut(), S(out / "Metadata" / "Composite" / "en" / "SymbolMetadata_en.xml"));

  const fs::path user = folders.User();
  EXPECT_EQ(context.GetUserSymbolConfigFilepath(), S(user / "SymbolConfig.xml"));
  EXPECT_EQ(context.GetSymbolMetricsFilepath(), S(user / "SymbolMetrics.xml"));
  EXPECT_EQ(context.GetFavoritesFilepath(), S(user / "SymbolFavorites.xml"));
  EXPECT_EQ(context.GetHiddenFilepath(), S(user / "SymbolHidden.xml"));
  EXPECT_EQ(context.GetCollectionInactiveFilepath(), S(user / "CollectionInactive.xml"));
  // The excluded list does not lie with the favourites, hidden and inactive lists in the user
  // folder: it comes from the input configuration folder and carries the language in its name.
  EXPECT_EQ(context.GetExcludedFilepath(), S(symbols / "Config" / "en" / "SymbolExcluded_en.xml"));
}

TEST(CSymbolContext, ConfiguredInputTreeIsReadAndNeverCreated)
{
  SymbolLibraryFolders folders;
  const fs::path in = folders.Root() / "Lib";
  const fs::path out = folders.Root() / "Out";
  // No context has made the user folder yet, and the configuration is to be saved into it.
  fs::create_directories(folders.User());
  {
    // The saved file is what passes the two folders on to the context below, which reads it while
    // it is initialised. It must therefore be complete on disk before MakeContext, and a failed
    // save ends the test.
    CSymbolConfig config(S(folders.User()));
    config.SetSymbolFolderIn(S(in));
    config.SetSymbolFolderOut(S(out));
    ASSERT_TRUE(config.Save());
  }
  const auto context = folders.MakeContext("fr");
  EXPECT_EQ(context->GetSymbolConfigFolderIn(), S(in / "Config" / "fr"));
  EXPECT_EQ(context->GetSymbolDataFilePath(), S(in / "Data" / "Composite" / "SymbolData.cfa"));
  EXPECT_EQ(context->GetSymbolMetadataCanonicalFolderIn(), S(in / "Metadata" / "Canonical" / "fr"));
  EXPECT_FALSE(fs::exists(in)) << "the input tree is only read";
  EXPECT_EQ(context->GetSymbolConfigFolderOut(), S(out / "Config" / "fr"));
  EXPECT_TRUE(fs::is_directory(out / "Metadata" / "Composite" / "fr"));
  EXPECT_FALSE(fs::exists(folders.Symbols())) << "the default trees are not used";
  EXPECT_FALSE(fs::exists(folders.UserSymbols()));
}

TEST(CSymbolContext, GetConfigAppliesTheConfiguredFoldersOnEveryCall)
{
  SymbolLibraryFolders folders;
  const auto context = folders.MakeContext();
  // Kept for the last check: the input folder changes below, yet this path is expected to stay.
  const std::string configFolderIn = context->GetSymbolConfigFolderIn();
  context->GetConfig()->SetSymbolFolderIn(S(folders.Root() / "Other"));
  // Set on the context and not in its configuration, so it does not last: the expected output
  // folder at the end is the configured "Out2", not "Out".
  context->SetSymbolFolderOut(S(folders.Root() / "Out"));
  context->GetConfig()->SetSymbolFolderOut(S(folders.Root() / "Out2"));
  // Called for its effect, with the result dropped. In the statement above GetConfig has returned
  // before the setter runs, so "Out2" is then in the configuration but has not been applied; this
  // further call carries it into the context.
  context->GetConfig();
  EXPECT_EQ(context->GetSymbolFolderIn(), S(folders.Root() / "Other"));
  EXPECT_EQ(context->GetSymbolFolderOut(), S(folders.Root() / "Out2"));
  // The derived paths follow at once; the configuration folder waits for the next determination.
  EXPECT_EQ(context->GetSymbolDataCanonicalFolderIn(), S(folders.Root() / "Other" / "Data" / "Canonical"));
  EXPECT_EQ(context->GetSymbolConfigFolderIn(), configFolderIn);
}

TEST(CSymbolContext, InitializeLogsItsFoldersExactly)
{
  SymbolLibraryFolders folders;
  LogCapture log;
  // The context is not needed afterwards. The capture has to exist before this call, as the
  // records are written during initialisation.
  folders.MakeContext();
  const std::string user = S(folders.User());
  const fs::path symbols = folders.Symbols();
  const fs::path out = folders.UserSymbols();
  const std::string config = S(symbols / "Config" / "en");
  // Vectors compare element by element, so the order of the records counts as well as their text,
  // tabs and padding included: configuration first, then input folders, output folders, sort
  // weights, the four lists and the metrics. None of the list files exists here, and that is
  // expected as information, not as an error.
  const std::vector<std::string> expected = {
      "Loading SymbolConfig from: " + user + "/SymbolConfig.xml",
      "m_strUserSymbolConfigFilepath   : " + user + "/SymbolConfig.xml",
      "SymbolFolderIn\t\t\t\t\t: " + S(symbols),
      "SymbolDataCanonicalFolderIn      : " + S(symbols / "Data" / "Canonical"),
      "SymbolDataCompositeFolderIn      : " + S(symbols / "Data" / "Composite"),
      "SymbolMetadataCanonicalFolderIn  : " + S(symbols / "Metadata" / "Canonical" / "en"),
      "SymbolMetadataCompositeFolderIn  : " + S(symbols / "Metadata" / "Composite" / "en"),
      "SymbolFolderOut\t\t\t\t  \t: " + S(out),
      "SymbolDataCanonicalFolderOut     : " + S(out / "Data" / "Canonical"),
      "SymbolDataCompositeFolderOut     : " + S(out / "Data" / "Composite"),
      "SymbolMetadataCanonicalFolderOut : " + S(out / "Metadata" / "Canonical" / "en"),
      "SymbolMetadataCompositeFolderOut : " + S(out / "Metadata" / "Composite" / "en"),
      "Loading SymbolSort from: " + config + "/SymbolSort_en.xml",
      "Favorites dictionary not loaded: " + user + "/SymbolFavorites.xml",
      "Hidden dictionary not loaded: " + user + "/SymbolHidden.xml",
      "Collections Inactive dictionary not loaded: " + user + "/CollectionInactive.xml",
      "Excluded dictionary not loaded: " + config + "/SymbolExcluded_en.xml",
      "SymbolMetricsFilepath   : " + user + "/SymbolMetrics.xml",
      "No DomainPathMetrics file present - creating empty: " + user + "/SymbolMetrics.xml",
  };
  EXPECT_EQ(LogMessages(log.Text(), "INF "), expected);
  // The records name the context's source.
  EXPECT_NE(log.Text().find("(CSymbolContext.cpp:"), std::string::npos);
}

TEST(CSymbolContext, InitializeLoadsTheListsAndMetricsFromTheirFiles)
{
  SymbolLibraryFolders folders;
  const fs::path config = folders.Symbols() / "Config" / "en";
  // Both folders are made by hand, since the files must be there before the context is.
  fs::create_directories(folders.User());
  fs::create_directories(config);
  WriteWholeFile(folders.User() / "SymbolFavorites.xml", FilterListFile({"A\\B\\D\\L\\G\\Fav"}));
  WriteWholeFile(folders.User() / "SymbolHidden.xml", FilterListFile({"A\\B\\D\\L\\G\\Hid"}));
  WriteWholeFile(folders.User() / "CollectionInactive.xml", FilterListFile({"Old"}));
  WriteWholeFile(config / "SymbolExcluded_en.xml", FilterListFile({"A\\B\\D\\L\\G\\Exc"}));
  // The last level of a metric's path names the figure and the levels before it the symbol, so
  // this entry gives the symbol ending in "Fav" a use count of 4. There is no entry for its last
  // use, which therefore reads 0.
  WriteWholeFile(folders.User() / "SymbolMetrics.xml",
                 "<Metrics><DomainPathMetricList><DomainPathMetric><Path>A\\B\\D\\L\\G\\Fav\\UseCount</Path>"
                 "<Value>4</Value></DomainPathMetric></DomainPathMetricList></Metrics>");
  const auto context = folders.MakeContext();
  EXPECT_TRUE(context->IsFavorite("A\\B\\D\\L\\G\\Fav"));
  EXPECT_TRUE(context->IsHidden("A\\B\\D\\L\\G\\Hid"));
  EXPECT_TRUE(context->IsExcluded("A\\B\\D\\L\\G\\Exc"));
  EXPECT_TRUE(context->IsCollectionInactive("Old"));
  // Levels count from 0, so the collection of this path is "Old" at level 1. In the next path
  // "Old" stands at level 0 and is not taken for a collection.
  EXPECT_TRUE(context->IsPathCollectionInactive("A\\Old\\D\\L\\G\\S"));
  EXPECT_FALSE(context->IsPathCollectionInactive("Old\\B\\D\\L\\G\\S")) << "level 1 only";
  EXPECT_EQ(context->GetUseCount("A\\B\\D\\L\\G\\Fav"), 4u);
  EXPECT_EQ(context->GetLastUseTime("A\\B\\D\\L\\G\\Fav"), 0u);
}

TEST(CSymbolContext, SetLanguageRecomputesTheConfigurationFoldersOnly)
{
  SymbolLibraryFolders folders;
  const auto context = folders.MakeContext();
  const std::string favorites = context->GetFavoritesFilepath();
  const std::string metrics = context->GetSymbolMetricsFilepath();
  // The upper-case code is lowered before it is stored and used as a folder name; on a
  // case-sensitive file system "DE" and "de" would be two folders.
  context->SetLanguage("DE");
  EXPECT_EQ(context->GetLanguage(), "de");
  EXPECT_EQ(context->GetSymbolConfigFolderIn(), S(folders.Symbols() / "Config" / "de"));
  EXPECT_EQ(context->GetSymbolConfigFolderOut(), S(folders.UserSymbols() / "Config" / "de"));
  EXPECT_TRUE(fs::is_directory(folders.UserSymbols() / "Metadata" / "Canonical" / "de"));
  // File paths settled at initialisation stay as they are, so favourites and usage do not change
  // with the language.
  EXPECT_EQ(context->GetFavoritesFilepath(), favorites);
  EXPECT_EQ(context->GetSymbolMetricsFilepath(), metrics);
}

// The language becomes a folder name under "Config", where "../../x" would step out of the tree.
// Initialize treats such a value as no language at all, while SetLanguage leaves the present one
// in place. Both end at "en" here, but for these different reasons.
TEST(CSymbolContext, ALanguageThatIsNoLanguageCodeNeverNamesAFolder)
{
  SymbolLibraryFolders folders;
  CSymbolContext context;
  context.Initialize("../../x", "", "", S(folders.User()));
  EXPECT_EQ(context.GetLanguage(), "en") << "the default, as for no language";
  context.SetLanguage("en/..");
  EXPECT_EQ(context.GetLanguage(), "en") << "kept";
  EXPECT_EQ(context.GetSymbolConfigFolderIn(), S(folders.Symbols() / "Config" / "en"));
  EXPECT_FALSE(fs::exists(folders.Root() / "x"));
}

TEST(CSymbolContext, FieldsSetBeforeInitializeAreKept)
{
  SymbolLibraryFolders folders;
  CSymbolContext context;
  const std::string favorites = S(folders.Root() / "mine" / "Fav.xml");
  const std::string metrics = S(folders.Root() / "mine" / "Metrics.xml");
  // The metrics file is to be created in this folder during Initialize, so the folder has to exist
  // first.
  fs::create_directories(folders.Root() / "mine");
  context.SetFavoritesFilepath(favorites);
  context.SetSymbolMetricsFilepath(metrics);
  context.Initialize("en", "", "", S(folders.User()));
  EXPECT_EQ(context.GetFavoritesFilepath(), favorites);
  EXPECT_EQ(context.GetSymbolMetricsFilepath(), metrics);
  EXPECT_TRUE(fs::exists(metrics)) << "the metrics file is made where the field says";

  // A second initialisation keeps every field but the configuration folders and the edit folder.
  const std::string userConfig = S(folders.Root() / "mine" / "Config.xml");
  context.SetUserSymbolConfigFilepath(userConfig);
  // These two and the edit folder get values that no default would give, so the checks below can
  // tell a recomputed field from one that was kept.
  context.SetSymbolConfigFolderIn(S(folders.Root() / "elsewhere"));
  context.SetSymbolConfigFolderOut(S(folders.Root() / "elsewhere-out"));
  context.SetMetadataEditFolder(S(folders.Root() / "edit"));
  // The language and the user folder given here lose against those of the first call. The
  // recomputed configuration folders are thus built from "en" and the first trees, not from "de"
  // or "u2".
  context.Initialize("de", S(folders.Root() / "p2"), "", S(folders.Root() / "u2"));
  EXPECT_EQ(context.GetLanguage(), "en");
  EXPECT_EQ(context.GetUserFolder(), S(folders.User()));
  EXPECT_EQ(context.GetUserSymbolConfigFilepath(), userConfig);
  EXPECT_EQ(context.GetFavoritesFilepath(), favorites);
  EXPECT_EQ(context.GetSymbolConfigFolderIn(), S(folders.Symbols() / "Config" / "en"));
  EXPECT_EQ(context.GetSymbolConfigFolderOut(), S(folders.UserSymbols() / "Config" / "en"));
  EXPECT_EQ(context.GetMetadataEditFolder(), S(folders.UserSymbols()));
}

TEST(CSymbolContext, MetadataEditFolderFollowsTheConfiguration)
{
  SymbolLibraryFolders folders;
  const auto context = folders.MakeContext();
  // The getter is expected to follow the configuration at once, without a folder being made. The
  // folder itself appears when DetermineSymbolFoldersOut runs.
  context->GetConfig()->SetSymbolMetedataEditFolder(S(folders.Root() / "edit"));
  EXPECT_EQ(context->GetMetadataEditFolder(), S(folders.Root() / "edit"));
  context->DetermineSymbolFoldersOut();
  EXPECT_TRUE(fs::is_directory(folders.Root() / "edit"));
}

// Gives a list of string literals a definite type. A bare brace list has none, so EXPECT_EQ could
// not compare it with a vector.
std::vector<std::string> Levels(std::initializer_list<const char*> levels)
{
  return {levels.begin(), levels.end()};
}

TEST(CSymbolContext, MatchLevels)
{
  SymbolLibraryFolders folders;
  const auto context = folders.MakeContext();
  struct Case {
    const char* name;
    std::vector<std::string> symbol;
    std::vector<std::string> view;
    // On, levels 0 and 1 take part in the match; off, the comparison starts at level 2.
    bool filtersBeforePrimary;
    // Tested against the symbol's level 1 when the option is on. An empty set restricts nothing,
    // so collection "B" passes with {} and fails with {"Mine"}.
    std::set<std::string> collections;
    bool matches;
  };
  // Traced for the first row: levels 0 and 1 are left out, "Street" and "Vehicles" are equal, the
  // view's "ALL" at level 4 takes "Cars", and "Sedan" at level 5 has no view level to meet, so the
  // symbol matches.
  const auto view = Levels({"ALL", "ALL", "Street", "Vehicles", "ALL"});
  const auto sedan = Levels({"A", "B", "Street", "Vehicles", "Cars", "Sedan"});
  // Levels count from 0. In levels 2 to 4 "ALL" works as a wildcard, while from level 5 on plain
  // equality counts, so "ALL" against "Front" fails. Levels that one side lacks are not compared:
  // with the option on, the symbol "A" has no collection to test and passes in spite of {"Mine"}.
  // A side with no levels at all is the exception and gives no match, although nothing in it
  // disagrees.
  const Case cases[] = {
      {"the view accepts its symbol", sedan, view, false, {}, true},
      {"another diagram is rejected", Levels({"A", "B", "Room", "Vehicles", "Cars", "Sedan"}), view, false, {}, false},
      {"a symbol level ALL agrees",
       Levels({"A", "B", "ALL", "ALL", "ALL", "Sedan"}),
       Levels({"X", "Y", "Street", "Vehicles", "Cars"}),
       false,
       {},
       true},
      {"case counts", Levels({"A", "B", "street", "Vehicles", "Cars", "Sedan"}), view, false, {}, false},
      {"from level 5 ALL is no wildcard in the symbol",
       Levels({"A", "B", "Street", "Vehicles", "Cars", "ALL", "S"}),
       Levels({"ALL", "ALL", "Street", "Vehicles", "Cars", "Front"}),
       false,
       {},
       false},
      {"from level 5 ALL is no wildcard in the view",
       Levels({"A", "B", "Street", "Vehicles", "Cars", "Front", "S"}),
       Levels({"ALL", "ALL", "Street", "Vehicles", "Cars", "ALL"}),
       false,
       {},
       false},
      {"level 5 equal",
       Levels({"A", "B", "Street", "Vehicles", "Cars", "Front", "S"}),
       Levels({"ALL", "ALL", "Street", "Vehicles", "Cars", "Front"}),
       false,
       {},
       true},
      {"only the levels both have: a short view",
       Levels({"A", "B", "Street", "Other", "Cars", "Sedan"}),
       Levels({"ALL", "ALL", "Street"}),
       false,
       {},
       true},
      {"only the levels both have: a short symbol",
       Levels({"A", "B", "Street"}),
       Levels({"ALL", "ALL", "Street", "Vehicles", "Cars", "Front"}),
       false,
       {},
       true},
      {"option off: levels 0 and 1 are not compared",
       Levels({"X", "Y", "Street", "Vehicles", "Cars", "S"}),
       Levels({"Z", "W", "Street", "Vehicles", "ALL"}),
       false,
       {"Mine"},
       true},
      {"option on: level 0 must agree",
       Levels({"X", "Y", "Street", "Vehicles", "Cars", "S"}),
       Levels({"Z", "ALL", "Street", "Vehicles", "ALL"}),
       true,
       {},
       false},
      {"option on: a view level 0 ALL agrees", sedan, view, true, {}, true},
      {"option on: a collection outside the set", sedan, view, true, {"Mine"}, false},
      {"option on: a collection in the set",
       Levels({"A", "Mine", "Street", "Vehicles", "Cars", "S"}),
       view,
       true,
       {"Mine"},
       true},
      {"option on: a collection ALL",
       Levels({"A", "ALL", "Street", "Vehicles", "Cars", "S"}),
       view,
       true,
       {"Mine"},
       true},
      {"option on: the view's level 1 is not consulted",
       sedan,
       Levels({"ALL", "Other", "Street", "Vehicles", "ALL"}),
       true,
       {},
       true},
      {"option on: one level each", Levels({"A"}), Levels({"ALL", "Other"}), true, {"Mine"}, true},
      {"no symbol levels", {}, view, false, {}, false},
      {"no view levels", sedan, {}, false, {}, false},
  };
  for (const Case& c : cases) {
    // One context serves all rows, so the option and the set are written anew for each; otherwise
    // a row would run with the values of the row before.
    context->GetConfig()->SetDictFiltersBeforePrimary(c.filtersBeforePrimary);
    context->SetCollectionSet(c.collections);
    EXPECT_EQ(context->MatchLevels(c.symbol, c.view), c.matches) << c.name;
  }
}

TEST(CSymbolContext, MatchesViewSplitsThePathAndUsesTheContextsView)
{
  CSymbolContext context;
  // The levels not set here stay at their initial "ALL", so diagram and layer alone decide.
  // Matching needs no Initialize.
  context.SetDiagram("Street");
  context.SetLayer("Vehicles");
  EXPECT_TRUE(context.MatchesView("A\\B\\Street\\Vehicles\\Cars\\Sedan"));
  EXPECT_FALSE(context.MatchesView("A\\B\\Room\\Vehicles\\Cars\\Sedan"));
  EXPECT_TRUE(context.MatchesView(Levels({"A", "B", "Street", "Vehicles", "Cars", "Sedan"})));
  // A view passed in replaces the context's own: "Room" is accepted although the context's diagram
  // is "Street". With three levels given, nothing from the layer on is compared.
  EXPECT_TRUE(context.MatchesView("A\\B\\Room\\Vehicles\\Cars\\Sedan", Levels({"ALL", "ALL", "Room"})));
}

TEST(CSymbolContext, ViewSetters)
{
  CSymbolContext context;
  EXPECT_EQ(context.GetViewPath(), "ALL\\ALL\\ALL\\ALL\\ALL");
  // The depth is the index of the last level, not the number of levels: five levels give 4.
  EXPECT_EQ(context.GetViewDepth(), 4u);
  EXPECT_FALSE(context.IsViewEmpty());
  // "VXR" is not stored as it stands, the level reads "ALL" afterwards, whereas "FDX" is taken
  // over. An empty diagram likewise turns into "ALL", but an empty layer does not.
  context.SetApplication("VXR");
  EXPECT_EQ(context.GetApplication(), "ALL");
  context.SetApplication("FDX");
  EXPECT_EQ(context.GetApplication(), "FDX");
  context.SetDiagram("");
  EXPECT_EQ(context.GetDiagram(), "ALL");
  context.SetDiagram("Street");
  context.SetLayer("");
  context.SetPrimaryGroup("Cars");
  EXPECT_EQ(context.GetLayer(), "") << "stored unchanged";
  // An empty level keeps its place between the separators, so the levels after it do not shift.
  EXPECT_EQ(context.GetViewPath(), "FDX\\ALL\\Street\\\\Cars");
  // Both bounds are included: 2 to 4 joins "Street", the empty layer and "Cars". A start behind
  // the end, or an end past the last index 4, gives an empty string and not a shortened one.
  EXPECT_EQ(context.JoinViewLevels(2, 4), "Street\\\\Cars");
  EXPECT_EQ(context.JoinViewLevels(3, 2), "");
  EXPECT_EQ(context.JoinViewLevels(4, 5), "");
  std::vector<std::string> copied{"x"};
  // Appends and leaves what the vector holds: after "x" come levels 0, 1 and 2. The next call adds
  // nothing, because its end index 5 does not exist.
  context.CopyViewLevels(0, 2, copied);
  context.CopyViewLevels(2, 5, copied);
  EXPECT_EQ(copied, Levels({"x", "FDX", "ALL", "Street"}));

  // Empty means that the levels are empty strings; a view of "ALL" in each level is not empty, as
  // checked at the start.
  context.SetViewLevels({"", "", "", "", ""});
  EXPECT_TRUE(context.IsViewEmpty());
  // A short list is filled up with "ALL" to five levels, so the getters for the later levels still
  // have a value to return.
  context.SetViewLevels({"A"});
  EXPECT_EQ(context.GetViewLevels(), Levels({"A", "ALL", "ALL", "ALL", "ALL"}));

  const auto set = context.GetCollectionSet();
  context.SetCollectionSet({"a", "b"});
  context.SetCollectionSet({"c"});
  EXPECT_EQ(*set, (std::set<std::string>{"c"})) << "the shared set is refilled, not replaced";
  EXPECT_EQ(context.GetCollectionSet(), set);
}

TEST(CSymbolContext, UserListsAndMetrics)
{
  using SymbolUtil::kFilterAdd;
  using SymbolUtil::kFilterRemove;
  struct Step {
    SymbolUtil::SymbolFilterOperation operation;
    SymbolUtil::SymbolFilterType type;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    // Expected state after the last step. Favourite, hidden and excluded displace one another when
    // set through UpdateFilter, and a removal does not bring back what an earlier step displaced.
    bool favorite, hidden, excluded;
    // Two separate figures: the recent filter sets the time and leaves the count at 0, the
    // frequent filter raises the count and leaves the time at 0.
    std::uint32_t lastUse, useCount;
    std::vector<std::string> errors;
  };
  const std::uint32_t now = 1700000000;
  const Case cases[] = {
      {"favourite", {{kFilterAdd, SymbolUtil::kFilterFavorites}}, true, false, false, 0, 0, {}},
      {"hiding takes it off the favourites",
       {{kFilterAdd, SymbolUtil::kFilterFavorites}, {kFilterAdd, SymbolUtil::kFilterHidden}},
       false,
       true,
       false,
       0,
       0,
       {}},
      {"excluding takes it off both",
       {{kFilterAdd, SymbolUtil::kFilterFavorites},
        {kFilterAdd, SymbolUtil::kFilterHidden},
        {kFilterAdd, SymbolUtil::kFilterExcluded}},
       false,
       false,
       true,
       0,
       0,
       {}},
      {"removing restores nothing",
       {{kFilterAdd, SymbolUtil::kFilterFavorites},
        {kFilterAdd, SymbolUtil::kFilterExcluded},
        {kFilterRemove, SymbolUtil::kFilterExcluded}},
       false,
       false,
       false,
       0,
       0,
       {}},
      {"unhiding",
       {{kFilterAdd, SymbolUtil::kFilterHidden}, {kFilterRemove, SymbolUtil::kFilterHidden}},
       false,
       false,
       false,
       0,
       0,
       {}},
      {"recent sets the last use", {{kFilterAdd, SymbolUtil::kFilterRecent}}, false, false, false, now, 0, {}},
      {"frequent counts",
       {{kFilterAdd, SymbolUtil::kFilterFrequent}, {kFilterAdd, SymbolUtil::kFilterFrequent}},
       false,
       false,
       false,
       0,
       2,
       {}},
      {"recent cannot be removed",
       {{kFilterAdd, SymbolUtil::kFilterFrequent}, {kFilterRemove, SymbolUtil::kFilterRecent}},
       false,
       false,
       false,
       0,
       1,
       {"SYM_FILTER_OP_REMOVE invalid for RecentDictionary"}},
      {"frequent cannot be removed",
       {{kFilterAdd, SymbolUtil::kFilterFrequent}, {kFilterRemove, SymbolUtil::kFilterFrequent}},
       false,
       false,
       false,
       0,
       1,
       {"SYM_FILTER_OP_REMOVE invalid for FrequentDictionary"}},
      {"other lists change nothing",
       {{kFilterAdd, SymbolUtil::kFilterCollectionsInactive}, {kFilterRemove, SymbolUtil::kFilterNone}},
       false,
       false,
       false,
       0,
       0,
       {}},
  };
  const std::string path = "A\\Col\\D\\L\\G\\Sym";
  // The filters go by the path held in the info, so an empty symbol is enough.
  const CSymbolInfo info(std::make_shared<CSymbol>(), path);
  for (const Case& c : cases) {
    // Each row gets its own folders, clock and context, because list entries and counts from one
    // row would falsify the next.
    SymbolLibraryFolders folders;
    FixedUtcClock clock(now);
    const auto context = folders.MakeContext();
    // Started after the context was made, so that the records of its initialisation stay out and
    // the errors belong to the steps.
    LogCapture log;
    for (const Step& step : c.steps)
      context->UpdateFilter(info, step.operation, step.type);
    EXPECT_EQ(context->IsFavorite(path), c.favorite) << c.name;
    EXPECT_EQ(context->IsHidden(path), c.hidden) << c.name;
    EXPECT_EQ(context->IsExcluded(path), c.excluded) << c.name;
    EXPECT_EQ(context->GetLastUseTime(path), c.lastUse) << c.name;
    EXPECT_EQ(context->GetUseCount(path), c.useCount) << c.name;
    EXPECT_EQ(LogMessages(log.Text(), "ERR "), c.errors) << c.name;
    EXPECT_FALSE(context->IsCollectionInactive(path)) << c.name;
  }
}

TEST(CSymbolContext, UpdateFilterOverASet)
{
  SymbolLibraryFolders folders;
  FixedUtcClock clock(1234);
  const auto context = folders.MakeContext();
  const std::set<std::string> paths = {"A\\B\\D\\L\\G\\One", "A\\B\\D\\L\\G\\Two", "A\\B\\D\\L\\G\\Three"};
  LogCapture log;
  context->UpdateFilter(paths, SymbolUtil::kFilterAdd, SymbolUtil::kFilterFavorites);
  // Hiding takes all three paths off the favourites again, as it does for a single symbol.
  context->UpdateFilter(paths, SymbolUtil::kFilterAdd, SymbolUtil::kFilterHidden);
  context->UpdateFilter(paths, SymbolUtil::kFilterRemove, SymbolUtil::kFilterRecent);
  for (const std::string& path : paths) {
    EXPECT_FALSE(context->IsFavorite(path));
    EXPECT_TRUE(context->IsHidden(path));
    EXPECT_EQ(context->GetLastUseTime(path), 0u);
  }
  EXPECT_EQ(LogMessages(log.Text(), "ERR "),
            std::vector<std::string>{"SYM_FILTER_OP_REMOVE invalid for RecentDictionary"})
      << "one record per call";
  // Neither the list changes, nor the refused removal, nor asking for the last use of an unknown
  // path leaves an entry in the metrics.
  EXPECT_EQ(context->GetMetrics().GetCount(), 0u);

  // One recorded use does what the recent and frequent filters do together. Two uses under the
  // fixed clock give the time 1234 and the count 2.
  context->RecordSymbolUse("A\\B\\D\\L\\G\\One");
  context->RecordSymbolUse("A\\B\\D\\L\\G\\One");
  EXPECT_EQ(context->GetLastUseTime("A\\B\\D\\L\\G\\One"), 1234u);
  EXPECT_EQ(context->GetUseCount("A\\B\\D\\L\\G\\One"), 2u);
  EXPECT_TRUE(context->GetMetrics().IsModified());
}

TEST(CSymbolContext, ToString)
{
  CSymbolContext context;
  const std::string fresh = context.ToString();
  EXPECT_EQ(fresh,
            "\nSymbol Context"
            "\n- Application   : ALL"
            "\n- Collection    : ALL"
            "\n- Diagram       : ALL"
            "\n- Layer         : ALL"
            "\n- Primary Group : ALL");
  // Levels past the fifth have no fixed label and are numbered from 1: index 5 prints as "Group 1"
  // and index 6 as "Group 2".
  context.SetViewLevels(Levels({"A", "B", "C", "D", "E", "F", "G"}));
  std::ostringstream out;
  // The stream operator is expected to write the same layout as ToString.
  out << context;
  EXPECT_EQ(out.str(),
            "\nSymbol Context"
            "\n- Application   : A"
            "\n- Collection    : B"
            "\n- Diagram       : C"
            "\n- Layer         : D"
            "\n- Primary Group : E"
            "\n- Group 1      : F"
            "\n- Group 2      : G");
}

TEST(CSymbolContext, DomainSortWeightsOfTheGroupPaths)
{
  SymbolLibraryFolders folders;
  const fs::path config = folders.Symbols() / "Config" / "en";
  fs::create_directories(config);
  // The nesting mirrors a symbol path from its layer at level 3 on: "Vehicles" has 5,
  // "Vehicles\Cars" 7 and "Vehicles\Cars\Small" 9.
  WriteWholeFile(config / "SymbolSort_en.xml",
                 "<Sort><Domain Name='Vehicles' Weight='5'><Domain Name='Cars' Weight='7'>"
                 "<Domain Name='Small' Weight='9'/></Domain></Domain></Sort>");
  const auto context = folders.MakeContext();
  struct Case {
    const char* name;
    const char* path;
    std::vector<std::uint32_t> before;
    std::vector<std::uint32_t> after;
  };
  // The last level of a path is the symbol's name and the layer alone gets no weight, so the 5
  // appears in no result. Seven levels give "Vehicles\Cars" and "Vehicles\Cars\Small", hence {7,
  // 9}; with five levels only the layer is left, hence nothing. A group path missing from the file
  // gives 4294967295, the largest 32-bit value.
  const Case cases[] = {
      {"six levels: layer and primary group", "A\\B\\D\\Vehicles\\Cars\\Sedan", {}, {7}},
      {"seven levels: one group more", "A\\B\\D\\Vehicles\\Cars\\Small\\Mini", {}, {7, 9}},
      {"an unknown group path", "A\\B\\D\\Vehicles\\Trucks\\Big", {}, {4294967295u}},
      {"appended to the weights present", "A\\B\\D\\Vehicles\\Cars\\Sedan", {1}, {1, 7}},
      {"five levels: none", "A\\B\\D\\Vehicles\\Sedan", {}, {}},
      {"fewer levels than a layer: none", "A\\B\\D", {}, {}},
  };
  for (const Case& c : cases) {
    CSymbolInfo info(std::make_shared<CSymbol>(), c.path);
    info.SetDomainSortWeights(c.before);
    // Adds to the weights already held instead of replacing them, so whoever wants fresh weights
    // has to clear the old ones first.
    info.UpdateDomainSortWeights(*context);
    EXPECT_EQ(info.GetDomainSortWeights(), c.after) << c.name;
  }
}

TEST(CSymbolContext, InfoFlagsAndUsageComeFromTheContext)
{
  SymbolLibraryFolders folders;
  FixedUtcClock clock(99);
  const auto context = folders.MakeContext();
  const std::string path = "A\\Old\\D\\L\\G\\Sym";
  // The plain Add calls do not displace one another as UpdateFilter does: the same path ends up
  // favourite, hidden and excluded at once, and all three flags are expected below.
  context->AddFavorite(path);
  context->AddHidden(path);
  context->AddExcluded(path);
  context->AddCollectionInactive("Old");
  context->RecordSymbolUse(path);
  CSymbolInfo info(std::make_shared<CSymbol>(), path);
  // The info keeps its own copy of each flag, and the Update call both refreshes and returns it.
  // After RemoveFavorite below, the update is what brings the copy to false.
  EXPECT_TRUE(info.UpdateFavorite(*context));
  EXPECT_TRUE(info.UpdateHidden(*context));
  EXPECT_TRUE(info.UpdateExcluded(*context));
  // Goes by the collection in the path, "Old" at level 1, not by an entry for the symbol itself.
  EXPECT_TRUE(info.UpdateInactive(*context));
  info.UpdateUsage(*context);
  EXPECT_EQ(info.GetUseCount(), 1u);
  EXPECT_EQ(info.GetLastUseTime(), 99u);
  context->RemoveFavorite(path);
  EXPECT_FALSE(info.UpdateFavorite(*context));
  EXPECT_FALSE(info.IsFavorite());
}

// The application globals as the first-run copy reads them.
class InstalledGlobals : public ILoaderGlobals {
public:
  InstalledGlobals(std::string symbols, std::string user) : m_symbols(std::move(symbols)), m_user(std::move(user)) {}
  bool IsLoaded() const override { return true; }
  std::string GetProductAcronym() const override { return "VXR"; }
  // Upper case, while the installed folder is "en": the copy has to lower the code to find its
  // source on a case-sensitive file system.
  std::string GetLanguageCode() const override { return "EN"; }
  std::string GetProgramFolder() const override { return {}; }
  std::string GetDataFolder() const override { return {}; }
  std::string GetUserFolder() const override { return m_user; }
  std::string GetSymbolsFolder() const override { return m_symbols; }

private:
  std::string m_symbols;
  std::string m_user;
};

TEST(CSymbolContext, FirstRunCopyAndContextShareOneConfigurationFolder)
{
  SymbolLibraryFolders folders;
  // The lists are installed in the language's configuration folder, which the copy reads from and
  // the context later reports as its input folder.
  const fs::path installed = folders.Symbols() / "Config" / "en";
  fs::create_directories(installed);
  fs::create_directories(folders.User());
  WriteWholeFile(installed / "SymbolFavorites.xml", FilterListFile({"A\\B\\D\\L\\G\\Fav"}));
  WriteWholeFile(installed / "CollectionInactive.xml", FilterListFile({"Old"}));
  // Has to run before MakeContext: it brings the installed lists into the user folder, and the
  // context reads them from there while it is initialised.
  InitSymbolConfig(InstalledGlobals(S(folders.Symbols()), S(folders.User())));
  ASSERT_TRUE(fs::exists(folders.User() / "SymbolFavorites.xml"));

  const auto context = folders.MakeContext("EN");
  EXPECT_EQ(context->GetLanguage(), "en");
  EXPECT_EQ(context->GetSymbolConfigFolderIn(), S(installed));
  // True only if the copy wrote the list where the context looks for it, since the entry was never
  // added through the context.
  EXPECT_TRUE(context->IsFavorite("A\\B\\D\\L\\G\\Fav"));
  EXPECT_TRUE(context->IsCollectionInactive("Old"));
}

}  // namespace
