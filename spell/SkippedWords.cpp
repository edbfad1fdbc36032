#include "spell/SkippedWords.h"

#include "spell/CSpellOptions.h"
#include "spell/WordTokeniser.h"

#include <string_view>

namespace {

// The characters of internet and file addresses.
constexpr std::string_view kAddressCharacters = "./:@\\";

}  // namespace

bool IsSkippedWord(const CString& word, const CSpellOptions& options)
{
  // Bytes suffice: every character the tests look for is ASCII, and no byte of a longer UTF-8
  // sequence is ASCII.
  bool allUpper = true;
  bool hasDigit = false;
  bool hasAddress = false;
  for (const char c : word) {
    allUpper = allUpper && IsUpperAscii(c);
    hasDigit = hasDigit || (c >= '0' && c <= '9');
    hasAddress = hasAddress || kAddressCharacters.find(c) != std::string_view::npos;
  }
  if ((options.GetIgnoreAddresses() != 0 && hasAddress) || (options.GetIgnoreNumbers() != 0 && hasDigit))
    return true;
  return options.GetIgnoreUppercase() != 0 && allUpper;
}
