#pragma once
// Numbers out of the run's texts, by automation's rules: blanks around a number allowed, fractions
// rounded half to even for the integers; a text that is no number fails with kTypeMismatch, a number
// out of the type's range with kOverflow (GeneratorError).

#include <cstdint>
#include <string_view>

namespace generators {

std::int16_t ToInt16(std::string_view text);
std::int32_t ToInt32(std::string_view text);
double ToDouble(std::string_view text);

}  // namespace generators
