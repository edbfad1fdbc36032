#pragma once
// Event sinks of a test: one that records each event, and one advised to an object's event
// interface for the test's lifetime.

#include "com/interfaces/IConnectionPoint.h"
#include "com/interfaces/IDispatch.h"
#include "com/objects/CComObject.h"
#include "com/variants/COleVariant.h"

#include <gtest/gtest.h>
#include <vector>

// An event sink that records each event with its arguments in natural order.
class RecordingSink final : public CComObject<IDispatch> {
public:
  struct Event {
    DISPID dispid;
    std::vector<COleVariant> args;
  };

  HRESULT GetTypeInfoCount(UINT* count) override
  {
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override
  {
    Event event{dispid, {}};
    for (UINT i = params->cArgs; i > 0; --i)
      event.args.emplace_back(params->rgvarg[i - 1]);
    events.push_back(std::move(event));
    return S_OK;
  }

  std::vector<Event> events;
};

// A sink advised to the object's default event interface for the test's lifetime.
class Advised {
public:
  Advised(IDispatch& object, const IID& events)
  {
    IConnectionPointContainer* container = nullptr;
    EXPECT_EQ(object.QueryInterface(IConnectionPointContainer::iid, reinterpret_cast<void**>(&container)), S_OK);
    EXPECT_EQ(container->FindConnectionPoint(events, &m_point), S_OK);
    container->Release();
    EXPECT_EQ(m_point->Advise(static_cast<IDispatch*>(m_sink), &m_cookie), S_OK);
  }
  ~Advised()
  {
    m_point->Unadvise(m_cookie);
    m_point->Release();
    m_sink->Release();
  }
  Advised(const Advised&) = delete;
  Advised& operator=(const Advised&) = delete;

  const std::vector<RecordingSink::Event>& Events() const { return m_sink->events; }

private:
  RecordingSink* m_sink = new RecordingSink;
  IConnectionPoint* m_point = nullptr;
  DWORD m_cookie = 0;
};
