/*
 * Moves bytes and strings between Automation variants, files and UTF-8 text. Failures come back as
 * false, and the two file functions also turn standard exceptions into that result.
 */
#include "core/base/VariantHelpers.h"

#include "afx/CFile.h"
#include "afx/TextUtil.h"
#include "com/variants/Bstr.h"
#include "com/variants/SafeArray.h"
#include "core/files/FileHelpers.h"
#include "core/language/LoadResString.h"

#include <vector>

bool FileToByteArrayVariant(CFile& source, VARIANT& variant)
{
  // Cleared before anything can fail, so a false result leaves an empty variant.
  VariantClear(&variant);
  try {
    const ULONGLONG length = source.GetLength();
    if (length == 0 || length > 0xFFFFFFFFull)
      return false;
    const std::vector<BYTE> bytes = ReadFileBytes(source);
    // A read that gives another size than the length taken before is refused rather than passed on
    // in part.
    if (bytes.size() != length)
      return false;
    SAFEARRAY* array = SafeArrayFromBytes(bytes);
    if (!array)
      return false;
    // From here the variant owns the array, and clearing the variant frees it.
    variant.vt = VT_ARRAY | VT_UI1;
    variant.parray = array;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool VariantToFile(const VARIANT& variant, CFile& target, std::string& errorText)
{
  auto bytes = BytesFromVariant(variant);
  if (!bytes) {
    const std::string type = std::to_string(variant.vt);
    errorText = LoadResString(6789);
    // The loaded text may mark the type number as %d or as %1; the second is tried only when the
    // first replaced nothing.
    if (TextUtil::Replace(errorText, "%d", type) == 0)
      TextUtil::Replace(errorText, "%1", type);
    return false;
  }
  try {
    if (!bytes->empty())
      target.Write(bytes->data(), static_cast<UINT>(bytes->size()));
    return true;
  } catch (const std::exception& error) {
    errorText = error.what();
    return false;
  }
}

bool VariantToString(const VARIANT& variant, std::string& text)
{
  const VARIANT* value = &variant;
  // Follows one level of reference only; the checks below then apply to the inner variant.
  if (variant.vt == (VT_VARIANT | VT_BYREF)) {
    if (!variant.pvarVal)
      return false;
    value = variant.pvarVal;
  }
  if (value->vt == VT_BSTR) {
    text = Utf8FromBstr(value->bstrVal);
    return true;
  }
  if (value->vt == (VT_BSTR | VT_BYREF) && value->pbstrVal) {
    text = Utf8FromBstr(*value->pbstrVal);
    return true;
  }
  return false;
}
