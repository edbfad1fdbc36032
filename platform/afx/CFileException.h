#pragma once
// The error a file raises; m_lOsError keeps the system's errno when there is one.

#include <stdexcept>
#include <string>

class CFileException : public std::runtime_error {
public:
  enum Cause {
    none = 0,
    genericException = 1,
    fileNotFound = 2,
    badPath = 3,
    tooManyOpenFiles = 4,
    accessDenied = 5,
    invalidFile = 6,  // no open file
    removeCurrentDir = 7,
    directoryFull = 8,
    badSeek = 9,
    hardIO = 10,
    sharingViolation = 11,
    lockViolation = 12,
    diskFull = 13,
    endOfFile = 14,
  };

  CFileException(Cause cause, int osError = 0, std::string fileName = {});

  // The cause that an errno value stands for.
  static Cause FromErrno(int error);

  Cause m_cause;
  int m_lOsError;
  std::string m_strFileName;
};
