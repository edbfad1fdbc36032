#pragma once
// Named-value persistence: a container hands an object a bag of named values to save its properties
// into or load them from (IPersistPropertyBag), and the object reads and writes them by name
// (IPropertyBag).

#include "com/interfaces/IUnknown.h"
#include "com/variants/Variant.h"

struct IPropertyBag : IUnknown {
  static constexpr IID iid{0x55272A00, 0x42CB, 0x11CE, {0x81, 0x35, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51}};

  // Reads the value named `name` into *value. The caller sets value->vt to the type it wants (VT_EMPTY
  // for the stored type); the value is converted by VariantChangeType. E_INVALIDARG when the bag holds
  // no such name, DISP_E_TYPEMISMATCH or DISP_E_OVERFLOW when it does not convert (*value unchanged).
  virtual HRESULT Read(LPCOLESTR name, VARIANT* value) = 0;
  // Stores a copy of *value under `name`, replacing a value of the same name where it stood.
  virtual HRESULT Write(LPCOLESTR name, VARIANT* value) = 0;

protected:
  ~IPropertyBag() = default;
};

struct IPersistPropertyBag : IUnknown {
  static constexpr IID iid{0x37D84F60, 0x42CB, 0x11CE, {0x81, 0x35, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51}};

  virtual HRESULT GetClassID(CLSID* clsid) = 0;
  // The object takes the defaults of its properties.
  virtual HRESULT InitNew() = 0;
  // The object takes its properties from the bag; a property the bag lacks takes its default.
  virtual HRESULT Load(IPropertyBag* bag) = 0;
  // The object writes its properties into the bag; clearDirty marks it unmodified afterwards.
  virtual HRESULT Save(IPropertyBag* bag, BOOL clearDirty, BOOL saveAllProperties) = 0;

protected:
  ~IPersistPropertyBag() = default;
};
