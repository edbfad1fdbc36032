#pragma once
// What the spelling tests share: a per-user folder, a program folder with its "dic" folder, a
// three-word hunspell dictionary written there, the bytes of archived word lists and options files,
// and the module object whose message boxes are recorded.

#include "afx/CFile.h"
#include "afx/CFileException.h"
#include "afx/Codepage.h"
#include "core/app/CAppCommon.h"
#include "core/base/Log.h"
#include "core/seams/module/ModuleHooks.h"
#include "reslib/CurrentResourceLibrary.h"
#include "reslib/ResourceLibrary.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempFolder.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace spelltest {

// A 32-bit little-endian integer as the files store it.
inline std::string Int32(std::int32_t value)
{
  const auto bits = static_cast<std::uint32_t>(value);
  return {static_cast<char>(bits & 0xFF), static_cast<char>((bits >> 8) & 0xFF), static_cast<char>((bits >> 16) & 0xFF),
          static_cast<char>(bits >> 24)};
}

// A short archive string (below 255 bytes) of UTF-8 text, stored in Windows-1252.
inline std::string ShortString(const std::string& text)
{
  const std::string stored = Utf8ToCp1252(text);
  return static_cast<char>(stored.size()) + stored;
}

// A word list file: the count, then the words.
inline std::string WordListBytes(std::int32_t count, std::initializer_list<std::string> words)
{
  std::string bytes = Int32(count);
  for (const std::string& word : words)
    bytes += ShortString(word);
  return bytes;
}

// An options file of six switches and a name.
inline std::string OptionsBytes(std::initializer_list<std::int32_t> switches, const std::string& name)
{
  std::string bytes;
  for (std::int32_t value : switches)
    bytes += Int32(value);
  return bytes + ShortString(name);
}

// The English resource library as it is built: the texts the spelling shows come from it.
inline std::filesystem::path EnglishLibraryPath()
{
  const char* build = std::getenv("QUENDA_BUILD_DIR");
  return std::filesystem::path(build ? build : ".") / "Lang" / "EN" / "libTavlex.so";
}

class SpellFolders {
public:
  SpellFolders()
  {
    std::filesystem::create_directories(DictionaryFolder());
    std::filesystem::create_directories(UserFolder());
  }

  // The folder of both, handed whole to the unprivileged part of a test.
  const std::filesystem::path& Root() const { return m_root.Path(); }
  std::string ProgramFolder() const { return (m_root / "program").string(); }
  std::string UserFolder() const { return (m_root / "user").string(); }
  std::filesystem::path DictionaryFolder() const { return m_root / "program" / "dic"; }
  std::string UserFile(const std::string& name) const { return (m_root / "user" / name).string(); }

  // Writes "<name>.aff" and "<name>.dic" into the program's "dic" folder: a dictionary of the words
  // receive, hello and world. Returns the ".dic" file's path.
  std::string WriteFixtureDictionary(const std::string& name = "fixture") const
  {
    WriteWholeFile(DictionaryFolder() / (name + ".aff"), "SET UTF-8\nTRY esiarntolcdugmfphbyvkw\n");
    WriteWholeFile(DictionaryFolder() / (name + ".dic"), "3\nreceive\nhello\nworld\n");
    return (DictionaryFolder() / (name + ".dic")).string();
  }

private:
  TempFolder m_root{"quenda-spell"};
};

// A file whose every write finds the disk full.
class FullDiskFile : public CFile {
public:
  void Write(const void*, UINT) override { throw CFileException(CFileException::diskFull, ENOSPC, "full"); }
};

// The module object with recorded message boxes, the English library and a log of the test's own.
class SpellModule {
public:
  SpellModule() : m_previousLibrary(SetCurrentResourceLibrary(ResourceLibrary::Open(EnglishLibraryPath()))) {}
  ~SpellModule() { SetCurrentResourceLibrary(m_previousLibrary); }
  SpellModule(const SpellModule&) = delete;
  SpellModule& operator=(const SpellModule&) = delete;

  std::vector<std::string> Records(const std::string& tag) const { return LogMessages(logs.Text(), tag); }

  LogCapture logs;
  MessageBoxRecorder boxes;

private:
  std::shared_ptr<const ResourceLibrary> m_previousLibrary;
  CAppCommon m_app{ModuleHooks()};
};

}  // namespace spelltest
