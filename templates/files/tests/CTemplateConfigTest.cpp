/*
 * Checks the template configuration against real files in a temporary folder: what a load reads,
 * what a save writes, and which setters cause a write. Many tests build a configuration in an
 * inner scope so that its destructor saves, then build a second one on the same folder to see what
 * reached the file. Log captures supply the expected errors and warnings, compared as message
 * texts. Configurations built without a folder serve the tests that need only the values in
 * memory.
 */
#include "templates/files/CTemplateConfig.h"

#include "core/base/Log.h"
#include "markup/XmlCursor.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Unprivileged.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using View = CTemplateConfig::TemplateAggregateViewType;

// The file a first start writes.
const std::string kDefaultFile =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<Config>\r\n"
    "\t<AggregateViewOptions>\r\n"
    "\t\t<All>1</All>\r\n"
    "\t\t<Search>1</Search>\r\n"
    "\t\t<Favorite>1</Favorite>\r\n"
    "\t\t<Recent>1</Recent>\r\n"
    "\t\t<Frequent>1</Frequent>\r\n"
    "\t</AggregateViewOptions>\r\n"
    "\t<SearchOptions>\r\n"
    "\t\t<MatchCase>0</MatchCase>\r\n"
    "\t\t<IncludeDomain>1</IncludeDomain>\r\n"
    "\t\t<MatchWord>0</MatchWord>\r\n"
    "\t</SearchOptions>\r\n"
    "\t<DictionaryOptions />\r\n"
    "\t<MiscellaneousOptions>\r\n"
    "\t\t<TreeViewType>0</TreeViewType>\r\n"
    "\t\t<MaxRecentTemplates>24</MaxRecentTemplates>\r\n"
    "\t\t<MaxFrequentTemplates>24</MaxFrequentTemplates>\r\n"
    "\t\t<DeveloperMode>0</DeveloperMode>\r\n"
    "\t</MiscellaneousOptions>\r\n"
    "</Config>\r\n";

// The name goes into each failure message, to tell which caller failed. Developer mode is left out
// because SetDefaults does not reset it, so a caller that cares must check it separately.
void ExpectDefaults(const CTemplateConfig& config, const char* name)
{
  // The index is the view number: view 0 is off by default and views 1 to 5 are on.
  const bool views[] = {false, true, true, true, true, true};
  for (int view = 0; view < CTemplateConfig::kAggregateViewCount; ++view)
    EXPECT_EQ(config.IsAggregateViewEnabled(View(view)), views[view]) << name << ": view " << view;
  EXPECT_FALSE(config.GetMatchCase()) << name;
  EXPECT_TRUE(config.GetIncludeDomain()) << name;
  EXPECT_FALSE(config.GetMatchWord()) << name;
  EXPECT_FALSE(config.GetSearchFlag4()) << name;
  EXPECT_FALSE(config.GetDictInConvertMode()) << name;
  EXPECT_TRUE(config.GetDictFiltersBeforePrimary()) << name;
  EXPECT_FALSE(config.GetDictLogsVerbose()) << name;
  EXPECT_EQ(config.GetTreeViewType(), 0) << name;
  EXPECT_EQ(config.GetMaxRecentTemplates(), 24) << name;
  EXPECT_EQ(config.GetMaxFrequentTemplates(), 24) << name;
}

// Takes the capture as a parameter, so that a test can pass one of its own in place of the
// fixture's.
std::vector<std::string> Errors(const LogCapture& log)
{
  return LogMessages(log.Text(), LogSeverityTag(kLogError));
}

// Gives each test its own folder and log capture. Nothing is written to the folder until a test
// calls Read or builds a configuration on it.
class CTemplateConfigFile : public ::testing::Test {
protected:
  // Writes the file, then reads it into a new configuration.
  CTemplateConfig& Read(const std::string& text)
  {
    // The file must be there before the constructor runs, because the constructor loads it. Each
    // call replaces the configuration of the call before, so a reference returned earlier is no
    // longer valid.
    WriteWholeFile(m_path, text);
    m_config = std::make_unique<CTemplateConfig>(m_folder.Path().string());
    return *m_config;
  }

  // Members are built in this order and destroyed in reverse: the path needs the folder, and the
  // configuration, whose destructor may save and log, goes while the folder and the capture still
  // exist.
  TempFolder m_folder{"quenda-templates"};
  fs::path m_path = m_folder / "TemplateConfig.xml";
  LogCapture m_log;
  std::unique_ptr<CTemplateConfig> m_config;
};

TEST_F(CTemplateConfigFile, FirstStartWritesTheDefaults)
{
  CTemplateConfig config(m_folder.Path().string());
  EXPECT_EQ(config.GetPath(), m_path.string());
  ExpectDefaults(config, "first start");
  // The defaults were written as part of the failed load, so nothing is left to save.
  EXPECT_FALSE(config.IsChanged());
  // The comparison is exact, so it also fixes the tabs, the line ends and the order of the
  // elements.
  EXPECT_EQ(ReadWholeFile(m_path), kDefaultFile);
  // This load finds the file the constructor wrote, so it answers 0 and has no reason to make a
  // backup.
  EXPECT_EQ(config.Load(), 0);
  EXPECT_FALSE(fs::exists(m_folder / "TemplateConfig.xml.bak"));
  const std::vector<std::string> warnings = LogMessages(m_log.Text(), LogSeverityTag(kLogWarning));
  // The one warning comes from the constructor, which found no file; the second load adds none.
  ASSERT_EQ(warnings.size(), 1u);
  // A search backwards from position 0 can match only at the start, so this tests the beginning of
  // the message.
  EXPECT_EQ(warnings[0].rfind("XML parser load error: ", 0), 0u) << warnings[0];
  EXPECT_NE(warnings[0].find(" loading: " + m_path.string()), std::string::npos) << warnings[0];
}

TEST_F(CTemplateConfigFile, LoadWithoutAFileAnswersFour)
{
  CTemplateConfig config(m_folder.Path().string());
  // The constructor has just created the file, so it has to go for Load to miss it. The
  // configuration is unchanged, so Load does not save first and bring the file back.
  fs::remove(m_path);
  EXPECT_EQ(config.Load(), 4);
  EXPECT_EQ(ReadWholeFile(m_path), kDefaultFile);
}

TEST_F(CTemplateConfigFile, AnUnreadableFileIsKeptBeforeItIsReplaced)
{
  // The text ends before its closing tags, so the file exists but does not parse, which is the
  // case that calls for a backup.
  WriteWholeFile(m_path, "<Config><SearchOptions>");
  CTemplateConfig config(m_folder.Path().string());
  EXPECT_EQ(ReadWholeFile(m_folder / "TemplateConfig.xml.bak"), "<Config><SearchOptions>");
  EXPECT_EQ(ReadWholeFile(m_path), kDefaultFile);
}

TEST_F(CTemplateConfigFile, ReadsEveryOption)
{
  // Every option written here differs from its default, so a value that was not read would show.
  // The options stand in another order than Save writes them, while the sections keep the order
  // the reader needs.
  const CTemplateConfig& config = Read(
      "<Config><AggregateViewOptions><Frequent>0</Frequent><All>false</All><Recent>FALSE</Recent>"
      "<Favorite>0</Favorite><Search>0</Search></AggregateViewOptions>"
      "<SearchOptions><MatchWord>1</MatchWord><MatchCase>TRUE</MatchCase><IncludeDomain>0</IncludeDomain>"
      "</SearchOptions><DictionaryOptions><DictLogsVerbose>1</DictLogsVerbose><DictInConvertMode>true"
      "</DictInConvertMode><DictFiltersBeforePrimary>0</DictFiltersBeforePrimary></DictionaryOptions>"
      "<MiscellaneousOptions><DeveloperMode>1</DeveloperMode><MaxFrequentTemplates>7</MaxFrequentTemplates>"
      "<TreeViewType>1</TreeViewType><MaxRecentTemplates>-2</MaxRecentTemplates></MiscellaneousOptions>"
      "</Config>");
  for (int view = 0; view < CTemplateConfig::kAggregateViewCount; ++view)
    EXPECT_FALSE(config.IsAggregateViewEnabled(View(view))) << view;
  EXPECT_TRUE(config.GetMatchCase());
  EXPECT_FALSE(config.GetIncludeDomain());
  EXPECT_TRUE(config.GetMatchWord());
  EXPECT_TRUE(config.GetDictInConvertMode());
  EXPECT_FALSE(config.GetDictFiltersBeforePrimary());
  // A file can turn verbose logging on, although Save leaves it out.
  EXPECT_TRUE(config.GetDictLogsVerbose());
  EXPECT_TRUE(config.GetDeveloperMode());
  EXPECT_EQ(config.GetTreeViewType(), 1);
  // A negative length comes through as it is, because the reader checks no range.
  EXPECT_EQ(config.GetMaxRecentTemplates(), -2);
  EXPECT_EQ(config.GetMaxFrequentTemplates(), 7);
  EXPECT_FALSE(config.IsChanged());
  EXPECT_TRUE(Errors(m_log).empty());
}

TEST_F(CTemplateConfigFile, FlagAndNumberTexts)
{
  // Two flags with opposite defaults tell a text that was understood from one that was not.
  // "false" turns both off, while "yes" leaves each at its own default, false and true.
  struct Case {
    const char* text;
    bool matchCase;      // default false
    bool includeDomain;  // default true
  };
  // "10" counts as unknown, so a flag text must match as a whole and not just by its first
  // character.
  const Case cases[] = {
      {"true", true, true}, {"TRUE", true, true}, {"1", true, true}, {"false", false, false},
      {"0", false, false},  {"yes", false, true}, {"", false, true}, {"10", false, true},
  };
  for (const Case& c : cases) {
    const std::string text = c.text;
    const CTemplateConfig& config = Read("<Config><SearchOptions><MatchCase>" + text + "</MatchCase><IncludeDomain>" +
                                         text + "</IncludeDomain></SearchOptions></Config>");
    EXPECT_EQ(config.GetMatchCase(), c.matchCase) << '"' << c.text << '"';
    EXPECT_EQ(config.GetIncludeDomain(), c.includeDomain) << '"' << c.text << '"';
  }
  struct Number {
    const char* element;
    int value;
  };
  // Numbers treat bad text differently from flags: "abc" gives 0, not the default. Only an empty
  // or absent element gives 24.
  const Number numbers[] = {
      {"<MaxRecentTemplates>abc</MaxRecentTemplates>", 0},
      {"<MaxRecentTemplates>12</MaxRecentTemplates>", 12},
      {"<MaxRecentTemplates/>", 24},
      {"", 24},
  };
  // The last case has an empty element text, so the section is found with no options in it.
  for (const Number& n : numbers) {
    const CTemplateConfig& config =
        Read(std::string("<Config><MiscellaneousOptions>") + n.element + "</MiscellaneousOptions></Config>");
    EXPECT_EQ(config.GetMaxRecentTemplates(), n.value) << n.element;
  }
}

TEST_F(CTemplateConfigFile, MissingSectionsAndAnotherRoot)
{
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> errors;
    bool matchWord;
  };
  // Under another root a single error is logged, since no section is looked for. In the last case
  // the search for "SearchOptions" starts after "AggregateViewOptions", which stands behind it, so
  // it is missed and its match-word value of 1 is not read. The two sections that follow are still
  // found.
  const Case cases[] = {
      {"another root",
       "<Settings><SearchOptions><MatchWord>1</MatchWord></SearchOptions></Settings>",
       {"XML Node not found: <Config>"},
       false},
      {"sections missing",
       "<Config><SearchOptions><MatchWord>1</MatchWord></SearchOptions></Config>",
       {"XML Node not found: <AggregateViewOptions>", "XML Node not found: <DictionaryOptions>",
        "XML Node not found: <MiscellaneousOptions>"},
       true},
      {"a section before an earlier one is not found",
       "<Config><SearchOptions><MatchWord>1</MatchWord></SearchOptions><AggregateViewOptions/>"
       "<DictionaryOptions/><MiscellaneousOptions/></Config>",
       {"XML Node not found: <SearchOptions>"},
       false},
  };
  for (const Case& c : cases) {
    // A capture for each case keeps the errors of earlier cases out of the comparison.
    const LogCapture log;
    const CTemplateConfig& config = Read(c.text);
    EXPECT_EQ(Errors(log), c.errors) << c.name;
    EXPECT_EQ(config.GetMatchWord(), c.matchWord) << c.name;
    EXPECT_EQ(config.GetMaxRecentTemplates(), 24) << c.name;
  }
}

TEST_F(CTemplateConfigFile, AMissingSectionKeepsItsValues)
{
  CTemplateConfig config(m_folder.Path().string());
  // Both values differ from their defaults, false and 24, so a kept value can be told from a reset
  // one.
  config.SetMatchWord(true);
  config.SetMaxRecentTemplates(3);
  XmlCursor xml;
  ASSERT_TRUE(xml.Parse("<Config><AggregateViewOptions/><MiscellaneousOptions/></Config>"));
  // Parsing directly leaves out the save and the file read that Load would do, so the values set
  // above meet this document as they are.
  config.ParseConfig(xml);
  EXPECT_TRUE(config.GetMatchWord()) << "section missing";
  EXPECT_EQ(config.GetMaxRecentTemplates(), 24) << "section found, option absent";
}

TEST_F(CTemplateConfigFile, ViewTwoPersists)
{
  {
    // The scope ends before the next check, so that the destructor has written the change by then.
    CTemplateConfig config(m_folder.Path().string());
    config.SetAggregateViewType(CTemplateConfig::kViewMatching, false);
  }
  EXPECT_FALSE(CTemplateConfig(m_folder.Path().string()).IsAggregateViewEnabled(CTemplateConfig::kViewMatching));

  struct Case {
    const char* name;
    const char* views;
    bool on;
  };
  // The value of "Matching", on by default, becomes the fallback for "Search". With "Matching" at
  // 0 and "Search" empty, the fallback is off and the view ends off; with "Search" at 1 the
  // fallback is not used.
  const Case cases[] = {
      {"only Matching off", "<Matching>0</Matching>", false},
      {"Search wins over Matching", "<Matching>0</Matching><Search>1</Search>", true},
      {"Search empty, Matching off", "<Search/><Matching>0</Matching>", false},
      {"neither", "", true},
  };
  for (const Case& c : cases) {
    const CTemplateConfig& config =
        Read(std::string("<Config><AggregateViewOptions>") + c.views + "</AggregateViewOptions></Config>");
    EXPECT_EQ(config.IsAggregateViewEnabled(CTemplateConfig::kViewMatching), c.on) << c.name;
  }
}

TEST_F(CTemplateConfigFile, DeveloperModeWritesTwoDictionaryOptions)
{
  {
    CTemplateConfig config(m_folder.Path().string());
    config.SetDeveloperMode(true);
    config.SetDictInConvertMode(true);
    config.SetDictFiltersBeforePrimary(false);
    config.SetDictLogsVerbose(true);
    // None of these four setters marks the configuration changed, so without this call the
    // destructor would write nothing.
    config.Save();
  }
  const std::string written = ReadWholeFile(m_path);
  EXPECT_NE(written.find("\t<DictionaryOptions>\r\n\t\t<DictInConvertMode>1</DictInConvertMode>\r\n"
                         "\t\t<DictFiltersBeforePrimary>0</DictFiltersBeforePrimary>\r\n\t</DictionaryOptions>"),
            std::string::npos)
      << written;
  // Verbose logging was switched on above, so its absence shows that it is left out even in
  // developer mode.
  EXPECT_EQ(written.find("DictLogsVerbose"), std::string::npos);
  {
    CTemplateConfig config(m_folder.Path().string());
    EXPECT_TRUE(config.GetDictInConvertMode());
    EXPECT_FALSE(config.GetDictFiltersBeforePrimary());
    EXPECT_FALSE(config.GetDictLogsVerbose()) << "never written";
    // With developer mode off, the save writes an empty dictionary section and so drops the two
    // values that were in the file.
    config.SetDeveloperMode(false);
    config.Save();
  }
  EXPECT_NE(ReadWholeFile(m_path).find("\t<DictionaryOptions />\r\n"), std::string::npos);
  // The section is found but holds no options, so both return to their defaults, false and true,
  // instead of the true and false saved earlier.
  const CTemplateConfig back(m_folder.Path().string());
  EXPECT_FALSE(back.GetDictInConvertMode());
  EXPECT_TRUE(back.GetDictFiltersBeforePrimary());
}

TEST_F(CTemplateConfigFile, SettersAndTheChangedFlag)
{
  struct Case {
    const char* name;
    // The lambdas below capture nothing, so they convert to this plain function pointer.
    void (*set)(CTemplateConfig& config);
    bool changes;
  };
  // The cases fall into three groups: choices that mark a change, switches that take the value
  // without marking it, and the out-of-range view 6 and tree view type 2, which are refused before
  // the flag is touched.
  const Case cases[] = {
      {"tree view type", [](CTemplateConfig& c) { c.SetTreeViewType(CTemplateConfig::TemplateTreeViewType{1}); }, true},
      {"max recent", [](CTemplateConfig& c) { c.SetMaxRecentTemplates(5); }, true},
      {"max frequent", [](CTemplateConfig& c) { c.SetMaxFrequentTemplates(5); }, true},
      {"match case", [](CTemplateConfig& c) { c.SetMatchCase(true); }, true},
      {"include domain", [](CTemplateConfig& c) { c.SetIncludeDomain(false); }, true},
      {"match word", [](CTemplateConfig& c) { c.SetMatchWord(true); }, true},
      {"fourth search flag", [](CTemplateConfig& c) { c.SetSearchFlag4(true); }, true},
      {"view 0", [](CTemplateConfig& c) { c.SetAggregateViewType(CTemplateConfig::kViewNone, true); }, true},
      {"convert mode", [](CTemplateConfig& c) { c.SetDictInConvertMode(true); }, false},
      {"filters before primary", [](CTemplateConfig& c) { c.SetDictFiltersBeforePrimary(false); }, false},
      {"logs verbose", [](CTemplateConfig& c) { c.SetDictLogsVerbose(true); }, false},
      {"developer mode", [](CTemplateConfig& c) { c.SetDeveloperMode(true); }, false},
      {"view 6", [](CTemplateConfig& c) { c.SetAggregateViewType(View(6), false); }, false},
      {"tree view type 2", [](CTemplateConfig& c) { c.SetTreeViewType(CTemplateConfig::TemplateTreeViewType{2}); },
       false},
  };
  for (const Case& c : cases) {
    // A new configuration for each case starts with the flag clear. It is bound to no file, so the
    // save its destructor tries after a change writes nothing.
    CTemplateConfig config;
    c.set(config);
    EXPECT_EQ(config.IsChanged(), c.changes) << c.name;
  }
  CTemplateConfig view0;
  // View 0 is within the accepted range, so it is stored like the others although the file has no
  // element for it.
  view0.SetAggregateViewType(CTemplateConfig::kViewNone, true);
  EXPECT_TRUE(view0.IsAggregateViewEnabled(CTemplateConfig::kViewNone));
  // This clears the changed flag, so the destructor does not try to save.
  view0.SetDefaults();
}

TEST_F(CTemplateConfigFile, OutOfRangeViewsAreRefused)
{
  CTemplateConfig config;
  // The enumerations have int as their fixed underlying type, so 6 and -1 are valid values to pass
  // and the refusal is left to the setter.
  config.SetAggregateViewType(View(6), false);
  config.SetAggregateViewType(View(-1), false);
  config.SetTreeViewType(CTemplateConfig::TemplateTreeViewType{2});
  // The refused calls must leave the values alone as well as log.
  ExpectDefaults(config, "refused");
  // One error for each refused call, in call order. A negative view gets the same wording as one
  // that is too large.
  EXPECT_EQ(Errors(m_log), (std::vector<std::string>{
                               "AggregateViewType must be less than: 6 but 6 was specified",
                               "AggregateViewType must be less than: 6 but -1 was specified",
                               "TemplateTreeViewType must be less than: 2 but 2 was specified",
                           }));
}

TEST_F(CTemplateConfigFile, SetDefaultsKeepsDeveloperMode)
{
  CTemplateConfig config;
  // Everything set here differs from its default, so SetDefaults has something to undo in each
  // group of options.
  config.SetDeveloperMode(true);
  config.SetDictLogsVerbose(true);
  config.SetDictInConvertMode(true);
  config.SetMatchCase(true);
  config.SetMaxFrequentTemplates(3);
  config.SetAggregateViewType(CTemplateConfig::kViewRecent, false);
  config.SetDefaults();
  ExpectDefaults(config, "after SetDefaults");
  EXPECT_TRUE(config.GetDeveloperMode());
  // Several setters above marked a change; SetDefaults clears the flag along with the values.
  EXPECT_FALSE(config.IsChanged());
}

TEST_F(CTemplateConfigFile, AChangedConfigurationIsWrittenAtTheEndAndBeforeALoad)
{
  {
    CTemplateConfig config(m_folder.Path().string());
    config.SetMaxRecentTemplates(9);
  }
  EXPECT_EQ(CTemplateConfig(m_folder.Path().string()).GetMaxRecentTemplates(), 9) << "destructor";

  CTemplateConfig config(m_folder.Path().string());
  config.SetMaxFrequentTemplates(4);
  // Load saves the pending 4 before it reads, so the value comes back from the file. Without that
  // save the read would bring back the 24 written earlier.
  EXPECT_EQ(config.Load(), 0);
  EXPECT_EQ(config.GetMaxFrequentTemplates(), 4) << "saved before the read";
  EXPECT_FALSE(config.IsChanged());
}

TEST_F(CTemplateConfigFile, AFailedSaveIsLoggedAndStaysChanged)
{
  {
    // Creates the file with the defaults, so there is something to read and to compare with later.
    CTemplateConfig first(m_folder.Path().string());
  }
  const std::string before = ReadWholeFile(m_path);
  // Permission bits do not stop a privileged user, so the part that relies on them runs without
  // privileges.
  RunUnprivileged({m_folder.Path()}, [&] {
    // Neither a file beside it nor the file itself can be written.
    fs::permissions(m_folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions(m_path, fs::perms::owner_read);
    const LogCapture log;
    CTemplateConfig config(m_folder.Path().string());
    config.SetMatchWord(true);
    EXPECT_FALSE(config.Save());
    EXPECT_TRUE(config.IsChanged());
    const std::vector<std::string> errors = Errors(log);
    // The count is asserted because the lines below read the first error.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("XML parser save error: ", 0), 0u) << errors[0];
    // The 9 is the length of " saving: ". A message longer than the prefix, that text and the path
    // together must also hold a reason.
    EXPECT_GT(errors[0].size(), std::string("XML parser save error: ").size() + 9 + m_path.string().size());
    EXPECT_NE(errors[0].find(" saving: " + m_path.string()), std::string::npos) << errors[0];
    EXPECT_EQ(ReadWholeFile(m_path), before);

    // Once the folder and the file can be written again, the change the failed save kept is written
    // when the configuration ends.
    fs::permissions(m_folder.Path(), fs::perms::owner_all);
    fs::permissions(m_path, fs::perms::owner_read | fs::perms::owner_write);
  });
  // The failed save left the file with match word off, so finding it on proves that the destructor
  // wrote it.
  EXPECT_TRUE(CTemplateConfig(m_folder.Path().string()).GetMatchWord());
}

TEST_F(CTemplateConfigFile, ASaveAnswersWhetherItWrote)
{
  CTemplateConfig config(m_folder.Path().string());
  config.SetMaxRecentTemplates(7);
  // A successful save clears the flag, so the destructor has nothing more to write.
  EXPECT_TRUE(config.Save());
  EXPECT_FALSE(config.IsChanged());
  EXPECT_EQ(CTemplateConfig(m_folder.Path().string()).GetMaxRecentTemplates(), 7);

  // With no file to write to, the save answers false and the change stays marked, just as after a
  // failed write.
  CTemplateConfig unbound;
  unbound.SetMaxRecentTemplates(7);
  EXPECT_FALSE(unbound.Save()) << "bound to no file";
  EXPECT_TRUE(unbound.IsChanged());
}

TEST_F(CTemplateConfigFile, WithoutAFolderWritesNoStrayFile)
{
  const auto previous = fs::current_path();
  // A file saved under a bare name would land in the working directory, so that is moved to the
  // empty temporary folder, where it would be seen.
  fs::current_path(m_folder.Path());
  {
    CTemplateConfig config;
    EXPECT_EQ(config.GetPath(), "");
    // The change makes the destructor try a save, and the scope ends while the temporary folder is
    // still the working directory.
    config.SetMatchCase(true);
  }
  // The working directory belongs to the whole process, so it is put back for the tests that
  // follow.
  fs::current_path(previous);
  EXPECT_TRUE(fs::is_empty(m_folder.Path()));
}

}  // namespace
