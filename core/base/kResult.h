#pragma once
// The outcome of a fallible operation: success, or a failure named by a string number with its
// finished message text. A failure's text is "Error <n> - " (when the number is not 0), the string's
// own text, a blank and the location tag "[QuendaX<version>@<module>-<line>] "; values then go into its
// "%1" to "%3" placeholders.

#include "afx/WinTypes.h"

#include <string>

class CFileException;

class kResult {
public:
  // A success ignores `messageNumber` and has no text.
  kResult(bool ok, UINT messageNumber, int module, int line);
  // The failure "File open error: <cause>, <system error>" (string 5195, module 24, line 630) followed
  // directly by the exception's own message (at most 254 characters).
  explicit kResult(const CFileException& exception);

  // Replaces every "%1" of the text by `value`; without one, appends a blank and `value`.
  kResult& Arg1(const std::string& value);
  kResult& Arg2(const std::string& value);
  kResult& Arg3(const std::string& value);
  kResult& Arg1Int(int value);
  kResult& Arg2Int(int value);

  bool m_ok;
  UINT m_msgNumber;
  std::string m_msgText;

private:
  kResult& Arg(const char* placeholder, const std::string& value);
};
