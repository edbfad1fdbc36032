/*
 * Checks how CSymbolConfig keeps its options in SymbolConfig.xml: the defaults, reading, the
 * modified mark, writing and the failures. The parsing tests build a configuration without a
 * folder and hand ParseConfig an XmlCursor over text in memory. The file tests build one on a
 * TempFolder, where construction already loads the file, and then look at what was written through
 * ChildNamesAt and TextsAt. Several tests close an inner scope on purpose, because a modified
 * configuration is written when it is destroyed. A LogCapture has to exist before the
 * configuration whose messages are wanted.
 */
#include "symbols/files/CSymbolConfig.h"

#include "markup/XmlCursor.h"
#include "symbols/files/tests/SymbolFileFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/Unprivileged.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using View = CSymbolConfig::SymbolAggregateViewType;

// The order counts twice: it is the order in which the sections are written, and ParseConfig looks
// for them in this order too, moving forward only.
const std::vector<std::string> kSections = {"AggregateViewOptions", "SearchOptions", "DictionaryOptions",
                                            "MiscellaneousOptions"};
// These are written in developer mode only. DictLogsVerbose and the two symbol folders share the
// DictionaryOptions section but do not depend on that mode, so they are not in this list.
const std::vector<std::string> kEightDictOptions = {
    "DictInConvertMode",        "DictReadsCanonical", "DictWritesCanonical", "DictDeletesCanonical",
    "DictFiltersBeforePrimary", "DictReadsComposite", "DictWritesComposite", "DictCompressesComposite"};

// Shared by the tests where nothing may differ from a new configuration: after a first run, after
// reading empty sections and after refused setters. A changed default has to be changed here and
// in the texts FirstRunWritesTheDefaults expects.
void ExpectDefaults(const CSymbolConfig& config)
{
  // Indexed by view number, so views 0 and 5 are off. The loop runs to kAggregateViewCount, so a
  // new view needs an entry here or the loop reads past the array.
  const bool views[] = {false, true, true, true, true, false, true, true};
  for (int view = 0; view < CSymbolConfig::kAggregateViewCount; ++view)
    EXPECT_EQ(config.GetAggregateViewType(View(view)), views[view]) << "view " << view;
  EXPECT_FALSE(config.GetMatchCase());
  EXPECT_TRUE(config.GetIncludeDomain());
  EXPECT_FALSE(config.GetMatchWord());
  EXPECT_EQ(config.GetSymbolFolderIn(), "");
  EXPECT_EQ(config.GetSymbolFolderOut(), "");
  EXPECT_FALSE(config.GetDictInConvertMode());
  EXPECT_FALSE(config.GetDictReadsCanonical());
  EXPECT_FALSE(config.GetDictWritesCanonical());
  EXPECT_FALSE(config.GetDictDeletesCanonical());
  // Of the eight developer mode options, this one, DictReadsComposite and DictCompressesComposite
  // start as true; the other five start as false.
  EXPECT_TRUE(config.GetDictFiltersBeforePrimary());
  EXPECT_TRUE(config.GetDictReadsComposite());
  EXPECT_FALSE(config.GetDictWritesComposite());
  EXPECT_TRUE(config.GetDictCompressesComposite());
  EXPECT_FALSE(config.GetDictLogsVerbose());
  EXPECT_EQ(config.GetTreeViewType(), 0);
  EXPECT_EQ(config.GetMaxRecentSymbols(), 24);
  EXPECT_EQ(config.GetMaxFrequentSymbols(), 24);
  EXPECT_FALSE(config.GetDeveloperMode());
  EXPECT_EQ(config.GetSymbolMetedataEditFolder(), "");
}

TEST(CSymbolConfig, FirstRunWritesTheDefaults)
{
  const TempFolder folder("quenda-symbols");
  const LogCapture log;
  const std::string path = (folder / "SymbolConfig.xml").string();
  {
    // No file exists yet, so the load made during construction fails and the defaults are written
    // in its place.
    CSymbolConfig config(folder.Path().string());
    EXPECT_EQ(config.GetPath(), path);
    ExpectDefaults(config);
    // The defaults count as saved, not as a change waiting to be written.
    EXPECT_FALSE(config.IsModified());
  }
  const std::vector<std::string> warnings = LogMessages(log.Text(), LogSeverityTag(kLogWarning));
  // Stops the test here when the count is wrong, since the next lines index the first element.
  ASSERT_EQ(warnings.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this is a test for a
  // prefix. The parser's own reason, between the prefix and the path, is left open.
  EXPECT_EQ(warnings[0].rfind("XML parser load error: ", 0), 0u) << warnings[0];
  EXPECT_NE(warnings[0].find(" loading: " + path), std::string::npos) << warnings[0];

  EXPECT_EQ(FirstLine(path), R"(<?xml version="1.0" encoding="UTF-8"?>)");
  EXPECT_EQ(ChildNamesAt(path, "/Config"), kSections);
  EXPECT_EQ(ChildNamesAt(path, "/Config/AggregateViewOptions"),
            (std::vector<std::string>{"All", "Search", "Favorite", "Hidden", "Excluded", "Recent", "Frequent"}));
  // The texts line up with the seven names above, so Excluded is the only 0, matching index 5 in
  // ExpectDefaults. View 0 has no element in the file.
  EXPECT_EQ(TextsAt(path, "/Config/AggregateViewOptions", ""),
            (std::vector<std::string>{"1", "1", "1", "1", "0", "1", "1"}));
  EXPECT_EQ(TextsAt(path, "/Config/SearchOptions", ""), (std::vector<std::string>{"0", "1", "0"}));
  // The section element is written even with nothing in it. The three options that default to true
  // are left out as well, because developer mode is off.
  EXPECT_EQ(ChildNamesAt(path, "/Config/DictionaryOptions"), std::vector<std::string>{});
  EXPECT_EQ(ChildNamesAt(path, "/Config/MiscellaneousOptions"),
            (std::vector<std::string>{"TreeViewType", "MaxRecentSymbols", "MaxFrequentSymbols", "DeveloperMode",
                                      "SymbolMetedataEditFolder"}));
  EXPECT_EQ(TextsAt(path, "/Config/MiscellaneousOptions", ""), (std::vector<std::string>{"0", "24", "24", "0", ""}));

  // Loaded again, the file is there; gone, the load fails with 3 and writes it anew.
  CSymbolConfig again(folder.Path().string());
  EXPECT_EQ(again.Load(), 0);
  std::filesystem::remove(path);
  EXPECT_EQ(again.Load(), 3);
  EXPECT_TRUE(std::filesystem::exists(path));
}

// Each case reads a document into a configuration whose options were changed first, so that "keeps
// its value" and "takes the default" differ.
TEST(CSymbolConfig, ParsesTheOptions)
{
  // The name labels a failure, the text goes to ParseConfig, and the check sees the result as
  // const, so it can only read the options.
  struct Case {
    const char* name;
    const char* text;
    std::function<void(const CSymbolConfig&)> check;
  };
  // The two "view 2" cases show that kViewMatching is read from an element named Search, and that
  // a Matching element overrides it: with Search 1 followed by Matching 0 the view ends up off.
  const Case cases[] = {
      {"no root", "<Other/>", [](const CSymbolConfig& c) { EXPECT_TRUE(c.GetMatchWord()); }},
      {"root without children", "<Config/>",
       [](const CSymbolConfig& c) {
         EXPECT_TRUE(c.GetMatchWord());
         // No section was found, so nothing is reset: the 7 set by the loop stays instead of going
         // back to 24.
         EXPECT_EQ(c.GetMaxRecentSymbols(), 7);
       }},
      {"empty sections reset to defaults",
       "<Config><AggregateViewOptions/><SearchOptions/><DictionaryOptions/><MiscellaneousOptions/></Config>",
       [](const CSymbolConfig& c) { ExpectDefaults(c); }},
      {"absent section keeps its values", "<Config><AggregateViewOptions/></Config>",
       [](const CSymbolConfig& c) {
         // The loop turned this view off. The section is present but has no All element, so the
         // view returns to its default of true, while the three absent sections below keep what
         // the loop set.
         EXPECT_TRUE(c.GetAggregateViewType(CSymbolConfig::kViewAll));
         EXPECT_TRUE(c.GetMatchWord());
         EXPECT_EQ(c.GetMaxRecentSymbols(), 7);
         EXPECT_EQ(c.GetSymbolFolderIn(), "in");
       }},
      {"sections out of order",
       "<Config><SearchOptions><MatchCase>1</MatchCase></SearchOptions>"
       "<AggregateViewOptions><All>0</All></AggregateViewOptions></Config>",
       [](const CSymbolConfig& c) {
         EXPECT_FALSE(c.GetAggregateViewType(CSymbolConfig::kViewAll));
         // The search for AggregateViewOptions has already passed SearchOptions, so the 1 in
         // MatchCase is never read.
         EXPECT_FALSE(c.GetMatchCase());
         // Had the section been found, MatchWord would have gone back to false for want of its
         // element. Staying true shows that the whole section was skipped.
         EXPECT_TRUE(c.GetMatchWord());
       }},
      {"options in any order",
       "<Config><MiscellaneousOptions><DeveloperMode>1</DeveloperMode>"
       "<MaxFrequentSymbols>5</MaxFrequentSymbols><TreeViewType>1</TreeViewType>"
       "<MaxRecentSymbols>-3</MaxRecentSymbols></MiscellaneousOptions></Config>",
       [](const CSymbolConfig& c) {
         // Inside a section the order is free, unlike the order of the sections themselves.
         EXPECT_TRUE(c.GetDeveloperMode());
         EXPECT_EQ(c.GetMaxFrequentSymbols(), 5);
         EXPECT_EQ(c.GetTreeViewType(), 1);
         // A negative number is taken as it stands, not clamped to 0 or replaced by the default.
         EXPECT_EQ(c.GetMaxRecentSymbols(), -3);
       }},
      {"integers of letters and empty",
       "<Config><MiscellaneousOptions><MaxRecentSymbols>abc</MaxRecentSymbols>"
       "<MaxFrequentSymbols/><TreeViewType>7x</TreeViewType>"
       "</MiscellaneousOptions></Config>",
       [](const CSymbolConfig& c) {
         // Letters read as 0, an empty element leaves the default of 24, and 7x gives its leading
         // digits, 7. Unreadable text and missing text therefore end differently.
         EXPECT_EQ(c.GetMaxRecentSymbols(), 0);
         EXPECT_EQ(c.GetMaxFrequentSymbols(), 24);
         EXPECT_EQ(c.GetTreeViewType(), 7);
       }},
      {"view 2 from Search", "<Config><AggregateViewOptions><Search>0</Search></AggregateViewOptions></Config>",
       [](const CSymbolConfig& c) { EXPECT_FALSE(c.GetAggregateViewType(CSymbolConfig::kViewMatching)); }},
      {"view 2 from Matching before Search",
       "<Config><AggregateViewOptions><Search>1</Search><Matching>0</Matching></AggregateViewOptions></Config>",
       [](const CSymbolConfig& c) { EXPECT_FALSE(c.GetAggregateViewType(CSymbolConfig::kViewMatching)); }},
      {"dictionary options and folders",
       "<Config><AggregateViewOptions/><SearchOptions/><DictionaryOptions><SymbolFolderOut>out</SymbolFolderOut>"
       "<DictReadsComposite>0</DictReadsComposite><DictLogsVerbose>1</DictLogsVerbose></DictionaryOptions></Config>",
       [](const CSymbolConfig& c) {
         // The section is present without SymbolFolderIn, so the "in" set by the loop is dropped.
         EXPECT_EQ(c.GetSymbolFolderIn(), "");
         EXPECT_EQ(c.GetSymbolFolderOut(), "out");
         // The text contains no DeveloperMode, yet the option is read: the mode limits what is
         // written, not what is accepted.
         EXPECT_FALSE(c.GetDictReadsComposite());
         EXPECT_TRUE(c.GetDictLogsVerbose());
       }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Without a folder there is no file behind the configuration, so the setters and the parse
    // work in memory alone.
    CSymbolConfig config;
    config.SetMatchWord(true);
    config.SetMaxRecentSymbols(7);
    config.SetSymbolFolderIn("in");
    config.SetAggregateViewType(CSymbolConfig::kViewAll, false);
    XmlCursor xml;
    // Each text, even the one with the wrong root, is well-formed XML. A failure here leaves the
    // whole test, so the later cases would not run.
    ASSERT_TRUE(xml.Parse(test.text));
    config.ParseConfig(xml);
    test.check(config);
  }
}

TEST(CSymbolConfig, ReadsBooleanWords)
{
  // The two options have opposite defaults, which separates three outcomes: both true means the
  // text was read as true, both false means it was read as false, and false with true means it was
  // not recognised and both defaults stayed.
  struct Case {
    const char* text;
    bool matchCase;      // default false
    bool includeDomain;  // default true
  };
  // For example, "01" is expected to give false and true, so it is not treated as the number 1.
  // "yes" is not recognised either.
  const Case cases[] = {
      {"TRUE", true, true},    {"true", true, true},    {"True", true, true}, {"1", true, true},   {"0", false, false},
      {"false", false, false}, {"FALSE", false, false}, {"yes", false, true}, {"01", false, true}, {"", false, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.text);
    // The empty AggregateViewOptions keeps the sections in the expected order. The first piece is
    // made a std::string because two plain character pointers cannot be added.
    const std::string text = std::string("<Config><AggregateViewOptions/><SearchOptions><MatchCase>") + test.text +
                             "</MatchCase><IncludeDomain>" + test.text + "</IncludeDomain></SearchOptions></Config>";
    CSymbolConfig config;
    XmlCursor xml;
    ASSERT_TRUE(xml.Parse(text));
    config.ParseConfig(xml);
    EXPECT_EQ(config.GetMatchCase(), test.matchCase);
    EXPECT_EQ(config.GetIncludeDomain(), test.includeDomain);
  }
}

TEST(CSymbolConfig, LogsTheSectionsNotFound)
{
  struct Case {
    const char* name;
    const char* text;
    std::vector<std::string> errors;
  };
  // A wrong root gives one message and ends the search, while an empty root gives one for each
  // section. In the last case only SearchOptions is reported: the search goes on from
  // AggregateViewOptions and still finds the two sections behind it.
  const Case cases[] = {
      {"no root", "<Other/>", {"XML Node not found: <Config>"}},
      {"root without children",
       "<Config/>",
       {"XML Node not found: <AggregateViewOptions>", "XML Node not found: <SearchOptions>",
        "XML Node not found: <DictionaryOptions>", "XML Node not found: <MiscellaneousOptions>"}},
      {"sections out of order",
       "<Config><SearchOptions/><AggregateViewOptions/><DictionaryOptions/><MiscellaneousOptions/></Config>",
       {"XML Node not found: <SearchOptions>"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // A new capture for each case keeps the messages of earlier cases out of the comparison, which
    // covers their number and order as well as their text.
    const LogCapture log;
    CSymbolConfig config;
    XmlCursor xml;
    ASSERT_TRUE(xml.Parse(test.text));
    config.ParseConfig(xml);
    EXPECT_EQ(LogMessages(log.Text(), LogSeverityTag(kLogError)), test.errors);
  }
}

TEST(CSymbolConfig, MarksModifiedOnlyForTheBrowsersChoices)
{
  struct Case {
    const char* name;
    std::function<void(CSymbolConfig&)> change;
    bool marks;
  };
  // The accepted values all differ from the defaults, so the table does not say whether setting an
  // equal value marks too. The last two entries use the first number past each range, 8 views and
  // 2 tree types, and a refused value must not mark.
  const Case cases[] = {
      {"aggregate view", [](CSymbolConfig& c) { c.SetAggregateViewType(CSymbolConfig::kViewRecent, false); }, true},
      {"tree view type", [](CSymbolConfig& c) { c.SetTreeViewType(CSymbolConfig::SymbolTreeViewType{1}); }, true},
      {"max recent", [](CSymbolConfig& c) { c.SetMaxRecentSymbols(3); }, true},
      {"max frequent", [](CSymbolConfig& c) { c.SetMaxFrequentSymbols(3); }, true},
      {"include domain", [](CSymbolConfig& c) { c.SetIncludeDomain(false); }, true},
      {"match word", [](CSymbolConfig& c) { c.SetMatchWord(true); }, true},
      {"developer mode", [](CSymbolConfig& c) { c.SetDeveloperMode(true); }, false},
      {"folder in", [](CSymbolConfig& c) { c.SetSymbolFolderIn("x"); }, false},
      {"folder out", [](CSymbolConfig& c) { c.SetSymbolFolderOut("x"); }, false},
      {"metadata folder", [](CSymbolConfig& c) { c.SetSymbolMetedataEditFolder("x"); }, false},
      {"dictionary option", [](CSymbolConfig& c) { c.SetDictReadsCanonical(true); }, false},
      {"aggregate view 8", [](CSymbolConfig& c) { c.SetAggregateViewType(View(8), true); }, false},
      {"tree view type 2", [](CSymbolConfig& c) { c.SetTreeViewType(CSymbolConfig::SymbolTreeViewType{2}); }, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // A new configuration for each case, since a mark left by one change would hide the result of
    // the next.
    CSymbolConfig config;
    test.change(config);
    EXPECT_EQ(config.IsModified(), test.marks);
  }
}

TEST(CSymbolConfig, RefusesViewAndTreeTypesOutOfRange)
{
  const LogCapture log;
  CSymbolConfig config;
  config.SetAggregateViewType(View(8), false);
  config.SetTreeViewType(CSymbolConfig::SymbolTreeViewType{2});
  // The refused values must leave no trace, neither in the option itself nor in a neighbouring
  // one.
  ExpectDefaults(config);
  EXPECT_FALSE(config.IsModified());
  // The limit and the value are the same number in both messages because each test value is
  // exactly the first one refused.
  EXPECT_EQ(LogMessages(log.Text(), LogSeverityTag(kLogError)),
            (std::vector<std::string>{"AggregateViewType must be less than: 8 but 8 was specified",
                                      "SymbolTreeViewType must be less than: 2 but 2 was specified"}));
}

TEST(CSymbolConfig, WritesTheDictionaryOptionsInDeveloperModeOnly)
{
  const TempFolder folder("quenda-symbols");
  const auto path = folder / "SymbolConfig.xml";
  CSymbolConfig config(folder.Path().string());
  config.SetDeveloperMode(true);
  config.SetDictInConvertMode(true);
  // SetDeveloperMode does not mark the configuration as modified, so the test saves explicitly
  // instead of leaving the write to the destructor.
  ASSERT_TRUE(config.Save());
  EXPECT_EQ(ChildNamesAt(path, "/Config/DictionaryOptions"), kEightDictOptions);
  // Only the first text comes from the test; the other seven are the defaults, in the order of
  // kEightDictOptions.
  EXPECT_EQ(TextsAt(path, "/Config/DictionaryOptions", ""),
            (std::vector<std::string>{"1", "0", "0", "0", "1", "1", "0", "1"}));

  config.SetDeveloperMode(false);
  ASSERT_TRUE(config.Save());
  EXPECT_EQ(ChildNamesAt(path, "/Config/DictionaryOptions"), std::vector<std::string>{});
  // The option is still true in memory at this point. The file now holds an empty
  // DictionaryOptions, so loading resets the option to false: its value does not survive a save
  // made outside developer mode.
  EXPECT_EQ(config.Load(), 0);
  EXPECT_FALSE(config.GetDictInConvertMode());
}

TEST(CSymbolConfig, KeepsTheUsersFoldersAndVerboseLoggingAcrossASave)
{
  const TempFolder folder("quenda-symbols");
  const auto path = folder / "SymbolConfig.xml";
  {
    CSymbolConfig config(folder.Path().string());
    config.SetSymbolFolderIn("/data/in");
    config.SetSymbolFolderOut("/data/out");
    config.SetDictLogsVerbose(true);
    // The folder setters leave the modified mark alone, but this one sets it, and with it comes
    // the write at the end of the scope.
    config.SetMatchWord(true);
  }
  // Developer mode is off here, so these three are written without it while the eight other
  // options stay out.
  EXPECT_EQ(ChildNamesAt(path, "/Config/DictionaryOptions"),
            (std::vector<std::string>{"SymbolFolderIn", "SymbolFolderOut", "DictLogsVerbose"}));
  CSymbolConfig back(folder.Path().string());
  EXPECT_EQ(back.GetSymbolFolderIn(), "/data/in");
  EXPECT_EQ(back.GetSymbolFolderOut(), "/data/out");
  EXPECT_TRUE(back.GetDictLogsVerbose());
  EXPECT_TRUE(back.GetMatchWord());
}

TEST(CSymbolConfig, KeepsView2OffAcrossASave)
{
  const TempFolder folder("quenda-symbols");
  {
    CSymbolConfig config(folder.Path().string());
    config.SetAggregateViewType(CSymbolConfig::kViewMatching, false);
  }
  // The view is stored under the name Search, the same name the parser reads it from.
  EXPECT_EQ(TextsAt(folder / "SymbolConfig.xml", "/Config/AggregateViewOptions", "Search"),
            std::vector<std::string>{"0"});
  CSymbolConfig back(folder.Path().string());
  EXPECT_FALSE(back.GetAggregateViewType(CSymbolConfig::kViewMatching));
}

TEST(CSymbolConfig, KeepsAnUnreadableFileAsBackup)
{
  const TempFolder folder("quenda-symbols");
  const auto path = folder / "SymbolConfig.xml";
  // An earlier backup is put in place to show that it gets replaced, not kept or given another
  // name.
  WriteWholeFile(folder / "SymbolConfig.xml.bak", "older backup");
  // A bare ampersand and an unclosed SearchOptions make this text malformed, so the load fails
  // although the file exists.
  WriteWholeFile(path, "<Config><SearchOptions>&</Config>");
  const LogCapture log;
  CSymbolConfig config(folder.Path().string());
  EXPECT_EQ(ReadWholeFile(folder / "SymbolConfig.xml.bak"), "<Config><SearchOptions>&</Config>");
  // The configuration is still alive, so the fresh file comes from construction and not from the
  // destructor.
  EXPECT_EQ(ChildNamesAt(path, "/Config"), kSections);
  const std::vector<std::string> warnings = LogMessages(log.Text(), LogSeverityTag(kLogWarning));
  // The notice about the backup has to be the second warning, which is why the count is asserted
  // before it is indexed.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[1], "Kept the unreadable file as: " + (folder / "SymbolConfig.xml.bak").string());
}

TEST(CSymbolConfig, AFailedSaveStaysModified)
{
  const TempFolder folder("quenda-symbols");
  const auto path = folder / "SymbolConfig.xml";
  {
    // Leaves a good file with the defaults behind, so that the configuration built below can load
    // and its only failure is the save.
    CSymbolConfig first(folder.Path().string());
  }
  const std::string before = ReadWholeFile(path);
  // Permission bits do not hold back a privileged user such as root, so the save would succeed
  // there and the test would fail.
  RunUnprivileged({folder.Path()}, [&] {
    // Neither a file beside it nor the file itself can be written.
    std::filesystem::permissions(folder.Path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Removing write access from the folder first does no harm: changing the mode of a file inside
    // needs only search access to the folder, which owner_exec leaves in place.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    const LogCapture log;
    CSymbolConfig config(folder.Path().string());
    config.SetMatchWord(true);
    EXPECT_FALSE(config.Save());
    // A failed save must keep the mark, or the change would pass for written.
    EXPECT_TRUE(config.IsModified());
    const std::vector<std::string> errors = LogMessages(log.Text(), LogSeverityTag(kLogError));
    // Inside the lambda a failed assertion returns from the lambda only, not from the test.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("XML parser save error: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(" saving: " + path.string()), std::string::npos) << errors[0];
    // The old content must survive whole, so the failed write may not have emptied or shortened
    // the file.
    EXPECT_EQ(ReadWholeFile(path), before);
  });
}

TEST(CSymbolConfig, WithoutAFolderReadsAndWritesNothing)
{
  const TempFolder folder("quenda-symbols");
  const auto before = std::filesystem::current_path();
  // A file written under a relative name would land in the current folder. Making that the empty
  // temporary folder lets the test see it.
  std::filesystem::current_path(folder.Path());
  const LogCapture log;
  CSymbolConfig config;
  EXPECT_EQ(config.GetPath(), "");
  // The same result as for a missing file, but reported as an error, where a configuration with a
  // folder logs a warning.
  EXPECT_EQ(config.Load(), 3);
  config.SetMatchWord(true);
  EXPECT_FALSE(config.Save());
  // Restored before the temporary folder goes away. The checks in between are expectations, not
  // assertions, so that a failing one cannot skip this step.
  std::filesystem::current_path(before);
  EXPECT_TRUE(FilesIn(folder.Path()).empty());
  EXPECT_EQ(LogMessages(log.Text(), LogSeverityTag(kLogError)).size(), 2u);
}

}  // namespace
