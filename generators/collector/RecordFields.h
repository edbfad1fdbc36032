#pragma once
// A collector record split at its delimiter: every field is followed by it, so a record of k fields
// gives k + 1 parts, the last one empty.

#include <string>
#include <string_view>
#include <vector>

namespace generators {

// Every occurrence of the delimiter splits, compared exactly; an empty delimiter gives the text whole.
std::vector<std::string> SplitRecord(std::string_view record, std::string_view delimiter);

}  // namespace generators
