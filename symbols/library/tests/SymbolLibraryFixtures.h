#pragma once
// What the tests of the symbol context and the dictionary share: a program folder ($QUENDA_PROGRAM_DIR)
// and a user folder of their own, a context initialised over them, and a fixed clock.

#include "core/seams/module/UtcClock.h"
#include "symbols/library/CSymbolContext.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

class SymbolLibraryFolders {
public:
  SymbolLibraryFolders()
      : m_program("QUENDA_PROGRAM_DIR", (m_root.Path() / "program").string()),
        m_userAppData("QUENDA_USER_APPDATA", (m_root.Path() / "appdata").string()),
        m_commonAppData("QUENDA_COMMON_APPDATA", (m_root.Path() / "common").string())
  {
    std::filesystem::create_directories(Program());
  }

  std::filesystem::path Root() const { return m_root.Path(); }
  std::filesystem::path Program() const { return m_root.Path() / "program"; }
  std::filesystem::path User() const { return m_root.Path() / "user"; }
  // The default input tree, in the program folder, and the default output tree, in the user folder.
  std::filesystem::path Symbols() const { return Program() / "System" / "Symbols"; }
  std::filesystem::path UserSymbols() const { return User() / "System" / "Symbols"; }

  // A context initialised in the language over the program and user folders.
  std::shared_ptr<CSymbolContext> MakeContext(const std::string& language = "en") const
  {
    auto context = std::make_shared<CSymbolContext>();
    context->Initialize(language, Program().string(), (m_root.Path() / "data").string(), User().string());
    return context;
  }

private:
  // First: the variables below name folders inside it.
  TempFolder m_root{"quenda-symbols"};
  ScopedEnv m_program;
  ScopedEnv m_userAppData;
  ScopedEnv m_commonAppData;
};

// The clock stands at the given second since 1970 while the object lives.
class FixedUtcClock {
public:
  explicit FixedUtcClock(long long seconds)
      : m_previous(
            InstallUtcClock([seconds] { return std::chrono::system_clock::time_point(std::chrono::seconds(seconds)); }))
  {}
  ~FixedUtcClock() { InstallUtcClock(m_previous); }
  FixedUtcClock(const FixedUtcClock&) = delete;
  FixedUtcClock& operator=(const FixedUtcClock&) = delete;

private:
  UtcClock m_previous;
};

// A user-list file holding the names.
inline std::string FilterListFile(std::initializer_list<const char*> names)
{
  std::string text = "<SymbolFilter><FilterList>";
  for (const char* name : names)
    text += std::string("<Filter>") + name + "</Filter>";
  return text + "</FilterList></SymbolFilter>";
}
