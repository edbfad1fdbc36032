// The spelling files: the options file, the word lists and the replacement list, as their writers
// leave them, and the forms only older or damaged files have (the Unicode-marked string, a file cut
// short, the replacement list's text form).

#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"
#include "spell/CSpellDictionaryReplace.h"
#include "spell/CSpellDictionaryUser.h"
#include "spell/CSpellOptions.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace seeds {

namespace {

constexpr const char* kOptionsFile = "SpellCheckOptions.cfg";
constexpr const char* kUserFile = "English(United States)User.dic";
constexpr const char* kReplaceFile = "English(United States)Replace.dic";

std::string Int32(std::int32_t value)
{
  const auto bits = static_cast<std::uint32_t>(value);
  return {static_cast<char>(bits & 0xFF), static_cast<char>((bits >> 8) & 0xFF), static_cast<char>((bits >> 16) & 0xFF),
          static_cast<char>(bits >> 24)};
}

// A string in the Unicode-marked form: 0xFF, the marker 0xFFFE, the length in 16-bit units, UTF-16LE.
std::string UnicodeMarked(std::u16string_view text)
{
  std::string bytes = "\xFF\xFE\xFF";
  bytes += static_cast<char>(text.size());
  for (char16_t unit : text)
    bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  return bytes;
}

// The options file with the name and three switches: bit 0 auto-replace, 1 ignore upper case, 2 ignore
// numbers.
std::string WrittenOptions(const char* language, int switches)
{
  return WrittenLibraryFile(kOptionsFile, [&](const std::string& folder) {
    CSpellOptions options;
    options.Init(folder, folder);
    options.SetLanguage(language);
    options.SetAutoReplace(switches & 1);
    options.SetIgnoreUppercase((switches >> 1) & 1);
    options.SetIgnoreNumbers((switches >> 2) & 1);
    options.SaveOptions({});
  });
}

std::string WrittenWordList(const char* text)
{
  return WrittenLibraryFile(kUserFile, [&](const std::string& folder) {
    CSpellDictionaryUser user;
    user.SetPath(folder + "/" + kUserFile);
    user.SetWordsFromText(text);
  });
}

std::string WrittenReplacements(const char* text)
{
  return WrittenLibraryFile(kReplaceFile, [&](const std::string& folder) {
    CSpellDictionaryReplace replace;
    replace.SetPaths(folder + "/" + kReplaceFile, folder);
    replace.SetFromText(text);
  });
}

void SpellOptionsSeeds()
{
  const std::string defaults = WrittenOptions("English(United States)", 7);
  Put("spell_options", "defaults", defaults);
  Put("spell_options", "spanish-some-off", WrittenOptions("Spanish(Mexico)", 2));
  Put("spell_options", "long-name", WrittenOptions(std::string(300, 'n').c_str(), 5));
  Put("spell_options", "unicode-marked-name", defaults.substr(0, 24) + UnicodeMarked(u"Espa\u00F1ol(M\u00E9xico)"));
  Put("spell_options", "cut-after-two-switches", defaults.substr(0, 10));
}

void WordListSeeds()
{
  Put("spell_word_list", "three-words", WrittenWordList("Apple\r\nbanana\r\n\r\n  cherry  \r\n"));
  Put("spell_word_list", "accented", WrittenWordList("caf\u00E9\nna\u00EFve\n\u00C9clair\n"));
  Put("spell_word_list", "empty", WrittenWordList(""));
  Put("spell_word_list", "count-5-two-words",
      Int32(5) +
          "\x03"
          "one"
          "\x03"
          "two");
  Put("spell_word_list", "unicode-marked-word", Int32(1) + UnicodeMarked(u"\u00C9t\u00E9"));
}

void ReplacementSeeds()
{
  Put("spell_replace", "two-pairs", WrittenReplacements("teh=the\r\nabt=about\r\n"));
  Put("spell_replace", "empty-pair-and-accented", WrittenReplacements("x\ncaf\u00E9=coffee\n"));
  Put("spell_replace", "empty", WrittenReplacements(""));
  Put("spell_replace", "text-form", "teh=the\r\nrecieve=receive\r\n\r\n");
  Put("spell_replace", "text-form-lf-no-sign", "abc\ndef\n");
  Put("spell_replace", "text-form-windows-1252", "caf\xE9=coffee\r\n");
  Put("spell_replace", "count-3-two-pairs",
      Int32(3) +
          "\x07"
          "teh=the"
          "\x09"
          "abt=about");
  Put("spell_replace", "unicode-marked-pair", Int32(1) + UnicodeMarked(u"\u00C9t\u00E9=summer"));
}

// The options sheet's input: the language to select, then dictionary file names that are also pairs.
void SheetSeeds()
{
  Put("spell_sheet", "two-languages",
      "English(United States)\n/opt/quenda/dic/English(United States)Hunspell.dic\n"
      "/opt/quenda/dic/Spanish(Mexico)Hunspell.dic\n");
  Put("spell_sheet", "shared-beginning",
      "english\nEnglish(United Kingdom)Hunspell.dic\nEnglish(United States)Hunspell.dic\n");
  Put("spell_sheet", "pairs-and-names", "\nteh=the\nabt=about\nC:\\dic\\Italian(Italy)=x.dic\nx\n=\n");
  Put("spell_sheet", "no-parenthesis", "French\n/dic/FrenchHunspell.dic\n/dic.d/German(Germany)Hunspell\n");
}

// The spell check dialog's input: the text, a NUL, the actions (the low part of a byte modulo 11 picks
// the action, its high four bits less one the suggestion), a NUL, the replacement pairs.
void CheckSeeds()
{
  using namespace std::string_literals;
  Put("spell_check", "change-all", "hello teh world. the teh cat.\0\x1A\0teh=the\n"s);
  Put("spell_check", "end-mark-replacement", "hello zq world. the zq cat.\0\x1A\x12\x1A\0zq=cat.zq\n"s);
  Put("spell_check", "edit-and-change", "hello teh. zzq dog.\0\x15\x19\x16\x16\0"s);
  Put("spell_check", "auto-replace-undo", "Teh cat! teh?\r\n\tteh\0\x1B\x12\x16\x17\x18\0teh=the\n"s);
  Put("spell_check", "not-utf8", "caf\xC3 \xFF\xFE teh.\0\x16\x17\x18\0"s);
}

}  // namespace

void WriteSpellSeeds()
{
  SpellOptionsSeeds();
  WordListSeeds();
  ReplacementSeeds();
  SheetSeeds();
  CheckSeeds();
}

}  // namespace seeds
