#include "symbols/manager/SymbolLibraryInstall.h"

#include "shapes/seams/SymbolRingServices.h"
#include "symbols/manager/CSymbolMgr.h"
#include "symbols/manager/SymbolRingInfo.h"

void InstallSymbolDictionaryLookup(std::function<CSymbolMgr*()> manager)
{
  SymbolDictionaryServices services = g_symbolDictionary.Get();
  services.lookup = [manager = std::move(manager)](const std::string& path) -> std::shared_ptr<ISymbolRingInfo> {
    CSymbolMgr* symbols = manager ? manager() : nullptr;
    if (!symbols)
      return nullptr;
    std::shared_ptr<CSymbolInfo> info = symbols->GetDictionary().GetSymbolInfo(path);
    return info ? std::make_shared<SymbolRingInfo>(std::move(info), symbols->GetDictionary()) : nullptr;
  };
  g_symbolDictionary.Set(std::move(services));
}
