/*
 * Answers the rings' questions from one catalogue entry and walks the ring by asking the
 * dictionary for its neighbours. Each step makes a new record, so compare records by path, not by
 * address.
 */
#include "symbols/manager/SymbolRingInfo.h"

#include "symbols/library/CSymbolDictionary.h"
#include "symbols/records/CSymbolInfo.h"

SymbolRingInfo::SymbolRingInfo(std::shared_ptr<CSymbolInfo> info, const CSymbolDictionary& dictionary)
    : m_info(std::move(info)), m_dictionary(dictionary)
{}

int SymbolRingInfo::Qry_RingOrder() const
{
  return m_info->GetRingOrder();
}

std::shared_ptr<ISymbolRingInfo> SymbolRingInfo::Qry_NextInRing() const
{
  return Wrap(m_dictionary.GetRingNext(*m_info));
}

std::shared_ptr<ISymbolRingInfo> SymbolRingInfo::Qry_PrevInRing() const
{
  return Wrap(m_dictionary.GetRingPrev(*m_info));
}

bool SymbolRingInfo::Qry_IsUsable() const
{
  return m_info->IsValid();
}

std::string SymbolRingInfo::GetSymbolName() const
{
  return m_info->GetSymbolName();
}

std::string SymbolRingInfo::Qry_SymbolPath() const
{
  return m_info->GetSymbolPath();
}

std::string SymbolRingInfo::Qry_IdText() const
{
  return m_info->GetSymbolPath();
}

// A missing neighbour becomes null, not a record around null, because the queries dereference the
// entry unchecked.
std::shared_ptr<ISymbolRingInfo> SymbolRingInfo::Wrap(std::shared_ptr<CSymbolInfo> info) const
{
  return info ? std::make_shared<SymbolRingInfo>(std::move(info), m_dictionary) : nullptr;
}
