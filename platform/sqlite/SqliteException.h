#pragma once
// The one failure of the SQLite layer: a result code and the message "<code name>[<code>]: <text>",
// the code name being SQLite's own ("SQLITE_BUSY") or, for the layer's own errors (kWrapperError),
// "SQLITE_WRAPPER_ERROR". A standard runtime error, so that any standard handler catches it.

#include <stdexcept>
#include <string>

class SqliteException : public std::runtime_error {
public:
  // The code of the layer's own errors ("Database not open", "Invalid field name requested" …).
  static constexpr int kWrapperError = 1000;

  SqliteException(int code, const std::string& text);

  int Code() const { return m_code; }
  // Whether the code says the file is no database or a damaged one (SQLITE_NOTADB, SQLITE_CORRUPT,
  // also as an extended code).
  bool IsDamagedDatabase() const;
  // The name of a result code: SQLite's primary code names, "SQLITE_WRAPPER_ERROR" for kWrapperError,
  // "UNKNOWN_ERROR" for anything else.
  static std::string CodeName(int code);

private:
  int m_code;
};
