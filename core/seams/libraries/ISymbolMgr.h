#pragma once
// What the application core uses of the symbol library manager. The symbol library registers its
// manager through the module's start-up glue; until then the slot stays empty.

#include <cstdint>
#include <memory>
#include <string>

class ICasebookDocument;

class ISymbolMgr {
public:
  virtual ~ISymbolMgr() = default;

  // Creates the symbol engine once.
  virtual void CreateEngine() = 0;
  // Passes the product acronym to the engine when it differs from the current one.
  virtual void SetApplication(const std::string& productAcronym) = 0;
  // Loads the symbol library; runs on the symbol loader thread. 0 on success.
  virtual std::int32_t Initialize(const std::string& languageCode, const std::string& programFolder,
                                  const std::string& dataFolder, const std::string& userFolder) = 0;

  // Module exit, after the loader thread has ended and while the log and the settings still exist:
  // writes what the library holds modified, so that nothing is left for the destructors.
  virtual void Shutdown() {}

  // The texts the symbol catalogue holds for a symbol.
  struct CatalogueTexts {
    std::string symbolText;
    std::string propBarProfName;
    std::string propBarLabelText;
  };
  // The catalogue entry of the symbol path; false (texts untouched) when the catalogue has none.
  virtual bool Qry_CatalogueTexts(const std::string& symbolPath, CatalogueTexts& texts) const
  {
    static_cast<void>(symbolPath);
    static_cast<void>(texts);
    return false;
  }

  // The symbol name of the catalogue record of the key (CSymbolDictionary::GetSymbolInfo, then
  // CSymbolInfo::GetSymbolName); false (name untouched) when the dictionary has no record for it.
  virtual bool Qry_SymbolName(const std::string& key, std::string& name) const
  {
    static_cast<void>(key);
    static_cast<void>(name);
    return false;
  }
  // The symbol's casebook document (DiagramUtil::GetSymbolDocument), which the caller then holds;
  // false with the error text when it cannot be opened.
  virtual bool Qry_SymbolDocument(const std::string& key, std::shared_ptr<ICasebookDocument>& document,
                                  std::string& error) const
  {
    static_cast<void>(key);
    static_cast<void>(document);
    error.clear();
    return false;
  }
};
