// The SQL function "rank" over match information from outside (the cache is shared): the first byte
// picks how many column weights follow (0 to 4, eight bytes each, any double), the rest is the blob.
// Whatever the blob says, the function answers a score, NULL or an error, and reads only its bytes.

#include "sqlite/SqliteDatabase.h"
#include "sqlite/SqliteException.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static const std::array<const char*, 5> kSelects = {
      "select rank(?1) as r;",
      "select rank(?1, ?2) as r;",
      "select rank(?1, ?2, ?3) as r;",
      "select rank(?1, ?2, ?3, ?4) as r;",
      "select rank(?1, ?2, ?3, ?4, ?5) as r;",
  };
  if (size == 0)
    return 0;
  const std::size_t weights = data[0] % kSelects.size();
  if (size < 1 + weights * sizeof(double))
    return 0;
  // A connection per input: one kept across inputs holds memory that a leak check would scan each time.
  SqliteDatabase db;
  db.Open(":memory:");
  db.RegisterRankFunction();
  SqliteStatement statement = db.CompileStatement(kSelects[weights]);
  for (std::size_t i = 0; i < weights; ++i) {
    double weight = 0;
    std::memcpy(&weight, data + 1 + i * sizeof weight, sizeof weight);
    statement.BindDouble(static_cast<int>(i) + 2, weight);
  }
  const std::size_t offset = 1 + weights * sizeof(double);
  statement.BindBlob(1, data + offset, static_cast<int>(size - offset));
  try {
    SqliteQuery rows = statement.ExecQuery();
    rows.GetStringField("r");
  } catch (const SqliteException&) {
    // Refused match information is an answer too.
  }
  return 0;
}
