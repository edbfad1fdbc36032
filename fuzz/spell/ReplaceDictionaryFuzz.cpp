// A replacement dictionary file from outside: the bytes are "English(United States)Replace.dic",
// perhaps from a copied profile, in the archive form or the older text form it converts. Whatever it
// holds, loading never throws, every pair is normalised and found under its misspelling, and the file
// the load leaves reads back with the same pairs.

#include "afx/Codepage.h"
#include "fuzz/FuzzScratchFile.h"
#include "spell/CSpellDictionaryReplace.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <string>

namespace {

[[noreturn]] void Fail(const char* what)
{
  std::fputs(what, stderr);
  std::abort();
}

std::list<CString> PairsOf(const CSpellDictionaryReplace& dictionary)
{
  std::list<CString> pairs;
  dictionary.GetPairs(pairs);
  return pairs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static FuzzScratchFile file("English(United States)Replace.dic");
  file.Write(data, size);
  // The scratch folder has no "dic" folder: no default copy is taken.
  const CString folder = file.Path().parent_path().string();
  std::list<CString> pairs;
  {
    CSpellDictionaryReplace read;
    read.SetPaths(file.Path().string(), folder);
    pairs = PairsOf(read);
    bool storable = true;
    for (const CString& text : pairs) {
      const CSpellWordPair pair(text);
      if (pair.ToString() != text)
        Fail("a pair was kept unnormalised\n");
      if (!pair.IsEmpty() && read.Lookup(pair.GetIncorrect()).empty())
        Fail("a pair is not found under its misspelling\n");
      storable = storable && Cp1252ToUtf8(Utf8ToCp1252(text)) == text;
    }
    if (read.IsChanged())
      Fail("a load left the dictionary changed\n");
    // Pairs read in the Unicode form may hold characters the stored form has not: those come back as '?'.
    if (!storable)
      return 0;
  }
  CSpellDictionaryReplace back;
  back.SetPaths(file.Path().string(), folder);
  if (PairsOf(back) != pairs)
    Fail("the pairs read back otherwise\n");
  return 0;
}
