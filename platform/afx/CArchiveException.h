#pragma once
// The one error an archive raises: the cause says what was wrong with the bytes or the call.

#include <stdexcept>
#include <string>

class CArchiveException : public std::runtime_error {
public:
  enum Cause {
    none = 0,
    genericException = 1,  // malformed data of no more specific kind, or nesting too deep
    readOnly = 2,          // a store on an archive that is loading
    endOfFile = 3,         // the data end before the value, or a length exceeds what remains
    writeOnly = 4,         // a load from an archive that is storing
    badIndex = 5,          // a class or object reference to no earlier entry of that kind
    badClass = 6,          // an unknown, unserialisable or unexpected class
    badSchema = 7,         // a stored schema that the class cannot read
  };

  explicit CArchiveException(Cause cause, std::string fileName = {});

  Cause m_cause;
  std::string m_strFileName;

  // "bad class", "end of file" …
  static const char* CauseText(Cause cause);
};
