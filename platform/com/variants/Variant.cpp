/*
 * Implements the lifetime of tagged values: making them empty, freeing them, copying them and
 * looking through references. By-reference variants are treated as borrowed pointers, so clearing
 * or copying one leaves its target alone. VariantCopyInd joins the two halves, taking a borrowed
 * view from VariantValueView and passing it to VariantCopy for an owned duplicate.
 */
#include "com/variants/Variant.h"

#include "com/interfaces/HResult.h"
#include "com/interfaces/IUnknown.h"
#include "com/variants/Bstr.h"
#include "com/variants/SafeArray.h"

#include <cstring>

namespace {

// The mask drops the array and by-reference flags, so a byte array (0x2011) is judged by its
// element type, 17.
bool IsKnownType(VARTYPE vt)
{
  switch (vt & VT_TYPEMASK) {
  case VT_EMPTY:
  case VT_NULL:
  case VT_I2:
  case VT_I4:
  case VT_R4:
  case VT_R8:
  case VT_BSTR:
  case VT_DISPATCH:
  case VT_ERROR:
  case VT_BOOL:
  case VT_VARIANT:
  case VT_UNKNOWN:
  case VT_I1:
  case VT_UI1:
  case VT_UI2:
  case VT_UI4:
  case VT_I8:
  case VT_UI8:
  case VT_INT:
  case VT_UINT:
    return true;
  default:
    return false;
  }
}

}  // namespace

bool VariantValueView(const VARIANT& source, VARIANT& view)
{
  VariantInit(&view);
  if (!(source.vt & VT_BYREF)) {
    if (!IsKnownType(source.vt))
      return false;
    view = source;
    return true;
  }
  if (!source.byref)
    return false;
  const VARTYPE vt = source.vt & ~VT_BYREF;
  if (vt == VT_VARIANT) {
    // The referenced variant may itself be a reference, so it is followed until a value is
    // reached.
    if (source.pvarVal->vt & VT_BYREF)
      return VariantValueView(*source.pvarVal, view);
    view = *source.pvarVal;
    return true;
  }
  view.vt = vt;
  if (vt & VT_ARRAY) {
    view.parray = *source.pparray;
    return true;
  }
  switch (vt) {
  case VT_I1:
  case VT_UI1:
    // Only the type's own width is read from the referenced storage; VariantInit has zeroed the
    // rest of the view.
    std::memcpy(&view.bVal, source.byref, 1);
    break;
  case VT_I2:
  case VT_UI2:
  case VT_BOOL:
    std::memcpy(&view.iVal, source.byref, 2);
    break;
  case VT_I4:
  case VT_UI4:
  case VT_INT:
  case VT_UINT:
  case VT_R4:
  case VT_ERROR:
    // VT_R4 shares this storage, so its bits arrive unchanged and are not converted to an integer.
    std::memcpy(&view.lVal, source.byref, 4);
    break;
  case VT_I8:
  case VT_UI8:
  case VT_R8:
    std::memcpy(&view.llVal, source.byref, 8);
    break;
  case VT_BSTR:
    view.bstrVal = *source.pbstrVal;
    break;
  case VT_DISPATCH:
  case VT_UNKNOWN:
    view.punkVal = *source.ppunkVal;
    break;
  default:
    return false;
  }
  return true;
}

void VariantInit(VARIANT* v)
{
  std::memset(v, 0, sizeof(VARIANT));
  v->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* v)
{
  if (!v)
    return E_INVALIDARG;
  if (!IsKnownType(v->vt))
    return DISP_E_BADVARTYPE;
  if (!(v->vt & VT_BYREF)) {
    if (v->vt & VT_ARRAY) {
      if (v->parray) {
        const HRESULT hr = SafeArrayDestroy(v->parray);
        // Returning before VariantInit keeps the array in the variant, so a locked one can be
        // cleared later.
        if (FAILED(hr))
          return hr;
      }
    } else if (v->vt == VT_BSTR) {
      SysFreeString(v->bstrVal);
    } else if ((v->vt == VT_DISPATCH || v->vt == VT_UNKNOWN) && v->punkVal) {
      v->punkVal->Release();
    }
  }
  VariantInit(v);
  return S_OK;
}

HRESULT VariantCopy(VARIANT* dest, const VARIANT* source)
{
  if (!dest || !source)
    return E_INVALIDARG;
  if (!IsKnownType(source->vt))
    return DISP_E_BADVARTYPE;
  if (dest == source)
    return S_OK;
  // The duplicate is finished before dest is touched. A failure leaves dest unchanged, and source
  // may lie inside the value dest owns.
  VARIANT copy = *source;
  if (!(source->vt & VT_BYREF)) {
    if (source->vt & VT_ARRAY) {
      if (source->parray) {
        const HRESULT hr = SafeArrayCopy(source->parray, &copy.parray);
        if (FAILED(hr))
          return hr;
      }
    } else if (source->vt == VT_BSTR && source->bstrVal) {
      copy.bstrVal =
          SysAllocStringByteLen(reinterpret_cast<const char*>(source->bstrVal), SysStringByteLen(source->bstrVal));
      if (!copy.bstrVal)
        return E_OUTOFMEMORY;
    } else if ((source->vt == VT_DISPATCH || source->vt == VT_UNKNOWN) && source->punkVal) {
      // Taken before dest is cleared, because dest may hold the last reference to the same object.
      source->punkVal->AddRef();
    }
  }
  VariantClear(dest);
  *dest = copy;
  return S_OK;
}

HRESULT VariantCopyInd(VARIANT* dest, const VARIANT* source)
{
  if (!dest || !source)
    return E_INVALIDARG;
  if (!(source->vt & VT_BYREF))
    return VariantCopy(dest, source);
  VARIANT view;
  if (!VariantValueView(*source, view))
    return DISP_E_BADVARTYPE;
  // The view is never cleared, since it only borrows. dest may be source, and then the reference
  // is replaced by its value.
  return VariantCopy(dest, &view);
}
