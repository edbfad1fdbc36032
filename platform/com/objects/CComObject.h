#pragma once
// Reference counting and QueryInterface for a class that implements the given interfaces. An object
// starts with one reference, is deleted by its last Release, and keeps its module loaded while alive.

#include "com/interfaces/HResult.h"
#include "com/interfaces/IUnknown.h"
#include "com/modules/ModuleLock.h"

#include <atomic>

template <class... Interfaces>
class CComObject : public Interfaces... {
public:
  HRESULT QueryInterface(REFIID riid, void** object) override
  {
    if (!object)
      return E_POINTER;
    *object = riid == IUnknown::iid ? static_cast<void*>(static_cast<First*>(this)) : Find<Interfaces...>(riid);
    if (!*object)
      *object = QueryOther(riid);
    if (!*object)
      return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override
  {
    const ULONG left = --references_;
    if (left == 0)
      delete this;
    return left;
  }

  CComObject(const CComObject&) = delete;
  CComObject& operator=(const CComObject&) = delete;

protected:
  CComObject() { ModuleLock(); }
  virtual ~CComObject() { ModuleUnlock(); }

  // Further interfaces a class answers (a dispatch interface by its own identifier, for example):
  // the interface pointer without a reference added, or null.
  virtual void* QueryOther(REFIID) { return nullptr; }

private:
  template <class I, class...>
  struct FirstOf {
    using type = I;
  };
  using First = typename FirstOf<Interfaces...>::type;

  template <class I, class... Rest>
  void* Find(REFIID riid)
  {
    if (riid == I::iid)
      return static_cast<I*>(this);
    if constexpr (sizeof...(Rest) > 0)
      return Find<Rest...>(riid);
    else
      return nullptr;
  }

  std::atomic<ULONG> references_{1};
};
