/*
 * Runs the favourites list against files in a temporary folder, covering reading, writing back,
 * the changed flag, failed writes and filling a tree. The fixture owns the folder, the log capture
 * and the context. Open writes the starting file if there is one and then initialises the list,
 * which loads it. Changes reach the disk through Save, through Load when one is pending, or
 * through the destructor, which tests trigger early by resetting m_list. Error paths are checked
 * by return code and by the records in the captured log.
 */
#include "templates/files/CTemplateFilterDictionary.h"

#include "core/base/Log.h"
#include "templates/library/CTemplateContext.h"
#include "templates/tests/RecordingTemplateTree.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The order is by byte value, so "Custom" (C is 0x43) comes before "custom" (c is 0x63). Tests
// compare the whole text, so a change to the tabs, the line ends or the root name shows up here.
const std::string kWritten =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<TemplateFilter>\r\n"
    "\t<FilterList>\r\n"
    "\t\t<Filter>Custom\\Incident\\Roads\\Label1</Filter>\r\n"
    "\t\t<Filter>custom\\Incident\\Roads\\Label1</Filter>\r\n"
    "\t</FilterList>\r\n"
    "</TemplateFilter>\r\n";

// Tests mostly compare the whole returned list, so an additional record of the same severity fails
// them too.
std::vector<std::string> Messages(const LogCapture& log, LogSeverity severity)
{
  return LogMessages(log.Text(), LogSeverityTag(severity));
}

class TemplateFavorites : public ::testing::Test {
protected:
  // A favourites list initialised with a context whose user folder is the temporary folder.
  CTemplateFilterDictionary& Open(const std::string* fileText = nullptr)
  {
    // The file must be on disk before Initialize, which reads it. Without a text not even the
    // "sub" folder is made, so a later write has to create it.
    if (fileText) {
      std::filesystem::create_directories(m_file.parent_path());
      WriteWholeFile(m_file, *fileText);
    }
    m_list = std::make_unique<CTemplateFilterDictionary>(TemplateUtil::kFilterFavorites);
    InitializeWithUserFolder(*m_list);
    return *m_list;
  }

  // The path is set first because Initialize takes it from the context. The context itself is not
  // initialised here, so its own folders stay empty.
  void InitializeWithUserFolder(CTemplateFilterDictionary& list)
  {
    m_context.SetFavoritesFilepath(m_file.string());
    list.Initialize(m_context);
  }

  // The order of these members matters. m_file is built from m_folder, and destruction runs
  // backwards, so a list that writes in its destructor goes first, while the context, the log
  // capture and the folder still exist.
  TempFolder m_folder{"quenda-favorites"};
  fs::path m_file = m_folder / "sub" / "TemplateFavorites.xml";
  LogCapture m_log;
  CTemplateContext m_context;
  std::unique_ptr<CTemplateFilterDictionary> m_list;
};

TEST_F(TemplateFavorites, NoFileGivesAnEmptyListAndWritesNothingUnchanged)
{
  {
    CTemplateFilterDictionary& list = Open();
    EXPECT_FALSE(list.HasFilters());
    EXPECT_FALSE(list.Contains(""));
    EXPECT_EQ(Messages(m_log, kLogInfo),
              std::vector<std::string>{"Favorites dictionary not loaded: " + m_file.string()});
    // Destroys the list now, so that the check below sees what the destructor did. Nothing was
    // added, so it must not create a file.
    m_list.reset();
  }
  EXPECT_FALSE(fs::exists(m_file));
}

TEST_F(TemplateFavorites, WritesSortedCaseSensitiveListOnDestruction)
{
  CTemplateFilterDictionary& list = Open();
  list.Add("custom\\Incident\\Roads\\Label1");
  list.Add("Custom\\Incident\\Roads\\Label1");
  // A repeat of the line above: three calls leave two entries, because texts that differ only in
  // case count as different and equal ones are kept once.
  list.Add("Custom\\Incident\\Roads\\Label1");
  EXPECT_TRUE(list.Contains("Custom\\Incident\\Roads\\Label1"));
  EXPECT_FALSE(list.Contains("CUSTOM\\Incident\\Roads\\Label1"));
  EXPECT_EQ(list.GetFilters().size(), 2u);
  m_list.reset();
  EXPECT_EQ(ReadWholeFile(m_file), kWritten);
}

TEST_F(TemplateFavorites, ReadsAnyRootAndWritesItBackAsTemplateFilter)
{
  // Three entries in reverse order with one repeat, under a root called Favs. Loading gives two,
  // and saving gives the sorted text of kWritten.
  const std::string other =
      "<Favs><FilterList><Filter>custom\\Incident\\Roads\\Label1</Filter>"
      "<Filter>Custom\\Incident\\Roads\\Label1</Filter><Filter>custom\\Incident\\Roads\\Label1"
      "</Filter></FilterList></Favs>";
  CTemplateFilterDictionary& list = Open(&other);
  EXPECT_EQ(list.GetFilters().size(), 2u);
  EXPECT_FALSE(list.IsChanged());
  EXPECT_EQ(Messages(m_log, kLogInfo), std::vector<std::string>{"Favorites dictionary loaded: " + m_file.string()});
  // Save writes even though the list is unchanged: the file on disk still has the Favs root until
  // this call replaces it.
  list.Save();
  EXPECT_EQ(ReadWholeFile(m_file), kWritten);
}

TEST_F(TemplateFavorites, FileWithoutFilterListGives23)
{
  // The Filter stands directly below the root, where it is not picked up: entries count only
  // inside a FilterList.
  const std::string text = "<TemplateFilter><Filter>A</Filter></TemplateFilter>";
  CTemplateFilterDictionary& list = Open(&text);
  EXPECT_EQ(list.Load(), 23);
  EXPECT_FALSE(list.HasFilters());
  // Open has already loaded this file once before the explicit Load, so the same error can be
  // recorded twice. Only the first record is compared.
  EXPECT_EQ(Messages(m_log, kLogError).front(), "Unable to parse <FilterList>");
  const std::string broken = "<TemplateFilter>";
  WriteWholeFile(m_file, broken);
  // The root element is never closed, so the text is not well-formed XML; that gives 4 instead of
  // 23.
  EXPECT_EQ(list.Load(), 4);
}

TEST_F(TemplateFavorites, MarksOnlyRealChanges)
{
  CTemplateFilterDictionary& list = Open();
  list.Remove("absent");
  EXPECT_FALSE(list.IsChanged());
  // Insert stores an entry without touching the flag. Add sets the flag even though "A" is already
  // in the list.
  list.Insert("A");
  EXPECT_FALSE(list.IsChanged());
  list.Add("A");
  EXPECT_TRUE(list.IsChanged());
  list.Save();
  EXPECT_FALSE(list.IsChanged());
  list.Remove("A");
  EXPECT_TRUE(list.IsChanged());
  // Loading writes the pending removal first, so what it reads is the list without it.
  EXPECT_EQ(list.Load(), 0);
  EXPECT_FALSE(list.HasFilters());
}

TEST_F(TemplateFavorites, FailedWriteClearsTheChangedFlag)
{
  CTemplateFilterDictionary& list = Open();
  // An ordinary file takes the place of the parent folder, so the path below it can't be created
  // and the write must fail.
  WriteWholeFile(m_folder / "blocker", "");
  list.SetPath((m_folder / "blocker" / "TemplateFavorites.xml").string());
  list.Add("A");
  list.Save();
  // The flag is cleared although nothing reached the disk, so it can't be used to tell whether a
  // save worked. The error record can.
  EXPECT_FALSE(list.IsChanged());
  EXPECT_FALSE(Messages(m_log, kLogError).empty());
}

TEST_F(TemplateFavorites, OnlyTheFavoritesTypeInitialises)
{
  fs::create_directories(m_file.parent_path());
  WriteWholeFile(m_file, kWritten);
  // A default-constructed list does not have the favourites type. The valid file is there so that
  // a list which loaded it by mistake would show entries.
  CTemplateFilterDictionary list;
  InitializeWithUserFolder(list);
  EXPECT_FALSE(list.HasFilters());
  EXPECT_TRUE(list.GetPath().empty());
  EXPECT_EQ(Messages(m_log, kLogError), std::vector<std::string>{"Invalid template filter dictionary type"});
}

TEST_F(TemplateFavorites, EmptyPathIsBuiltInTheUserFolder)
{
  // Uses a context of its own, because here the full Initialize has to run with no favourites path
  // set. The user folder differs from the program and data folders, so the expected path proves
  // which one was used.
  CTemplateContext context;
  context.Initialize({}, "en", m_folder.Path().string(), m_folder.Path().string(), (m_folder / "user").string());
  EXPECT_EQ(context.GetFavoritesFilepath(), (m_folder / "user" / "TemplateFavorites.xml").string());
}

TEST_F(TemplateFavorites, PopulateGivesEachPathItsOwnLeaf)
{
  struct Case {
    const char* name;
    std::size_t first;
    std::size_t last;
    std::string root;
    std::vector<std::string> lines;
  };
  // Each line reads "parent>text", with nothing before the sign for a top item. Levels before the
  // last are shared between paths, but the last level gets one item for each path. With levels 0
  // to 2 both paths end at C, so B has two children named C.
  const Case cases[] = {
      {"levels 0 to 3 share A, B and C", 0, 3, "", {">A", "A>B", "B>C", "C>D", "C>E"}},
      {"levels 0 to 2 give C twice", 0, 2, "", {">A", "A>B", "B>C", "B>C"}},
      {"a root text heads the chain", 1, 2, "Fav", {">Fav", "Fav>B", "B>C", "B>C"}},
      {"labels alone stand at the top", 3, 3, "", {">D", ">E"}},
  };
  CTemplateFilterDictionary& list = Open();
  list.Insert("A\\B\\C\\D");
  list.Insert("A\\B\\C\\E");
  for (const Case& c : cases) {
    RecordingTemplateTree tree;
    TemplateTreeItemMap items;
    // The search text "ignored" occurs in neither path, yet both are shown: it does not filter the
    // tree.
    EXPECT_EQ(list.Populate(tree, "ignored", c.first, c.last, c.root, items), 0) << c.name;
    EXPECT_EQ(tree.Lines(), c.lines) << c.name;
  }
  RecordingTemplateTree tree;
  TemplateTreeItemMap items;
  list.Populate(tree, "", 0, 3, "", items);
  // Each entry pairs an item with its own path and the full path of a template at or below it.
  // Items 1 to 3 (A, B, C) are shared by both templates and appear twice, items 4 and 5 once,
  // which makes eight entries.
  const std::vector<std::pair<TemplateTreeItem, std::string>> expected = {
      {1, "A|A\\B\\C\\D"},       {1, "A|A\\B\\C\\E"},       {2, "A\\B|A\\B\\C\\D"},       {2, "A\\B|A\\B\\C\\E"},
      {3, "A\\B\\C|A\\B\\C\\D"}, {3, "A\\B\\C|A\\B\\C\\E"}, {4, "A\\B\\C\\D|A\\B\\C\\D"}, {5, "A\\B\\C\\E|A\\B\\C\\E"}};
  std::vector<std::pair<TemplateTreeItem, std::string>> recorded;
  for (const auto& [item, texts] : items)
    recorded.emplace_back(item, texts.first + "|" + texts.second);
  EXPECT_EQ(recorded, expected);
}

TEST_F(TemplateFavorites, PopulateOfAnEmptyListGives9)
{
  CTemplateFilterDictionary& list = Open();
  RecordingTemplateTree tree;
  TemplateTreeItemMap items;
  // An empty list is reported by the result 9 and a warning, and the tree is left without items.
  EXPECT_EQ(list.Populate(tree, "", 0, 3, "", items), 9);
  EXPECT_TRUE(tree.items.empty());
  EXPECT_EQ(Messages(m_log, kLogWarning), std::vector<std::string>{"STATUS_DICT_EMPTY"});
}

}  // namespace
