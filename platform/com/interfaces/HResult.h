/*
 * Defines result codes as signed 32-bit numbers, with two tests on their sign. The top bit marks
 * failure, so a code written from 0x80000000 up turns negative and FAILED needs no table of codes.
 * The upper half also names the source, such as 0x8007 for system errors and 0x8002 for dispatch
 * errors, while the low 16 bits hold the code itself.
 */
#pragma once
// Result codes of the automation layer, with the numbers callers test.

#include "com/interfaces/ComTypes.h"

#include <string>

// 0x80004001 is 2147500033 unsigned, more than an HRESULT can hold; the cast wraps it to
// -2147467263.
constexpr HRESULT MakeHResult(std::uint32_t value)
{
  return static_cast<HRESULT>(value);
}
// S_FALSE passes too, because 1 >= 0; compare with S_OK where the two answers differ in meaning.
constexpr bool SUCCEEDED(HRESULT hr)
{
  return hr >= 0;
}
constexpr bool FAILED(HRESULT hr)
{
  return hr < 0;
}

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = MakeHResult(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = MakeHResult(0x80004002);
inline constexpr HRESULT E_POINTER = MakeHResult(0x80004003);
inline constexpr HRESULT E_ABORT = MakeHResult(0x80004004);
inline constexpr HRESULT E_FAIL = MakeHResult(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = MakeHResult(0x8000FFFF);
// The 0x8007 codes carry a Win32 error number in the low half: 0x80070005 is error 5, 0x80070057
// error 87.
inline constexpr HRESULT E_ACCESSDENIED = MakeHResult(0x80070005);
inline constexpr HRESULT E_HANDLE = MakeHResult(0x80070006);
inline constexpr HRESULT E_OUTOFMEMORY = MakeHResult(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = MakeHResult(0x80070057);

inline constexpr HRESULT CLASS_E_NOAGGREGATION = MakeHResult(0x80040110);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = MakeHResult(0x80040111);
inline constexpr HRESULT REGDB_E_READREGDB = MakeHResult(0x80040150);
inline constexpr HRESULT REGDB_E_WRITEREGDB = MakeHResult(0x80040151);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = MakeHResult(0x80040154);
inline constexpr HRESULT CO_E_CLASSSTRING = MakeHResult(0x800401F3);
inline constexpr HRESULT CO_E_DLLNOTFOUND = MakeHResult(0x800401F8);
inline constexpr HRESULT CO_E_ERRORINDLL = MakeHResult(0x800401F9);
// 0x80040200 and 0x80040201 return below as the SELFREG codes, so the call that failed decides
// which is meant, and one switch cannot have cases for both names of a number.
inline constexpr HRESULT CONNECT_E_NOCONNECTION = MakeHResult(0x80040200);
inline constexpr HRESULT CONNECT_E_ADVISELIMIT = MakeHResult(0x80040201);
inline constexpr HRESULT CONNECT_E_CANNOTCONNECT = MakeHResult(0x80040202);
inline constexpr HRESULT SELFREG_E_TYPELIB = MakeHResult(0x80040200);
inline constexpr HRESULT SELFREG_E_CLASS = MakeHResult(0x80040201);

inline constexpr HRESULT DISP_E_UNKNOWNINTERFACE = MakeHResult(0x80020001);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = MakeHResult(0x80020003);
inline constexpr HRESULT DISP_E_PARAMNOTFOUND = MakeHResult(0x80020004);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = MakeHResult(0x80020005);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = MakeHResult(0x80020006);
inline constexpr HRESULT DISP_E_NONAMEDARGS = MakeHResult(0x80020007);
inline constexpr HRESULT DISP_E_BADVARTYPE = MakeHResult(0x80020008);
// The details travel in the EXCEPINFO given to Invoke, not in this number.
inline constexpr HRESULT DISP_E_EXCEPTION = MakeHResult(0x80020009);
inline constexpr HRESULT DISP_E_OVERFLOW = MakeHResult(0x8002000A);
inline constexpr HRESULT DISP_E_BADINDEX = MakeHResult(0x8002000B);
inline constexpr HRESULT DISP_E_UNKNOWNLCID = MakeHResult(0x8002000C);
inline constexpr HRESULT DISP_E_ARRAYISLOCKED = MakeHResult(0x8002000D);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = MakeHResult(0x8002000E);
inline constexpr HRESULT DISP_E_PARAMNOTOPTIONAL = MakeHResult(0x8002000F);
inline constexpr HRESULT DISP_E_BADCALLEE = MakeHResult(0x80020010);
inline constexpr HRESULT DISP_E_NOTACOLLECTION = MakeHResult(0x80020011);
inline constexpr HRESULT DISP_E_DIVBYZERO = MakeHResult(0x80020012);
inline constexpr HRESULT TYPE_E_ELEMENTNOTFOUND = MakeHResult(0x8002802B);

// The low half is a Basic error number: 0x800A0005 is error 5, 0x800A017F error 383, 0x800A018A
// error 394.
inline constexpr HRESULT CTL_E_ILLEGALFUNCTIONCALL = MakeHResult(0x800A0005);
inline constexpr HRESULT CTL_E_SETNOTSUPPORTED = MakeHResult(0x800A017F);
inline constexpr HRESULT CTL_E_GETNOTSUPPORTED = MakeHResult(0x800A018A);

// "0x80020009 DISP_E_EXCEPTION": the code in hexadecimal, followed by its name when it is one above
// ("0x80040200 CONNECT_E_NOCONNECTION/SELFREG_E_TYPELIB" for a number with two names).
std::string HResultText(HRESULT hr);
