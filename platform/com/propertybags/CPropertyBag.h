#pragma once
// A property bag held in memory: named values in the order they were first written. A host saves an
// object's properties into one and loads them into another object from it, and keeps it in a file as
// text (PropertyBagText.h).

#include "com/interfaces/IPropertyBag.h"
#include "com/objects/CComObject.h"
#include "com/variants/COleVariant.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CPropertyBag : public CComObject<IPropertyBag> {
public:
  CPropertyBag() = default;

  HRESULT Read(LPCOLESTR name, VARIANT* value) override;
  HRESULT Write(LPCOLESTR name, VARIANT* value) override;

  // The same by UTF-8 name.
  HRESULT ReadValue(std::string_view name, VARIANT& value) const;
  void WriteValue(std::string_view name, const VARIANT& value);

  // Names and values in the order of their first writing.
  const std::vector<std::pair<std::string, COleVariant>>& Values() const { return m_values; }
  std::vector<std::string> Names() const;

private:
  ~CPropertyBag() override = default;

  std::vector<std::pair<std::string, COleVariant>> m_values;
};

// A bag that its owner releases when the pointer goes.
struct PropertyBagRelease {
  void operator()(CPropertyBag* bag) const { bag->Release(); }
};
using PropertyBagPtr = std::unique_ptr<CPropertyBag, PropertyBagRelease>;

inline PropertyBagPtr NewPropertyBag()
{
  return PropertyBagPtr(new CPropertyBag);
}
