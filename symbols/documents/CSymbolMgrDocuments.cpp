// The manager's answer to the layers' symbol tools and the circuits: a catalogued symbol's document.
#include "casebook/document/CCasebookDoc.h"
#include "symbols/documents/SymbolDocuments.h"
#include "symbols/manager/CSymbolMgr.h"
#include "symbols/records/CSymbolInfo.h"

bool CSymbolMgr::Qry_SymbolDocument(const std::string& key, std::shared_ptr<ICasebookDocument>& document,
                                    std::string& error) const
{
  error.clear();
  const std::shared_ptr<CSymbolInfo> info = m_dictionary.GetSymbolInfo(key);
  if (!info) {
    error = "Symbol not in the catalogue: " + key;
    return false;
  }
  std::string path;
  document = DiagramUtil::GetSymbolDocument(*this, *info, path, error, nullptr);
  return document != nullptr;
}
