#pragma once
// What the tests of the library's files share: a fake symbol context over a temporary folder, and
// readers of the files the classes write.

#include "markup/XmlCursor.h"
#include "symbols/files/ISymbolFileContext.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

class FakeSymbolFileContext : public ISymbolFileContext {
public:
  explicit FakeSymbolFileContext(const std::filesystem::path& root)
      : m_user((root / "user").string()), m_configIn((root / "Config" / "de").string())
  {}

  std::string GetUserFolder() const override { return m_user; }
  std::string GetConfigInFolder() const override { return m_configIn; }
  std::string GetLanguage() const override { return "de"; }
  std::string GetFilterPath(SymbolUtil::SymbolFilterType type) const override
  {
    const auto found = paths.find(type);
    return found == paths.end() ? std::string() : found->second;
  }
  void SetFilterPath(SymbolUtil::SymbolFilterType type, const std::string& path) override { paths[type] = path; }

  std::map<SymbolUtil::SymbolFilterType, std::string> paths;

private:
  std::string m_user;
  std::string m_configIn;
};

// The first line of a file, without its line break.
inline std::string FirstLine(const std::filesystem::path& file)
{
  const std::string bytes = ReadWholeFile(file);
  return bytes.substr(0, bytes.find("\r\n"));
}

// The texts of the elements at the end of an element path ("/A/B/C"), in document order; every
// element named like the last step below the first match of the steps before.
inline std::vector<std::string> TextsAt(const std::filesystem::path& file, const std::string& parentPath,
                                        const std::string& name)
{
  std::vector<std::string> texts;
  XmlCursor xml;
  if (!xml.Load(file) || !xml.FindPath(parentPath))
    return texts;
  while (xml.FindChild(name))
    texts.push_back(xml.ChildData());
  return texts;
}

// The names of the children of the element at the path, in document order.
inline std::vector<std::string> ChildNamesAt(const std::filesystem::path& file, const std::string& path)
{
  std::vector<std::string> names;
  XmlCursor xml;
  if (!xml.Load(file) || !xml.FindPath(path))
    return names;
  while (xml.FindChild())
    names.push_back(xml.ChildName());
  return names;
}
