#pragma once
// The one class of the test module: a counter published through automation.

#include "com/interfaces/ITypeInfo.h"
#include "com/objects/CConnectionPoint.h"
#include "com/objects/CDispatchObject.h"

#include <optional>
#include <string>
#include <vector>

class CTypeLib;

class CTestCounter final : public CDispatchObject<CTestCounter, IConnectionPointContainer, IProvideClassInfo> {
public:
  static constexpr CLSID clsid{0x3C7D2E91, 0x5A4B, 0x4F60, {0x8E, 0x1D, 0x0B, 0x2A, 0x3C, 0x4D, 0x5E, 0x60}};
  static constexpr IID eventsIid{0x3C7D2E91, 0x5A4B, 0x4F60, {0x8E, 0x1D, 0x0B, 0x2A, 0x3C, 0x4D, 0x5E, 0x62}};

  CTestCounter();

  static const DispatchMap& GetDispatchMap();

  LONG Add(LONG a, LONG b) { return a + b; }
  std::string Describe(const std::string& text, const std::optional<COleVariant>& suffix);
  LONG GetCount() const { return count_; }
  void SetCount(LONG count) { count_ = count; }
  std::string GetName() const { return "counter"; }
  void Fail(LONG code, const std::string& description);
  LONG Tick();
  std::vector<BYTE> Reverse(std::vector<BYTE> data);
  SHORT Half(SHORT value) { return static_cast<SHORT>(value / 2); }

  HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override;
  HRESULT GetClassInfo(ITypeInfo** info) override;

  double m_ratio = 0.5;

private:
  LONG count_ = 0;
  CConnectionPoint events_;
};

// The module's type library, read once from its embedded definition; null if that cannot be read.
const CTypeLib* TestModuleTypeLib();
