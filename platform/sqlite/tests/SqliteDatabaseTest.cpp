/*
 * Exercises the connection, its statements and its queries against a real database file. The
 * fixture opens a connection for each test, and the tests then follow values from SQL text or
 * bindings through to named reads. Failures are compared by their complete message, which pins the
 * code name, the number and the text together.
 */
#include "sqlite/SqliteDatabase.h"

#include "sqlite/SqliteException.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

class SqliteDatabaseTest : public ::testing::Test {
protected:
  void SetUp() override { m_db.Open(m_path); }

  // The single integer a pragma or query answers in the named column.
  long long Single(const std::string& text, const std::string& column)
  {
    // Owns its statement, which is finalized on return, so these checks leave nothing that would
    // block a later Close.
    SqliteQuery rows = m_db.ExecQuery(text);
    EXPECT_FALSE(rows.Eof()) << text;
    // EXPECT_FALSE does not stop the test, so -1 stands in for a missing row instead of a read
    // that would raise.
    return rows.Eof() ? -1 : rows.GetInt64Field(column);
  }

  // The message of the SqliteException the call raises; empty when it raises none.
  template <typename Call>
  static std::string FailureOf(Call call)
  {
    // Other exception types pass through and fail the test.
    try {
      call();
    } catch (const SqliteException& failure) {
      return failure.what();
    }
    return {};
  }

  // The order matters: the path is built from the folder, and the connection, declared last, is
  // closed before the folder object is destroyed.
  TempFolder m_folder{"quenda-sqlite"};
  std::string m_path = (m_folder / "Test.db").string();
  SqliteDatabase m_db;
};

TEST_F(SqliteDatabaseTest, OpeningCreatesTheFileWithForeignKeysOnAndALongLockWait)
{
  EXPECT_TRUE(std::filesystem::exists(m_path));
  EXPECT_EQ(Single("PRAGMA foreign_keys;", "foreign_keys"), 1);
  EXPECT_EQ(Single("PRAGMA busy_timeout;", "timeout"), 60000);
  m_db.SetBusyTimeout(1000);
  EXPECT_EQ(Single("PRAGMA busy_timeout;", "timeout"), 1000);

  // Every new connection asks for both again.
  SqliteDatabase other;
  other.Open(m_path);
  SqliteQuery keys = other.ExecQuery("PRAGMA foreign_keys;");
  EXPECT_EQ(keys.GetIntField("foreign_keys"), 1);
}

TEST_F(SqliteDatabaseTest, ChangesAnswerTheirRowCountAndATextOfSeveralStatementsRunsWhole)
{
  EXPECT_FALSE(m_db.TableExists("T"));
  // Two statements in one text: the checks below find both the table and the index, so the run did
  // not stop after the first.
  m_db.ExecDml("create table T(a int, b int64, c char(5));CREATE UNIQUE INDEX ix_T on T (a);");
  EXPECT_TRUE(m_db.TableExists("T"));
  EXPECT_FALSE(m_db.TableExists("ix_T")) << "an index is no table";
  EXPECT_EQ(Single("select count(*) from sqlite_master where name='ix_T';", "count(*)"), 1);
  EXPECT_EQ(m_db.ExecDml("insert into T values (1, 2, 'x');"), 1);
  EXPECT_EQ(m_db.ExecDml("insert into T values (2, NULL, NULL);"), 1);
  // Without a where clause both rows count as changed.
  EXPECT_EQ(m_db.ExecDml("update T set c = 'y';"), 2);
  EXPECT_EQ(m_db.ExecDml("delete from T where a = 7;"), 0);
}

TEST_F(SqliteDatabaseTest, RowsReadByColumnNameWithAValueForNull)
{
  m_db.ExecDml("create table T(a int, b int64, c char(5));");
  // 8589934597 is 2^33 + 5, so a read cut to 32 bits would give 5 and fail the check.
  m_db.ExecDml("insert into T values (7, 8589934597, 'text');insert into T values (NULL, NULL, NULL);");
  // SQLite sorts NULL below every number, so descending order puts the 7 first and the NULL row
  // last.
  SqliteQuery rows = m_db.ExecQuery("select * from T order by a desc;");
  ASSERT_FALSE(rows.Eof());
  EXPECT_EQ(rows.GetIntField("a"), 7);
  EXPECT_EQ(rows.GetInt64Field("b"), 8589934597LL);
  EXPECT_EQ(rows.GetStringField("c"), "text");
  EXPECT_EQ(FailureOf([&] { rows.GetIntField("d"); }), "SQLITE_WRAPPER_ERROR[1000]: Invalid field name requested");
  rows.NextRow();
  ASSERT_FALSE(rows.Eof());
  // The substitutes differ from the defaults 0 and "", which shows that the argument is what comes
  // back.
  EXPECT_EQ(rows.GetIntField("a", -1), -1);
  EXPECT_EQ(rows.GetInt64Field("b", -2), -2);
  EXPECT_EQ(rows.GetStringField("c", "none"), "none");
  rows.NextRow();
  EXPECT_TRUE(rows.Eof());
  rows.Finalize();
}

TEST_F(SqliteDatabaseTest, StatementsBindTextIntegersAndDoublesAndResetForNewBindings)
{
  m_db.ExecDml("create table T(a int, b int64, c char(5));");
  SqliteStatement insert = m_db.CompileStatement("insert into T values (?1, ?2, ?3);");
  insert.BindInt(1, 1);
  // 4294967301 is 2^32 + 5, exact as a double but too large for 32 bits. The declared type "int64"
  // contains "int", which gives the column integer affinity.
  insert.BindDouble(2, 4294967301.0);
  insert.BindText(3, "it's");
  EXPECT_EQ(insert.ExecDml(), 1);
  insert.Reset();
  // Only ?1 is bound again; the insert succeeds although ?2 and ?3 have lost their values.
  insert.BindInt(1, 2);
  EXPECT_EQ(insert.ExecDml(), 1) << "unbound parameters are NULL after a reset";
  insert.Finalize();

  SqliteStatement select = m_db.CompileStatement("select * from T where c = ?1;");
  select.BindText(1, "it's");
  SqliteQuery rows = select.ExecQuery();
  ASSERT_FALSE(rows.Eof());
  EXPECT_EQ(rows.GetInt64Field("b"), 4294967301LL) << "a double in an int64 column is stored as an integer";
  // Asks SQLite for the stored type, since GetInt64Field would convert a floating-point value as
  // well.
  EXPECT_EQ(Single("select typeof(b) = 'integer' as stored from T where a = 1;", "stored"), 1);
  // The query borrows the statement of `select`, so it is finished before that statement is reset
  // and bound again.
  rows.Finalize();
  select.Reset();
  select.BindText(1, "none");
  EXPECT_TRUE(select.ExecQuery().Eof());
}

TEST_F(SqliteDatabaseTest, FailuresRaiseOneExceptionWithCodeNameCodeAndText)
{
  // The code is 1 because preparing the text already fails on the unknown table.
  EXPECT_EQ(FailureOf([&] { m_db.ExecDml("select * from Missing;"); }), "SQLITE_ERROR[1]: no such table: Missing");
  m_db.ExecDml("create table T(a int unique);insert into T values (1);");
  // The statement lives inside the lambda, so unwinding finalizes it and it does not hold up the
  // Close below. The number is the primary 19, as the connection never turns on extended codes.
  EXPECT_EQ(FailureOf([&] {
              SqliteStatement insert = m_db.CompileStatement("insert into T values (?1);");
              insert.BindInt(1, 1);
              insert.ExecDml();
            }),
            "SQLITE_CONSTRAINT[19]: UNIQUE constraint failed: T.a");

  // A statement still alive keeps the connection from closing.
  SqliteStatement alive = m_db.CompileStatement("select * from T;");
  EXPECT_EQ(FailureOf([&] { m_db.Close(); }), "SQLITE_WRAPPER_ERROR[1000]: Unable to close database");
  EXPECT_TRUE(m_db.IsOpen());
  // Once the last statement is finalized, the same Close succeeds.
  alive.Finalize();
  m_db.Close();
  EXPECT_FALSE(m_db.IsOpen());
  // All three calls reach the handle through Checked, so each raises the same message on the
  // closed connection.
  EXPECT_EQ(FailureOf([&] { m_db.ExecDml("select 1;"); }), "SQLITE_WRAPPER_ERROR[1000]: Database not open");
  EXPECT_EQ(FailureOf([&] { m_db.CompileStatement("select 1;"); }), "SQLITE_WRAPPER_ERROR[1000]: Database not open");
  EXPECT_EQ(FailureOf([&] { m_db.TableExists("T"); }), "SQLITE_WRAPPER_ERROR[1000]: Database not open");
}

TEST(SqliteExceptionTest, IsAStandardRuntimeError)
{
  const SqliteException failure(SqliteException::kWrapperError, "x");
  // Read through the base class, as a handler for standard errors would see it.
  const std::runtime_error& standard = failure;
  EXPECT_STREQ(standard.what(), "SQLITE_WRAPPER_ERROR[1000]: x");
  EXPECT_EQ(SqliteException::CodeName(5), "SQLITE_BUSY");
  // 4242 is neither an SQLite code nor the layer's own.
  EXPECT_EQ(SqliteException::CodeName(4242), "UNKNOWN_ERROR");
}

}  // namespace
