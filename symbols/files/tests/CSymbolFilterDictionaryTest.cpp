/*
 * Checks the lists of symbol names that CSymbolFilterDictionary keeps, one XML file for each
 * filter type. Initialize has to come first: it settles the path with the context and loads the
 * file if there is one. After that AddFilter and RemoveFilter change the list in memory, Save or
 * the destructor writes it, and Load replaces it with the content of the file. Each test gives its
 * lists a FakeSymbolFileContext on a temporary folder, and the context holds the paths that lists
 * of the same type share.
 */
#include "symbols/files/CSymbolFilterDictionary.h"

#include "symbols/files/tests/SymbolFileFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/Unprivileged.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using SymbolUtil::SymbolFilterType;

TEST(CSymbolFilterDictionary, TakesItsFileFromTheContext)
{
  struct Case {
    SymbolFilterType type;
    const char* folder;  // below the temporary folder
    const char* file;
    const char* loaded;
  };
  // Only the Excluded list lives under Config/de and carries the _de suffix; the other three go to
  // the user folder under fixed names.
  const Case cases[] = {
      {SymbolUtil::kFilterFavorites, "user", "SymbolFavorites.xml", "Favorites dictionary"},
      {SymbolUtil::kFilterHidden, "user", "SymbolHidden.xml", "Hidden dictionary"},
      {SymbolUtil::kFilterExcluded, "Config/de", "SymbolExcluded_de.xml", "Excluded dictionary"},
      {SymbolUtil::kFilterCollectionsInactive, "user", "CollectionInactive.xml", "Collections Inactive dictionary"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.file);
    const TempFolder folder("quenda-symbols");
    FakeSymbolFileContext context(folder.Path());
    const std::string path = (folder.Path() / test.folder / test.file).string();
    // Opened outside the inner scope so that it covers both lists: the first finds no file and the
    // second finds the one just written.
    const LogCapture log;
    {
      CSymbolFilterDictionary list(test.type);
      list.Initialize(context);
      EXPECT_EQ(list.GetPath(), path);
      // Initialize also stores the path it chose in the context, where a later list of the same
      // type finds it.
      EXPECT_EQ(context.GetFilterPath(test.type), path);
      list.AddFilter("App\\Col\\Dia\\Lay\\Car");
    }
    // The destructor wrote the file, creating its folder; read again, the list holds the name.
    CSymbolFilterDictionary again(test.type);
    again.Initialize(context);
    EXPECT_TRUE(again.HasFilter("App\\Col\\Dia\\Lay\\Car"));
    EXPECT_EQ(LogMessages(log.Text(), LogSeverityTag(kLogInfo)),
              (std::vector<std::string>{std::string(test.loaded) + " not loaded: " + path,
                                        std::string(test.loaded) + " loaded: " + path}));
  }
}

TEST(CSymbolFilterDictionary, UsesThePathTheContextHolds)
{
  const TempFolder folder("quenda-symbols");
  FakeSymbolFileContext context(folder.Path());
  const std::string held = (folder / "elsewhere.xml").string();
  // A path set beforehand takes precedence over the usual SymbolHidden.xml in the user folder.
  context.SetFilterPath(SymbolUtil::kFilterHidden, held);
  CSymbolFilterDictionary list(SymbolUtil::kFilterHidden);
  list.Initialize(context);
  EXPECT_EQ(list.GetPath(), held);
}

TEST(CSymbolFilterDictionary, RefusesListsWithoutAFile)
{
  // These types have no file of their own. Initialize must refuse them without choosing a path,
  // without adding one to the context, and with a single error.
  for (SymbolFilterType type : {SymbolUtil::kFilterRecent, SymbolUtil::kFilterFrequent, SymbolUtil::kFilterNone}) {
    SCOPED_TRACE(type);
    const TempFolder folder("quenda-symbols");
    FakeSymbolFileContext context(folder.Path());
    const LogCapture log;
    CSymbolFilterDictionary list(type);
    list.Initialize(context);
    EXPECT_EQ(list.GetPath(), "");
    EXPECT_TRUE(context.paths.empty());
    EXPECT_EQ(LogMessages(log.Text(), LogSeverityTag(kLogError)),
              std::vector<std::string>{"Invalid symbol filter dictionary type"});
  }
  // A list built without a type gets the last of the refused types.
  EXPECT_EQ(CSymbolFilterDictionary().GetType(), SymbolUtil::kFilterNone);
}

TEST(CSymbolFilterDictionary, WritesItsEntriesInOrder)
{
  const TempFolder folder("quenda-symbols");
  FakeSymbolFileContext context(folder.Path());
  CSymbolFilterDictionary list(SymbolUtil::kFilterCollectionsInactive);
  list.Initialize(context);
  // The input is unsorted and repeats "a", so the result shows both the ordering and the merging
  // of duplicates.
  for (const char* name : {"b", "a", "", "B", "a"})
    list.AddFilter(name);
  ASSERT_TRUE(list.Save());
  EXPECT_FALSE(list.IsModified());
  EXPECT_EQ(FirstLine(list.GetPath()), R"(<?xml version="1.0" encoding="UTF-8"?>)");
  // The order is by character code, so the capital B comes before the small a.
  EXPECT_EQ(TextsAt(list.GetPath(), "/SymbolFilter/FilterList", "Filter"),
            (std::vector<std::string>{"", "B", "a", "b"}));
}

TEST(CSymbolFilterDictionary, ReadsTheFirstFilterList)
{
  // The result is what Load returns: 0 when a list was read, 3 when the file is missing or
  // malformed, 22 when the XML is fine but has no FilterList.
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file
    long result;
    std::set<std::string> entries;
    std::vector<std::string> errors;
  };
  // Only the last but two logs an error. With two lists the second is ignored, so "b" never
  // appears, and the name of the root does not matter.
  const Case cases[] = {
      {"any root name",
       "<Other><FilterList><Filter>x</Filter><Filter>a</Filter></FilterList></Other>",
       0,
       {"a", "x"},
       {}},
      {"duplicates collapse, empty text is an entry, other elements are ignored",
       "<R><FilterList><Filter>x</Filter><Other>y</Other><Filter/><Filter>x</Filter></FilterList></R>",
       0,
       {"", "x"},
       {}},
      {"two lists",
       "<R><FilterList><Filter>a</Filter></FilterList><FilterList><Filter>b</Filter></FilterList></R>",
       0,
       {"a"},
       {}},
      {"no list", "<R><Filter>a</Filter></R>", 22, {}, {"Unable to parse <FilterList>"}},
      {"not XML", "<R><FilterList>", 3, {}, {}},
      {"no file", nullptr, 3, {}, {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const TempFolder folder("quenda-symbols");
    FakeSymbolFileContext context(folder.Path());
    const std::string path = (folder / "list.xml").string();
    context.SetFilterPath(SymbolUtil::kFilterFavorites, path);
    const LogCapture log;
    CSymbolFilterDictionary list(SymbolUtil::kFilterFavorites);
    list.Initialize(context);
    // None of the expected sets contains this name, so every Load has to drop the old entries,
    // including one that fails.
    list.AddFilter("held before");
    // Saving clears the mark that AddFilter set, so the check after Load would notice if loading
    // set it again.
    ASSERT_TRUE(list.Save());
    if (test.text)
      WriteWholeFile(path, test.text);
    else
      std::filesystem::remove(path);
    EXPECT_EQ(list.Load(), test.result);
    EXPECT_EQ(list.GetFilters(), test.entries);
    EXPECT_FALSE(list.IsModified());
    EXPECT_EQ(LogMessages(log.Text(), LogSeverityTag(kLogError)), test.errors);
  }
}

TEST(CSymbolFilterDictionary, MarksAddingAlwaysAndRemovingWhenPresent)
{
  // Never initialized, so this list has no path; the mark works without one.
  CSymbolFilterDictionary list(SymbolUtil::kFilterFavorites);
  EXPECT_EQ(list.RemoveFilter("absent"), 0);
  EXPECT_FALSE(list.IsModified());
  list.AddFilter("a");
  ASSERT_TRUE(list.IsModified());

  const TempFolder folder("quenda-symbols");
  FakeSymbolFileContext context(folder.Path());
  CSymbolFilterDictionary present(SymbolUtil::kFilterFavorites);
  present.Initialize(context);
  present.AddFilter("a");
  ASSERT_TRUE(present.Save());
  // The name is already in the list and the result is 0, yet the list still counts as modified.
  EXPECT_EQ(present.AddFilter("a"), 0);
  EXPECT_TRUE(present.IsModified());
  // Clears the mark again; otherwise the removal of an absent name below could not be seen to
  // leave it alone.
  ASSERT_TRUE(present.Save());
  EXPECT_EQ(present.RemoveFilter("b"), 0);
  EXPECT_FALSE(present.IsModified());
  present.RemoveFilter("a");
  EXPECT_TRUE(present.IsModified());
  EXPECT_FALSE(present.HasFilter("a"));
}

TEST(CSymbolFilterDictionary, LeavesOutWhatTheSaveTestRejects)
{
  const TempFolder folder("quenda-symbols");
  FakeSymbolFileContext context(folder.Path());
  CSymbolFilterDictionary list(SymbolUtil::kFilterFavorites);
  list.Initialize(context);
  // The test is asked about a name when the list is written; a name for which it returns false is
  // left out of the file.
  list.SetSaveTest([](const std::string& name) { return name != "gone"; });
  list.AddFilter("kept");
  list.AddFilter("gone");
  ASSERT_TRUE(list.Save());
  EXPECT_EQ(TextsAt(list.GetPath(), "/SymbolFilter/FilterList", "Filter"), std::vector<std::string>{"kept"});
  // Saving filters the file but not the list in memory. The rejected name disappears only with the
  // next Load, which takes over the content of the file.
  EXPECT_TRUE(list.HasFilter("gone"));
  EXPECT_EQ(list.Load(), 0);
  EXPECT_FALSE(list.HasFilter("gone"));
}

TEST(CSymbolFilterDictionary, AFailedSaveStaysModified)
{
  const TempFolder folder("quenda-symbols");
  FakeSymbolFileContext context(folder.Path());
  // Save can create the folder itself, so it is made beforehand to have something from which write
  // access can be taken.
  std::filesystem::create_directories(context.GetUserFolder());
  RunUnprivileged({folder.Path()}, [&] {
    std::filesystem::permissions(context.GetUserFolder(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const LogCapture log;
    CSymbolFilterDictionary list(SymbolUtil::kFilterHidden);
    list.Initialize(context);
    list.AddFilter("a");
    EXPECT_FALSE(list.Save());
    EXPECT_TRUE(list.IsModified());
    const std::vector<std::string> errors = LogMessages(log.Text(), LogSeverityTag(kLogError));
    // The file does not exist when Initialize looks for it, but that adds no error, so the one
    // counted here belongs to the save.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("XML parser save error: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(" saving: " + list.GetPath()), std::string::npos) << errors[0];
  });
}

}  // namespace
