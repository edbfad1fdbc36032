/*
 * Owns a prepared statement and checks each SQLite result on the way through it. Binding comes
 * before running; a change is run to its end and rewound at once, while a query lends the
 * statement to a SqliteQuery that steps it further. That query must be done before this statement
 * is reset, run again or destroyed.
 */
#include "sqlite/SqliteStatement.h"

#include "sqlite/SqliteException.h"

#include <sqlite3.h>
#include <utility>

SqliteStatement::SqliteStatement(sqlite3* db, sqlite3_stmt* statement) : m_db(db), m_statement(statement) {}

SqliteStatement::~SqliteStatement()
{
  if (m_statement)
    sqlite3_finalize(m_statement);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_statement(std::exchange(other.m_statement, nullptr))
{}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept
{
  if (this != &other) {
    if (m_statement)
      sqlite3_finalize(m_statement);
    m_db = std::exchange(other.m_db, nullptr);
    m_statement = std::exchange(other.m_statement, nullptr);
  }
  return *this;
}

// A default-constructed or moved-from statement has no connection and raises the first message; a
// finalized one keeps its connection and raises the second.
sqlite3_stmt* SqliteStatement::Checked() const
{
  if (!m_db)
    throw SqliteException(SqliteException::kWrapperError, "Database not open");
  if (!m_statement)
    throw SqliteException(SqliteException::kWrapperError, "Null Virtual Machine pointer");
  return m_statement;
}

void SqliteStatement::CheckBind(int result) const
{
  if (result != SQLITE_OK)
    throw SqliteException(result, sqlite3_errmsg(m_db));
}

void SqliteStatement::BindText(int parameter, std::string_view value)
{
  // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the caller's buffer may go
  // away afterwards.
  CheckBind(sqlite3_bind_text(Checked(), parameter, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
}

void SqliteStatement::BindInt(int parameter, int value)
{
  CheckBind(sqlite3_bind_int(Checked(), parameter, value));
}

void SqliteStatement::BindDouble(int parameter, double value)
{
  CheckBind(sqlite3_bind_double(Checked(), parameter, value));
}

void SqliteStatement::BindBlob(int parameter, const void* data, int bytes)
{
  CheckBind(sqlite3_bind_blob(Checked(), parameter, data, bytes, SQLITE_TRANSIENT));
}

int SqliteStatement::ExecDml()
{
  sqlite3_stmt* statement = Checked();
  int result = sqlite3_step(statement);
  // Rows the statement yields are discarded; stepping goes on because the work is complete only at
  // SQLITE_DONE.
  while (result == SQLITE_ROW)
    result = sqlite3_step(statement);
  if (result != SQLITE_DONE) {
    // The connection's message belongs to this failure; a reset would replace it.
    const SqliteException failure(result, sqlite3_errmsg(m_db));
    sqlite3_reset(statement);
    throw failure;
  }
  const int changed = sqlite3_changes(m_db);
  // The bindings survive this reset, so another run uses the same values unless they are bound
  // anew.
  sqlite3_reset(statement);
  return changed;
}

SqliteQuery SqliteStatement::ExecQuery()
{
  sqlite3_stmt* statement = Checked();
  const int result = sqlite3_step(statement);
  if (result != SQLITE_ROW && result != SQLITE_DONE) {
    // Copied before the reset, as in ExecDml.
    const SqliteException failure(result, sqlite3_errmsg(m_db));
    sqlite3_reset(statement);
    throw failure;
  }
  // `false` leaves ownership here: the query only borrows the statement.
  return SqliteQuery(m_db, statement, result, false);
}

void SqliteStatement::Reset()
{
  sqlite3_stmt* statement = Checked();
  // Its result is ignored because it only repeats a failure of the last run. Cleared parameters
  // read as NULL.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
}

void SqliteStatement::Finalize()
{
  if (!m_statement)
    return;
  // Finalizing answers the last run's failure again, which that run has already raised.
  sqlite3_finalize(std::exchange(m_statement, nullptr));
}
