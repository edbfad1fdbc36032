// What the spelling options sheet makes of outside text: the names of the files in the dictionary
// folder (a folder anyone may fill) as language names, and the replacement pairs of the user's file
// as the Replacement page's rows. The first line is the language to select, each further line both a
// file name and a pair. Whatever they hold, a language name is a piece of its file name ending in
// ')', the selected entry begins with the language, and the lines the page hands back give the
// dictionary the same pairs it showed.

#include "afx/TextUtil.h"
#include "spell/CSpellMgr.h"
#include "spell/ui/SpellGeneralPageModel.h"
#include "spell/ui/SpellReplacePageModel.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what)
{
  std::fputs(what, stderr);
  std::abort();
}

std::vector<CString> Lines(const std::uint8_t* data, std::size_t size)
{
  std::vector<CString> lines(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n')
      lines.emplace_back();
    else
      lines.back().push_back(static_cast<char>(data[i]));
  }
  return lines;
}

std::list<CString> PairsOf(CSpellMgr& manager)
{
  std::list<CString> pairs;
  manager.GetReplacementList(pairs);
  return pairs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::vector<CString> lines = Lines(data, size);
  const CString& language = lines.front();
  std::vector<CString> names;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const CString name = DictionaryLanguageName(lines[i]);
    if (!name.empty() && (name.back() != ')' || lines[i].find(name) == CString::npos))
      Fail("a language name is no piece of its file name ending in ')'\n");
    names.push_back(name);
  }
  const int entry = FindLanguageEntry(names, language);
  if (entry != -1 && (entry < 0 || entry >= static_cast<int>(names.size()) ||
                      !TextUtil::StartsWithNoCase(names[static_cast<std::size_t>(entry)], language)))
    Fail("the selected entry does not begin with the language\n");

  // Managers that were never started keep their lists in memory and write no file.
  CSpellMgr stored;
  for (std::size_t i = 1; i < lines.size(); ++i)
    stored.AddReplacement(CSpellWordPair(lines[i]));
  SpellReplacePageModel page;
  page.FillList(stored);
  if (page.GetRows().size() != page.m_lines.size())
    Fail("the page shows another number of rows than it has lines\n");
  page.TakeRowsAsLines();
  CSpellMgr saved;
  saved.SetReplacementsText(page.GetLinesText());
  if (PairsOf(saved) != PairsOf(stored))
    Fail("the page's lines give the dictionary other pairs\n");
  return 0;
}
