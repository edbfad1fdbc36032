#pragma once
// A VARIANT that owns its value and frees it when it goes.

#include "com/variants/Variant.h"

#include <string>
#include <string_view>

class COleVariant : public VARIANT {
public:
  COleVariant() { VariantInit(this); }
  COleVariant(const VARIANT& source);  // deep copy; empty when the copy fails
  COleVariant(const COleVariant& source) : COleVariant(static_cast<const VARIANT&>(source)) {}
  COleVariant(COleVariant&& source) noexcept;
  COleVariant& operator=(const COleVariant& source);
  COleVariant& operator=(COleVariant&& source) noexcept;
  ~COleVariant() { VariantClear(this); }

  explicit COleVariant(SHORT value);
  explicit COleVariant(LONG value);
  explicit COleVariant(float value);
  explicit COleVariant(double value);
  explicit COleVariant(bool value);
  explicit COleVariant(std::string_view utf8);  // a BSTR
  explicit COleVariant(const char* utf8) : COleVariant(std::string_view(utf8)) {}
  explicit COleVariant(IDispatch* object);  // takes a reference of its own

  // Takes over source's value and leaves source empty.
  void Attach(VARIANT& source);
  // Hands the value over to the caller and becomes empty.
  VARIANT Detach();
  void Clear() { VariantClear(this); }
  HRESULT ChangeType(VARTYPE vt, USHORT flags = 0) { return VariantChangeType(this, this, flags, vt); }
};

// Arrays of COleVariant are passed where arrays of VARIANT are expected.
static_assert(sizeof(COleVariant) == sizeof(VARIANT));
