/*
 * Scores a match-information blob and adapts that calculation to SQLite's function interface.
 * ComputeRank checks the blob's header and size before it reads any triple, and reports a refusal
 * through its empty result and the error text. SqliteRankFunction gathers the SQL arguments, calls
 * it and turns the outcome into an SQL value or an SQL error.
 */
#include "sqlite/SqliteRank.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr const char* kWrongArguments = "wrong number of arguments to function rank()";
constexpr const char* kInvalidBlob = "invalid match information passed to function rank()";
constexpr std::size_t kTripleSize = 3;

// Copies the bytes because the blob need not be aligned for 32-bit reads.
std::int32_t IntegerAt(const void* blob, std::size_t index)
{
  std::int32_t value = 0;
  std::memcpy(&value, static_cast<const unsigned char*>(blob) + index * sizeof value, sizeof value);
  return value;
}

}  // namespace

std::optional<double> ComputeRank(const void* blob, std::size_t bytes, const double* weights, std::size_t weightCount,
                                  std::string& error)
{
  // Leftover bytes are ignored: 10 bytes count as 2 integers.
  const std::size_t integers = bytes / sizeof(std::int32_t);
  if (integers < 2) {
    error = kInvalidBlob;
    return std::nullopt;
  }
  const std::int32_t phrases = IntegerAt(blob, 0);
  const std::int32_t columns = IntegerAt(blob, 1);
  if (phrases < 0 || columns < 0) {
    error = kInvalidBlob;
    return std::nullopt;
  }
  if (static_cast<std::size_t>(columns) < weightCount) {
    error = kWrongArguments;
    return std::nullopt;
  }
  // The triples the counts announce must all be in the blob (64-bit: both counts may be near 2^31).
  const std::uint64_t triples = static_cast<std::uint64_t>(phrases) * static_cast<std::uint64_t>(columns);
  // Dividing the available integers avoids multiplying the announced count. Five integers leave (5
  // - 2) / 3 = 1 triple, so a blob announcing 2 is refused. The earlier minimum of 2 keeps the
  // subtraction from wrapping.
  if (triples > (integers - 2) / kTripleSize) {
    error = kInvalidBlob;
    return std::nullopt;
  }
  // Without columns (or phrases) there is nothing to score, however many of the other the blob claims.
  double score = 0.0;
  // Returning here also spares a loop over up to 2^31 - 1 phrases without columns.
  if (triples == 0)
    return score;
  for (std::uint64_t phrase = 0; phrase < static_cast<std::uint64_t>(phrases); ++phrase)
    for (std::size_t column = 0; column < static_cast<std::size_t>(columns); ++column) {
      // With 2 columns, phrase 1 and column 0 start at 2 + (1 * 2 + 0) * 3 = 8.
      const std::size_t first = 2 + (phrase * static_cast<std::uint64_t>(columns) + column) * kTripleSize;
      const std::int32_t hitsInRow = IntegerAt(blob, first);
      const std::int32_t hitsInAll = IntegerAt(blob, first + 1);
      // Skipping columns without hits keeps 0 / 0 out of the sum.
      if (hitsInRow > 0) {
        const double weight = column < weightCount ? weights[column] : 1.0;
        score += static_cast<double>(hitsInRow) / static_cast<double>(hitsInAll) * weight;
      }
    }
  return score;
}

void SqliteRankFunction(sqlite3_context* context, int argumentCount, sqlite3_value** arguments)
{
  if (argumentCount < 1) {
    sqlite3_result_error(context, kWrongArguments, -1);
    return;
  }
  // The blob is fetched before its size, as fetching may convert the value. SQL NULL gives a null
  // pointer, passed on as size 0 and refused as too short.
  const void* blob = sqlite3_value_blob(arguments[0]);
  const int bytes = sqlite3_value_bytes(arguments[0]);
  std::vector<double> weights;
  for (int argument = 1; argument < argumentCount; ++argument)
    weights.push_back(sqlite3_value_double(arguments[argument]));
  std::string error;
  const std::optional<double> score =
      ComputeRank(blob, blob ? static_cast<std::size_t>(bytes) : 0, weights.data(), weights.size(), error);
  if (!score)
    sqlite3_result_error(context, error.c_str(), -1);
  else if (std::isnan(*score))
    sqlite3_result_null(context);
  else
    sqlite3_result_double(context, *score);
}
