/*
 * Carries out IDispatch requests for a class from its table of entries. Invoke finds the entry by
 * dispid, checks the form of the arguments and passes them to the entry's put or call function.
 * The From overloads turn a VARIANT into a C++ value and the To overloads do the reverse.
 * Exceptions leave Invoke as an HRESULT, mostly with details in EXCEPINFO. Names are resolved
 * through type information first and through the table second.
 */
#include "com/objects/DispatchMap.h"

#include "afx/TextUtil.h"
#include "com/interfaces/HResult.h"
#include "com/objects/DispatchException.h"
#include "com/variants/Bstr.h"
#include "com/variants/SafeArray.h"

#include <algorithm>
#include <new>

namespace {

HRESULT Raise(EXCEPINFO* info, std::string_view source, WORD code, SCODE scode, const std::string& description,
              UINT helpContext = 0)
{
  if (info) {
    ClearExcepInfo(*info);
    info->wCode = code;
    // Only one of the two codes is filled: code 1001 gives wCode 1001 and scode 0, while code 0
    // with E_FAIL gives wCode 0 and scode E_FAIL.
    info->scode = code ? 0 : scode;
    info->bstrSource = BstrFromUtf8(source);
    info->bstrDescription = BstrFromUtf8(description);
    info->dwHelpContext = helpContext;
  }
  // The result is the same when the caller passed no EXCEPINFO; only the details are lost.
  return DISP_E_EXCEPTION;
}

// Converts arg to vt into a temporary, for the scalar From overloads.
HRESULT Changed(const VARIANT* arg, VARTYPE vt, COleVariant& out)
{
  if (dispatch_args::IsMissing(arg))
    return DISP_E_PARAMNOTOPTIONAL;
  const HRESULT hr = VariantChangeType(&out, arg, 0, vt);
  // Overflow stays distinct and other failures become a type mismatch. For VT_I2, the number 70000
  // gives DISP_E_OVERFLOW and the text "abc" gives DISP_E_TYPEMISMATCH.
  return hr == DISP_E_OVERFLOW ? hr : FAILED(hr) ? DISP_E_TYPEMISMATCH : S_OK;
}

}  // namespace

namespace dispatch_args {

bool IsMissing(const VARIANT* arg)
{
  // Automation callers mark an omitted optional argument with VT_ERROR and this code, so it counts
  // as missing just like a null pointer.
  return !arg || (arg->vt == VT_ERROR && arg->scode == DISP_E_PARAMNOTFOUND);
}

// Defines a From overload that converts through a temporary and leaves out untouched on failure.
#define QUENDA_SCALAR_FROM(Type, vt, field)     \
  HRESULT From(const VARIANT* arg, Type& out)   \
  {                                             \
    COleVariant value;                          \
    const HRESULT hr = Changed(arg, vt, value); \
    if (SUCCEEDED(hr))                          \
      out = value.field;                        \
    return hr;                                  \
  }
QUENDA_SCALAR_FROM(SHORT, VT_I2, iVal)
QUENDA_SCALAR_FROM(LONG, VT_I4, lVal)
QUENDA_SCALAR_FROM(float, VT_R4, fltVal)
QUENDA_SCALAR_FROM(double, VT_R8, dblVal)
#undef QUENDA_SCALAR_FROM

HRESULT From(const VARIANT* arg, bool& out)
{
  COleVariant value;
  const HRESULT hr = Changed(arg, VT_BOOL, value);
  // VARIANT_TRUE is -1, not 1, so the test is against VARIANT_FALSE.
  if (SUCCEEDED(hr))
    out = value.boolVal != VARIANT_FALSE;
  return hr;
}

HRESULT From(const VARIANT* arg, std::string& out)
{
  COleVariant value;
  const HRESULT hr = Changed(arg, VT_BSTR, value);
  if (SUCCEEDED(hr))
    out = Utf8FromBstr(value.bstrVal);
  return hr;
}

HRESULT From(const VARIANT* arg, std::vector<BYTE>& out)
{
  if (IsMissing(arg))
    return DISP_E_PARAMNOTOPTIONAL;
  auto bytes = BytesFromVariant(*arg);
  if (!bytes)
    return DISP_E_TYPEMISMATCH;
  out = std::move(*bytes);
  return S_OK;
}

HRESULT From(const VARIANT* arg, COleVariant& out)
{
  // Only a null pointer is refused. The marker for an omitted argument is copied like other
  // values, so the receiving member can see it.
  if (!arg)
    return DISP_E_PARAMNOTOPTIONAL;
  // This copy follows a by-reference argument to its value, in contrast to PassedVariant below.
  const HRESULT hr = VariantCopyInd(&out, arg);
  return FAILED(hr) ? DISP_E_TYPEMISMATCH : S_OK;
}

HRESULT From(const VARIANT* arg, PassedVariant& out)
{
  if (!arg)
    return DISP_E_PARAMNOTOPTIONAL;
  // A reference is copied as the reference: the caller's value stays where it is for the call.
  const HRESULT hr = VariantCopy(&out.value, arg);
  return FAILED(hr) ? DISP_E_TYPEMISMATCH : S_OK;
}

template <class T>
HRESULT ToScalar(T value, VARIANT& out)
{
  COleVariant v(value);
  // Detach moves ownership into out without freeing what out held, so out must be empty or
  // uninitialized. Invoke initializes the caller's result before the member runs.
  out = v.Detach();
  return S_OK;
}

HRESULT To(SHORT value, VARIANT& out)
{
  return ToScalar(value, out);
}
HRESULT To(LONG value, VARIANT& out)
{
  return ToScalar(value, out);
}
HRESULT To(float value, VARIANT& out)
{
  return ToScalar(value, out);
}
HRESULT To(double value, VARIANT& out)
{
  return ToScalar(value, out);
}
HRESULT To(bool value, VARIANT& out)
{
  return ToScalar(value, out);
}

HRESULT To(const std::string& value, VARIANT& out)
{
  COleVariant v{std::string_view(value)};
  // A null string after construction means the allocation failed.
  if (!v.bstrVal)
    return E_OUTOFMEMORY;
  out = v.Detach();
  return S_OK;
}

HRESULT To(const std::vector<BYTE>& value, VARIANT& out)
{
  SAFEARRAY* array = SafeArrayFromBytes(value);
  if (!array)
    return E_OUTOFMEMORY;
  VariantInit(&out);
  out.vt = VT_ARRAY | VT_UI1;
  // The array now belongs to out and is freed when the caller clears it.
  out.parray = array;
  return S_OK;
}

// The value is taken by non-const reference because Detach empties it.
HRESULT To(COleVariant& value, VARIANT& out)
{
  out = value.Detach();
  return S_OK;
}

}  // namespace dispatch_args

const DispatchEntry* DispatchMap::Find(DISPID dispid) const
{
  const auto it =
      std::find_if(entries_.begin(), entries_.end(), [&](const DispatchEntry& e) { return e.dispid == dispid; });
  return it == entries_.end() ? nullptr : &*it;
}

const DispatchEntry* DispatchMap::Find(std::string_view name) const
{
  const auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const DispatchEntry& e) { return TextUtil::EqualsNoCase(e.name, name); });
  return it == entries_.end() ? nullptr : &*it;
}

HRESULT DispatchMap::GetTypeInfoCount(UINT* count) const
{
  if (!count)
    return E_POINTER;
  *count = typeInfo_ && typeInfo_() ? 1 : 0;
  return S_OK;
}

HRESULT DispatchMap::GetTypeInfo(UINT index, ITypeInfo** info) const
{
  if (!info)
    return E_POINTER;
  *info = nullptr;
  ITypeInfo* found = typeInfo_ ? typeInfo_() : nullptr;
  // There is one type description at most, so index 0 is the only valid one.
  if (index != 0 || !found)
    return DISP_E_BADINDEX;
  // The provider's pointer is borrowed, so the caller's reference is added here.
  // CDispatchObject::QueryOther releases it after its comparison.
  found->AddRef();
  *info = found;
  return S_OK;
}

HRESULT DispatchMap::GetIDsOfNames(LPOLESTR* names, UINT count, DISPID* dispids) const
{
  if (!names || !dispids)
    return E_POINTER;
  if (count == 0)
    return E_INVALIDARG;
  if (ITypeInfo* info = typeInfo_ ? typeInfo_() : nullptr) {
    const HRESULT hr = info->GetIDsOfNames(names, count, dispids);
    // The table is tried only if the member itself is unknown. With a known member and a
    // misspelled parameter, dispids[0] is set, and the partial answer is returned as it stands.
    if (hr != DISP_E_UNKNOWNNAME || dispids[0] != DISPID_UNKNOWN)
      return hr;
  }
  std::fill(dispids, dispids + count, DISPID_UNKNOWN);
  const DispatchEntry* entry = Find(Utf8FromUtf16(names[0] ? names[0] : u""));
  if (!entry)
    return DISP_E_UNKNOWNNAME;
  dispids[0] = entry->dispid;
  // Without type information the map knows no parameter names.
  return count > 1 ? DISP_E_UNKNOWNNAME : S_OK;
}

HRESULT DispatchMap::Invoke(void* object, DISPID dispid, WORD flags, DISPPARAMS* params, VARIANT* result,
                            EXCEPINFO* excepInfo, UINT* argErr) const
{
  const DispatchEntry* entry = Find(dispid);
  if (!entry)
    return DISP_E_MEMBERNOTFOUND;
  DISPPARAMS none;
  DISPPARAMS& args = params ? *params : none;
  // Named arguments are included in cArgs, so 0 arguments with 1 named is rejected. These checks
  // also allow the reads of rgvarg[0] and rgdispidNamedArgs[0] further down.
  if (args.cArgs < args.cNamedArgs || (args.cArgs > 0 && !args.rgvarg) ||
      (args.cNamedArgs > 0 && !args.rgdispidNamedArgs))
    return E_INVALIDARG;
  // The caller's result may be uninitialized memory, so it is initialized and not cleared. An old
  // value in it is overwritten, not freed.
  if (result)
    VariantInit(result);
  // An exception leaves no partial result behind.
  const auto fail = [result](HRESULT hr) {
    if (result)
      VariantClear(result);
    return hr;
  };
  try {
    // Puts are tested first, so flags that combine put with get are handled as a put. Put by value
    // and put by reference take the same path.
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
      if (!entry->property)
        return DISP_E_MEMBERNOTFOUND;
      // Setting a property to 5 must arrive as one argument, 5, named DISPID_PROPERTYPUT. Further
      // arguments, as for an indexed property, fail the count check.
      if (args.cNamedArgs != 1 || args.rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
        return DISP_E_PARAMNOTFOUND;
      if (args.cArgs != 1)
        return DISP_E_BADPARAMCOUNT;
      if (!entry->put)
        return Raise(excepInfo, source_, 0, CTL_E_SETNOTSUPPORTED, "Property is read-only");
      const HRESULT hr = entry->put(object, args.rgvarg[0]);
      // A put has a single argument, so a failure can only concern index 0.
      if (FAILED(hr) && argErr)
        *argErr = 0;
      return hr;
    }
    // Method and get lead to the same call, since many callers can't tell reading a property from
    // calling a method without arguments and send both flags.
    if (!(flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)))
      return E_INVALIDARG;
    if (args.cNamedArgs != 0)
      return DISP_E_NONAMEDARGS;
    return entry->call(object, args, result, argErr);
  } catch (const COleDispatchException& e) {
    // This handler must stand before the one for std::exception, its base, or the codes would be
    // lost. An exception with neither code nor SCODE, such as Fail(0, text) in CTestCounter, is
    // reported as E_FAIL.
    return fail(Raise(excepInfo, source_, e.Code(), e.Code() ? 0 : (e.SCode() ? e.SCode() : E_FAIL), e.Description(),
                      e.HelpContext()));
  } catch (const std::bad_alloc&) {
    // Reported without EXCEPINFO, whose strings would themselves need memory.
    return fail(E_OUTOFMEMORY);
  } catch (const std::exception& e) {
    return fail(Raise(excepInfo, source_, 0, E_FAIL, e.what()));
  } catch (...) {
    // Handles thrown values that do not derive from std::exception and so carry no text to pass
    // on.
    return fail(Raise(excepInfo, source_, 0, E_UNEXPECTED, "Unexpected failure"));
  }
}
