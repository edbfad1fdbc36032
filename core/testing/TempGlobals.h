#pragma once
// Globals whose program, data, previous-version and per-user folders lie under a fresh folder,
// registered for one test as the current globals and as the folder macros' source; both are
// restored afterwards.

#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/settings/FolderMacros.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <memory>
#include <stdexcept>

class TempGlobals {
public:
  TempGlobals() : m_globals(std::make_unique<kGlobals>())
  {
    std::filesystem::create_directories(m_root.Path() / "program");
    if (m_globals->InitProgramResourcePaths(Sources()) != 1)
      throw std::runtime_error("the test's install folders were not set up");
    m_previousGlobals = SetCurrentGlobals(m_globals.get());
    kGlobals* globals = m_globals.get();
    m_previousMacros = SetMacroFolderSource(
        {[globals] { return globals->GetPgmFldr(); }, [globals] { return globals->GetDataFldr(); }});
  }
  ~TempGlobals()
  {
    SetMacroFolderSource(m_previousMacros);
    SetCurrentGlobals(m_previousGlobals);
  }
  TempGlobals(const TempGlobals&) = delete;
  TempGlobals& operator=(const TempGlobals&) = delete;

  kGlobals* operator->() const { return m_globals.get(); }
  kGlobals* Get() const { return m_globals.get(); }
  const std::filesystem::path& Root() const { return m_root.Path(); }
  // The folders the globals were found from; other globals set up from them share their folders.
  InstallFolderSources Sources() const
  {
    const std::filesystem::path program = m_root.Path() / "program";
    return {(program / "libQuenda.so").string(), program.string(), m_root / "roaming", m_root / "local",
            m_root / "common"};
  }

private:
  TempFolder m_root;
  std::unique_ptr<kGlobals> m_globals;
  kGlobals* m_previousGlobals = nullptr;
  MacroFolderSource m_previousMacros;
};
