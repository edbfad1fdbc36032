/*
 * Tests the rules for language codes, the paths built from them, the search for installed
 * languages and the lookup of language strings. The path and search tests work on a FakeInstall
 * tree, the lookup tests on string files in a temporary folder.
 */
#include "core/language/LanguageFiles.h"

#include "core/testing/FakeInstall.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// The table fixes the shape of a code: two or three letters, optionally followed by "-" or "_" and
// two more letters. Digits, blanks, dots and slashes make it invalid.
TEST(LanguageFilesTest, AcceptsOnlyLanguageTags)
{
  const struct {
    const char* code;
    bool valid;
  } cases[] = {
      {"EN", true},      {"fr", true},  {"deu", true},   {"pt-BR", true}, {"zh_TW", true},
      {"E", false},      {"", false},   {"ENGL", false}, {"../x", false}, {"EN/..", false},
      {"pt-BRA", false}, {"e1", false}, {"..", false},   {"EN ", false},  {"/tmp", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsValidLanguageCode(c.code), c.valid) << c.code;
}

// A refused code and an empty one both give an empty text, so one test for emptiness covers both.
TEST(LanguageFilesTest, AcceptedCodesAreLowerCasedAndOthersEmpty)
{
  EXPECT_EQ(AcceptedLanguageCode("PT-br"), "pt-br");
  EXPECT_EQ(AcceptedLanguageCode("de"), "de");
  EXPECT_EQ(AcceptedLanguageCode("../x"), "");
  EXPECT_EQ(AcceptedLanguageCode(""), "");
}

TEST(LanguageFilesTest, PathsOfALanguage)
{
  FakeInstall install;
  const std::string program = install.Program().string();
  EXPECT_EQ(GetResourceLibraryPath(program, "EN"), install.Library("EN").string());
  EXPECT_EQ(GetLangStringFilePath(program, "EN"), install.StringFile("EN").string());
  // A folder spelt in another case is found; a code that is not a language tag gives no path.
  std::filesystem::create_directories(install.LanguageFolder("FR"));
  // The path comes back with the folder's own spelling, not with the "fr" that was asked for.
  EXPECT_EQ(GetLanguageFolder(program, "fr"), install.LanguageFolder("FR").string());
  // "EN/../../y" begins like a valid code, which shows that the whole text is checked and not just
  // its start.
  for (const char* code : {"../../x", "..", "EN/../../y", ""}) {
    EXPECT_EQ(GetResourceLibraryPath(program, code), "") << code;
    EXPECT_EQ(GetLangStringFilePath(program, code), "") << code;
  }
}

TEST(LanguageFilesTest, LibraryBehindALinkOutOfTheLanguageFolderIsRefused)
{
  FakeInstall install;
  const std::filesystem::path elsewhere = install.Root() / "elsewhere";
  std::filesystem::create_directories(elsewhere);
  // "XX" has a valid shape, and a library that is merely missing still gets a path, so the empty
  // result comes from where the link leads.
  std::filesystem::create_directory_symlink(elsewhere, install.LanguageFolder("XX"));
  EXPECT_EQ(GetResourceLibraryPath(install.Program().string(), "XX"), "");
}

// A language is offered only when both of its files are present, so DE and IT each lack one half.
// EN is expected without being added because FakeInstall already provides it.
TEST(LanguageFilesTest, OffersOnlyFoldersWithStringFileAndLibrary)
{
  FakeInstall install;
  install.AddLanguage("FR", "[Language]\r\nLayoutRTL=0\r\n");
  install.AddLanguage("DE", "", false);                               // string file only
  std::filesystem::create_directories(install.LanguageFolder("IT"));  // library only
  std::filesystem::copy_file(FakeInstall::BuiltLibrary(), install.Library("IT"));
  // A plain file among the language folders must not appear in the list.
  WriteWholeFile(install.Program() / "Lang" / "README", "not a folder");
  EXPECT_EQ(FindLanguages(install.Program().string()), (std::vector<std::string>{"EN", "FR"}));
}

// The presence of a key decides which file answers, not its value. "Empty" exists in the language
// file, so the result is the default and not "English empty"; "OnlyEnglish" is absent there, so
// the English file is asked.
TEST(LanguageFilesTest, LookupFallsBackToEnglishThenToTheDefault)
{
  TempFolder folder;
  const std::string language = folder / "DrvString_FR.ini";
  const std::string english = folder / "DrvString_EN.ini";
  // The doubled backslash stores a backslash and an "n" in the file, which the lookup returns as a
  // carriage return and line feed.
  WriteWholeFile(language, "[S]\r\nSame=Default\r\nOwn=Texte\r\nLines=two\\nwords\r\nEmpty=\r\n");
  WriteWholeFile(english, "[S]\r\nSame=English same\r\nOnlyEnglish=English text\r\nEmpty=English empty\r\n");
  const struct {
    std::string languageFile, section, key, defaultText, expected;
  } cases[] = {
      {language, "S", "Same", "Default", "Default"},  // present with the default's own text: English not asked
      {language, "S", "Own", "Default", "Texte"},          {language, "S", "OnlyEnglish", "Default", "English text"},
      {language, "S", "Nowhere", "Default", "Default"},    {language, "S", "Lines", "Default", "two\r\nwords"},
      {language, "S", "Empty", "Default", "Default"},  // empty in the language file: English not asked
      {language, "", "Own", "Default", "Default"},         {language, "S", "", "Default", "Default"},
      {"", "S", "OnlyEnglish", "Default", "English text"},  // no language file: English is the file
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReadLangString(c.languageFile, english, c.section, c.key, c.defaultText), c.expected)
        << c.section << "/" << c.key;
  // With neither file named, the default is all that remains.
  EXPECT_EQ(ReadLangString("", "", "S", "Own", "Default"), "Default");
}

TEST(LanguageFilesTest, LookupCutsLongTexts)
{
  TempFolder folder;
  const std::string file = folder / "DrvString_EN.ini";
  // 1500 characters exceed the limit, so the result must have exactly the maximum length.
  WriteWholeFile(file, "[S]\r\nLong=" + std::string(1500, 'x') + "\r\n");
  EXPECT_EQ(ReadLangString(file, file, "S", "Long", "d").size(), kLangStringMaxChars);
}

}  // namespace
