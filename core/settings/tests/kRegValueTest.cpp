/*
 * Checks registry values that are held in a cache after the first successful read, and the
 * splitting of a path into key and value name. The fixture directs registry access to a file in a
 * temporary folder. Tests change the stored value behind the object's back through a separate key,
 * then see whether Get or Set notices. WasRead and WasWritten tell whether the registry was really
 * used.
 */
#include "core/settings/kRegValue.h"

#include "registry/CRegKey.h"
#include "registry/RegError.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr const char* kKey = "Software\\Hembrix\\Test";
// This must stay kKey plus "\Value", because the tests reach the same value through the key and
// the name "Value".
constexpr const char* kPath = "Software\\Hembrix\\Test\\Value";

struct SplitCase {
  const char* name;
  const char* path;
  const char* keyPath;
  const char* valueName;
};

class SplitRegValuePathTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitRegValuePathTest, BindsKeyPathAndValueName)
{
  const RegValuePath parts = SplitRegValuePath(GetParam().path);
  EXPECT_EQ(parts.keyPath, GetParam().keyPath);
  EXPECT_EQ(parts.valueName, GetParam().valueName);
}

// The last backslash separates the value name. Leading backslashes and repeated ones before the
// name are dropped, so "A\B\\V" gives "A\B" and "V". A trailing backslash leaves an empty name,
// which stands for the key's default value.
INSTANTIATE_TEST_SUITE_P(
    Paths, SplitRegValuePathTest,
    ::testing::Values(SplitCase{"Plain", "Software\\Hembrix\\Test\\Value", kKey, "Value"},
                      SplitCase{"LeadingBackslash", "\\Software\\Hembrix\\Test\\Value", kKey, "Value"},
                      SplitCase{"TwoLeadingBackslashes", "\\\\Software\\Hembrix\\Test\\Value", kKey, "Value"},
                      SplitCase{"DoubledBeforeTheValue", "A\\B\\\\V", "A\\B", "V"},
                      SplitCase{"TrailingBackslashNamesTheDefaultValue", "A\\B\\V\\", "A\\B\\V", ""},
                      SplitCase{"NoKey", "Value", "", "Value"}),
    [](const auto& info) { return std::string(info.param.name); });

class kRegValueTest : public ::testing::Test {
protected:
  // Create also opens an existing key, so each call gives a fresh handle and makes the key if
  // needed.
  CRegKey Key()
  {
    CRegKey key;
    EXPECT_EQ(key.Create(HKEY_CURRENT_USER, kKey), ERROR_SUCCESS);
    return key;
  }

  // Open is used instead of Key() so that the check does not create the key itself.
  bool ValueExists()
  {
    CRegKey key;
    RegValue value;
    return key.Open(HKEY_CURRENT_USER, kKey) == ERROR_SUCCESS && key.QueryValue("Value", value) == ERROR_SUCCESS;
  }

  // The folder must be declared before the variable that uses its path; on destruction the
  // variable is then restored before the folder goes away.
  TempFolder m_folder;
  ScopedEnv m_registry{"QUENDA_REGISTRY_FILE", (m_folder.Path() / "registry.reg").string()};
};

TEST_F(kRegValueTest, AnExistingValueIsReadAtOnceAndLaterServedFromTheCache)
{
  Key().SetDWORDValue("Value", 5);
  kRegDword value(kPath, 1);
  EXPECT_TRUE(value.WasRead());

  Key().SetDWORDValue("Value", 6);

  EXPECT_EQ(value.Get(), 5u);
}

TEST_F(kRegValueTest, TheForceFlagReadsAgainOnEveryGet)
{
  Key().SetDWORDValue("Value", 5);
  kRegDword value(kPath, 1, true);

  Key().SetDWORDValue("Value", 6);

  EXPECT_EQ(value.Get(), 6u);
}

TEST_F(kRegValueTest, AMissingValueGivesTheDefaultAndIsReadAgainUntilItAppears)
{
  kRegDword value(kPath, 9);
  EXPECT_FALSE(value.WasRead());
  // A failed read is not cached: each Get tries again and returns the default 9 until the value
  // exists. Once 3 has been read it is kept, so the later 4 is not seen.
  EXPECT_EQ(value.Get(), 9u);

  Key().SetDWORDValue("Value", 3);
  EXPECT_EQ(value.Get(), 3u);
  EXPECT_TRUE(value.WasRead());

  Key().SetDWORDValue("Value", 4);
  EXPECT_EQ(value.Get(), 3u);
}

TEST_F(kRegValueTest, SettingTheCachedValueWritesNothing)
{
  Key().SetDWORDValue("Value", 5);
  kRegDword value(kPath, 1);
  // With the stored value deleted, a write by Set would bring it back. Setting 5 again matches the
  // cached 5, so the value stays absent.
  Key().DeleteValue("Value");

  value.Set(5);

  EXPECT_FALSE(ValueExists());
  EXPECT_FALSE(value.WasWritten());
}

TEST_F(kRegValueTest, ADifferentValueIsWrittenAndCreatesTheKey)
{
  kRegDword value(kPath, 1);

  value.Set(8);

  DWORD stored = 0;
  EXPECT_EQ(Key().QueryDWORDValue("Value", stored), ERROR_SUCCESS);
  EXPECT_EQ(stored, 8u);
  EXPECT_TRUE(value.WasWritten());
}

TEST_F(kRegValueTest, TheForceFlagWritesAnUnchangedValueAgain)
{
  Key().SetDWORDValue("Value", 5);
  kRegDword value(kPath, 1, true);
  Key().DeleteValue("Value");

  // The steps are those of the cached case, but the force flag skips the comparison and the
  // deleted value returns.
  value.Set(5);

  EXPECT_TRUE(ValueExists());
}

TEST_F(kRegValueTest, ATextIsStoredAsUtf8Text)
{
  kRegString value(kPath, "");

  value.Set("café");

  std::string stored;
  EXPECT_EQ(Key().QueryStringValue("Value", stored), ERROR_SUCCESS);
  EXPECT_EQ(stored, "café");
  // A second object has an empty cache, so it shows what was stored and not what the first one
  // remembers.
  EXPECT_EQ(kRegString(kPath, "").Get(), "café");
}

TEST_F(kRegValueTest, APairIsEightLittleEndianBytesFirstThenSecond)
{
  kRegPair value(kPath, {0, 0});

  value.Set({-1, 7});

  std::vector<BYTE> stored;
  EXPECT_EQ(Key().QueryBinaryValue("Value", stored), ERROR_SUCCESS);
  // The first number, -1, fills four bytes with 0xFF, and 7 follows with its lowest byte first.
  EXPECT_EQ(stored, (std::vector<BYTE>{0xFF, 0xFF, 0xFF, 0xFF, 0x07, 0x00, 0x00, 0x00}));
  EXPECT_EQ(kRegPair(kPath, {0, 0}).Get(), RegPair(-1, 7));
}

TEST_F(kRegValueTest, AShortOrMistypedPairReadsAsTheDefault)
{
  const RegPair fallback{11, 12};
  // Seven bytes are one short of two 32-bit numbers. The data is rejected whole: the complete
  // first number is not used either.
  const std::vector<BYTE> shortData{1, 0, 0, 0, 2, 0, 0};
  Key().SetBinaryValue("Value", shortData);
  kRegPair shortPair(kPath, fallback);
  EXPECT_EQ(shortPair.Get(), fallback);
  EXPECT_FALSE(shortPair.WasRead());

  Key().SetDWORDValue("Value", 3);
  kRegPair mistyped(kPath, fallback);
  EXPECT_EQ(mistyped.Get(), fallback);
  EXPECT_FALSE(mistyped.WasRead());
}

TEST_F(kRegValueTest, ARootGivenToTheConstructorWins)
{
  // Without this argument the value goes to HKEY_CURRENT_USER, as in the other tests; the last
  // check shows that nothing was written there.
  kRegDword value(kPath, 1, false, HKEY_LOCAL_MACHINE);

  value.Set(2);

  CRegKey machine;
  DWORD stored = 0;
  ASSERT_EQ(machine.Open(HKEY_LOCAL_MACHINE, kKey), ERROR_SUCCESS);
  EXPECT_EQ(machine.QueryDWORDValue("Value", stored), ERROR_SUCCESS);
  EXPECT_EQ(stored, 2u);
  EXPECT_FALSE(ValueExists());
}

}  // namespace
