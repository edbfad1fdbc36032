/*
 * Implements an automation object whose callable members sit in one static table of names and
 * dispids. Calls arrive through the Invoke of CDispatchObject, which hands them to that table, and
 * an exception thrown by a member is turned into an error result there. The type library is parsed
 * once and serves both the table's type information and GetClassInfo. Tick is the one member that
 * fires an event, through events_.
 */
#include "CTestCounter.h"

#include "com/objects/DispatchException.h"
#include "com/objects/TypeLibrary.h"
#include "com/variants/Bstr.h"

#include <algorithm>
#include <cstdio>
#include <memory>

extern const char kTestModuleTypeLibrary[];

const CTypeLib* TestModuleTypeLib()
{
  // The static keeps the outcome of the first call, so a failed parse leaves null for good and is
  // not tried again.
  static const std::unique_ptr<CTypeLib> library = []() -> std::unique_ptr<CTypeLib> {
    try {
      return std::make_unique<CTypeLib>(ParseTypeLibrary(kTestModuleTypeLibrary));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "test module: %s\n", e.what());
      return nullptr;
    }
  }();
  return library.get();
}

namespace {

ITypeInfo* CounterTypeInfo()
{
  const CTypeLib* library = TestModuleTypeLib();
  return library ? library->TypeInfoOfName("_DTestCounter") : nullptr;
}

}  // namespace

CTestCounter::CTestCounter() : events_(*this, eventsIid) {}

const DispatchMap& CTestCounter::GetDispatchMap()
{
  using D = Disp<CTestCounter>;
  // Callers may get a dispid from the type library, but Invoke looks it up here, so both must use
  // the same numbers.
  static const DispatchEntry entries[] = {
      D::Function<&CTestCounter::Add>("Add", 1),
      D::Function<&CTestCounter::Describe>("Describe", 2),
      D::Property<&CTestCounter::GetCount, &CTestCounter::SetCount>("Count", 3),
      D::PropertyGet<&CTestCounter::GetName>("Name", 4),
      D::Function<&CTestCounter::Fail>("Fail", 5),
      D::Function<&CTestCounter::Tick>("Tick", 6),
      D::Function<&CTestCounter::Reverse>("Reverse", 7),
      D::Variable<&CTestCounter::m_ratio>("Ratio", 8),
      D::Function<&CTestCounter::Half>("Half", 9),
  };
  static const DispatchMap map(entries, "QuendaTest.Counter.1", &CounterTypeInfo);
  return map;
}

std::string CTestCounter::Describe(const std::string& text, const std::optional<COleVariant>& suffix)
{
  if (!suffix)
    return text;
  // ChangeType converts in place, so it works on a copy of the const argument.
  COleVariant asText = *suffix;
  if (FAILED(asText.ChangeType(VT_BSTR)))
    AfxThrowOleDispatchException(1001, "The suffix cannot be shown as text");
  return text + " " + Utf8FromBstr(asText.bstrVal);
}

void CTestCounter::Fail(LONG code, const std::string& description)
{
  // A WORD holds 0 to 65535. Code 1001 travels as an application code, while 70000 or a negative
  // HRESULT travels as an SCODE.
  if (code < 0 || code > 0xFFFF)
    throw COleDispatchException::FromSCode(code, description);
  AfxThrowOleDispatchException(static_cast<WORD>(code), description);
}

LONG CTestCounter::Tick()
{
  // Counting comes before firing, so a sink that reads Count during the event sees the new value.
  ++count_;
  events_.FireEvent(1, count_);
  return count_;
}

std::vector<BYTE> CTestCounter::Reverse(std::vector<BYTE> data)
{
  std::reverse(data.begin(), data.end());
  return data;
}

HRESULT CTestCounter::FindConnectionPoint(REFIID riid, IConnectionPoint** point)
{
  return events_.FindAsOnlyPoint(riid, point);
}

HRESULT CTestCounter::GetClassInfo(ITypeInfo** info)
{
  if (!info)
    return E_POINTER;
  const CTypeLib* library = TestModuleTypeLib();
  *info = library ? library->TypeInfoOfGuid(clsid) : nullptr;
  // A library that could not be parsed and a class absent from it both end here.
  if (!*info)
    return E_FAIL;
  (*info)->AddRef();
  return S_OK;
}
