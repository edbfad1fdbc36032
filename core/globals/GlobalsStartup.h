#pragma once
// The application globals as the module's start-up and unload use them. The globals live in the
// configuration manager, which the module object builds after its start-up hooks, so they are
// looked up on each use.

#include "core/seams/module/IStartupGlobals.h"

#include <functional>
#include <string>

class kGlobals;

class GlobalsStartup : public IStartupGlobals {
public:
  // `lookup` answers the globals, or null while there are none (every query then answers empty).
  explicit GlobalsStartup(std::function<kGlobals*()> lookup);

  bool IsLoaded() const override;
  bool LoadGlobals(const kVersionInfo* version) override;
  std::string GetProductName() const override;
  std::string GetHelpFilePath() const override;
  std::string GetProgramFolder() const override;
  std::string GetDataFolder() const override;
  std::string GetUserFolder() const override;
  std::string GetLanguageCode() const override;
  std::string ReadUserLanguage() const override;
  bool UnloadResourceLibrary() override;

private:
  // What `read` gives of the globals; empty while there are none.
  template <class Read>
  std::string Text(Read read) const
  {
    const kGlobals* globals = m_lookup();
    return globals ? std::string(read(*globals)) : std::string();
  }

  std::function<kGlobals*()> m_lookup;
};
