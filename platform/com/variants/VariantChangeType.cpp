/*
 * Converts a variant from one automation type to another. VariantChangeType resolves references
 * into a borrowed view, and Convert settles equal types, arrays, nulls and objects before passing
 * plain values to ConvertScalar. There the source becomes either text or a Number, which is then
 * range-checked into the target type. Objects go round again with their default value. Results are
 * built in a separate variant and replace dest only on success.
 */
#include "afx/TextUtil.h"
#include "com/interfaces/HResult.h"
#include "com/interfaces/IDispatch.h"
#include "com/variants/Bstr.h"
#include "com/variants/RoundHalfEven.h"
#include "com/variants/SafeArray.h"
#include "com/variants/Variant.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// A number on its way between two variant types: integers stay exact, fractions are doubles.
struct Number {
  // kind tells which of the three fields counts. The others stay zero, and the VT_BOOL conversion
  // relies on that.
  enum Kind { Signed, Unsigned, Real } kind = Signed;
  std::int64_t s = 0;
  std::uint64_t u = 0;
  double d = 0;
};

Number SignedNumber(std::int64_t v)
{
  return {Number::Signed, v, 0, 0};
}
Number UnsignedNumber(std::uint64_t v)
{
  return {Number::Unsigned, 0, v, 0};
}
Number RealNumber(double v)
{
  return {Number::Real, 0, 0, v};
}

// The number a string means; "True"/"False" only when booleans are wanted.
HRESULT ParseNumber(BSTR bstr, bool acceptBoolWords, Number& out)
{
  const std::string trimmed = TextUtil::Trim(Utf8FromBstr(bstr));
  std::string_view text = trimmed;
  if (acceptBoolWords && (TextUtil::EqualsNoCase(text, "true") || TextUtil::EqualsNoCase(text, "false"))) {
    // Minus one matches what NumberOf gives for a true boolean with a signed target.
    out = SignedNumber(TextUtil::EqualsNoCase(text, "true") ? -1 : 0);
    return S_OK;
  }
  // std::from_chars accepts a leading minus but not a plus, so "+5" is read as "5".
  if (!text.empty() && text.front() == '+')
    text.remove_prefix(1);
  // A number starts with a digit or a point after its sign: "inf", "nan" and "infinity", which the
  // reader below would take, are no numbers here, nor are the "&H" and "&O" forms.
  const std::string_view body = text.starts_with('-') ? text.substr(1) : text;
  if (body.empty() || !(std::isdigit(static_cast<unsigned char>(body.front())) || body.front() == '.'))
    return DISP_E_TYPEMISMATCH;
  const char* end = text.data() + text.size();
  std::int64_t whole = 0;
  // The integer reader goes first to keep large values exact: 9007199254740993 would become
  // 9007199254740992 as a double. It must use up the whole text, so "12.5" stops at the point and
  // goes on to the double reader.
  auto [wholeEnd, wholeError] = std::from_chars(text.data(), end, whole);
  if (wholeError == std::errc{} && wholeEnd == end) {
    // "-0" is a whole number, but a real read from it keeps its sign, as "-0.0" does.
    out = whole == 0 && text.starts_with('-') ? RealNumber(-0.0) : SignedNumber(whole);
    return S_OK;
  }
  double real = 0;
  auto [realEnd, realError] = std::from_chars(text.data(), end, real);
  // Text left over after the number, as in "12abc", is a mismatch. A range error is let through to
  // be sorted out below.
  if (realEnd != end || (realError != std::errc{} && realError != std::errc::result_out_of_range))
    return DISP_E_TYPEMISMATCH;
  if (realError == std::errc::result_out_of_range) {
    // Too small a magnitude reads as zero; too large a one does not fit any type.
    const size_t exponent = text.find_first_of("eE");
    // The sign of the exponent decides: "1e-400" becomes 0, while "1e400" overflows.
    if (exponent == std::string_view::npos || exponent + 1 >= text.size() || text[exponent + 1] != '-')
      return DISP_E_OVERFLOW;
    real = 0;
  }
  out = RealNumber(real);
  return S_OK;
}

// The value with every bit of an unsigned type set; 0 for any other type.
std::uint64_t AllOnes(VARTYPE vt)
{
  switch (vt) {
  case VT_UI1:
    return std::numeric_limits<std::uint8_t>::max();
  case VT_UI2:
    return std::numeric_limits<std::uint16_t>::max();
  case VT_UI4:
  case VT_UINT:
    return std::numeric_limits<std::uint32_t>::max();
  case VT_UI8:
    return std::numeric_limits<std::uint64_t>::max();
  default:
    return 0;
  }
}

// target matters only for booleans and strings: it picks the form of true, and it lets the words
// "True" and "False" count as numbers when a boolean is wanted.
HRESULT NumberOf(const VARIANT& v, VARTYPE target, Number& out)
{
  switch (v.vt) {
  case VT_EMPTY:
    out = SignedNumber(0);
    return S_OK;
  case VT_I1:
    out = SignedNumber(v.cVal);
    return S_OK;
  case VT_UI1:
    out = SignedNumber(v.bVal);
    return S_OK;
  case VT_I2:
    out = SignedNumber(v.iVal);
    return S_OK;
  case VT_UI2:
    out = SignedNumber(v.uiVal);
    return S_OK;
  case VT_I4:
    out = SignedNumber(v.lVal);
    return S_OK;
  case VT_INT:
    out = SignedNumber(v.intVal);
    return S_OK;
  case VT_UI4:
    // Every 32-bit unsigned value fits a signed 64-bit integer, so only VT_UI8 needs the unsigned
    // kind among the integer types.
    out = SignedNumber(v.ulVal);
    return S_OK;
  case VT_UINT:
    out = SignedNumber(v.uintVal);
    return S_OK;
  case VT_I8:
    out = SignedNumber(v.llVal);
    return S_OK;
  case VT_UI8:
    out = UnsignedNumber(v.ullVal);
    return S_OK;
  case VT_R4:
    out = RealNumber(v.fltVal);
    return S_OK;
  case VT_R8:
    out = RealNumber(v.dblVal);
    return S_OK;
  case VT_BOOL:
    // True is all bits set: -1 for a signed type, the largest value for an unsigned one.
    if (const std::uint64_t ones = AllOnes(target); ones != 0)
      out = UnsignedNumber(v.boolVal ? ones : 0);
    else
      out = SignedNumber(v.boolVal ? -1 : 0);
    return S_OK;
  case VT_BSTR:
    return ParseNumber(v.bstrVal, target == VT_BOOL, out);
  default:
    return DISP_E_TYPEMISMATCH;
  }
}

// The number as an integer in [low, high], fractions rounded half to even.
template <class T>
HRESULT ToInteger(const Number& n, T& out)
{
  constexpr auto low = std::numeric_limits<T>::min();
  constexpr auto high = std::numeric_limits<T>::max();
  switch (n.kind) {
  case Number::Signed:
    // The std::cmp functions compare by mathematical value. A plain comparison of -1 with an
    // unsigned bound would turn it into a huge positive number.
    if (std::cmp_less(n.s, low) || std::cmp_greater(n.s, high))
      return DISP_E_OVERFLOW;
    out = static_cast<T>(n.s);
    return S_OK;
  case Number::Unsigned:
    // No lower check is needed, as an unsigned value cannot lie below the minimum of any integer
    // type.
    if (std::cmp_greater(n.u, high))
      return DISP_E_OVERFLOW;
    out = static_cast<T>(n.u);
    return S_OK;
  case Number::Real: {
    // Rounding comes before the range check: for VT_UI1, 255.4 becomes 255 and fits, while 255.5
    // becomes 256 and overflows. The checks below are negated so that NaN, which fails every
    // comparison, overflows too.
    const double rounded = RoundHalfEven(n.d);
    // The bounds as doubles: 2^63 and 2^64 are exact, and a rounded value equal to them is out of range.
    if (!(rounded >= static_cast<double>(low)) || !(rounded < static_cast<double>(high) + 1.0))
      return DISP_E_OVERFLOW;
    out = static_cast<T>(rounded);
    return S_OK;
  }
  }
  return DISP_E_TYPEMISMATCH;
}

// Integers beyond 2^53 may lose their lowest bits here, which is why ToInteger works from the
// Number instead.
double ToDouble(const Number& n)
{
  return n.kind == Number::Signed     ? static_cast<double>(n.s)
         : n.kind == Number::Unsigned ? static_cast<double>(n.u)
                                      : n.d;
}

// digits counts significant digits. std::to_chars ignores the locale, so the decimal separator is
// always a point.
std::string RealText(double value, int digits)
{
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
  std::string text(buffer, ec == std::errc{} ? end : buffer);
  // Exponents are written in upper case, so 1e20 becomes "1E+20".
  for (char& c : text)
    if (c == 'e')
      c = 'E';
  return text;
}

// The text of a value that is not a string.
HRESULT TextOf(const VARIANT& v, USHORT flags, std::string& out)
{
  switch (v.vt) {
  case VT_EMPTY:
    out.clear();
    return S_OK;
  case VT_BOOL:
    out = (flags & VARIANT_ALPHABOOL) ? (v.boolVal ? "True" : "False") : (v.boolVal ? "-1" : "0");
    return S_OK;
  case VT_R4:
    // Seven digits hide the noise of widening a float: 0.1f is about 0.100000001 as a double but
    // prints as "0.1".
    out = RealText(v.fltVal, 7);
    return S_OK;
  case VT_R8:
    out = RealText(v.dblVal, 15);
    return S_OK;
  default:
    break;
  }
  // Real types have returned above, so n is a signed or unsigned integer here and to_string gives
  // it exactly.
  Number n;
  const HRESULT hr = NumberOf(v, VT_BSTR, n);
  if (FAILED(hr))
    return hr;
  out = n.kind == Number::Unsigned ? std::to_string(n.u) : std::to_string(n.s);
  return S_OK;
}

// result.vt is set only once the value is in place. After a failure the result is still VT_EMPTY,
// so the caller can clear it without freeing anything.
HRESULT ConvertScalar(const VARIANT& source, USHORT flags, VARTYPE vt, VARIANT& result)
{
  VariantInit(&result);
  if (vt == VT_BSTR) {
    std::string text;
    const HRESULT hr = TextOf(source, flags, text);
    if (FAILED(hr))
      return hr;
    result.bstrVal = BstrFromUtf8(text);
    if (!result.bstrVal)
      return E_OUTOFMEMORY;
    result.vt = VT_BSTR;
    return S_OK;
  }
  Number n;
  // The target type is passed on because true depends on it: it becomes 255 for VT_UI1 but -1 for
  // VT_I2.
  HRESULT hr = NumberOf(source, vt, n);
  if (FAILED(hr))
    return hr;
  switch (vt) {
  case VT_I1:
    hr = ToInteger(n, result.cVal);
    break;
  case VT_UI1:
    hr = ToInteger(n, result.bVal);
    break;
  case VT_I2:
    hr = ToInteger(n, result.iVal);
    break;
  case VT_UI2:
    hr = ToInteger(n, result.uiVal);
    break;
  case VT_I4:
    hr = ToInteger(n, result.lVal);
    break;
  case VT_UI4:
    hr = ToInteger(n, result.ulVal);
    break;
  case VT_INT:
    hr = ToInteger(n, result.intVal);
    break;
  case VT_UINT:
    hr = ToInteger(n, result.uintVal);
    break;
  case VT_I8:
    hr = ToInteger(n, result.llVal);
    break;
  case VT_UI8:
    hr = ToInteger(n, result.ullVal);
    break;
  case VT_R8:
    result.dblVal = ToDouble(n);
    break;
  case VT_R4: {
    // A finite value too large for a float, such as 1e39, overflows, while infinities and NaN are
    // carried over as they are.
    const double d = ToDouble(n);
    if (std::isfinite(d) && std::abs(d) > std::numeric_limits<float>::max())
      return DISP_E_OVERFLOW;
    result.fltVal = static_cast<float>(d);
    break;
  }
  case VT_BOOL:
    // Reals are tested without rounding, so 0.5 is true. For integers the unused field is zero, so
    // testing both is enough.
    result.boolVal = (n.kind == Number::Real ? n.d != 0 : (n.s != 0 || n.u != 0)) ? VARIANT_TRUE : VARIANT_FALSE;
    break;
  default:
    return DISP_E_BADVARTYPE;
  }
  if (SUCCEEDED(hr))
    result.vt = vt;
  return hr;
}

// Must list the same types as ConvertScalar handles, because Convert uses it to turn the others
// away.
bool IsScalarTarget(VARTYPE vt)
{
  switch (vt) {
  case VT_I1:
  case VT_UI1:
  case VT_I2:
  case VT_UI2:
  case VT_I4:
  case VT_UI4:
  case VT_INT:
  case VT_UINT:
  case VT_I8:
  case VT_UI8:
  case VT_R4:
  case VT_R8:
  case VT_BOOL:
  case VT_BSTR:
    return true;
  default:
    return false;
  }
}

HRESULT Convert(const VARIANT& source, USHORT flags, VARTYPE vt, VARIANT& result, int depth)
{
  VariantInit(&result);
  // Equal types come first, so arrays, nulls, error codes and null objects can still be copied to
  // their own type before the refusals below.
  if (source.vt == vt)
    return VariantCopy(&result, &source);
  // Anything converts to empty, even an array or a null, because result is already empty.
  if (vt == VT_EMPTY)
    return S_OK;
  if ((source.vt & VT_ARRAY) || (vt & VT_ARRAY) || source.vt == VT_NULL || vt == VT_NULL || source.vt == VT_ERROR ||
      vt == VT_ERROR)
    return DISP_E_TYPEMISMATCH;
  if (source.vt == VT_DISPATCH || source.vt == VT_UNKNOWN) {
    if (!source.punkVal)
      return DISP_E_TYPEMISMATCH;
    if (vt == VT_DISPATCH || vt == VT_UNKNOWN) {
      void* object = nullptr;
      const HRESULT hr = source.punkVal->QueryInterface(vt == VT_DISPATCH ? IDispatch::iid : IUnknown::iid, &object);
      if (FAILED(hr))
        return DISP_E_TYPEMISMATCH;
      result.vt = vt;
      // The reference obtained from QueryInterface passes to result, so no AddRef is needed.
      result.punkVal = static_cast<IUnknown*>(object);
      return S_OK;
    }
    // The depth limit ends chains of objects whose default values are objects again. Depths 0 to 4
    // may each read a default value, and a sixth object in the chain is refused.
    if (source.vt == VT_UNKNOWN || (flags & VARIANT_NOVALUEPROP) || depth > 4)
      return DISP_E_TYPEMISMATCH;
    DISPPARAMS none;
    VARIANT value;
    VariantInit(&value);
    HRESULT hr =
        source.pdispVal->Invoke(DISPID_VALUE, IUnknown::iid, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr);
    if (FAILED(hr))
      return DISP_E_TYPEMISMATCH;
    hr = Convert(value, flags, vt, result, depth + 1);
    // Any string or reference in result is its own copy, so the fetched value can be freed now.
    VariantClear(&value);
    return hr;
  }
  // A plain value cannot become an object, which is a mismatch; a target such as VT_VARIANT is not
  // a conversion type at all.
  if (!IsScalarTarget(vt))
    return vt == VT_DISPATCH || vt == VT_UNKNOWN ? DISP_E_TYPEMISMATCH : DISP_E_BADVARTYPE;
  return ConvertScalar(source, flags, vt, result);
}

}  // namespace

HRESULT VariantChangeType(VARIANT* dest, const VARIANT* source, USHORT flags, VARTYPE vt)
{
  if (!dest || !source)
    return E_INVALIDARG;
  if (vt & VT_BYREF)
    return DISP_E_BADVARTYPE;
  // The view borrows from source and must not be cleared, whatever the outcome.
  VARIANT view;
  if (!VariantValueView(*source, view))
    return DISP_E_BADVARTYPE;
  VARIANT result;
  const HRESULT hr = Convert(view, flags, vt, result, 0);
  if (FAILED(hr)) {
    VariantClear(&result);
    return hr;
  }
  // dest is cleared only now because it may be source, whose string or object the view was still
  // using during the conversion. The plain assignment then hands ownership of result to dest.
  VariantClear(dest);
  *dest = result;
  return S_OK;
}
