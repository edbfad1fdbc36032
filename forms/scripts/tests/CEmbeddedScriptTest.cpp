// Scripts loaded from files: names, line ends, failures and their log records.

#include "forms/scripts/CEmbeddedScript.h"

#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Unprivileged.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
using Messages = std::vector<std::string>;

// Pins how a script object gets its text and what it reports when that goes wrong. A script built
// from a path reads the file at once and rewrites line ends and encoding, while one built from a
// language, name and text stores the text untouched. Failures show up as an error code, an error
// text and, in some cases, a record in the log, so the tests look at these together.
TEST(EmbeddedScript, ReadsEveryLineEndingWithOneLineFeed)
{
  struct Case {
    const char* label;
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"last line without a line feed", "a = 1\nb = 2", "a = 1\nb = 2\n"},
      {"line feeds", "a = 1\n\nb = 2\n", "a = 1\n\nb = 2\n"},
      {"carriage return and line feed", "a = 1\r\nb = 2\r\n", "a = 1\nb = 2\n"},
      {"empty file", "", ""},
      {"Windows-1252 bytes become UTF-8", "name = \"Caf\xe9\"\n", "name = \"Caf\xc3\xa9\"\n"},
      {"UTF-8 stays", "name = \"Caf\xc3\xa9\"\n", "name = \"Caf\xc3\xa9\"\n"},
  };
  const TempFolder folder;
  for (const Case& test : cases) {
    const std::string path = (folder / "Vehicle.lua").string();
    // The file must be written before the script is built, because the path constructor does the
    // reading. The cases reuse one path, each replacing the bytes of the one before.
    WriteWholeFile(path, test.bytes);
    const CEmbeddedScript script(path);
    EXPECT_EQ(script.GetText(), test.text) << test.label;
    EXPECT_EQ(script.GetErrorCode(), 0) << test.label;
  }
}

TEST(EmbeddedScript, ThePathConstructorTakesLuaAndTheFileStem)
{
  const TempFolder folder;
  const std::string path = (folder / "Vehicle.check.lua").string();
  WriteWholeFile(path, "x = 1\n");
  CEmbeddedScript script(path);
  EXPECT_EQ(script.GetLanguage(), CEmbeddedScript::kScriptLangLua);
  // Just the last extension is dropped: "Vehicle.check.lua" gives "Vehicle.check".
  EXPECT_EQ(script.GetName(), "Vehicle.check");
  EXPECT_EQ(script.GetPath(), path);
  EXPECT_TRUE(script.LoadFromFilepath(path));
  EXPECT_EQ(script.GetText(), "x = 1\nx = 1\n") << "a second load appends";
}

TEST(EmbeddedScript, TheTextConstructorKeepsTheTextAsGiven)
{
  const CEmbeddedScript script(2, "Inline", "x = 1\r\ny");
  EXPECT_EQ(script.GetText(), "x = 1\r\ny");
  EXPECT_EQ(script.GetPath(), "");
  EXPECT_EQ(script.GetLanguage(), 2);
}

TEST(EmbeddedScript, AMissingOrEmptyPathFailsWithCodeTextAndRecord)
{
  // The capture has to exist before the scripts below, since their constructors already write the
  // error records.
  const LogCapture log;
  const TempFolder folder;
  const std::string missing = (folder / "Gone.lua").string();
  const CEmbeddedScript empty("");
  const CEmbeddedScript gone(missing);
  CEmbeddedScript folderPath(folder.Path().string());
  EXPECT_EQ(empty.GetErrorCode(), -1);
  EXPECT_EQ(empty.GetErrorText(), "Unable to load script from empty filepath");
  EXPECT_EQ(gone.GetErrorCode(), -1);
  EXPECT_EQ(gone.GetErrorText(), "Unable to load script - File not found: " + missing);
  EXPECT_EQ(gone.GetText(), "");
  EXPECT_EQ(folderPath.GetErrorCode(), -1) << "a folder is no regular file";
  EXPECT_EQ(LogMessages(log.Text(), "ERR "),
            (Messages{"Unable to load script from empty filepath", "Unable to load script - File not found: " + missing,
                      "Unable to load script - File not found: " + folder.Path().string()}));
}

TEST(EmbeddedScript, AFileThatCannotBeOpenedKeepsTheCodeAndLogsNothing)
{
  const TempFolder folder;
  const std::filesystem::path path = folder / "Secret.lua";
  WriteWholeFile(path, "x = 1\n");
  // Removing the permission bits does not stop a privileged user from reading, so the body runs
  // with lowered rights; otherwise the load would succeed.
  RunUnprivileged({folder.Path()}, [&] {
    std::filesystem::permissions(path, std::filesystem::perms::none);
    const LogCapture log;
    CEmbeddedScript script(0, "Secret", "");
    // The 7 is a marker. Still finding it after the failed load shows that this failure sets the
    // error text but not the code, unlike a missing file, which sets -1.
    script.SetErrorCode(7);
    EXPECT_FALSE(script.LoadFromFilepath(path.string()));
    EXPECT_EQ(script.GetErrorCode(), 7);
    EXPECT_EQ(script.GetErrorText(), "Permission denied");
    EXPECT_EQ(script.GetText(), "");
    EXPECT_TRUE(LogMessages(log.Text(), "ERR ").empty());
  });
}

TEST(EmbeddedScript, OnlyLuaExecutes)
{
  const LogCapture log;
  CEmbeddedScript lua(1, "A", "x = 1");
  CEmbeddedScript other(2, "B", "x = 1");
  EXPECT_EQ(lua.ExecuteScript(), 0);
  EXPECT_EQ(lua.GetErrorText(), "");
  // An unsupported language puts one message both in the error text and in the log, with the
  // language number at its end.
  EXPECT_EQ(other.ExecuteScript(), -1);
  EXPECT_EQ(other.GetErrorText(), "Unrecognized/unsupported script language: 2");
  EXPECT_EQ(LogMessages(log.Text(), "ERR "), Messages{"Unrecognized/unsupported script language: 2"});
}
}  // namespace
