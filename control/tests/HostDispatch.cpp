/*
 * Calls an automation object through late binding: IdOf resolves a name to a DISPID, InvokeId
 * makes the call, and the result comes back with its exception information as one Answer. Get, Put
 * and CallMethod join the two steps; for an unknown name they skip the call and return a default
 * Answer, whose hr is E_FAIL and not the lookup's own code.
 */
#include "HostDispatch.h"

#include "com/variants/Bstr.h"

#include <gtest/gtest.h>

std::optional<DISPID> IdOf(IDispatch& object, const std::string& name, HRESULT* hr)
{
  std::u16string text = Utf16FromUtf8(name);
  LPOLESTR names[] = {text.data()};
  DISPID dispid = DISPID_UNKNOWN;
  const HRESULT result = object.GetIDsOfNames(IUnknown::iid, names, 1, 0, &dispid);
  if (hr)
    *hr = result;
  return SUCCEEDED(result) ? std::optional<DISPID>(dispid) : std::nullopt;
}

Answer InvokeId(IDispatch& object, DISPID dispid, WORD flags, std::vector<COleVariant> args)
{
  // IDispatch takes the arguments last first: {a, b} is passed as {b, a}.
  std::vector<COleVariant> reversed(args.rbegin(), args.rend());
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  // A property put has to name its value argument DISPID_PROPERTYPUT, and it passes no result
  // pointer, so answer.value stays empty.
  if (flags & DISPATCH_PROPERTYPUT) {
    params.rgdispidNamedArgs = &named;
    params.cNamedArgs = 1;
  }
  Answer answer;
  EXCEPINFO info;
  UINT argErr = 0;
  answer.hr = object.Invoke(dispid, IUnknown::iid, 0, flags, &params,
                            (flags & DISPATCH_PROPERTYPUT) ? nullptr : &answer.value, &info, &argErr);
  answer.code = info.wCode;
  answer.scode = info.scode;
  answer.description = Utf8FromBstr(info.bstrDescription);
  ClearExcepInfo(info);
  return answer;
}

std::string Text(COleVariant value)
{
  EXPECT_EQ(value.ChangeType(VT_BSTR), S_OK);
  return Utf8FromBstr(value.bstrVal);
}

Answer Get(IDispatch& object, const std::string& name)
{
  const std::optional<DISPID> dispid = IdOf(object, name);
  return dispid ? InvokeId(object, *dispid, DISPATCH_PROPERTYGET) : Answer{};
}

Answer Put(IDispatch& object, const std::string& name, COleVariant value)
{
  const std::optional<DISPID> dispid = IdOf(object, name);
  return dispid ? InvokeId(object, *dispid, DISPATCH_PROPERTYPUT, {std::move(value)}) : Answer{};
}

Answer CallMethod(IDispatch& object, const std::string& name, std::vector<COleVariant> args)
{
  const std::optional<DISPID> dispid = IdOf(object, name);
  return dispid ? InvokeId(object, *dispid, DISPATCH_METHOD, std::move(args)) : Answer{};
}
