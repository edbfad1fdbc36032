/*
 * Turns a VARIANT into display text by trying one reading after another: a view of the value,
 * bytes, other arrays, types with their own wording, and last a conversion to a string. The order
 * matters, since an earlier test takes values that a later one would match too. Strings are quoted
 * and escaped, which keeps them on one line and distinct from converted values.
 */
#include "ValueText.h"

#include "com/interfaces/HResult.h"
#include "com/variants/Bstr.h"
#include "com/variants/COleVariant.h"
#include "com/variants/SafeArray.h"

#include <cstdio>

namespace {

constexpr size_t kBytesShown = 32;

std::string Quoted(const std::string& text)
{
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
    case '"':
      out += "\\\"";
      break;
    case '\\':
      out += "\\\\";
      break;
    case '\n':
      out += "\\n";
      break;
    case '\r':
      out += "\\r";
      break;
    case '\t':
      out += "\\t";
      break;
    case '\0':
      out += "\\0";
      break;
    default:
      // The cast keeps UTF-8 bytes from 0x80 up out of this branch where char is signed; byte 0x1B
      // becomes \x1B.
      if (static_cast<unsigned char>(c) < 0x20) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(c));
        out += escape;
      } else {
        out += c;
      }
    }
  }
  return out + "\"";
}

}  // namespace

std::string ValueText(const VARIANT& source)
{
  VARIANT value;
  if (!VariantValueView(source, value))
    return "(type " + std::to_string(source.vt) + ")";
  // Tested before VT_ARRAY, which a byte array carries too. 33 bytes give byte[33], 32 hex pairs
  // and a closing ellipsis.
  if (const auto bytes = BytesFromVariant(value)) {
    std::string text = "byte[" + std::to_string(bytes->size()) + "]";
    char hex[4];
    for (size_t i = 0; i < bytes->size() && i < kBytesShown; ++i) {
      std::snprintf(hex, sizeof hex, " %02x", (*bytes)[i]);
      text += hex;
    }
    return bytes->size() > kBytesShown ? text + " ..." : text;
  }
  if (value.vt & VT_ARRAY) {
    const ULONG count = value.parray && value.parray->cDims > 0 ? value.parray->rgsabound[0].cElements : 0;
    return "array[" + std::to_string(count) + "]";
  }
  switch (value.vt) {
  case VT_EMPTY:
    return "empty";
  case VT_NULL:
    return "null";
  case VT_BOOL:
    return value.boolVal ? "true" : "false";
  case VT_BSTR:
    return Quoted(Utf8FromBstr(value.bstrVal));
  case VT_ERROR:
    return "error " + HResultText(value.scode);
  case VT_DISPATCH:
  case VT_UNKNOWN:
    // Both interface types keep their pointer in the same union storage, so punkVal serves
    // VT_DISPATCH as well.
    return value.punkVal ? "object" : "nothing";
  default:
    break;
  }
  COleVariant text;
  // The result stays unquoted: the number 5 prints as 5, the string as "5".
  if (SUCCEEDED(VariantChangeType(&text, &value, 0, VT_BSTR)))
    return Utf8FromBstr(text.bstrVal);
  return "(type " + std::to_string(value.vt) + ")";
}
