#pragma once
// A collector record split at its delimiter: every field is followed by it, so a record of k fields
// gives k + 1 parts, the last one empty.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace generators {

// Every occurrence of the delimiter splits, compared exactly; an empty delimiter gives the text whole.
// An empty record has no field at all, not one empty field.
std::vector<std::string> SplitRecord(std::string_view record, std::string_view delimiter);

// Field `index` of a split record; a field the record does not have fails with kSubscriptOutOfRange
// (GeneratorError).
const std::string& Field(const std::vector<std::string>& fields, std::size_t index);

// The number of a list's last record (position 0 holds none) as the scans count it: 16 bits, so that a
// list past 32767 records fails with kOverflow rather than being scanned short.
std::int16_t LastRecord(const std::vector<std::string>& list);

}  // namespace generators
