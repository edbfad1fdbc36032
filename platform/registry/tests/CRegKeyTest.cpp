/*
 * Drives CRegKey against a registry file in a temporary folder and checks the result codes it
 * returns. The keys of a test come from the fixture's Key(), so separate objects meet through the
 * same file and one must find what another wrote. The tests go through typed values, deletion,
 * enumeration, a file that cannot be parsed and names that are refused. Steps that later checks
 * build on use ASSERT, which ends the test at the first failure.
 */
#include "registry/CRegKey.h"

#include "registry/RegError.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class CRegKeyTest : public ::testing::Test {
protected:
  CRegKey Key() const { return CRegKey(file_); }

  // Stays declared before file_, whose initialiser uses it: members are initialised in declaration
  // order.
  TempFolder folder_{"quenda-regkey"};
  // The fixture does not create "sub", so the first Create in a test also has to cope with a
  // missing parent folder.
  fs::path file_ = folder_ / "sub" / "registry.reg";
};

TEST_F(CRegKeyTest, CreateSetAndQueryEachType)
{
  CRegKey key = Key();
  ASSERT_EQ(key.Create(HKEY_CURRENT_USER, "Software\\Hembrix\\Test"), ERROR_SUCCESS);
  ASSERT_EQ(key.SetStringValue("", "default"), ERROR_SUCCESS);
  ASSERT_EQ(key.SetStringValue("Name", "text"), ERROR_SUCCESS);
  ASSERT_EQ(key.SetDWORDValue("Count", 42), ERROR_SUCCESS);
  const BYTE pair[] = {1, 0, 0, 0, 2, 0, 0, 0};
  ASSERT_EQ(key.SetBinaryValue("Pair", pair), ERROR_SUCCESS);

  // A second object opens the key in another letter case, so the values come from the file and key
  // lookup ignores case.
  CRegKey other = Key();
  ASSERT_EQ(other.Open(HKEY_CURRENT_USER, "software\\HEMBRIX\\test"), ERROR_SUCCESS);
  std::string text;
  DWORD number = 0;
  std::vector<BYTE> bytes;
  EXPECT_EQ(other.QueryStringValue("", text), ERROR_SUCCESS);
  EXPECT_EQ(text, "default");
  EXPECT_EQ(other.QueryStringValue("name", text), ERROR_SUCCESS);
  EXPECT_EQ(text, "text");
  EXPECT_EQ(other.QueryDWORDValue("Count", number), ERROR_SUCCESS);
  EXPECT_EQ(number, 42u);
  EXPECT_EQ(other.QueryBinaryValue("Pair", bytes), ERROR_SUCCESS);
  EXPECT_EQ(bytes, std::vector<BYTE>(std::begin(pair), std::end(pair)));

  // Wrong type, missing value, missing key.
  EXPECT_EQ(other.QueryDWORDValue("Name", number), ERROR_INVALID_DATA);
  EXPECT_EQ(other.QueryStringValue("Count", text), ERROR_INVALID_DATA);
  EXPECT_EQ(other.QueryStringValue("Absent", text), ERROR_FILE_NOT_FOUND);
  CRegKey missing = Key();
  EXPECT_EQ(missing.Open(HKEY_CURRENT_USER, "Software\\Nobody"), ERROR_FILE_NOT_FOUND);
  // A failed Open leaves the object closed, so the query after it reports an invalid handle
  // instead of a missing value.
  EXPECT_FALSE(missing.IsOpen());
  EXPECT_EQ(missing.QueryStringValue("", text), ERROR_INVALID_HANDLE);
}

TEST_F(CRegKeyTest, DeleteValueKeyAndTree)
{
  CRegKey root = Key();
  ASSERT_EQ(root.Create(HKEY_CLASSES_ROOT, "CLSID"), ERROR_SUCCESS);
  CRegKey child = Key();
  // Creates "{1}" on the way to InprocServer32; the deletions below rely on both levels.
  ASSERT_EQ(child.Create(root, "{1}\\InprocServer32"), ERROR_SUCCESS);
  ASSERT_EQ(child.SetStringValue("", "/lib/x.so"), ERROR_SUCCESS);
  ASSERT_EQ(child.SetStringValue("ThreadingModel", "Apartment"), ERROR_SUCCESS);

  EXPECT_EQ(child.DeleteValue("ThreadingModel"), ERROR_SUCCESS);
  EXPECT_EQ(child.DeleteValue("ThreadingModel"), ERROR_FILE_NOT_FOUND);
  // A key that still has subkeys is refused, so the deletion goes leaf first: InprocServer32, then
  // "{1}", and a further try finds nothing.
  EXPECT_EQ(root.DeleteSubKey("{1}"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(root.DeleteSubKey("{1}\\InprocServer32"), ERROR_SUCCESS);
  EXPECT_EQ(root.DeleteSubKey("{1}"), ERROR_SUCCESS);
  EXPECT_EQ(root.DeleteSubKey("{1}"), ERROR_FILE_NOT_FOUND);

  // Moves child to a key inside "{2}", so that deleting that tree takes the key away while child
  // is still open on it.
  ASSERT_EQ(child.Create(root, "{2}\\A\\B"), ERROR_SUCCESS);
  EXPECT_EQ(root.RecurseDeleteKey("{2}"), ERROR_SUCCESS);
  // The handle of a key removed underneath it no longer reads or writes.
  std::string text;
  EXPECT_EQ(child.QueryStringValue("", text), ERROR_KEY_DELETED);
  EXPECT_EQ(child.SetStringValue("", "x"), ERROR_KEY_DELETED);
  // An empty name would stand for root itself, and is refused.
  EXPECT_EQ(root.RecurseDeleteKey(""), ERROR_INVALID_PARAMETER);
  CRegKey gone = Key();
  EXPECT_EQ(gone.Open(HKEY_CLASSES_ROOT, "CLSID\\{2}"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(gone.Open(root, "{2}"), ERROR_FILE_NOT_FOUND);
  // A subkey opened through its parent is named by the parent's path and its own.
  ASSERT_EQ(child.Create(root, "\\{3}\\"), ERROR_SUCCESS);
  CRegKey reopened = Key();
  ASSERT_EQ(reopened.Open(root, "{3}"), ERROR_SUCCESS);
  // The outer backslashes given to Create are gone, and the path leaves out the name of the root.
  EXPECT_EQ(reopened.Path(), "CLSID\\{3}");
  CRegKey closed = Key();
  EXPECT_EQ(reopened.Open(closed, "{3}"), ERROR_INVALID_HANDLE);
}

TEST_F(CRegKeyTest, EnumeratesInNameOrder)
{
  CRegKey key = Key();
  ASSERT_EQ(key.Create(HKEY_LOCAL_MACHINE, "List"), ERROR_SUCCESS);
  CRegKey child = Key();
  // Added out of order on purpose: "charlie" goes in first and must come out last.
  for (const char* name : {"charlie", "Alpha", "bravo"}) {
    ASSERT_EQ(child.Create(key, name), ERROR_SUCCESS);
    ASSERT_EQ(key.SetDWORDValue(name, 1), ERROR_SUCCESS);
  }
  std::vector<std::string> names;
  // The loop has no bound of its own: it ends at ERROR_NO_MORE_ITEMS, and another error ends the
  // test.
  for (DWORD i = 0;; ++i) {
    std::string name;
    const LONG result = key.EnumKey(i, name);
    if (result == ERROR_NO_MORE_ITEMS)
      break;
    ASSERT_EQ(result, ERROR_SUCCESS);
    names.push_back(name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "bravo", "charlie"}));
  // names still holds the three subkeys here, so ValueNames has to replace the contents; appending
  // would give six entries.
  ASSERT_EQ(key.ValueNames(names), ERROR_SUCCESS);
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "bravo", "charlie"}));
  std::string name;
  // Three values have the indexes 0 to 2, so 3 is the first one past the end.
  EXPECT_EQ(key.EnumValue(3, name), ERROR_NO_MORE_ITEMS);
}

TEST_F(CRegKeyTest, CorruptFileGivesAnErrorAndIsLeftAlone)
{
  fs::create_directories(file_.parent_path());
  const std::string corrupt = "Windows Registry Editor Version 5.00\n[HKCU\\A]\n\"x\"=\"unterminated\n";
  // The unnamed stream closes at the end of the statement, so the text is in the file before Open
  // reads it.
  std::ofstream(file_) << corrupt;

  CRegKey key = Key();
  EXPECT_EQ(key.Open(HKEY_CURRENT_USER, "A"), ERROR_BADDB);
  // Creating a key needs the present contents first, so the parse error stops it before anything
  // is written over the file.
  EXPECT_EQ(key.Create(HKEY_CURRENT_USER, "B"), ERROR_BADDB);
  std::ifstream in(file_);
  const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(after, corrupt);
}

TEST_F(CRegKeyTest, NamesWithControlCharactersAreRefusedAndTheFileStaysReadable)
{
  CRegKey key = Key();
  ASSERT_EQ(key.Create(HKEY_CURRENT_USER, "Software\\Kept"), ERROR_SUCCESS);
  CRegKey bad = Key();
  for (const char* name : {"Line\nBreak", "Return\r", "Tab\tInside"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(bad.Create(HKEY_CURRENT_USER, std::string("Software\\") + name), ERROR_INVALID_PARAMETER);
    // The name is checked both in a path below a root and in one below an open key.
    EXPECT_EQ(bad.Create(key, name), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(key.SetStringValue(name, "value"), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(key.SetDWORDValue(name, 1), ERROR_INVALID_PARAMETER);
  }
  // Text values may hold them; the file keeps them and stays readable.
  ASSERT_EQ(key.SetStringValue("Lines", "one\ntwo"), ERROR_SUCCESS);
  CRegKey again = Key();
  ASSERT_EQ(again.Open(HKEY_CURRENT_USER, "Software\\Kept"), ERROR_SUCCESS);
  std::string text;
  EXPECT_EQ(again.QueryStringValue("Lines", text), ERROR_SUCCESS);
  EXPECT_EQ(text, "one\ntwo");
  std::vector<std::string> names;
  ASSERT_EQ(again.ValueNames(names), ERROR_SUCCESS);
  // The refused names left no value behind: "Lines" is the only one.
  EXPECT_EQ(names, std::vector<std::string>{"Lines"});
}

TEST_F(CRegKeyTest, KeyNamesLongerThanTheLimitAreRefused)
{
  CRegKey key = Key();
  // 256 characters is one over the limit; 255 is the longest name accepted.
  EXPECT_EQ(key.Create(HKEY_CURRENT_USER, std::string(256, 'k')), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(key.Create(HKEY_CURRENT_USER, std::string(255, 'k')), ERROR_SUCCESS);
}

}  // namespace
