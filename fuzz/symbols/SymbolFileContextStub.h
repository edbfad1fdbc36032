#pragma once
// The symbol context the harnesses of the symbol library's files hand their readers: every folder is
// the scratch file's own, the language "xx", and the list paths are held as the readers store them.

#include "symbols/files/ISymbolFileContext.h"

#include <filesystem>
#include <map>
#include <string>

class SymbolFileContextStub : public ISymbolFileContext {
public:
  explicit SymbolFileContextStub(const std::filesystem::path& folder) : m_folder(folder.string()) {}

  std::string GetUserFolder() const override { return m_folder; }
  std::string GetConfigInFolder() const override { return m_folder; }
  std::string GetLanguage() const override { return "xx"; }
  std::string GetFilterPath(SymbolUtil::SymbolFilterType type) const override
  {
    const auto found = m_paths.find(type);
    return found == m_paths.end() ? std::string() : found->second;
  }
  void SetFilterPath(SymbolUtil::SymbolFilterType type, const std::string& path) override { m_paths[type] = path; }

private:
  std::string m_folder;
  std::map<SymbolUtil::SymbolFilterType, std::string> m_paths;
};
