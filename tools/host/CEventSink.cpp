/*
 * Prints events that arrive through Invoke, one line each, and flushes after each line. The sink
 * holds a reference on the type information for its lifetime, and offers no type information of
 * its own.
 */
#include "CEventSink.h"

#include "ValueText.h"
#include "com/interfaces/HResult.h"
#include "com/variants/Bstr.h"

CEventSink::CEventSink(std::ostream& out, ITypeInfo* events) : out_(out), events_(events)
{
  if (events_)
    events_->AddRef();
}

CEventSink::~CEventSink()
{
  if (events_)
    events_->Release();
}

HRESULT CEventSink::GetTypeInfoCount(UINT* count)
{
  if (!count)
    return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT CEventSink::GetTypeInfo(UINT, LCID, ITypeInfo**)
{
  return E_NOTIMPL;
}
HRESULT CEventSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
  return E_NOTIMPL;
}

HRESULT CEventSink::Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*)
{
  // The name falls back to the number, such as #5, unless exactly one name is found.
  std::string name = "#" + std::to_string(dispid);
  if (events_) {
    BSTR found = nullptr;
    UINT count = 0;
    if (SUCCEEDED(events_->GetNames(dispid, &found, 1, &count)) && count == 1)
      name = Utf8FromBstr(found);
    SysFreeString(found);
  }
  out_ << "event " << name << "(";
  const UINT args = params ? params->cArgs : 0;
  // rgvarg holds the arguments last first, so reading it from the end prints them in call order.
  for (UINT i = 0; i < args; ++i)
    out_ << (i ? ", " : "") << ValueText(params->rgvarg[args - 1 - i]);
  out_ << ")" << std::endl;
  return S_OK;
}
