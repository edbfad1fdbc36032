/*
 * Keeps named VARIANTs in a vector and finds them by linear search, so the order of first writing
 * survives. The COM entry points check their pointers, turn the UTF-16 name into UTF-8 and pass on
 * to ReadValue and WriteValue.
 */
#include "com/propertybags/CPropertyBag.h"

#include "com/interfaces/HResult.h"
#include "com/variants/Bstr.h"

#include <algorithm>

namespace {

std::string NameText(LPCOLESTR name)
{
  return name ? Utf8FromUtf16(std::u16string_view(name)) : std::string();
}

}  // namespace

HRESULT CPropertyBag::Read(LPCOLESTR name, VARIANT* value)
{
  if (!name || !value)
    return E_POINTER;
  return ReadValue(NameText(name), *value);
}

HRESULT CPropertyBag::Write(LPCOLESTR name, VARIANT* value)
{
  if (!name || !value)
    return E_POINTER;
  WriteValue(NameText(name), *value);
  return S_OK;
}

// The caller's vt is the type requested: VT_I2 turns a stored "620" into 620, and VT_EMPTY takes
// the stored type. Conversion goes into a temporary, so a failure leaves value untouched.
HRESULT CPropertyBag::ReadValue(std::string_view name, VARIANT& value) const
{
  const auto it =
      std::find_if(m_values.begin(), m_values.end(), [name](const auto& entry) { return entry.first == name; });
  if (it == m_values.end())
    return E_INVALIDARG;
  const VARTYPE wanted = value.vt == VT_EMPTY ? it->second.vt : value.vt;
  COleVariant converted;
  const HRESULT hr = VariantChangeType(&converted, &it->second, 0, wanted);
  if (FAILED(hr))
    return hr;
  VariantClear(&value);
  value = converted.Detach();
  return S_OK;
}

// Names match byte for byte, case included. Rewriting a name keeps its position.
void CPropertyBag::WriteValue(std::string_view name, const VARIANT& value)
{
  const auto it =
      std::find_if(m_values.begin(), m_values.end(), [name](const auto& entry) { return entry.first == name; });
  if (it != m_values.end())
    it->second = COleVariant(value);
  else
    m_values.emplace_back(std::string(name), COleVariant(value));
}

std::vector<std::string> CPropertyBag::Names() const
{
  std::vector<std::string> names;
  for (const auto& entry : m_values)
    names.push_back(entry.first);
  return names;
}
