/*
 * Keeps the sinks of one event interface in a map from cookie to pointer, with one reference held
 * for each. Advise adds a sink, Unadvise and the destructor give its reference back, and Fire
 * calls those advised when it starts. The point has no count of its own: its references go to the
 * owner, so a client holding the point keeps the owner alive.
 */
#include "com/objects/CConnectionPoint.h"

#include "com/interfaces/HResult.h"

#include <vector>

// The owner is stored without AddRef, since it contains this point and a counted reference would
// keep it alive forever.
CConnectionPoint::CConnectionPoint(IConnectionPointContainer& owner, const IID& eventIid)
    : owner_(owner), eventIid_(eventIid)
{}

CConnectionPoint::~CConnectionPoint()
{
  for (auto& [cookie, sink] : sinks_)
    sink->Release();
}

HRESULT CConnectionPoint::QueryInterface(REFIID riid, void** object)
{
  if (!object)
    return E_POINTER;
  if (riid == IUnknown::iid || riid == IConnectionPoint::iid) {
    *object = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

HRESULT CConnectionPoint::FindAsOnlyPoint(REFIID riid, IConnectionPoint** point)
{
  if (!point)
    return E_POINTER;
  *point = nullptr;
  if (riid != eventIid_)
    return CONNECT_E_NOCONNECTION;
  AddRef();
  *point = this;
  return S_OK;
}

HRESULT CConnectionPoint::GetConnectionInterface(IID* iid)
{
  if (!iid)
    return E_POINTER;
  *iid = eventIid_;
  return S_OK;
}

HRESULT CConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container)
{
  if (!container)
    return E_POINTER;
  owner_.AddRef();
  *container = &owner_;
  return S_OK;
}

HRESULT CConnectionPoint::Advise(IUnknown* sink, DWORD* cookie)
{
  if (!sink || !cookie)
    return E_POINTER;
  *cookie = 0;
  void* dispatch = nullptr;
  // The reference gained from QueryInterface is the one the map keeps. A sink answering the event
  // identifier must return a pointer usable as IDispatch, as the cast below relies on it.
  if (FAILED(sink->QueryInterface(eventIid_, &dispatch)) && FAILED(sink->QueryInterface(IDispatch::iid, &dispatch)))
    return CONNECT_E_CANNOTCONNECT;
  *cookie = nextCookie_++;
  sinks_.emplace(*cookie, static_cast<IDispatch*>(dispatch));
  return S_OK;
}

HRESULT CConnectionPoint::Unadvise(DWORD cookie)
{
  const auto it = sinks_.find(cookie);
  if (it == sinks_.end())
    return CONNECT_E_NOCONNECTION;
  IDispatch* sink = it->second;
  // The entry goes before Release, because Release can run the sink's code and that may call back
  // into this point.
  sinks_.erase(it);
  sink->Release();
  return S_OK;
}

void CConnectionPoint::Fire(DISPID dispid, std::span<const VARIANT> args)
{
  // Each sink gets its own copy of the arguments, last first, as dispatch calls pass them.
  std::vector<std::pair<DWORD, IDispatch*>> targets(sinks_.begin(), sinks_.end());
  // The extra reference keeps a sink alive if it is unadvised while the loop runs.
  for (auto& [cookie, sink] : targets)
    sink->AddRef();
  for (auto& [cookie, sink] : targets) {
    // A sink removed by an earlier one is skipped. One added during the loop is not in targets and
    // first hears the next event.
    if (sinks_.count(cookie)) {
      std::vector<COleVariant> reversed(args.rbegin(), args.rend());
      DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
      sink->Invoke(dispid, IUnknown::iid, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    }
    sink->Release();
  }
}
