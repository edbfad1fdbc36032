#pragma once
// Start-up globals of a fixed product and language that report themselves loaded or not; loading
// always succeeds.

#include "core/seams/module/IStartupGlobals.h"

#include <string>

class StartupGlobalsStub : public IStartupGlobals {
public:
  explicit StartupGlobalsStub(bool loaded) : m_loaded(loaded) {}

  bool IsLoaded() const override { return m_loaded; }
  bool LoadGlobals(const kVersionInfo*) override { return true; }
  std::string GetProductName() const override { return "Moravel"; }
  std::string GetHelpFilePath() const override { return {}; }
  std::string GetProgramFolder() const override { return {}; }
  std::string GetDataFolder() const override { return {}; }
  std::string GetUserFolder() const override { return {}; }
  std::string GetLanguageCode() const override { return "EN"; }
  std::string ReadUserLanguage() const override { return "EN"; }
  // Whether a library was loaded, as the globals report it.
  bool UnloadResourceLibrary() override { return m_loaded; }

private:
  bool m_loaded;
};
