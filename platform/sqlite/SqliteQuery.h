#pragma once
// The rows of a query, one at a time, read by column name. A query the connection ran owns its
// statement and finalizes it; a query of a compiled statement leaves the statement to its owner and
// only resets it when finalized. Every failure raises SqliteException.

#include <cstdint>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

class SqliteQuery {
public:
  SqliteQuery() = default;
  // Stands on the first row (or at the end) of the stepped statement; `stepResult` is that first step's.
  SqliteQuery(sqlite3* db, sqlite3_stmt* statement, int stepResult, bool ownsStatement);
  ~SqliteQuery();
  SqliteQuery(SqliteQuery&& other) noexcept;
  SqliteQuery& operator=(SqliteQuery&& other) noexcept;
  SqliteQuery(const SqliteQuery&) = delete;
  SqliteQuery& operator=(const SqliteQuery&) = delete;

  // True past the last row, and for a finalized query.
  bool Eof() const;
  void NextRow();
  void Finalize();

  // The column's value in the current row; `nullValue` for SQL NULL. A name the result does not
  // have raises "Invalid field name requested" (the first column of the name when several have it).
  int GetIntField(const std::string& name, int nullValue = 0) const;
  std::int64_t GetInt64Field(const std::string& name, std::int64_t nullValue = 0) const;
  std::string GetStringField(const std::string& name, const std::string& nullValue = {}) const;

private:
  // The index of the named column; raises for an unknown name or without a current row.
  int ColumnIndex(const std::string& name) const;
  bool IsNull(int column) const;

  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_statement = nullptr;
  bool m_eof = true;
  bool m_ownsStatement = false;
};
