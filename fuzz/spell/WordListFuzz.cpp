// A user's or custom word list from outside: the bytes are "English(United States)User.dic", perhaps
// from a copied profile. Whatever it holds, the words read are trimmed, loading never throws, and the
// list written from them reads back the same.

#include "afx/Codepage.h"
#include "afx/TextUtil.h"
#include "fuzz/FuzzScratchFile.h"
#include "spell/CSpellDictionaryUser.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what)
{
  std::fputs(what, stderr);
  std::abort();
}

std::vector<CString> WordsOf(const CSpellDictionaryUser& dictionary)
{
  std::vector<CString> words;
  dictionary.GetWords(words);
  return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static FuzzScratchFile file("English(United States)User.dic");
  static FuzzScratchFile copy("English(United States)User.dic");
  file.Write(data, size);
  CSpellDictionaryUser read;
  read.SetPath(file.Path().string());
  const std::vector<CString> words = WordsOf(read);
  bool storable = true;
  for (const CString& word : words) {
    if (word != TextUtil::Trim(word))
      Fail("a word was kept untrimmed\n");
    storable = storable && Cp1252ToUtf8(Utf8ToCp1252(word)) == word;
  }

  copy.Remove();
  {
    CSpellDictionaryUser written;
    written.SetPath(copy.Path().string());
    written.SetWords(words);
    written.SaveDictionary();
  }
  CSpellDictionaryUser back;
  back.SetPath(copy.Path().string());
  // Words read in the Unicode form may hold characters the stored form has not: those come back as '?'.
  if (storable && WordsOf(back) != words)
    Fail("the words read back otherwise\n");
  return 0;
}
