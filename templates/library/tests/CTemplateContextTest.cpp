/*
 * Checks how CTemplateContext derives its folders and files from a language and three base
 * folders, matches templates against the primary domain, keeps favourites and usage, and fills
 * trees from them. Each test works on a temporary folder with a log capture, and most start with
 * Initialize, so configuration that Initialize is to read must be written before it. Expectations
 * cover the returned values, the folders found on disk and the exact log records. One test changes
 * the primary domain from a second thread while the first reads it.
 */
#include "templates/library/CTemplateContext.h"

#include "core/base/Log.h"
#include "templates/files/CTemplateConfig.h"
#include "templates/files/CTemplateSort.h"
#include "templates/paths/TemplateUtil.h"
#include "templates/records/CTemplateInfo.h"
#include "templates/tests/RecordingTemplateTree.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Messages(const LogCapture& log, LogSeverity severity)
{
  return LogMessages(log.Text(), LogSeverityTag(severity));
}

// The folder paths are built from m_folder, so it must be declared first. Members end in reverse
// order: the context goes while its log capture and folder still exist, which matters because a
// context writes its favourites when it ends.
class TemplateContext : public ::testing::Test {
protected:
  void Initialize(const std::string& language, std::vector<std::string> folders = {})
  {
    m_context.Initialize(folders, language, m_program.string(), m_data.string(), m_user.string());
  }

  // Must run before Initialize, which picks the input folder by this option. The user folder does
  // not exist yet at that point, so it is made here.
  void WriteConvertModeConfig()
  {
    fs::create_directories(m_user);
    WriteWholeFile(m_user / "TemplateConfig.xml",
                   "<Config><DictionaryOptions><DictInConvertMode>1</DictInConvertMode></DictionaryOptions></Config>");
  }

  TempFolder m_folder{"quenda-template-context"};
  fs::path m_program = m_folder / "program";
  fs::path m_data = m_folder / "data";
  // Two levels that do not exist, so Initialize has to make the parent as well.
  fs::path m_user = m_folder / "user" / "deep";
  LogCapture m_log;
  CTemplateContext m_context;
};

TEST_F(TemplateContext, InitializeWorksOutEveryFolder)
{
  fs::create_directories(m_data / "Config" / "de");
  // The file sits under the lower-case code although the test passes "DE": the language is lowered
  // before it becomes part of a path.
  WriteWholeFile(m_data / "Config" / "de" / "TemplateSort_de.xml", R"(<S><Domain Name="Custom" Weight="10"/></S>)");
  Initialize("DE");
  EXPECT_EQ(m_context.GetLanguage(), "de");
  // With no folders given, the system folder below the data folder is the one template folder.
  EXPECT_EQ(m_context.GetTemplateFolders(), std::vector<std::string>{(m_data / "System" / "Templates").string()});
  EXPECT_EQ(m_context.GetSystemTemplatesFolder(), (m_data / "System" / "Templates").string());
  EXPECT_TRUE(fs::is_directory(m_context.GetSystemTemplatesFolder()));
  EXPECT_TRUE(fs::is_directory(m_user));
  EXPECT_EQ(m_context.GetTemplateConfigFolderIn(), (m_data / "Config" / "de").string());
  EXPECT_EQ(m_context.GetTemplateConfigFolderOut(), (m_data / "Config" / "de").string());
  EXPECT_EQ(m_context.GetSort()->GetFilepath(), (m_data / "Config" / "de" / "TemplateSort_de.xml").string());
  EXPECT_EQ(m_context.GetSortWeight("Custom"), 10);
  EXPECT_EQ(m_context.GetUserTemplateConfigFilepath(), (m_user / "TemplateConfig.xml").string());
  EXPECT_EQ(m_context.GetTemplateMetricsFilepath(), (m_user / "TemplateMetrics.xml").string());
  EXPECT_EQ(m_context.GetFavoritesFilepath(), (m_user / "TemplateFavorites.xml").string());
  EXPECT_EQ(m_context.GetProgramFolder(), m_program.string());
  const std::vector<std::string> info = Messages(m_log, kLogInfo);
  const std::vector<std::string> expected = {
      "m_strUserTemplateConfigFilepath   : " + (m_user / "TemplateConfig.xml").string(),
      "TemplateConfigFolderIn: " + (m_data / "Config" / "de").string(),
      "Favorites dictionary not loaded: " + (m_user / "TemplateFavorites.xml").string(),
      "TemplateMetricsFilepath   : " + (m_user / "TemplateMetrics.xml").string()};
  std::vector<std::string> ours;
  // Other info records may come and go, so just the expected ones are kept. The copy preserves
  // order and repeats: a record logged twice or out of turn still fails the comparison.
  std::copy_if(info.begin(), info.end(), std::back_inserter(ours),
               [&](const std::string& m) { return std::find(expected.begin(), expected.end(), m) != expected.end(); });
  EXPECT_EQ(ours, expected);
}

TEST_F(TemplateContext, InputFolderIsNotCreatedAndFollowsConvertMode)
{
  WriteConvertModeConfig();
  const std::string templates = (m_folder / "mine").string();
  // With a template folder given and convert mode on, the input configuration is looked for under
  // that folder instead of the data folder.
  Initialize("en", {templates});
  EXPECT_EQ(m_context.GetTemplateFolders(), std::vector<std::string>{templates});
  EXPECT_EQ(m_context.GetTemplateConfigFolderIn(), (fs::path(templates) / "Config" / "en").string());
  // The input folder may belong to someone's templates, so it is named but not made; the folder
  // under the data folder is made as usual.
  EXPECT_FALSE(fs::exists(m_context.GetTemplateConfigFolderIn()));
  EXPECT_EQ(m_context.GetSort()->GetFilepath(),
            (fs::path(templates) / "Config" / "en" / "TemplateSort_en.xml").string());
  EXPECT_TRUE(fs::is_directory(m_data / "Config" / "en"));
}

TEST_F(TemplateContext, LanguageFallsBackToEnglish)
{
  struct Case {
    const char* name;
    std::string language;
    bool refused;
  };
  // An empty language is merely missing and gets the default warning alone. A code with path parts
  // is reported as invalid first and then falls back the same way, so both kinds end in "en".
  const Case cases[] = {
      {"no language", "", false},
      {"a path in the language", "../x", true},
      {"a separator", "en/..", true},
  };
  for (const Case& c : cases) {
    // Folder, log and context are new for each case, because the warnings are counted and a folder
    // left by one case would satisfy the next.
    TempFolder folder{"quenda-template-language"};
    LogCapture log;
    CTemplateContext context;
    context.Initialize({}, c.language, folder.Path().string(), (folder / "data").string(), (folder / "user").string());
    EXPECT_EQ(context.GetLanguage(), "en") << c.name;
    const std::vector<std::string> warnings = Messages(log, kLogWarning);
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), "No language specified - using default language: en"), 1)
        << c.name;
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), "Invalid language code ignored: " + c.language),
              c.refused ? 1 : 0)
        << c.name;
    EXPECT_FALSE(fs::exists(folder / "x")) << c.name;
    EXPECT_TRUE(fs::is_directory(folder / "data" / "Config" / "en")) << c.name;
  }
}

TEST_F(TemplateContext, SecondDeterminationKeepsPathsSet)
{
  // Initialize is left out on purpose: the setters alone supply the paths, and the two Determine
  // calls must find them filled and leave them alone.
  m_context.SetUserTemplateConfigFilepath("/elsewhere/config.xml");
  m_context.SetTemplateMetricsFilepath("/elsewhere/metrics.xml");
  m_context.DetermineUserTemplateConfigFilepath();
  m_context.DetermineTemplateMetricsFilepath();
  EXPECT_EQ(m_context.GetUserTemplateConfigFilepath(), "/elsewhere/config.xml");
  EXPECT_EQ(m_context.GetTemplateMetricsFilepath(), "/elsewhere/metrics.xml");
}

TEST_F(TemplateContext, SettersCreateTheirFolders)
{
  Initialize("en");
  m_context.SetSystemTemplatesFolder((m_folder / "sys" / "t").string());
  EXPECT_TRUE(fs::is_directory(m_folder / "sys" / "t"));
  m_context.SetTemplateConfigFolderOut((m_folder / "out" / "o").string());
  EXPECT_TRUE(fs::is_directory(m_folder / "out" / "o"));
  // A new language is lowered, the input folder is worked out again from it, and the folder for
  // "fr" is made even though an output folder was set by hand just before.
  m_context.SetLanguage("FR");
  EXPECT_EQ(m_context.GetLanguage(), "fr");
  EXPECT_EQ(m_context.GetTemplateConfigFolderIn(), (m_data / "Config" / "fr").string());
  EXPECT_TRUE(fs::is_directory(m_data / "Config" / "fr"));
}

TEST_F(TemplateContext, PrimaryDomainMatching)
{
  Initialize("en");
  // Only the diagram is set, so the primary domain is ALL\Incident\ALL when the text forms are
  // checked after the table.
  m_context.SetPrimaryDiagram("Incident");
  struct Case {
    const char* name;
    std::vector<std::string> path;
    std::vector<std::string> domain;
    bool filtersBeforePrimary;
    std::set<std::string> filter;
    bool matches;
  };
  const std::vector<std::string> primary = {"ALL", "Incident", "ALL"};
  // Levels are collection, diagram, group, label. Diagram and group must be equal, or ALL on
  // either side; a level that one side lacks is not compared, but an empty side never matches. For
  // example C\D\G against ALL\D\H passes the diagram, D with D, and fails at the group, G with H.
  // The collection counts only through the filter, and only when the option asks for it.
  const Case cases[] = {
      {"same diagram", {"Custom", "Incident", "Roads", "Label1"}, primary, false, {}, true},
      {"other diagram", {"Custom", "Vehicle", "Roads", "Label1"}, primary, false, {}, false},
      {"primary ALL diagram", {"C", "Vehicle", "G"}, {"ALL", "ALL", "ALL"}, false, {}, true},
      {"path ALL diagram", {"C", "ALL", "G"}, {"ALL", "Vehicle", "G"}, false, {}, true},
      {"group differs", {"C", "D", "G"}, {"ALL", "D", "H"}, false, {}, false},
      {"empty path", {}, primary, false, {}, false},
      {"empty domain", {"C"}, {}, false, {}, false},
      {"one level", {"C"}, {"X", "Y", "Z"}, false, {}, true},
      {"collection outside the filter", {"B", "Incident"}, primary, true, {"A"}, false},
      {"collection in the filter", {"A", "Incident"}, primary, true, {"A"}, true},
      {"collection ALL", {"ALL", "Incident"}, primary, true, {"A"}, true},
      {"empty filter admits all", {"B", "Incident"}, primary, true, {}, true},
      {"filter off", {"B", "Incident"}, primary, false, {"A"}, true},
      {"domain collection never compared", {"C", "D"}, {"X", "D"}, false, {}, true},
      {"label never compared", {"C", "D", "G", "L1"}, {"C", "D", "G", "L2"}, false, {}, true},
      {"case counts", {"C", "incident"}, primary, false, {}, false},
  };
  for (const Case& c : cases) {
    // The cases share one context, so the option and the filter are set for each one; otherwise a
    // case would inherit them from the case before.
    m_context.GetConfig()->SetDictFiltersBeforePrimary(c.filtersBeforePrimary);
    m_context.SetCollectionFilter(c.filter);
    EXPECT_EQ(m_context.MatchDomain(c.path, c.domain), c.matches) << c.name;
  }
  m_context.GetConfig()->SetDictFiltersBeforePrimary(false);
  // The text form is split at the backslashes and then matched like the lists above.
  EXPECT_TRUE(m_context.IsInPrimaryDomain("Custom\\Incident\\Roads\\Label1"));
  EXPECT_FALSE(m_context.IsInPrimaryDomain("Custom\\Vehicle\\Roads\\Label1"));
  EXPECT_TRUE(m_context.IsInDomain("Custom\\Vehicle", {"ALL", "Vehicle"}));
  // An empty diagram stands for no restriction and is stored as ALL.
  m_context.SetPrimaryDiagram("");
  EXPECT_EQ(m_context.GetPrimaryDiagram(), "ALL");
}

TEST_F(TemplateContext, PrimaryDomainLevelsAndText)
{
  m_context.SetPrimaryDiagram("Incident");
  m_context.SetPrimaryGroup("Roads");
  EXPECT_EQ(m_context.GetPrimaryDomainPath(), "ALL\\Incident\\Roads");
  EXPECT_EQ(m_context.GetPrimaryDomainLastIndex(), 2u);
  std::vector<std::string> levels;
  // The range excludes its end and the levels are appended: 1 to 2 adds "Incident", 2 to 3 adds
  // "Roads" behind it, so a caller that reuses a vector has to clear it.
  m_context.GetPrimaryDomainLevels(1, 2, levels);
  m_context.GetPrimaryDomainLevels(2, 3, levels);
  EXPECT_EQ(levels, (std::vector<std::string>{"Incident", "Roads"}));
  EXPECT_FALSE(m_context.IsPrimaryDomainEmpty());
  const std::string text =
      "\nTemplate Context\n- Collection    : ALL\n- Diagram       : Incident\n- Primary Group : Roads";
  EXPECT_EQ(m_context.ToString(), text);
  // The stream operator must give the same text as ToString.
  std::ostringstream out;
  out << m_context;
  EXPECT_EQ(out.str(), text);
}

// The options change the primary domain on the main thread while a rescan matches templates against it:
// every reading sees one whole domain or the other, never a diagram half replaced.
TEST_F(TemplateContext, APrimaryDomainSetWhileARescanMatchesIsSeenWhole)
{
  // Forty characters do not fit the inline buffer of the common std::string implementations, so
  // replacing a diagram also replaces heap memory, and an unguarded reader would be likely to
  // notice.
  const std::string incident(40, 'I');
  const std::string vehicle(40, 'V');
  // Set before the thread starts, so that the first reading already finds one of the two names and
  // not ALL.
  m_context.SetPrimaryDiagram(incident);
  std::thread options([&] {
    for (int round = 0; round < 20000; ++round)
      m_context.SetPrimaryDiagram(round % 2 ? incident : vehicle);
  });
  const std::string wholeIncident = "ALL\\" + incident + "\\ALL";
  const std::string wholeVehicle = "ALL\\" + vehicle + "\\ALL";
  int torn = 0;
  for (int round = 0; round < 20000; ++round) {
    const std::string diagram = m_context.GetPrimaryDiagram();
    const std::string path = m_context.GetPrimaryDomainPath();
    // The answer depends on which diagram is set at that moment, so it is not checked; the call is
    // there to run the matching alongside the writes.
    m_context.IsInPrimaryDomain("Custom\\" + incident + "\\Roads\\Label1");
    // The diagram and the path come from two calls, and the other thread may switch between them.
    // Each is therefore judged by itself, not against the other.
    if ((diagram != incident && diagram != vehicle) || (path != wholeIncident && path != wholeVehicle))
      ++torn;
  }
  // Joined before the check, as a std::thread that is still joinable ends the program when it is
  // destroyed.
  options.join();
  EXPECT_EQ(torn, 0);
}

TEST_F(TemplateContext, UpdateFilter)
{
  Initialize("en");
  const std::set<std::string> paths = {"A\\B\\C\\D", "A\\B\\C\\E"};
  struct Case {
    const char* name;
    TemplateUtil::TemplateFilterOperation operation;
    TemplateUtil::TemplateFilterType type;
    std::vector<std::string> errors;
  };
  // None of these may touch the favourites. Recent and frequent lists refuse a removal with an
  // error, an addition passes silently, and no list at all does nothing.
  const Case quiet[] = {
      {"recent add", TemplateUtil::kFilterOpAdd, TemplateUtil::kFilterRecent, {}},
      {"frequent add", TemplateUtil::kFilterOpAdd, TemplateUtil::kFilterFrequent, {}},
      {"recent remove",
       TemplateUtil::kFilterOpRemove,
       TemplateUtil::kFilterRecent,
       {"TMPL_FILTER_OP_REMOVE invalid for RecentDictionary"}},
      {"frequent remove",
       TemplateUtil::kFilterOpRemove,
       TemplateUtil::kFilterFrequent,
       {"TMPL_FILTER_OP_REMOVE invalid for FrequentDictionary"}},
      {"no list", TemplateUtil::kFilterOpRemove, TemplateUtil::kFilterNone, {}},
  };
  for (const Case& c : quiet) {
    // A capture of its own, so that the errors compared belong to this case alone.
    LogCapture log;
    m_context.UpdateFilter(CTemplateInfo("A\\B\\C\\D"), c.operation, c.type);
    EXPECT_FALSE(m_context.GetFavorites().IsChanged()) << c.name;
    EXPECT_FALSE(m_context.GetFavorites().HasFilters()) << c.name;
    EXPECT_EQ(Messages(log, kLogError), c.errors) << c.name;
  }
  // Favourites come after the quiet cases, which need them unchanged. The set form adds several
  // paths at once; the record form below removes the one path of its record.
  m_context.UpdateFilter(paths, TemplateUtil::kFilterOpAdd, TemplateUtil::kFilterFavorites);
  EXPECT_TRUE(m_context.GetFavorites().IsChanged());
  EXPECT_TRUE(m_context.IsFavorite("A\\B\\C\\E"));
  m_context.UpdateFilter(CTemplateInfo("A\\B\\C\\D"), TemplateUtil::kFilterOpRemove, TemplateUtil::kFilterFavorites);
  EXPECT_FALSE(m_context.IsFavorite("A\\B\\C\\D"));
  EXPECT_TRUE(m_context.IsFavorite("A\\B\\C\\E"));
}

TEST_F(TemplateContext, FavoritesAreWrittenWhenTheContextEnds)
{
  {
    // The inner block ends this context, and with it writes the favourites, before the second one
    // reads the same user folder.
    CTemplateContext context;
    context.Initialize({}, "en", m_program.string(), m_data.string(), m_user.string());
    context.AddFavorite("A\\B\\C\\D");
  }
  CTemplateContext context;
  context.Initialize({}, "en", m_program.string(), m_data.string(), m_user.string());
  EXPECT_TRUE(context.IsFavorite("A\\B\\C\\D"));
}

TEST_F(TemplateContext, RecordsTakeFavoriteWeightAndUsage)
{
  fs::create_directories(m_data / "Config" / "en");
  // Written before Initialize, which loads the weights from it.
  WriteWholeFile(m_data / "Config" / "en" / "TemplateSort_en.xml",
                 R"(<S><Domain Name="Roads" Weight="7"/><Domain Name="Custom" Weight="9"/></S>)");
  Initialize("en");
  m_context.GetMetrics().SetValue("Custom\\Incident\\Roads\\Label1\\UseCount", 3);
  // Beyond 2147483647, so a signed 32-bit step on the way would spoil the value. A metric's key is
  // the template path with the metric's name as its last level.
  m_context.GetMetrics().SetValue("Custom\\Incident\\Roads\\Label1\\LastUseTime", 4000000000u);
  m_context.AddFavorite("Custom\\Incident\\Roads\\Label1");
  struct Case {
    const char* name;
    const char* path;
    bool favorite;
    std::uint32_t useCount;
    std::uint32_t lastUseTime;
    std::uint32_t groupWeight;
  };
  // The second record has no favourite, no metrics and no weighted group: it gets zeros, and the
  // largest 32-bit value as its group weight.
  const Case cases[] = {
      {"a used favourite of a weighted group", "Custom\\Incident\\Roads\\Label1", true, 3, 4000000000u, 7},
      {"an unused record of a group without weight", "Custom\\Incident\\Site\\Label2", false, 0, 0, 4294967295u},
  };
  for (const Case& c : cases) {
    CTemplateInfo info(c.path);
    info.SetFavoriteFromContext(m_context);
    info.SetUsageFromContext(m_context);
    info.AddSortWeightFromContext(m_context);
    EXPECT_EQ(info.IsFavorite(), c.favorite) << c.name;
    EXPECT_EQ(info.GetUseCount(), c.useCount) << c.name;
    EXPECT_EQ(info.GetLastUseTime(), c.lastUseTime) << c.name;
    EXPECT_EQ(info.GetDomainSortWeights().back(), c.groupWeight) << c.name;
  }
}

TEST_F(TemplateContext, RecentTreeShowsTheLatestUpToTheLimit)
{
  Initialize("en");
  ASSERT_EQ(m_context.GetConfig()->GetMaxRecentTemplates(), 24);
  // Times rise with i while use counts fall from 30 to 1, so the recent and the frequent view must
  // pick opposite ends. From L22 on the times exceed a signed 32-bit integer.
  for (std::uint32_t i = 1; i <= 30; ++i) {
    const std::string path = "C\\D\\G\\L" + std::to_string(i);
    m_context.GetMetrics().SetValue(path + "\\LastUseTime", i * 100000000u);
    m_context.GetMetrics().SetValue(path + "\\UseCount", 31 - i);
  }
  RecordingTemplateTree tree;
  TemplateTreeItemMap items;
  EXPECT_EQ(m_context.PopulateTemplateMetricTree(tree, "", TemplateUtil::kLabel, TemplateUtil::kLabel, "", 4, items),
            0);
  ASSERT_EQ(tree.items.size(), 24u);
  // The final level alone: the metric's name ends each key.
  for (const RecordingTemplateTree::Item& item : tree.items)
    EXPECT_EQ(item.text, "LastUseTime");
  std::set<std::string> shown;
  for (const auto& [item, texts] : items)
    shown.insert(texts.second);
  // Of 30 records the 24 latest stay, L30 down to L7; L6 is the first one left out.
  EXPECT_EQ(shown.count("C\\D\\G\\L30\\LastUseTime"), 1u);
  EXPECT_EQ(shown.count("C\\D\\G\\L7\\LastUseTime"), 1u);
  EXPECT_EQ(shown.count("C\\D\\G\\L6\\LastUseTime"), 0u);

  RecordingTemplateTree frequent;
  TemplateTreeItemMap frequentItems;
  // The two highest counts are 30 for L1 and 29 for L2.
  m_context.GetConfig()->SetMaxFrequentTemplates(2);
  EXPECT_EQ(m_context.PopulateTree(frequent, "", 2, 3, "Top", 5, frequentItems), 0);
  // Each line reads parent>child; the heading has no parent and the group hangs below it once for
  // both labels.
  EXPECT_EQ(frequent.Lines(),
            (std::vector<std::string>{">Top", "Top>G", "G>L1", "L1>UseCount", "G>L2", "L2>UseCount"}));
  // A limit of 0 shows nothing although metrics exist, and is no error.
  m_context.GetConfig()->SetMaxFrequentTemplates(0);
  RecordingTemplateTree none;
  EXPECT_EQ(m_context.PopulateTree(none, "", 0, 3, "", 5, frequentItems), 0);
  EXPECT_TRUE(none.items.empty());
}

TEST_F(TemplateContext, PopulateTreeRoutesByView)
{
  Initialize("en");
  m_context.AddFavorite("A\\B\\C\\D");
  struct Case {
    const char* name;
    int view;
    std::size_t items;
    std::vector<std::string> warnings;
  };
  // The one favourite A\B\C\D gives four items for levels 0 to 3. Empty metrics are a warning, not
  // a failure, so PopulateTree still returns 0.
  const Case cases[] = {
      {"favourites", 3, 4, {}},
      {"recent without metrics", 4, 0, {"STATUS_DICT_EMPTY"}},
      {"frequent without metrics", 5, 0, {"STATUS_DICT_EMPTY"}},
      {"all", 1, 0, {}},
      {"matching", 2, 0, {}},
  };
  for (const Case& c : cases) {
    LogCapture log;
    RecordingTemplateTree tree;
    TemplateTreeItemMap items;
    EXPECT_EQ(m_context.PopulateTree(tree, "", 0, 3, "", c.view, items), 0) << c.name;
    EXPECT_EQ(tree.items.size(), c.items) << c.name;
    EXPECT_EQ(items.size(), c.items) << c.name;
    EXPECT_EQ(Messages(log, kLogWarning), c.warnings) << c.name;
  }
  RecordingTemplateTree tree;
  TemplateTreeItemMap items;
  // Called directly, the metric tree reports 9 where PopulateTree answers 0 for the same empty
  // metrics, and also 9 for view 3, which is not a metric view.
  EXPECT_EQ(m_context.PopulateTemplateMetricTree(tree, "", 0, 3, "", 4, items), 9);
  EXPECT_EQ(m_context.PopulateTemplateMetricTree(tree, "", 0, 3, "", 3, items), 9);
}

}  // namespace
