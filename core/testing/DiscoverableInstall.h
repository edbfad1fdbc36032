#pragma once
// A fake install that the globals' folder discovery finds: while the object lives, the program folder
// and the three application-data roots of the environment point into its temporary folder.

#include "core/testing/FakeInstall.h"
#include "tests/support/ScopedEnv.h"

#include <filesystem>
#include <string>

class DiscoverableInstall : public FakeInstall {
public:
  DiscoverableInstall()
      : m_program("QUENDA_PROGRAM_DIR", Program().string()),
        m_roaming("QUENDA_USER_APPDATA", (Root() / "roaming").string()),
        m_local("QUENDA_LOCAL_APPDATA", (Root() / "local").string()),
        m_common("QUENDA_COMMON_APPDATA", (Root() / "common").string())
  {}

  // The data folder that discovery derives from the common root.
  std::filesystem::path DataFolder() const { return Root() / "common" / "Hembrix" / "Moravel 6" / "ActiveX"; }
  // The working profile of the data folder, written before the globals load.
  void WriteProfile(const std::string& text) const
  {
    std::filesystem::create_directories(DataFolder());
    WriteWholeFile(DataFolder() / "app.ini", text);
  }

private:
  ScopedEnv m_program, m_roaming, m_local, m_common;
};
