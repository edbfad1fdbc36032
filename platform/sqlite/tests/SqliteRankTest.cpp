/*
 * Checks the ranking function through SQL instead of calling it directly, so argument passing,
 * error reporting and NULL results are covered along with the arithmetic. A table of cases
 * supplies the query, the blob and the expected score or failure; separate tests cover a score
 * that is not a number and a connection without the function.
 */
#include "sqlite/SqliteRank.h"

#include "sqlite/SqliteDatabase.h"
#include "sqlite/SqliteException.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// P = 1, C = 2: hits (2 of 4) in column 0, (0 of 5) in column 1.
const std::vector<std::int32_t> kOnePhraseTwoColumns = {1, 2, 2, 4, 1, 0, 5, 2};

// `score` is not looked at when `failure` is set, and an empty `blob` means that nothing is bound.
struct RankCase {
  const char* name;
  const char* select;
  std::vector<std::int32_t> blob;
  double score;
  const char* failure;  // non-null: the call fails with this message
};

TEST(SqliteRankTest, ScoresTheMatchInformationWithOptionalColumnWeights)
{
  // The base blob scores 2 / 4 = 0.5. Weights 2.0 and 9.0 give 1.0, as column 1 has no hits in the
  // row and its 9.0 adds nothing; a single 4.0 gives 2.0. Two phrases sum to 1 / 2 + 3 / 4 = 1.25.
  const std::vector<RankCase> cases = {
      {"no weights", "select rank(?1) as r;", kOnePhraseTwoColumns, 0.5, nullptr},
      {"two weights", "select rank(?1, 2.0, 9.0) as r;", kOnePhraseTwoColumns, 1.0, nullptr},
      {"one weight, the other 1.0", "select rank(?1, 4.0) as r;", kOnePhraseTwoColumns, 2.0, nullptr},
      {"more weights than columns", "select rank(?1, 1.0, 1.0, 1.0) as r;", kOnePhraseTwoColumns, 0,
       "wrong number of arguments to function rank()"},
      {"two phrases", "select rank(?1) as r;", {2, 1, 1, 2, 1, 3, 4, 1}, 1.25, nullptr},
      {"no phrases", "select rank(?1) as r;", {0, 3}, 0.0, nullptr},
      {"no columns but 2^31 - 1 phrases", "select rank(?1) as r;", {0x7FFFFFFF, 0}, 0.0, nullptr},
      {"zero hits in all rows is infinite", "select rank(?1) as r;", {1, 1, 1, 0, 1}, INFINITY, nullptr},
      {"blob shorter than its triples",
       "select rank(?1) as r;",
       {1, 2, 2, 4, 1},
       0,
       "invalid match information passed to function rank()"},
      {"negative count", "select rank(?1) as r;", {-1, 2}, 0, "invalid match information passed to function rank()"},
      {"huge counts",
       "select rank(?1) as r;",
       {0x7FFFFFFF, 0x7FFFFFFF, 1, 1, 1},
       0,
       "invalid match information passed to function rank()"},
      {"no blob", "select rank(NULL) as r;", {}, 0, "invalid match information passed to function rank()"},
  };
  SqliteDatabase db;
  db.Open(":memory:");
  db.RegisterRankFunction();
  for (const RankCase& c : cases) {
    SCOPED_TRACE(c.name);
    SqliteStatement statement = db.CompileStatement(c.select);
    // The "no blob" query has no parameter, so binding ?1 there would raise an error.
    if (!c.blob.empty())
      statement.BindBlob(1, c.blob.data(), static_cast<int>(c.blob.size() * sizeof(std::int32_t)));
    try {
      // The function runs during this first step, so its errors surface here and not at
      // compilation.
      SqliteQuery rows = statement.ExecQuery();
      // Reaching this line means the call succeeded, which is wrong for a case that expects a
      // failure.
      ASSERT_EQ(c.failure, nullptr);
      ASSERT_FALSE(rows.Eof());
      // SQLite writes a double as text that reads back to the same double ("Inf" for infinity).
      EXPECT_DOUBLE_EQ(std::stod(rows.GetStringField("r", "null")), c.score);
    } catch (const SqliteException& failure) {
      ASSERT_NE(c.failure, nullptr) << failure.what();
      // Errors a function reports as text carry the generic code 1.
      EXPECT_EQ(std::string(failure.what()), std::string("SQLITE_ERROR[1]: ") + c.failure);
    }
  }
}

TEST(SqliteRankTest, NotANumberIsNull)
{
  SqliteDatabase db;
  db.Open(":memory:");
  db.RegisterRankFunction();
  // Infinite hits ratio times a zero weight is not a number.
  const std::vector<std::int32_t> blob = {1, 1, 1, 0, 1};
  // 1 / 0 is infinite and times 0.0 not a number; "is null" turns the resulting NULL into a
  // readable 1.
  SqliteStatement statement = db.CompileStatement("select rank(?1, 0.0) is null as none;");
  statement.BindBlob(1, blob.data(), static_cast<int>(blob.size() * sizeof(std::int32_t)));
  SqliteQuery rows = statement.ExecQuery();
  EXPECT_EQ(rows.GetIntField("none"), 1);
}

TEST(SqliteRankTest, UnknownBeforeRegistration)
{
  SqliteDatabase db;
  db.Open(":memory:");
  // Function names are resolved while preparing, so compiling alone raises. Registrations made on
  // the other tests' connections do not carry over.
  EXPECT_THROW(db.CompileStatement("select rank(x'00');"), SqliteException);
}

}  // namespace
