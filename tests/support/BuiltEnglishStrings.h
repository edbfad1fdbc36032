#pragma once
// The English language library as the build made it, the string source for one test: opened from the
// build folder ctest names and made current; the earlier library and string source come back
// afterwards. Opened() is false when the library could not be read.

#include "core/language/LoadResString.h"
#include "reslib/CurrentResourceLibrary.h"
#include "reslib/ResourceLibrary.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

class BuiltEnglishStrings {
public:
  BuiltEnglishStrings()
  {
    const char* build = std::getenv("QUENDA_BUILD_DIR");
    if (build)
      m_library = ResourceLibrary::Open(std::filesystem::path(build) / "Lang" / "EN" / "libTavlex.so");
    m_previousLibrary = SetCurrentResourceLibrary(m_library);
    m_previousStrings = SetStringSource({});
  }
  ~BuiltEnglishStrings()
  {
    SetStringSource(m_previousStrings);
    SetCurrentResourceLibrary(m_previousLibrary);
  }
  BuiltEnglishStrings(const BuiltEnglishStrings&) = delete;
  BuiltEnglishStrings& operator=(const BuiltEnglishStrings&) = delete;

  bool Opened() const { return m_library != nullptr; }

private:
  std::shared_ptr<const ResourceLibrary> m_library;
  std::shared_ptr<const ResourceLibrary> m_previousLibrary;
  StringSource m_previousStrings;
};
