#pragma once
// The SQL function "rank": a relevance score from a full-text match-information blob of 32-bit
// integers in the machine's order (phrases P, columns C, then per phrase and column the triple hits
// in this row, hits in all rows, documents with hits) and optional column weights (1.0 where absent).
// The score sums, over every phrase and column with hits in this row, hits in this row / hits in all
// rows times the column's weight.

#include <cstddef>
#include <optional>
#include <string>

struct sqlite3_context;
struct sqlite3_value;

// The score of the blob with `weightCount` weights (0 to C), or the error text: more weights than
// columns, or a blob whose counts are negative or that holds fewer integers than its counts announce.
std::optional<double> ComputeRank(const void* blob, std::size_t bytes, const double* weights, std::size_t weightCount,
                                  std::string& error);

// The function as SQLite calls it; a score that is not a number is SQL NULL.
void SqliteRankFunction(sqlite3_context* context, int argumentCount, sqlite3_value** arguments);
