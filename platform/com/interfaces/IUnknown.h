#pragma once
// The root interface: identity by interface GUID and reference counting.
//
// Every interface declares its identifier as `iid`. Interfaces have no virtual destructor: an object is
// destroyed by its own last Release, never by delete through an interface pointer.

#include "com/interfaces/ComTypes.h"

struct IUnknown {
  static constexpr IID iid{0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

  // On success *object holds the interface with one more reference; otherwise it is null and the
  // result is E_NOINTERFACE (E_POINTER for a null object).
  virtual HRESULT QueryInterface(REFIID riid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

protected:
  ~IUnknown() = default;
};

// Queries unknown for interface I.
template <class I>
HRESULT QueryInterfaceOf(IUnknown* unknown, I** object)
{
  return unknown->QueryInterface(I::iid, reinterpret_cast<void**>(object));
}
