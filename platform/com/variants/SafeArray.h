#pragma once
// SAFEARRAY: a self-describing array of automation values with a lower bound per dimension.

#include "com/variants/Variant.h"

#include <optional>
#include <span>
#include <vector>

struct SAFEARRAYBOUND {
  ULONG cElements;
  LONG lLbound;
};

// Allocated in one block with its bounds (dimension 1 first) and, separately, its data. Elements are
// stored with the first index varying fastest. Strings, variants and objects are owned by the array.
struct SAFEARRAY {
  USHORT cDims;
  USHORT fFeatures;
  ULONG cbElements;
  ULONG cLocks;
  void* pvData;
  VARTYPE vt;
  SAFEARRAYBOUND* rgsabound;
};

// A zero-filled array; null for an element type it cannot hold (VT_UI1, VT_I1, VT_I2, VT_UI2, VT_I4,
// VT_UI4, VT_INT, VT_UINT, VT_I8, VT_UI8, VT_R4, VT_R8, VT_BOOL, VT_ERROR, VT_BSTR, VT_VARIANT,
// VT_DISPATCH, VT_UNKNOWN are held), no dimensions, or a size that cannot be allocated.
SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT dims, const SAFEARRAYBOUND* bounds);
SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lowerBound, ULONG elements);
// Frees the array with its elements; DISP_E_ARRAYISLOCKED while locked, E_INVALIDARG for null.
HRESULT SafeArrayDestroy(SAFEARRAY* array);
HRESULT SafeArrayCopy(const SAFEARRAY* array, SAFEARRAY** copy);

UINT SafeArrayGetDim(const SAFEARRAY* array);
UINT SafeArrayGetElemsize(const SAFEARRAY* array);
HRESULT SafeArrayGetVartype(const SAFEARRAY* array, VARTYPE* vt);
// Bounds of dimension dim (1 to SafeArrayGetDim); DISP_E_BADINDEX for another dim. An empty dimension
// has an upper bound one below its lower bound.
HRESULT SafeArrayGetLBound(const SAFEARRAY* array, UINT dim, LONG* bound);
HRESULT SafeArrayGetUBound(const SAFEARRAY* array, UINT dim, LONG* bound);

// A lock keeps the array from being destroyed; access locks and hands out the data.
HRESULT SafeArrayLock(SAFEARRAY* array);
HRESULT SafeArrayUnlock(SAFEARRAY* array);  // E_UNEXPECTED when not locked
HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data);
HRESULT SafeArrayUnaccessData(SAFEARRAY* array);

// A copy of the element at indices (one per dimension) into *value: a new BSTR for a string array (value
// is a BSTR*), a copied VARIANT (value is a VARIANT*), an AddRef'd pointer for objects. DISP_E_BADINDEX
// outside the bounds.
HRESULT SafeArrayGetElement(SAFEARRAY* array, const LONG* indices, void* value);
// Stores a copy of value at indices: for a string array value is the BSTR itself, for a variant array a
// VARIANT*, for objects the interface pointer, otherwise a pointer to the number.
HRESULT SafeArrayPutElement(SAFEARRAY* array, const LONG* indices, const void* value);

// A one-dimensional byte array with lower bound 0 holding bytes; null when out of memory.
SAFEARRAY* SafeArrayFromBytes(std::span<const BYTE> bytes);
// The bytes of a one-dimensional byte array held by v (also by reference); nothing for anything else.
std::optional<std::vector<BYTE>> BytesFromVariant(const VARIANT& v);
