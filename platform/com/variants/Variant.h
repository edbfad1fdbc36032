#pragma once
// VARIANT: a tagged value of the automation types, and the operations on it.

#include "com/interfaces/ComTypes.h"

struct IUnknown;
struct IDispatch;
struct SAFEARRAY;

enum VARENUM : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,  // scode; DISP_E_PARAMNOTFOUND marks an optional argument left out
  VT_BOOL = 11,   // VARIANT_TRUE (-1) or VARIANT_FALSE (0)
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_UI8 = 21,
  VT_INT = 22,
  VT_UINT = 23,
  VT_ARRAY = 0x2000,
  VT_BYREF = 0x4000,
  VT_TYPEMASK = 0x0FFF,
};

struct VARIANT {
  VARTYPE vt;
  WORD wReserved1;
  WORD wReserved2;
  WORD wReserved3;
  union {
    LONGLONG llVal;
    LONG lVal;
    BYTE bVal;
    SHORT iVal;
    FLOAT fltVal;
    DOUBLE dblVal;
    VARIANT_BOOL boolVal;
    SCODE scode;
    signed char cVal;
    USHORT uiVal;
    ULONG ulVal;
    ULONGLONG ullVal;
    INT intVal;
    UINT uintVal;
    BSTR bstrVal;
    IUnknown* punkVal;
    IDispatch* pdispVal;
    SAFEARRAY* parray;
    BYTE* pbVal;
    SHORT* piVal;
    LONG* plVal;
    LONGLONG* pllVal;
    FLOAT* pfltVal;
    DOUBLE* pdblVal;
    VARIANT_BOOL* pboolVal;
    SCODE* pscode;
    signed char* pcVal;
    USHORT* puiVal;
    ULONG* pulVal;
    ULONGLONG* pullVal;
    INT* pintVal;
    UINT* puintVal;
    BSTR* pbstrVal;
    IUnknown** ppunkVal;
    IDispatch** ppdispVal;
    SAFEARRAY** pparray;
    VARIANT* pvarVal;
    void* byref;
  };
};
using VARIANTARG = VARIANT;

// Flags of VariantChangeType.
inline constexpr USHORT VARIANT_NOVALUEPROP = 0x1;  // do not read an object's default value
inline constexpr USHORT VARIANT_ALPHABOOL = 0x2;    // booleans become "True"/"False" rather than "-1"/"0"

// Makes v empty without looking at what it held.
void VariantInit(VARIANT* v);
// Frees what v owns (string, array, object reference) and makes it empty. A by-reference variant owns
// nothing. DISP_E_BADVARTYPE for a type it does not know, DISP_E_ARRAYISLOCKED for a locked array.
HRESULT VariantClear(VARIANT* v);
// Clears dest, then makes it a deep copy of source (strings and arrays copied, objects AddRef'd).
HRESULT VariantCopy(VARIANT* dest, const VARIANT* source);
// As VariantCopy, but a by-reference source is copied as the value it refers to.
HRESULT VariantCopyInd(VARIANT* dest, const VARIANT* source);

// The value source holds, following a by-reference variant (and a variant it refers to): a view that
// owns nothing and must not be cleared. False for an unknown type or a null reference.
bool VariantValueView(const VARIANT& source, VARIANT& view);

// Converts source to type vt by the automation rules and stores it in dest (dest may be source):
// - numbers: a fraction rounds half to even (1.5 -> 2, 2.5 -> 2, -1.5 -> -2); a value outside the
//   target's range gives DISP_E_OVERFLOW;
// - booleans: true is -1 as a signed number and all bits set as an unsigned one (255 as VT_UI1,
//   0xFFFFFFFF as VT_UI4), any non-zero number is true;
// - strings: numbers and booleans are read and written in the "C" locale; "True"/"False" (any case) read
//   as booleans; text that is no number gives DISP_E_TYPEMISMATCH. A number is decimal, starting with a
//   digit or a point after its sign: "inf", "nan" and "infinity" are no numbers, and the hexadecimal and
//   octal forms "&H1F" and "&O17" are refused too (DISP_E_TYPEMISMATCH);
// - empty converts to 0, "" or false; null converts only to null or empty;
// - an object converts through its default value (DISPID_VALUE) unless VARIANT_NOVALUEPROP;
// - a by-reference source is followed; arrays convert only to their own type.
// dest is unchanged on failure.
HRESULT VariantChangeType(VARIANT* dest, const VARIANT* source, USHORT flags, VARTYPE vt);
