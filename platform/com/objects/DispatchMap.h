#pragma once
// Dispatch maps: a class declares its automation members as a table of names, dispatch identifiers
// and member functions or variables, and the map answers GetIDsOfNames and Invoke from it.
//
//   using D = Disp<CCounter>;
//   static const DispatchEntry kEntries[] = {
//       D::Function<&CCounter::Add>("Add", 1),
//       D::Property<&CCounter::GetCount, &CCounter::SetCount>("Count", 3),
//       D::PropertyGet<&CCounter::GetName>("Name", 4),                  // read-only
//       D::Variable<&CCounter::m_step>("Step", 5),                      // a member variable
//       D::Variable<&CCounter::m_limit, &CCounter::OnLimitChanged>("Limit", 6),
//   };
//
// Parameters and results convert from and to variants by their C++ type: short (I2), LONG (I4), float
// (R4), double (R8), bool (BOOL), std::string (BSTR, as UTF-8), std::vector<BYTE> (a byte array),
// COleVariant or VARIANT (any value, by-reference values followed), PassedVariant (any value as the caller
// passed it, a reference kept a reference, valid for the call). std::optional<T> marks an optional
// parameter (trailing); a left-out or missing argument is nullopt.
//
// A member reports failure by throwing COleDispatchException (AfxThrowOleDispatchException): the caller
// gets DISP_E_EXCEPTION with its code and description. Any other exception is turned into
// DISP_E_EXCEPTION with E_FAIL (E_OUTOFMEMORY for allocation failures); none crosses the interface.

#include "com/interfaces/HResult.h"
#include "com/interfaces/IDispatch.h"
#include "com/interfaces/ITypeInfo.h"
#include "com/variants/COleVariant.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

using DispGetter = HRESULT (*)(void* object, DISPPARAMS& params, VARIANT* result, UINT* argErr);
using DispSetter = HRESULT (*)(void* object, const VARIANT& value);

struct DispatchEntry {
  std::string_view name;
  DISPID dispid;
  DispGetter call;  // the method, or the property's get
  DispSetter put;   // the property's put; null for methods and read-only properties
  bool property;
};

class DispatchMap {
public:
  // source names the object in exceptions (EXCEPINFO's bstrSource); typeInfo, when given, is the
  // dispatch interface's type information, asked first by GetIDsOfNames and handed out by GetTypeInfo.
  DispatchMap(std::span<const DispatchEntry> entries, std::string_view source, ITypeInfo* (*typeInfo)() = nullptr)
      : entries_(entries), source_(source), typeInfo_(typeInfo)
  {}

  const DispatchEntry* Find(DISPID dispid) const;
  const DispatchEntry* Find(std::string_view name) const;  // without regard to case

  HRESULT GetTypeInfoCount(UINT* count) const;
  HRESULT GetTypeInfo(UINT index, ITypeInfo** info) const;
  HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, DISPID* dispids) const;
  // object is the pointer the entries were made for (the class's own this).
  HRESULT Invoke(void* object, DISPID dispid, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* excepInfo,
                 UINT* argErr) const;

private:
  std::span<const DispatchEntry> entries_;
  std::string_view source_;
  ITypeInfo* (*typeInfo_)();
};

// Conversions of arguments and results. Each From returns S_OK, DISP_E_TYPEMISMATCH,
// DISP_E_OVERFLOW or, for a missing required argument (arg null or VT_ERROR DISP_E_PARAMNOTFOUND),
// DISP_E_PARAMNOTOPTIONAL.
// An argument exactly as the caller passed it, for members that tell a reference from a value.
struct PassedVariant {
  COleVariant value;
};

namespace dispatch_args {

bool IsMissing(const VARIANT* arg);
HRESULT From(const VARIANT* arg, SHORT& out);
HRESULT From(const VARIANT* arg, LONG& out);
HRESULT From(const VARIANT* arg, float& out);
HRESULT From(const VARIANT* arg, double& out);
HRESULT From(const VARIANT* arg, bool& out);
HRESULT From(const VARIANT* arg, std::string& out);
HRESULT From(const VARIANT* arg, std::vector<BYTE>& out);
HRESULT From(const VARIANT* arg, COleVariant& out);
HRESULT From(const VARIANT* arg, PassedVariant& out);

template <class T>
HRESULT From(const VARIANT* arg, std::optional<T>& out)
{
  if (IsMissing(arg)) {
    out.reset();
    return S_OK;
  }
  T value{};
  const HRESULT hr = From(arg, value);
  if (SUCCEEDED(hr))
    out = std::move(value);
  return hr;
}

HRESULT To(SHORT value, VARIANT& out);
HRESULT To(LONG value, VARIANT& out);
HRESULT To(float value, VARIANT& out);
HRESULT To(double value, VARIANT& out);
HRESULT To(bool value, VARIANT& out);
HRESULT To(const std::string& value, VARIANT& out);
HRESULT To(const std::vector<BYTE>& value, VARIANT& out);
HRESULT To(COleVariant& value, VARIANT& out);

template <class A>
using Storage = std::conditional_t<std::is_same_v<std::decay_t<A>, VARIANT>, COleVariant, std::decay_t<A>>;

template <class A>
constexpr bool kOptional = false;
template <class T>
constexpr bool kOptional<std::optional<T>> = true;

// Converts the positional arguments into args; *argErr names the one at fault.
template <class Tuple, size_t... I>
HRESULT FromAll(DISPPARAMS& params, Tuple& args, UINT* argErr, std::index_sequence<I...>)
{
  HRESULT hr = S_OK;
  const UINT count = params.cArgs;
  auto one = [&](auto& value, size_t index) {
    if (FAILED(hr))
      return;
    const VARIANT* arg = index < count ? &params.rgvarg[count - 1 - index] : nullptr;
    hr = From(arg, value);
    if (FAILED(hr) && argErr)
      *argErr = static_cast<UINT>(count - 1 - index);
  };
  (one(std::get<I>(args), I), ...);
  (void)one;
  return hr;
}

template <class R>
HRESULT Store(R&& value, VARIANT* result)
{
  if (!result)
    return S_OK;
  Storage<R> stored = std::forward<R>(value);
  return To(stored, *result);
}

template <class R, class... A, class Invoke>
HRESULT CallWith(Invoke&& invoke, DISPPARAMS& params, VARIANT* result, UINT* argErr)
{
  constexpr size_t required = ((kOptional<std::decay_t<A>> ? 0 : 1) + ... + 0);
  if (params.cArgs < required || params.cArgs > sizeof...(A))
    return DISP_E_BADPARAMCOUNT;
  std::tuple<Storage<A>...> args;
  const HRESULT hr = FromAll(params, args, argErr, std::index_sequence_for<A...>{});
  if (FAILED(hr))
    return hr;
  if constexpr (std::is_void_v<R>) {
    std::apply(invoke, args);
    return S_OK;
  } else {
    return Store(std::apply(invoke, args), result);
  }
}

// The member may be T's own or one of a base class C of T.
template <class T, class C, class R, class... A>
HRESULT Call(T& object, R (C::*member)(A...), DISPPARAMS& params, VARIANT* result, UINT* argErr)
{
  C& target = object;
  return CallWith<R, A...>([&](auto&... a) -> R { return (target.*member)(a...); }, params, result, argErr);
}

template <class T, class C, class R, class... A>
HRESULT Call(T& object, R (C::*member)(A...) const, DISPPARAMS& params, VARIANT* result, UINT* argErr)
{
  const C& target = object;
  return CallWith<R, A...>([&](auto&... a) -> R { return (target.*member)(a...); }, params, result, argErr);
}

template <class F>
struct SetterValue;
template <class C, class V>
struct SetterValue<void (C::*)(V)> {
  using type = Storage<V>;
};

}  // namespace dispatch_args

// The entry builders of class T's dispatch map. Members may be T's own or inherited ones.
template <class T>
struct Disp {
  // A method: every argument positional, the result (if any) returned.
  template <auto Method>
  static constexpr DispatchEntry Function(std::string_view name, DISPID dispid)
  {
    return {name, dispid,
            [](void* object, DISPPARAMS& params, VARIANT* result, UINT* argErr) {
              return dispatch_args::Call(*static_cast<T*>(object), Method, params, result, argErr);
            },
            nullptr, false};
  }

  // A read-only property with a get function.
  template <auto Get>
  static constexpr DispatchEntry PropertyGet(std::string_view name, DISPID dispid)
  {
    DispatchEntry entry = Function<Get>(name, dispid);
    entry.property = true;
    return entry;
  }

  // A read-write property with get and set functions.
  template <auto Get, auto Set>
  static constexpr DispatchEntry Property(std::string_view name, DISPID dispid)
  {
    DispatchEntry entry = PropertyGet<Get>(name, dispid);
    entry.put = [](void* object, const VARIANT& value) {
      typename dispatch_args::SetterValue<decltype(Set)>::type converted{};
      const HRESULT hr = dispatch_args::From(&value, converted);
      if (SUCCEEDED(hr))
        (static_cast<T*>(object)->*Set)(converted);
      return hr;
    };
    return entry;
  }

  // A member the interface publishes but this build does not implement yet: its name resolves to its
  // dispatch identifier and every call answers DISP_E_MEMBERNOTFOUND. A read-only property answers a
  // set with CTL_E_SETNOTSUPPORTED, as when it is implemented.
  static constexpr DispatchEntry UnavailableMethod(std::string_view name, DISPID dispid)
  {
    return {name, dispid, [](void*, DISPPARAMS&, VARIANT*, UINT*) { return DISP_E_MEMBERNOTFOUND; }, nullptr, false};
  }
  static constexpr DispatchEntry UnavailableProperty(std::string_view name, DISPID dispid, bool readOnly = false)
  {
    DispatchEntry entry = UnavailableMethod(name, dispid);
    entry.property = true;
    if (!readOnly)
      entry.put = [](void*, const VARIANT&) { return DISP_E_MEMBERNOTFOUND; };
    return entry;
  }

  // A property kept in a member variable; Notify, when given, is called after each set.
  template <auto Member, auto Notify = nullptr>
  static constexpr DispatchEntry Variable(std::string_view name, DISPID dispid)
  {
    return {name, dispid,
            [](void* object, DISPPARAMS& params, VARIANT* result, UINT*) {
              if (params.cArgs != 0)
                return DISP_E_BADPARAMCOUNT;
              return dispatch_args::Store(static_cast<T*>(object)->*Member, result);
            },
            [](void* object, const VARIANT& value) {
              auto converted = static_cast<T*>(object)->*Member;
              const HRESULT hr = dispatch_args::From(&value, converted);
              if (SUCCEEDED(hr)) {
                static_cast<T*>(object)->*Member = std::move(converted);
                if constexpr (Notify != nullptr)
                  (static_cast<T*>(object)->*Notify)();
              }
              return hr;
            },
            true};
  }
};
