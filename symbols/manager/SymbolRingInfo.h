#pragma once
// A catalogue entry as the shapes' symbol rings read it, with its ring neighbours looked up in the
// catalogue that holds it.

#include "shapes/seams/SymbolRingServices.h"

#include <memory>
#include <string>

class CSymbolDictionary;
class CSymbolInfo;

class SymbolRingInfo : public ISymbolRingInfo {
public:
  // The catalogue must outlive the record.
  SymbolRingInfo(std::shared_ptr<CSymbolInfo> info, const CSymbolDictionary& dictionary);

  int Qry_RingOrder() const override;
  std::shared_ptr<ISymbolRingInfo> Qry_NextInRing() const override;
  std::shared_ptr<ISymbolRingInfo> Qry_PrevInRing() const override;
  // A file name and a whole symbol path.
  bool Qry_IsUsable() const override;
  std::string GetSymbolName() const override;
  std::string Qry_SymbolPath() const override;
  // The symbol path.
  std::string Qry_IdText() const override;

  const std::shared_ptr<CSymbolInfo>& GetInfo() const { return m_info; }

private:
  std::shared_ptr<ISymbolRingInfo> Wrap(std::shared_ptr<CSymbolInfo> info) const;

  std::shared_ptr<CSymbolInfo> m_info;
  const CSymbolDictionary& m_dictionary;
};
