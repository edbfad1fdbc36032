#include "generators/base/Conversions.h"

#include "com/interfaces/HResult.h"
#include "com/variants/Bstr.h"
#include "com/variants/Variant.h"
#include "generators/base/GeneratorError.h"

#include <charconv>
#include <system_error>

namespace generators {
namespace {

// The text changed to the variant type; the failure as the generators raise it.
VARIANT Changed(std::string_view text, VARTYPE type)
{
  VARIANT source, result;
  VariantInit(&source);
  VariantInit(&result);
  source.vt = VT_BSTR;
  source.bstrVal = BstrFromUtf8(text);
  const HRESULT hr = VariantChangeType(&result, &source, 0, type);
  VariantClear(&source);
  if (hr == DISP_E_OVERFLOW)
    throw GeneratorError(kOverflow, "Overflow");
  if (FAILED(hr))
    throw GeneratorError(kTypeMismatch, "Type mismatch");
  return result;
}

bool IsDigit(char c)
{
  return c >= '0' && c <= '9';
}

// The end of the digits starting at `at`.
std::size_t DigitsEnd(std::string_view text, std::size_t at)
{
  while (at < text.size() && IsDigit(text[at]))
    ++at;
  return at;
}

}  // namespace

std::int16_t ToInt16(std::string_view text)
{
  return Changed(text, VT_I2).iVal;
}

std::int32_t ToInt32(std::string_view text)
{
  return Changed(text, VT_I4).lVal;
}

double ToDouble(std::string_view text)
{
  return Changed(text, VT_R8).dblVal;
}

double LeadingNumber(std::string_view text)
{
  // Blanks and tabs before the number.
  std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos)
    return 0.0;
  // The sign, the whole part, a fraction after one point.
  std::size_t end = start;
  if (text[end] == '+' || text[end] == '-')
    ++end;
  const std::size_t wholeStart = end;
  end = DigitsEnd(text, end);
  bool anyDigit = end > wholeStart;
  if (end < text.size() && text[end] == '.') {
    const std::size_t fractionEnd = DigitsEnd(text, end + 1);
    anyDigit = anyDigit || fractionEnd > end + 1;
    end = fractionEnd;
  }
  if (!anyDigit)
    return 0.0;
  // An exponent counts only with its digits: "2e" is 2.
  bool tiny = false;
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    std::size_t exponent = end + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
      tiny = text[exponent] == '-';
      ++exponent;
    }
    if (const std::size_t exponentEnd = DigitsEnd(text, exponent); exponentEnd > exponent)
      end = exponentEnd;
  }
  // from_chars reads the classic form whatever the locale; it takes no "+" sign.
  if (text[start] == '+')
    ++start;
  double value = 0.0;
  const auto [stop, error] = std::from_chars(text.data() + start, text.data() + end, value);
  // Out of range: a number too small for a double is 0, one too large an overflow.
  if (error == std::errc::result_out_of_range && !tiny)
    throw GeneratorError(kOverflow, "Overflow");
  return error == std::errc() ? value : 0.0;
}

std::int32_t RGB(std::int16_t red, std::int16_t green, std::int16_t blue)
{
  if (red < 0 || green < 0 || blue < 0)
    throw GeneratorError(kInvalidProcedureCall, "Invalid procedure call or argument");
  const auto part = [](std::int16_t value) { return std::int32_t{value > 255 ? 255 : value}; };
  return part(red) + 256 * part(green) + 65536 * part(blue);
}

}  // namespace generators
