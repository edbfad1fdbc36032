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

// The number at the start of a text, read as far as it goes: blanks and tabs before it skipped, a sign,
// digits, one decimal point, an exponent; 0 when the text starts with none ("1.5pt" is 1.5, "x" 0).
// Only a number too large for a double fails (kOverflow).
double LeadingNumber(std::string_view text);

// The colour number red + 256 green + 65536 blue (red in the low byte), a part above 255 counting as
// 255; a negative part fails with kInvalidProcedureCall (GeneratorError).
std::int32_t RGB(std::int16_t red, std::int16_t green, std::int16_t blue);

}  // namespace generators
