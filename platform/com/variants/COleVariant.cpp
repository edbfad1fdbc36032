/*
 * Copies, moves and builds owned automation values on top of VariantInit, VariantCopy and
 * VariantClear, so that a string, array or object reference is freed by the one variant holding
 * it.
 */
#include "com/variants/COleVariant.h"

#include "com/interfaces/IDispatch.h"
#include "com/variants/Bstr.h"

COleVariant::COleVariant(const VARIANT& source)
{
  // VariantCopy clears its destination, so the raw memory has to be a valid empty variant before
  // the call.
  VariantInit(this);
  VariantCopy(this, &source);
}

COleVariant::COleVariant(COleVariant&& source) noexcept
{
  VariantInit(this);
  Attach(source);
}

COleVariant& COleVariant::operator=(const COleVariant& source)
{
  VariantCopy(this, &source);
  return *this;
}

COleVariant& COleVariant::operator=(COleVariant&& source) noexcept
{
  // Without this test a self-move would free the value it is about to take.
  if (this != &source) {
    VariantClear(this);
    Attach(source);
  }
  return *this;
}

COleVariant::COleVariant(SHORT value)
{
  VariantInit(this);
  vt = VT_I2;
  iVal = value;
}

COleVariant::COleVariant(LONG value)
{
  VariantInit(this);
  vt = VT_I4;
  lVal = value;
}

COleVariant::COleVariant(float value)
{
  VariantInit(this);
  vt = VT_R4;
  fltVal = value;
}

COleVariant::COleVariant(double value)
{
  VariantInit(this);
  vt = VT_R8;
  dblVal = value;
}

COleVariant::COleVariant(bool value)
{
  VariantInit(this);
  vt = VT_BOOL;
  boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

COleVariant::COleVariant(std::string_view utf8)
{
  VariantInit(this);
  vt = VT_BSTR;
  bstrVal = BstrFromUtf8(utf8);
}

COleVariant::COleVariant(IDispatch* object)
{
  VariantInit(this);
  vt = VT_DISPATCH;
  pdispVal = object;
  if (object)
    object->AddRef();
}

void COleVariant::Attach(VARIANT& source)
{
  VariantClear(this);
  static_cast<VARIANT&>(*this) = source;
  // Emptied without freeing, since the value now belongs to this variant.
  VariantInit(&source);
}

VARIANT COleVariant::Detach()
{
  VARIANT value = *this;
  VariantInit(this);
  return value;
}
