#pragma once
// An automation object: reference counting, QueryInterface and IDispatch answered from the class's
// dispatch map. Derived declares
//   static const DispatchMap& GetDispatchMap();
// and may implement further interfaces (Others), such as IConnectionPointContainer. The object also
// answers its dispatch interface's own identifier when the map has type information.

#include "com/objects/CComObject.h"
#include "com/objects/DispatchMap.h"

template <class Derived, class... Others>
class CDispatchObject : public CComObject<IDispatch, Others...> {
public:
  HRESULT GetTypeInfoCount(UINT* count) override { return Derived::GetDispatchMap().GetTypeInfoCount(count); }
  HRESULT GetTypeInfo(UINT index, LCID, ITypeInfo** info) override
  {
    return Derived::GetDispatchMap().GetTypeInfo(index, info);
  }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* dispids) override
  {
    return Derived::GetDispatchMap().GetIDsOfNames(names, count, dispids);
  }
  HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* excepInfo,
                 UINT* argErr) override
  {
    return Derived::GetDispatchMap().Invoke(static_cast<Derived*>(this), dispid, flags, params, result, excepInfo,
                                            argErr);
  }

protected:
  void* QueryOther(REFIID riid) override
  {
    ITypeInfo* info = nullptr;
    if (FAILED(Derived::GetDispatchMap().GetTypeInfo(0, &info)))
      return nullptr;
    const TYPEATTR* attr = nullptr;
    const bool match = SUCCEEDED(info->GetTypeAttr(&attr)) && attr->guid == riid;
    info->Release();
    return match ? static_cast<IDispatch*>(this) : nullptr;
  }
};
