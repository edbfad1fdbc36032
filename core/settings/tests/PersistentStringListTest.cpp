/*
 * Exercises a string list that is saved to and loaded from the values of one registry key. The
 * fixture creates the key in a registry file inside a temporary folder and binds the list to it.
 * Tests then change either the list or the key and look at the other side. The list refers to the
 * fixture's key by pointer, so SetKey has to come before a save or load can succeed.
 */
#include "core/settings/PersistentStringList.h"

#include "registry/CRegKey.h"
#include "registry/RegError.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

class PersistentStringListTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_EQ(m_key.Create(HKEY_CURRENT_USER, "Software\\Test\\RecentFolders"), ERROR_SUCCESS);
    m_list.SetKey(&m_key);
  }

  std::vector<std::string> Names() const
  {
    std::vector<std::string> names;
    m_key.ValueNames(names);
    return names;
  }

  std::string Text(const std::string& name) const
  {
    std::string text;
    // A non-fatal check is needed because the fatal ASSERT macros only work in functions that
    // return void.
    EXPECT_EQ(m_key.QueryStringValue(name, text), ERROR_SUCCESS) << name;
    return text;
  }

  // The order of these members matters: the key's initialiser uses the folder's path, and
  // destruction in reverse order drops the list before the key it points to.
  TempFolder m_folder;
  CRegKey m_key{m_folder.Path() / "registry.reg"};
  PersistentStringList m_list;
};

TEST_F(PersistentStringListTest, SaveReplacesEveryValueWhateverItsNameOrType)
{
  for (const char* name : {"0", "1", "2", "3", "4"})
    ASSERT_EQ(m_key.SetStringValue(name, std::string("old ") + name), ERROR_SUCCESS);
  // A value with another type and a name that is no index must vanish too, along with the surplus
  // "3" and "4".
  ASSERT_EQ(m_key.SetDWORDValue("x", 7), ERROR_SUCCESS);
  m_list.Items() = {"/a/", "abcde", "/c/"};

  EXPECT_TRUE(m_list.SaveToRegistry());

  EXPECT_EQ(Names(), (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_EQ(Text("0"), "/a/");
  // Stored as the text alone: the terminating NUL is the registry's, not part of the item.
  RegValue value;
  ASSERT_EQ(m_key.QueryValue("1", value), ERROR_SUCCESS);
  EXPECT_EQ(value, RegValue::String("abcde"));
  EXPECT_EQ(Text("2"), "/c/");
}

TEST_F(PersistentStringListTest, NothingToSaveOrNoKeyTouchesNothing)
{
  ASSERT_EQ(m_key.SetStringValue("0", "kept"), ERROR_SUCCESS);
  // An empty list makes the save return false before anything is deleted, so emptying the list
  // does not clear the stored values.
  EXPECT_FALSE(m_list.SaveToRegistry());
  EXPECT_EQ(Text("0"), "kept");

  PersistentStringList unbound;
  unbound.Items() = {"a"};
  EXPECT_FALSE(unbound.SaveToRegistry());
  EXPECT_FALSE(unbound.LoadFromRegistry());
  EXPECT_EQ(unbound.Items(), (std::list<std::string>{"a"}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"0"}));
}

TEST_F(PersistentStringListTest, LoadSkipsEmptyTextsAndReplacesTheItems)
{
  struct Case {
    std::vector<std::pair<std::string, std::string>> values;
    std::list<std::string> expected;
  };
  // The third case writes "name" before "7" but expects "seven" first: items follow the order of
  // the value names, not the order of writing. A key without values still loads successfully and
  // leaves the list empty.
  const Case cases[] = {
      {{{"0", "first"}, {"1", ""}, {"2", "third"}}, {"first", "third"}},
      {{}, {}},
      {{{"name", "named"}, {"7", "seven"}}, {"seven", "named"}},
  };
  for (const Case& c : cases) {
    // The cases share one key, so values of the previous case are removed first. The names are
    // collected before the loop starts deleting.
    std::vector<std::string> old;
    m_key.ValueNames(old);
    for (const std::string& name : old)
      m_key.DeleteValue(name);
    for (const auto& [name, text] : c.values)
      ASSERT_EQ(m_key.SetStringValue(name, text), ERROR_SUCCESS);
    m_list.Items() = {"held before"};
    EXPECT_TRUE(m_list.LoadFromRegistry());
    EXPECT_EQ(m_list.Items(), c.expected);
  }
}

TEST_F(PersistentStringListTest, SaveThenLoadKeepsTheOrder)
{
  m_list.Items() = {"c", "b", "a"};
  ASSERT_TRUE(m_list.SaveToRegistry());
  PersistentStringList other;
  other.SetKey(&m_key);
  ASSERT_TRUE(other.LoadFromRegistry());
  EXPECT_EQ(other.Items(), m_list.Items());
}

TEST_F(PersistentStringListTest, FailedDeletesAndWritesAreLoggedAndTheLoopGoesOn)
{
  LogCapture log;
  ASSERT_EQ(m_key.SetStringValue("0", "a"), ERROR_SUCCESS);
  // "missing" comes first so that the removal of "0" shows the loop continuing after a failure.
  m_list._DeleteValues({"missing", "0"});
  EXPECT_TRUE(Names().empty());

  CRegKey parent(m_folder.Path() / "registry.reg");
  ASSERT_EQ(parent.Open(HKEY_CURRENT_USER, "Software\\Test"), ERROR_SUCCESS);
  // Deleting the key through its parent leaves m_key open on a key that is gone, so its writes
  // fail with ERROR_KEY_DELETED. The failed load then empties the list, whereas a load without any
  // key keeps the items.
  ASSERT_EQ(parent.RecurseDeleteKey("RecentFolders"), ERROR_SUCCESS);
  m_list.Items() = {"one", "two"};
  EXPECT_FALSE(m_list.SaveToRegistry());
  EXPECT_FALSE(m_list.LoadFromRegistry());
  EXPECT_TRUE(m_list.Items().empty());

  const std::string text = log.Text();
  // Error 2 is ERROR_FILE_NOT_FOUND, the result for a value that does not exist.
  EXPECT_NE(text.find("Failed to delete string with value 'missing'; Error: 2"), std::string::npos) << text;
  EXPECT_EQ(text.find("Failed to delete string with value '0'"), std::string::npos) << text;
  for (const char* item : {"one", "two"})
    EXPECT_NE(text.find(std::string("Failed to save string with value '") + item +
                        "'; Error: " + std::to_string(ERROR_KEY_DELETED)),
              std::string::npos)
        << text;
}

TEST_F(PersistentStringListTest, CopyHoldsItsOwnItemsAndTheSameKey)
{
  m_list.Items() = {"a"};
  // The copy shares the key pointer, so the key has to outlive both lists.
  PersistentStringList copy(m_list);
  copy.Items().push_back("b");
  EXPECT_EQ(m_list.Items().size(), 1u);
  EXPECT_EQ(copy.GetKey(), &m_key);
}

}  // namespace
