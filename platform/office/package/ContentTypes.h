#pragma once
// The package's content types ([Content_Types].xml): defaults by extension and overrides by part.

#include <map>
#include <string>
#include <string_view>

namespace office {

class ContentTypes {
public:
  // Throws PackageError when the XML does not parse.
  static ContentTypes Parse(std::string_view xml);
  std::string ToXml() const;

  // The part's content type: its override, else its extension's default; empty for none.
  std::string TypeOf(std::string_view part) const;
  void SetOverride(const std::string& part, const std::string& type) { m_overrides[part] = type; }
  void RemoveOverride(const std::string& part) { m_overrides.erase(part); }
  // Sets the default of an extension unless it has one.
  void AddDefault(const std::string& extension, const std::string& type) { m_defaults.try_emplace(extension, type); }
  // Drops the defaults giving the type, for a kind of part a package must not declare.
  void RemoveDefaultsOf(const std::string& type)
  {
    std::erase_if(m_defaults, [&](const auto& entry) { return entry.second == type; });
  }

private:
  std::map<std::string, std::string> m_defaults;
  std::map<std::string, std::string> m_overrides;
};

}  // namespace office
