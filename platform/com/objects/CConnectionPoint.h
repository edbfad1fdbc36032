#pragma once
// The connection point of one event interface, kept as a member of the object whose events it fires.
// Its references are the object's references.

#include "com/interfaces/IConnectionPoint.h"
#include "com/interfaces/IDispatch.h"
#include "com/variants/COleVariant.h"

#include <map>
#include <span>

class CConnectionPoint final : public IConnectionPoint {
public:
  CConnectionPoint(IConnectionPointContainer& owner, const IID& eventIid);
  ~CConnectionPoint();  // releases every sink still advised
  CConnectionPoint(const CConnectionPoint&) = delete;
  CConnectionPoint& operator=(const CConnectionPoint&) = delete;

  HRESULT QueryInterface(REFIID riid, void** object) override;
  ULONG AddRef() override { return owner_.AddRef(); }
  ULONG Release() override { return owner_.Release(); }
  HRESULT GetConnectionInterface(IID* iid) override;
  HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) override;
  HRESULT Advise(IUnknown* sink, DWORD* cookie) override;
  HRESULT Unadvise(DWORD cookie) override;

  const IID& EventIid() const { return eventIid_; }
  // The answer of the owner's IConnectionPointContainer::FindConnectionPoint when this is its only
  // point: this point with a reference for its event interface, CONNECT_E_NOCONNECTION for any other.
  HRESULT FindAsOnlyPoint(REFIID riid, IConnectionPoint** point);

  // Calls dispid as a method on every advised sink, with args in their natural order (first argument
  // first). A sink may unadvise during the call. Sink failures are ignored, as events have no result.
  void Fire(DISPID dispid, std::span<const VARIANT> args = {});

  template <class... Args>
  void FireEvent(DISPID dispid, const Args&... args)
  {
    const COleVariant values[] = {COleVariant(args)..., COleVariant()};
    Fire(dispid, std::span<const VARIANT>(static_cast<const VARIANT*>(values), sizeof...(Args)));
  }

private:
  IConnectionPointContainer& owner_;
  IID eventIid_;
  std::map<DWORD, IDispatch*> sinks_;
  DWORD nextCookie_ = 1;
};
