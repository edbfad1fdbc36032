/*
 * Connects the shapes' symbol rings to the catalogue through two callbacks stored in the shared
 * dictionary services. Both ask for the manager at each call, so one that is made, replaced or
 * gone after installation is noticed.
 */
#include "symbols/manager/SymbolLibraryInstall.h"

#include "casebook/document/CCasebookDoc.h"
#include "shapes/seams/SymbolRingServices.h"
#include "symbols/documents/SymbolDocuments.h"
#include "symbols/manager/CSymbolMgr.h"
#include "symbols/manager/SymbolRingInfo.h"

void InstallSymbolDictionaryLookup(std::function<CSymbolMgr*()> manager)
{
  // Starts from the services already installed, so members not set here keep their values.
  SymbolDictionaryServices services = GetSymbolDictionaryServices();
  services.lookup = [manager](const std::string& path) -> std::shared_ptr<ISymbolRingInfo> {
    CSymbolMgr* symbols = manager ? manager() : nullptr;
    if (!symbols)
      return nullptr;
    std::shared_ptr<CSymbolInfo> info = symbols->GetDictionary().GetSymbolInfo(path);
    return info ? std::make_shared<SymbolRingInfo>(std::move(info), symbols->GetDictionary()) : nullptr;
  };
  services.openDocument = [manager](const ISymbolRingInfo& symbol,
                                    std::string& message) -> std::shared_ptr<ICasebookDocument> {
    CSymbolMgr* symbols = manager ? manager() : nullptr;
    if (!symbols) {
      message = "No symbol library";
      return nullptr;
    }
    // A record of this catalogue carries its entry; any other is looked up by its path.
    const auto* own = dynamic_cast<const SymbolRingInfo*>(&symbol);
    // A record of the ring's own type hands over its entry without a search, even if the catalogue
    // has since dropped it.
    const std::shared_ptr<CSymbolInfo> info =
        own ? own->GetInfo() : symbols->GetDictionary().GetSymbolInfo(symbol.Qry_SymbolPath());
    if (!info) {
      message = "Symbol not in the catalogue: " + symbol.Qry_SymbolPath();
      return nullptr;
    }
    std::string path;
    // The resulting path is not passed on; the message carries the reason to the caller.
    return DiagramUtil::GetSymbolDocument(*symbols, *info, path, message, nullptr);
  };
  SetSymbolDictionaryServices(std::move(services));
}
