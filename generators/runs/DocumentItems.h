#pragma once
// The word-processor generator's form items from its data file: the ones the display pattern lets
// through (and the document selectors and insignia always), split into the document's parts by the
// selectors, with a heading record before each run of one table's cells.

#include <cstdint>
#include <string>
#include <vector>

namespace generators {

struct DataFileReading;

// The template names the selectors chose at positions 1 to n; position 0 holds nothing. Items read
// before the first selector belong to part 0, the command line's template, those after selector t to
// part t. A failure (a rejected pattern, a malformed count) passes on where failures end the run.
std::vector<std::string> CollectDocumentItems(const DataFileReading& reading, std::int16_t count,
                                              const std::string& displayPattern);

}  // namespace generators
