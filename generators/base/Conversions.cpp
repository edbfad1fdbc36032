#include "generators/base/Conversions.h"

#include "com/interfaces/HResult.h"
#include "com/variants/Bstr.h"
#include "com/variants/Variant.h"
#include "generators/base/GeneratorError.h"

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

}  // namespace generators
