/*
 * Checks the reading of single INI values from a file, the replacement of substrings and the
 * splitting of paths. The three groups share no state; the first one writes its own file into a
 * temporary folder, the others work on literals.
 */
#include "generators/base/IniValues.h"

#include "tests/support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace generators {
namespace {

TEST(IniValues, ValuesAreReadByNamesWithoutRegardToCaseAndWhole)
{
  const TempFolder folder("quenda-generators");
  const auto file = folder / "case.ini";
  const std::string narrative(25000, 'n');
  // Speed stands twice in different case so that the first one can be seen to win, and the blanks
  // before the equals sign of "Blanks =" must not become part of the key.
  std::ofstream(file) << "[Case]\nSpeed=55\nspeed=60\nEmpty=\nQuoted=\"  a b  \"\nBlanks =  c d  \nNarrative="
                      << narrative << "\n[Other]\nKey=x\n";
  struct Case {
    const char* name;
    const char* section;
    const char* key;
    std::string value;
  };
  const Case cases[] = {
      {"a value", "Case", "Speed", "55"},
      {"names without regard to case, the first winning", "CASE", "SPEED", "55"},
      {"an empty value", "Case", "Empty", ""},
      {"one pair of quotes stripped", "Case", "Quoted", "  a b  "},
      {"blanks around trimmed", "Case", "Blanks", "c d"},
      {"a missing key", "Case", "Missing", "default"},
      {"a missing section", "None", "Speed", "default"},
      {"a value of 25,000 characters, whole", "Case", "Narrative", narrative},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(ReadIniValue(test.section, test.key, "default", file), test.value);
  }
  // A file that does not exist gives the default, just as a missing key or section does.
  EXPECT_EQ(ReadIniValue("Case", "Speed", "default", folder / "missing.ini"), "default");
}

TEST(IniValues, ReplaceAllNeverSearchesAReplacementAgain)
{
  // Three matches become two letters each, 6 in total; searching the inserted text again would not
  // end.
  EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(ReplaceAll("Speed speed", "speed", "rate"), "Speed rate");
  // An empty search text matches nothing, so the input comes back as it is.
  EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
  EXPECT_EQ(ReplaceAll("a-b-c", "-", ""), "abc");
  EXPECT_EQ(ReplaceAll("", "a", "b"), "");
}

TEST(IniValues, PathsAreTakenApartAtTheirLastSeparator)
{
  struct Case {
    const char* path;
    const char* folder;
    const char* baseName;
  };
  // Both slash and backslash separate. Without a separator the folder part is the whole name, not
  // an empty text, and the base name loses just its last extension: "a.b.ini" gives "a.b".
  const Case cases[] = {
      {"C:\\d\\f.ini", "C:\\d\\", "f"},
      {"/cases/x.ini", "/cases/", "x"},
      {"x.ini", "x.ini", "x"},
      {"/cases/case12.ini", "/cases/", "case12"},
      {"a.b.ini", "a.b.ini", "a.b"},
      // A name without "." is the name itself, not the whole path.
      {"/cases/case", "/cases/", "case"},
      {"C:\\d/e\\f.g", "C:\\d/e\\", "f"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.path);
    EXPECT_EQ(GetFolderPart(test.path), test.folder);
    EXPECT_EQ(GetBaseName(test.path), test.baseName);
  }
}

}  // namespace
}  // namespace generators
