// Seeds of the generators' pattern test: a pattern line and the text after it, as the photographs'
// filter and the classes use them, the patterns the engine rejects and one that backtracks without end.

#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"

#include <string>

namespace seeds {

void WriteFirstMatchSeeds()
{
  const char* harness = "first_match";
  Put(harness, "word-anywhere", "secret\nTOP SECRET");
  Put(harness, "quantifier", "Unclass*\nunclassified");
  Put(harness, "alternatives", "^(U|FOUO|CONFIDENTIAL)$\nfouo");
  Put(harness, "empty-text", "^$\n");
  Put(harness, "lone-quantifier", "*\nanything");
  Put(harness, "open-group", "(secret\nsecret");
  Put(harness, "open-set", "[a-\nsecret");
  Put(harness, "backtracking", "(a+)+$\n" + std::string(2000, 'a') + "b");
  Put(harness, "invalid-utf8", "\xFF\xC3(\n\xC3\xA9\xFF\nsecond line");
}

}  // namespace seeds
