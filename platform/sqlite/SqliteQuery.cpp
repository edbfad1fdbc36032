/*
 * Walks a statement that has already been stepped once, so the first row can be read before any
 * NextRow. The end flag and the statement pointer together decide whether there is a current row,
 * and the named reads pass through that check before touching a column. The ownership flag decides
 * whether letting go finalizes the statement; a borrowed one must stay alive in its owner for as
 * long as the query uses it.
 */
#include "sqlite/SqliteQuery.h"

#include "sqlite/SqliteException.h"

#include <sqlite3.h>
#include <utility>

SqliteQuery::SqliteQuery(sqlite3* db, sqlite3_stmt* statement, int stepResult, bool ownsStatement)
    : m_db(db), m_statement(statement), m_eof(stepResult != SQLITE_ROW), m_ownsStatement(ownsStatement)
{}

SqliteQuery::~SqliteQuery()
{
  // A borrowed statement is left where it stands; only Finalize resets it.
  if (m_statement && m_ownsStatement)
    sqlite3_finalize(m_statement);
}

// The source ends up empty and at its end, so the statement cannot be finalized twice.
SqliteQuery::SqliteQuery(SqliteQuery&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)),
      m_statement(std::exchange(other.m_statement, nullptr)),
      m_eof(std::exchange(other.m_eof, true)),
      m_ownsStatement(std::exchange(other.m_ownsStatement, false))
{}

SqliteQuery& SqliteQuery::operator=(SqliteQuery&& other) noexcept
{
  // Self-assignment would otherwise finalize the very statement that is kept.
  if (this != &other) {
    if (m_statement && m_ownsStatement)
      sqlite3_finalize(m_statement);
    m_db = std::exchange(other.m_db, nullptr);
    m_statement = std::exchange(other.m_statement, nullptr);
    m_eof = std::exchange(other.m_eof, true);
    m_ownsStatement = std::exchange(other.m_ownsStatement, false);
  }
  return *this;
}

bool SqliteQuery::Eof() const
{
  return m_eof || !m_statement;
}

void SqliteQuery::NextRow()
{
  if (!m_statement)
    throw SqliteException(SqliteException::kWrapperError, "Null Virtual Machine pointer");
  const int result = sqlite3_step(m_statement);
  if (result == SQLITE_ROW)
    return;
  // Set before the error check, so after a failed step the reads raise "No current row".
  m_eof = true;
  if (result != SQLITE_DONE)
    throw SqliteException(result, sqlite3_errmsg(m_db));
}

void SqliteQuery::Finalize()
{
  if (!m_statement)
    return;
  // Resetting a borrowed statement keeps its bindings for the next run.
  if (m_ownsStatement)
    sqlite3_finalize(m_statement);
  else
    sqlite3_reset(m_statement);
  m_statement = nullptr;
  m_eof = true;
}

int SqliteQuery::ColumnIndex(const std::string& name) const
{
  // Column values are defined only while the statement stands on a row.
  if (Eof())
    throw SqliteException(SqliteException::kWrapperError, "No current row");
  const int count = sqlite3_column_count(m_statement);
  for (int column = 0; column < count; ++column) {
    const char* columnName = sqlite3_column_name(m_statement, column);
    // The match is exact, case included.
    if (columnName && name == columnName)
      return column;
  }
  throw SqliteException(SqliteException::kWrapperError, "Invalid field name requested");
}

bool SqliteQuery::IsNull(int column) const
{
  return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

int SqliteQuery::GetIntField(const std::string& name, int nullValue) const
{
  const int column = ColumnIndex(name);
  return IsNull(column) ? nullValue : sqlite3_column_int(m_statement, column);
}

std::int64_t SqliteQuery::GetInt64Field(const std::string& name, std::int64_t nullValue) const
{
  const int column = ColumnIndex(name);
  return IsNull(column) ? nullValue : sqlite3_column_int64(m_statement, column);
}

std::string SqliteQuery::GetStringField(const std::string& name, const std::string& nullValue) const
{
  const int column = ColumnIndex(name);
  if (IsNull(column))
    return nullValue;
  // The text is fetched before its length, since fetching may convert the value and change the
  // byte count. Using the length keeps embedded zero bytes.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column))) : nullValue;
}
