#pragma once
// A collector record split at its delimiter: every field is followed by it, so a record of k fields
// gives k + 1 parts, the last one empty.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace generators {

// A value as it goes into a record: a delimiter inside it is escaped, so that a value quoting one ("§ 12
// ¶ 3") stays one field. The escape is U+FFFF, a noncharacter no text carries, followed by "d" for the
// delimiter or "e" for U+FFFF itself.
std::string RecordField(std::string_view value, std::string_view delimiter);

// Every occurrence of the delimiter splits, compared exactly, and each field is read back as
// RecordField escaped it; an empty delimiter gives the text whole. An empty record has no field at all,
// not one empty field.
std::vector<std::string> SplitRecord(std::string_view record, std::string_view delimiter);

// Field `index` of a split record; a field the record does not have fails with kSubscriptOutOfRange
// (GeneratorError).
const std::string& Field(const std::vector<std::string>& fields, std::size_t index);

// The number of a list's last record (position 0 holds none) as the scans count it: 16 bits, so that a
// list past 32767 records fails with kOverflow rather than being scanned short.
std::int16_t LastRecord(const std::vector<std::string>& list);

}  // namespace generators
