#pragma once
// Colours the templates give in tags: three decimal numbers for red, green and blue, separated by ",".

#include <cstdint>
#include <string>

namespace generators {

// The colour number of a "r,g,b" tag; fewer than three parts fail with kSubscriptOutOfRange, a part
// that is no number with kTypeMismatch (GeneratorError).
std::int32_t TagColour(const std::string& tag);

}  // namespace generators
