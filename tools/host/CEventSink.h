#pragma once
// The host's event sink: prints each event it receives as "event Name(arguments)", naming it from the
// event interface's type information.

#include "com/interfaces/IDispatch.h"
#include "com/interfaces/ITypeInfo.h"
#include "com/objects/CComObject.h"

#include <ostream>

class CEventSink final : public CComObject<IDispatch> {
public:
  // events may be null; events are then named by their dispatch identifier.
  CEventSink(std::ostream& out, ITypeInfo* events);

  HRESULT GetTypeInfoCount(UINT* count) override;
  HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override;
  HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* dispids) override;
  HRESULT Invoke(DISPID dispid, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* excepInfo, UINT* argErr) override;

private:
  ~CEventSink() override;

  std::ostream& out_;
  ITypeInfo* events_;
};
