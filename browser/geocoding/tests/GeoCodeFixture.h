#pragma once
// What the geocoder tests share: the English strings as built, globals with a work folder of their
// own, an application profile for the provider slots, a log, no proxy from the environment and a
// local server on 127.0.0.1.

#include "browser/geocoding/CGeoCode.h"
#include "core/language/LoadResString.h"
#include "core/settings/ProfileAccess.h"
#include "core/testing/TempGlobals.h"
#include "reslib/CurrentResourceLibrary.h"
#include "reslib/ResourceLibrary.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NoProxyEnvironment.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

class GeoCodeFixture : public ::testing::Test {
protected:
  void SetUp() override
  {
    const char* build = std::getenv("QUENDA_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    m_library = ResourceLibrary::Open(std::filesystem::path(build) / "Lang" / "EN" / "libTavlex.so");
    m_previousLibrary = SetCurrentResourceLibrary(m_library);
    m_previousStrings = SetStringSource({});
  }
  void TearDown() override
  {
    SetStringSource(m_previousStrings);
    SetCurrentResourceLibrary(m_previousLibrary);
  }

  // Provider slot `slot`: its service name, host and template, and its key when one is given.
  static void SetSlot(int slot, const std::string& provider, const std::string& host, const std::string& pattern,
                      std::optional<std::string> key = std::nullopt)
  {
    IniWriteString(kGeoCodeSection, GeoCodeSlotKey("GeoCodeProvider", slot), provider);
    IniWriteString(kGeoCodeSection, GeoCodeSlotKey("GeoCodeServer", slot), host);
    IniWriteString(kGeoCodeSection, GeoCodeSlotKey("GeoCodeTemplate", slot), pattern);
    if (key)
      IniWriteString(kGeoCodeSection, GeoCodeSlotKey("GeoCodeKey", slot), *key);
  }

  // The work folder's temporary files.
  std::vector<std::filesystem::path> WorkFiles() const
  {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(m_globals->GetUserFldr(), error))
      files.push_back(entry.path());
    return files;
  }

  // A file of the test's own holding the bytes, as a service's answer would be left.
  std::string AnswerFile(const std::string& bytes)
  {
    const std::filesystem::path file = m_answers.Path() / ("answer" + std::to_string(m_answerCount++) + ".tmp");
    std::ofstream(file, std::ios::binary) << bytes;
    return file.string();
  }

  std::shared_ptr<const ResourceLibrary> m_library;
  std::shared_ptr<const ResourceLibrary> m_previousLibrary;
  StringSource m_previousStrings;
  NoProxyEnvironment m_noProxy;
  TempGlobals m_globals;
  TempProfile m_profile;
  LogCapture m_log;
  TempFolder m_answers;
  int m_answerCount = 0;
  LocalHttpServer m_server;
};
