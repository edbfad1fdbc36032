/*
 * Carries typed values between a control and a property bag as variants. Each Exchange overload
 * picks the variant type and the way to take the value out of it, and leaves the choice between
 * saving, loading and the default to ExchangeAs.
 */
#include "control/properties/CPropExchange.h"

#include "com/interfaces/HResult.h"
#include "com/variants/Bstr.h"

namespace {

constexpr std::string_view kVersionName = "_Version";

}  // namespace

bool CPropExchange::Write(std::string_view name, VARIANT& value)
{
  std::u16string wide = Utf16FromUtf8(name);
  return SUCCEEDED(m_bag->Write(wide.c_str(), &value));
}

bool CPropExchange::Read(std::string_view name, VARTYPE vt, VARIANT& value)
{
  std::u16string wide = Utf16FromUtf8(name);
  VariantClear(&value);
  // The type set before the call tells the bag which type is wanted. It is checked again
  // afterwards because the callers read the matching union field without looking at it.
  value.vt = vt;
  if (SUCCEEDED(m_bag->Read(wide.c_str(), &value)) && value.vt == vt)
    return true;
  VariantClear(&value);
  return false;
}

bool CPropExchange::ExchangeVersion(DWORD version, bool convert)
{
  LONG stored = static_cast<LONG>(version);
  // The expected version is also the default, so a bag without one counts as current.
  if (!Exchange(kVersionName, stored, static_cast<LONG>(version)))
    return false;
  m_version = static_cast<DWORD>(stored);
  // With 0x10000 expected and 0x20000 stored, this is false unless convert is set. m_version holds
  // 0x20000 either way.
  return !IsLoading() || m_version == version || convert;
}

bool CPropExchange::Exchange(std::string_view name, bool& value, bool defaultValue)
{
  return ExchangeAs(name, VT_BOOL, value, defaultValue, [](const VARIANT& v) { return v.boolVal != VARIANT_FALSE; });
}

bool CPropExchange::Exchange(std::string_view name, SHORT& value, SHORT defaultValue)
{
  return ExchangeAs(name, VT_I2, value, defaultValue, [](const VARIANT& v) { return v.iVal; });
}

bool CPropExchange::Exchange(std::string_view name, LONG& value, LONG defaultValue)
{
  return ExchangeAs(name, VT_I4, value, defaultValue, [](const VARIANT& v) { return v.lVal; });
}

bool CPropExchange::Exchange(std::string_view name, float& value, float defaultValue)
{
  return ExchangeAs(name, VT_R4, value, defaultValue, [](const VARIANT& v) { return v.fltVal; });
}

bool CPropExchange::Exchange(std::string_view name, std::string& value, const std::string& defaultValue)
{
  return ExchangeAs(name, VT_BSTR, value, defaultValue, [](const VARIANT& v) { return Utf8FromBstr(v.bstrVal); });
}
