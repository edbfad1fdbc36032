#include "spell/FileExceptionText.h"

#include "spell/WordTokeniser.h"

namespace {

// The string of "Unspecified error", for every cause without a text of its own (file-not-found
// among them: the dictionaries never show that one).
constexpr UINT kUnspecifiedErrorText = 7319;

UINT TextNumberOf(int cause)
{
  switch (cause) {
  case CFileException::none:
    return 7309;
  case CFileException::genericException:
    return 7318;
  case CFileException::badPath:
    return 7305;
  case CFileException::tooManyOpenFiles:
    return 7306;
  case CFileException::accessDenied:
    return 7307;
  case CFileException::invalidFile:
    return 7310;
  case CFileException::removeCurrentDir:
    return 7311;
  case CFileException::directoryFull:
    return 7308;
  case CFileException::badSeek:
    return 7312;
  case CFileException::hardIO:
    return 7313;
  case CFileException::sharingViolation:
    return 7314;
  case CFileException::lockViolation:
    return 7315;
  case CFileException::diskFull:
    return 7316;
  case CFileException::endOfFile:
    return 7317;
  default:
    return kUnspecifiedErrorText;
  }
}

}  // namespace

CString FileExceptionText(int cause)
{
  return LoadSpellText(TextNumberOf(cause));
}
