#pragma once
// Type information of one dispatch interface or class, as the type library describes it.

#include "com/interfaces/IUnknown.h"
#include "com/variants/Variant.h"

enum TYPEKIND : INT { TKIND_DISPATCH = 4, TKIND_COCLASS = 5 };
enum INVOKEKIND : INT {
  INVOKE_FUNC = 1,
  INVOKE_PROPERTYGET = 2,
  INVOKE_PROPERTYPUT = 4,
};
inline constexpr INT IMPLTYPEFLAG_FDEFAULT = 0x1;
inline constexpr INT IMPLTYPEFLAG_FSOURCE = 0x2;
inline constexpr USHORT PARAMFLAG_FOPT = 0x10;

struct TYPEATTR {
  GUID guid;
  LCID lcid;
  TYPEKIND typekind;
  WORD cFuncs;      // members of an interface (a read-write property counts twice: get and put)
  WORD cImplTypes;  // interfaces of a class
  WORD wMajorVerNum;
  WORD wMinorVerNum;
};

struct FUNCDESC {
  MEMBERID memid;
  INVOKEKIND invkind;
  SHORT cParams;
  SHORT cParamsOpt;           // how many of the parameters are optional (they come last)
  VARTYPE vtReturn;           // VT_EMPTY for none
  const VARTYPE* paramTypes;  // cParams entries
  const USHORT* paramFlags;   // cParams entries; PARAMFLAG_FOPT marks an optional one
};

struct ITypeInfo : IUnknown {
  static constexpr IID iid{0x00020401, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

  // The descriptions handed out stay valid while this type information is referenced.
  virtual HRESULT GetTypeAttr(const TYPEATTR** attr) = 0;
  virtual HRESULT GetFuncDesc(UINT index, const FUNCDESC** desc) = 0;
  // The member's name, then its parameter names. TYPE_E_ELEMENTNOTFOUND for an unknown member.
  virtual HRESULT GetNames(MEMBERID memid, BSTR* names, UINT maxNames, UINT* count) = 0;
  // As IDispatch::GetIDsOfNames.
  virtual HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, MEMBERID* memids) = 0;
  // Name and help string of a member, or of the type itself for DISPID_UNKNOWN. Null out-arguments are
  // skipped.
  virtual HRESULT GetDocumentation(MEMBERID memid, BSTR* name, BSTR* docString, DWORD* helpContext, BSTR* helpFile) = 0;
  // For a class: the type information of its index-th interface, and that interface's flags.
  virtual HRESULT GetRefTypeInfoOfImplType(UINT index, ITypeInfo** info) = 0;
  virtual HRESULT GetImplTypeFlags(UINT index, INT* flags) = 0;

protected:
  ~ITypeInfo() = default;
};

// Hands out the type information of an object's class, through which a host finds its event interface.
struct IProvideClassInfo : IUnknown {
  static constexpr IID iid{0xB196B283, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};

  virtual HRESULT GetClassInfo(ITypeInfo** info) = 0;

protected:
  ~IProvideClassInfo() = default;
};
