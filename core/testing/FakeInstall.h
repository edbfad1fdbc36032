#pragma once
// A program folder laid out as an install, in a fresh temporary folder: Lang/<code>/ with the
// English resource library of the build and a string file per language, and a master app.ini.
// The application-data folders of the same test lie beside it.

#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <string>

class FakeInstall {
public:
  FakeInstall()
  {
    std::filesystem::create_directories(Program());
    AddLanguage("EN", "[SpecialChars]\r\nHyphen=-\r\n[SystemForm_Text]\r\nCREATED_USING=\"Created using   \"\r\n");
    WriteWholeFile(Program() / "app.ini", "[User]\r\nLanguage=EN\r\n");
  }

  // The library every language folder gets a copy of.
  static std::filesystem::path BuiltLibrary()
  {
    const char* build = std::getenv("QUENDA_BUILD_DIR");
    return std::filesystem::path(build ? build : ".") / "Lang" / "EN" / "libTavlex.so";
  }

  std::filesystem::path Root() const { return m_root.Path(); }
  std::filesystem::path Program() const { return m_root.Path() / "program"; }
  std::filesystem::path LanguageFolder(const std::string& code) const { return Program() / "Lang" / code; }
  std::filesystem::path StringFile(const std::string& code) const
  {
    return LanguageFolder(code) / ("DrvString_" + code + ".ini");
  }
  std::filesystem::path Library(const std::string& code) const { return LanguageFolder(code) / "libTavlex.so"; }

  // A language folder with the string file `strings` and, when asked, a copy of the built library.
  void AddLanguage(const std::string& code, const std::string& strings, bool withLibrary = true) const
  {
    std::filesystem::create_directories(LanguageFolder(code));
    WriteWholeFile(StringFile(code), strings);
    if (withLibrary)
      std::filesystem::copy_file(BuiltLibrary(), Library(code), std::filesystem::copy_options::overwrite_existing);
  }

private:
  TempFolder m_root;
};
