/*
 * Runs CSpellOptions against real files in a temporary program folder and user folder. A test
 * first puts an options file in place or leaves it absent, then calls Init or LoadOptions, and
 * compares the getters and often the rewritten bytes. The file holds six 32-bit little-endian
 * switches in bytes 0 to 23, followed by the length-prefixed language name, from which the
 * dictionary paths are built. Loading can itself write: a missing, short or corrected file is
 * stored again from the values in memory.
 */
#include "spell/CSpellOptions.h"

#include "spell/tests/SpellTestFolders.h"
#include "tests/support/Unprivileged.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace spelltest;

// 47 bytes: 24 for the switches, one for the length 22 and 22 for the name.
const std::string kDefaultOptionsFile = OptionsBytes({1, 1, 1, 1, 1, 1}, "English(United States)");

// GoogleTest builds a new fixture for each test, so files and settings never carry over. Members
// are destroyed in reverse order, which keeps the folders object alive longer than the options
// that point into it.
class SpellOptionsTest : public ::testing::Test {
protected:
  std::string OptionsFile() const { return folders.UserFile("SpellCheckOptions.cfg"); }
  void WriteOptions(const std::string& bytes) const { WriteWholeFile(OptionsFile(), bytes); }
  // Kept out of the constructor so that a test can write its options file before Init reads it.
  void Start() { options.Init(folders.ProgramFolder(), folders.UserFolder()); }

  SpellFolders folders;
  CSpellOptions options;
};

TEST_F(SpellOptionsTest, FirstStartWritesTheDefaultsAndDerivesEveryPath)
{
  Start();
  const std::string bytes = ReadWholeFile(OptionsFile());
  // Six little-endian 1s, the length 22 and the name.
  std::string expected;
  // The explicit length 4 is needed because the literal contains zero bytes; without it the string
  // would end after the 1.
  for (int i = 0; i < 6; ++i)
    expected += std::string("\x01\x00\x00\x00", 4);
  // The literal is split because a hex escape takes every hex digit that follows, and the E of
  // English would be read as part of it.
  expected +=
      "\x16"
      "English(United States)";
  EXPECT_EQ(bytes.size(), 47u);
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(options.GetHunspellPath(), folders.ProgramFolder() + "/dic/English(United States)Hunspell.dic");
  EXPECT_EQ(options.GetUserPath(), folders.UserFolder() + "/English(United States)User.dic");
  EXPECT_EQ(options.GetCustomPath(), folders.UserFolder() + "/English(United States)Custom.dic");
  EXPECT_EQ(options.GetReplacePath(), folders.UserFolder() + "/English(United States)Replace.dic");
  EXPECT_EQ(options.GetOptionsPath(), OptionsFile());
  EXPECT_EQ(options.GetAutoReplace(), 1);
  EXPECT_EQ(options.GetCheckAfterWordOnly(), 1);
}

TEST_F(SpellOptionsTest, TheStoredLanguageNamesTheDictionaries)
{
  // The first three switches are auto-replace, ignore upper case and ignore numbers; the
  // alternating 0, 1, 0 would expose two neighbours read in the wrong order.
  WriteOptions(OptionsBytes({0, 1, 0, 1, 0, 1}, "Spanish(Mexico)"));
  Start();
  EXPECT_EQ(options.GetLanguage(), "Spanish(Mexico)");
  EXPECT_EQ(options.GetUserPath(), folders.UserFolder() + "/Spanish(Mexico)User.dic");
  EXPECT_EQ(options.GetHunspellPath(), folders.ProgramFolder() + "/dic/Spanish(Mexico)Hunspell.dic");
  EXPECT_EQ(options.GetAutoReplace(), 0);
  EXPECT_EQ(options.GetIgnoreUppercase(), 1);
  EXPECT_EQ(options.GetIgnoreNumbers(), 0);
}

TEST_F(SpellOptionsTest, AnEmptyNameBecomesTheDefaultAndTheFileIsRewritten)
{
  // An empty name is stored as a single zero length byte, so this file has 25 bytes and is
  // complete, not short.
  WriteOptions(OptionsBytes({1, 1, 1, 1, 1, 1}, ""));
  Start();
  EXPECT_EQ(options.GetLanguage(), "English(United States)");
  EXPECT_EQ(ReadWholeFile(OptionsFile()), kDefaultOptionsFile);
}

TEST_F(SpellOptionsTest, ANameThatLeadsOutOfTheFoldersBecomesTheDefault)
{
  // The name becomes part of file names, so both kinds of slash are tried. The result is still
  // kSpellOptionsDone: replacing the name does not count as a failed load.
  for (const char* name : {"../../elsewhere/x", "..\\x", "a/b"}) {
    WriteOptions(OptionsBytes({1, 1, 1, 1, 1, 1}, name));
    EXPECT_EQ(options.LoadOptions(OptionsFile()), kSpellOptionsDone) << name;
    EXPECT_EQ(options.GetLanguage(), "English(United States)") << name;
  }
}

TEST_F(SpellOptionsTest, AShortFileKeepsTheSwitchesItHoldsAndIsRewrittenWhole)
{
  Start();
  // Ten bytes: two whole switches and half of the third. The half is not used, so ignore numbers
  // keeps the 1 it had in memory since Start.
  WriteOptions(Int32(0) + Int32(0) + "\x01\x02");
  // An empty path stands for the options file that Init settled on.
  EXPECT_EQ(options.LoadOptions({}), kSpellOptionsFileError);
  EXPECT_EQ(options.GetAutoReplace(), 0);
  EXPECT_EQ(options.GetIgnoreUppercase(), 0);
  EXPECT_EQ(options.GetIgnoreNumbers(), 1);
  EXPECT_EQ(ReadWholeFile(OptionsFile()), OptionsBytes({0, 0, 1, 1, 1, 1}, "English(United States)"));
}

TEST_F(SpellOptionsTest, ALongNameTakesTheSixteenBitLengthAndReadsBack)
{
  Start();
  // 300 bytes do not fit the one-byte length, which ends at 254.
  const std::string name(300, 'n');
  options.SetLanguage(name.c_str());
  ASSERT_EQ(options.SaveOptions({}), kSpellOptionsDone);
  const std::string bytes = ReadWholeFile(OptionsFile());
  // Offset 24 is just past the switches. 0xFF announces a 16-bit length, and 2C 01 is 0x012C, or
  // 300, low byte first.
  EXPECT_EQ(bytes.substr(24, 3), std::string("\xFF\x2C\x01", 3));
  EXPECT_EQ(bytes.size(), 24u + 3u + 300u);

  // A second object starts without the name in memory, so it can only have it from the file.
  CSpellOptions again;
  again.Init(folders.ProgramFolder(), folders.UserFolder());
  EXPECT_EQ(again.GetLanguage(), name);
}

TEST_F(SpellOptionsTest, TheUnicodeMarkedNameIsReadAndWrittenBackInTheByteForm)
{
  // 0xFF, the marker 0xFFFE, a length of 15 units, then UTF-16LE.
  const std::u16string name = u"Espa\u00F1ol(M\u00E9xico)";
  // The second switch is 0 to show that the values before the name are read as usual.
  std::string bytes = Int32(1) + Int32(0) + Int32(1) + Int32(1) + Int32(1) + Int32(1) + "\xFF\xFE\xFF";
  bytes += static_cast<char>(name.size());
  // Each unit goes low byte first: 0x00F1 becomes F1 00.
  for (char16_t unit : name)
    bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  WriteOptions(bytes);
  Start();
  EXPECT_EQ(options.GetLanguage(), "Espa\u00F1ol(M\u00E9xico)");
  EXPECT_EQ(options.GetIgnoreUppercase(), 0);
  // Init has already rewritten the file. Each of the 15 characters now takes one Windows-1252
  // byte, so the length stays 15 although the UTF-8 text is longer.
  EXPECT_EQ(ReadWholeFile(OptionsFile()), OptionsBytes({1, 0, 1, 1, 1, 1}, "Espa\u00F1ol(M\u00E9xico)"));
  EXPECT_EQ(ReadWholeFile(OptionsFile()).substr(24),
            "\x0F"
            "Espa\xF1ol(M\xE9xico)");
}

TEST_F(SpellOptionsTest, ASetPathLastsUntilTheNextLoad)
{
  Start();
  options.SetUserPath("/elsewhere/words.dic");
  EXPECT_EQ(options.GetUserPath(), "/elsewhere/words.dic");
  // Loading derives the paths from the language again, which discards the one set by hand.
  options.LoadOptions({});
  EXPECT_EQ(options.GetUserPath(), folders.UserFolder() + "/English(United States)User.dic");
}

TEST_F(SpellOptionsTest, AMissingFileGives101AndTheValuesInMemoryAreWritten)
{
  Start();
  // Changed in memory only; the 0 in the third switch below shows that the new file comes from
  // memory and not from the defaults.
  options.SetIgnoreNumbers(0);
  std::filesystem::remove(OptionsFile());
  EXPECT_EQ(options.LoadOptions({}), kSpellOptionsNotOpened);
  EXPECT_EQ(ReadWholeFile(OptionsFile()), OptionsBytes({1, 1, 0, 1, 1, 1}, "English(United States)"));
}

TEST_F(SpellOptionsTest, AFolderThatCannotBeWrittenKeepsTheSettingsInMemory)
{
  // Permission bits do not hold back the superuser, so the check needs a process without those
  // rights.
  RunUnprivileged({folders.Root()}, [&] {
    // Read and execute let the folder be entered and listed, while creating a file in it is
    // refused.
    std::filesystem::permissions(folders.UserFolder(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    Start();
    EXPECT_FALSE(std::filesystem::exists(OptionsFile()));
    options.SetIgnoreAddresses(0);
    EXPECT_EQ(options.SaveOptions({}), kSpellOptionsNotOpened);
    EXPECT_EQ(options.GetIgnoreAddresses(), 0);
    EXPECT_EQ(options.GetLanguage(), "English(United States)");
    EXPECT_EQ(options.GetUserPath(), folders.UserFolder() + "/English(United States)User.dic");
  });
}

}  // namespace
