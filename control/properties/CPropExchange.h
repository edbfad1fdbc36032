#pragma once
// The property exchange of a control: one function (the control's DoPropExchange) names each
// persisted property with its default, and the exchange it is handed loads the property from a bag,
// saves it into one, or resets it to its default. Resetting counts as loading, so what a control does
// after loading it also does after a reset.

#include "afx/WinTypes.h"
#include "com/interfaces/IPropertyBag.h"
#include "com/variants/COleVariant.h"

#include <string>
#include <string_view>

class CPropExchange {
public:
  enum class Mode { Load, Save, Reset };

  // Load and Save work on `bag` (not owned, never null for them); Reset needs none.
  explicit CPropExchange(Mode mode, IPropertyBag* bag = nullptr) : m_mode(mode), m_bag(bag) {}

  bool IsLoading() const { return m_mode != Mode::Save; }
  // The version the loaded data carried (the default when it carried none); what was saved otherwise.
  DWORD GetVersion() const { return m_version; }

  // The property-set version, as "_Version": saving writes `version`; loading reads the stored one
  // (`version` when there is none). A stored version that differs fails the exchange unless
  // `convert` allows it.
  bool ExchangeVersion(DWORD version, bool convert);

  // One property by name: saving writes `value`; loading reads it, and a property the bag lacks or
  // cannot convert takes `defaultValue`; resetting gives `defaultValue`. False when a save fails.
  bool Exchange(std::string_view name, bool& value, bool defaultValue);
  bool Exchange(std::string_view name, SHORT& value, SHORT defaultValue);
  bool Exchange(std::string_view name, LONG& value, LONG defaultValue);
  bool Exchange(std::string_view name, float& value, float defaultValue);
  bool Exchange(std::string_view name, std::string& value, const std::string& defaultValue);

private:
  // Loading and resetting share one rule: the stored value when there is one, else the default.
  template <class T, class FromVariant>
  bool ExchangeAs(std::string_view name, VARTYPE vt, T& value, const T& defaultValue, FromVariant fromVariant)
  {
    if (!IsLoading()) {
      COleVariant written(value);
      return Write(name, written);
    }
    COleVariant stored;
    value = m_mode == Mode::Load && Read(name, vt, stored) ? static_cast<T>(fromVariant(stored)) : defaultValue;
    return true;
  }

  bool Write(std::string_view name, VARIANT& value);
  // The stored value converted to vt; false (value empty) when there is none.
  bool Read(std::string_view name, VARTYPE vt, VARIANT& value);

  Mode m_mode;
  IPropertyBag* m_bag;
  DWORD m_version = 0;
};

// The exchanges of the property types, as the controls write them.
inline bool PX_Bool(CPropExchange& px, std::string_view name, bool& value, bool defaultValue)
{
  return px.Exchange(name, value, defaultValue);
}
inline bool PX_Short(CPropExchange& px, std::string_view name, SHORT& value, SHORT defaultValue)
{
  return px.Exchange(name, value, defaultValue);
}
inline bool PX_Float(CPropExchange& px, std::string_view name, float& value, float defaultValue)
{
  return px.Exchange(name, value, defaultValue);
}
inline bool PX_String(CPropExchange& px, std::string_view name, std::string& value, const std::string& defaultValue)
{
  return px.Exchange(name, value, defaultValue);
}
// An OLE colour, stored as a 32-bit number.
inline bool PX_Color(CPropExchange& px, std::string_view name, LONG& value, LONG defaultValue)
{
  return px.Exchange(name, value, defaultValue);
}
