/*
 * Runs macro expansion against fixed folder callbacks and a temporary profile. The fixture swaps
 * the folder source for two lambdas and puts the old one back afterwards. Each test first creates
 * a TempProfile whose [Symbolics] entries supply further macro names, then compares the expanded
 * text, the log or the listed entries.
 */
#include "core/settings/FolderMacros.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

namespace {
class FolderMacrosTest : public testing::Test {
protected:
  void SetUp() override
  {
    // SetMacroFolderSource returns the source it replaces. TearDown needs that value, or later
    // tests in the process would keep these folders.
    m_previous =
        SetMacroFolderSource({[] { return std::string("/opt/prog"); }, [] { return std::string("/var/data"); }});
  }
  void TearDown() override { SetMacroFolderSource(m_previous); }

  MacroFolderSource m_previous;
};

TEST_F(FolderMacrosTest, ExpandsEachKindOfMacro)
{
  TempProfile profile("[Symbolics]\r\nForms=/srv/forms\r\nNested=&SysFldr\\nested\r\nPgmFldrX=\r\n");
  // A backslash, slash, colon or semicolon ends a name and stays in the result, while a CR or LF
  // that ends it is consumed. Names ignore case, and an unknown name expands to nothing.
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"no macro here", "no macro here"},
      {"&PgmFldr\\x", "/opt/prog\\x"},
      {"&pgmfldr/x", "/opt/prog/x"},
      {"&SysFldr\\forms.xml", "/opt/prog/system\\forms.xml"},
      {"&SYSDATAFLDR;rest", "/var/data/system;rest"},
      {"&Forms:tail", "/srv/forms:tail"},
      {"&forms\r\nnext", "/srv/forms\nnext"},  // CR ends the name and is dropped, LF stays
      {"&Forms\nnext", "/srv/formsnext"},
      {"a;&Forms", "a;/srv/forms"},
      {"&Nested\\leaf", "/opt/prog/system\\nested\\leaf"},  // a value holding a macro is expanded again
      {"&Unknown\\x", "\\x"},
      {"&Forms\\&SysFldr", "/srv/forms\\/opt/prog/system"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ExpandFolderMacros(c.text), c.expected) << c.text;
  // ResolveFolderMacro does one step only: &SysFldr stays as text, where ExpandFolderMacros goes
  // on to replace it.
  EXPECT_EQ(ResolveFolderMacro("&Forms\\&SysFldr"), "/srv/forms\\&SysFldr");
}

TEST_F(FolderMacrosTest, SettingOverridesProgramFolder)
{
  TempProfile profile("[Symbolics]\r\nPgmFldr=/elsewhere\r\n");
  EXPECT_EQ(ExpandFolderMacros("&PgmFldr\\x"), "/elsewhere\\x");
}

TEST_F(FolderMacrosTest, SelfReferringValueStopsAndWarns)
{
  LogCapture log;
  TempProfile profile("[Symbolics]\r\nLoop=&Loop\\more\r\n");
  const std::string result = ExpandFolderMacros("&Loop");
  std::string expected = "&Loop";
  // Each expansion turns &Loop into &Loop\more, so the limit leaves one "\more" per step. The log
  // check below spells out 16 and must change with the constant.
  for (int i = 0; i < kMaxFolderMacroExpansions; ++i)
    expected += "\\more";
  EXPECT_EQ(result, expected);
  EXPECT_NE(log.Text().find("Folder macros still unresolved after 16 expansions: &Loop"), std::string::npos);
}

TEST_F(FolderMacrosTest, FolderSymbolsListTheStoredEntriesInFileOrder)
{
  TempProfile profile("[Other]\r\nA=1\r\n[Symbolics]\r\nForms=/srv/forms\r\nNested=&SysFldr\\nested\r\nEmpty=\r\n");
  using Symbols = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(FolderSymbols(), (Symbols{{"Forms", "/srv/forms"}, {"Nested", "&SysFldr\\nested"}, {"Empty", ""}}));
}

}  // namespace
