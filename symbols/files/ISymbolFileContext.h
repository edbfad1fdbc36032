#pragma once
// What the symbol library's own files ask of the symbol context: the folders they live in, the
// language of the language-bound files, and the file path the context keeps for each user list. The
// symbol context implements it; tests use a fake.

#include "symbols/files/SymbolFilterType.h"

#include <string>

class ISymbolFileContext {
public:
  virtual ~ISymbolFileContext() = default;

  // The per-user folder of the symbol library.
  virtual std::string GetUserFolder() const = 0;
  // The configuration input folder: the symbol folder, "Config" and the language code.
  virtual std::string GetConfigInFolder() const = 0;
  // The language code of the language-bound files, lower case ("en").
  virtual std::string GetLanguage() const = 0;

  // The path the context holds for a user list's file; empty until one is stored.
  virtual std::string GetFilterPath(SymbolUtil::SymbolFilterType type) const = 0;
  virtual void SetFilterPath(SymbolUtil::SymbolFilterType type, const std::string& path) = 0;
};
