#pragma once
// The application globals as the background library loaders read them, looked up on each use.

#include "core/seams/module/ILoaderGlobals.h"

#include <functional>

class kGlobals;

class LoaderGlobals : public ILoaderGlobals {
public:
  // `lookup` answers the globals, or null while there are none (every query then answers empty).
  explicit LoaderGlobals(std::function<const kGlobals*()> lookup);

  bool IsLoaded() const override;
  std::string GetProductAcronym() const override;
  std::string GetLanguageCode() const override;
  std::string GetProgramFolder() const override;
  std::string GetDataFolder() const override;
  std::string GetUserFolder() const override;
  std::string GetSymbolsFolder() const override;

private:
  std::string Text(const std::function<std::string(const kGlobals&)>& read) const;

  std::function<const kGlobals*()> m_lookup;
};
