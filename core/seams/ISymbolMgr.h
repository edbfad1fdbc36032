#pragma once
// What the application core uses of the symbol library manager. The symbol library registers its
// manager through the module's start-up glue; until then the slot stays empty.

#include <cstdint>
#include <string>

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
};
