#pragma once
// The keys and values of the whole registry in memory. Key and value names are matched without regard
// to ASCII letter case and keep the spelling they were created with. Paths are key names joined by
// '\'; empty components (a leading, trailing or doubled '\') are skipped, so "" names the root.

#include "registry/HKEY.h"
#include "registry/RegValue.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct NoCaseLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

struct RegKeyNode {
  std::string name;
  std::map<std::string, std::unique_ptr<RegKeyNode>, NoCaseLess> subkeys;
  // Value name (empty for the default value) to its spelling and value.
  std::map<std::string, std::pair<std::string, RegValue>, NoCaseLess> values;

  // Sets the value of the name. A value already there under another spelling keeps its spelling, as the
  // registry keeps a value's name when the value is set again.
  void SetValue(std::string_view valueName, RegValue value);
};

class RegTree {
public:
  RegTree();
  RegTree(RegTree&&) noexcept = default;
  RegTree& operator=(RegTree&&) noexcept = default;

  RegKeyNode& Root(HKEY root);
  const RegKeyNode& Root(HKEY root) const;

  // The key at path, or null when any component is missing.
  RegKeyNode* Find(HKEY root, std::string_view path);
  const RegKeyNode* Find(HKEY root, std::string_view path) const;

  // The key at path, made with every missing parent. Throws RegistryError(ERROR_INVALID_PARAMETER)
  // for a key name longer than 255 characters.
  RegKeyNode& Create(HKEY root, std::string_view path);

  // Sets a value (name empty: the default value) of the key at path, made as Create makes it. Throws
  // RegistryError(ERROR_INVALID_PARAMETER) as Create does, and for a key or value name holding a
  // control character, which the file cannot keep.
  void SetValue(HKEY root, std::string_view path, std::string_view name, RegValue value);

  // Removes the key at path with everything below it; false when it is not there. The root stays.
  bool Remove(HKEY root, std::string_view path);

  friend bool operator==(const RegTree& a, const RegTree& b);

private:
  std::unique_ptr<RegKeyNode> roots_[3];
};

// The non-empty components of a key path.
std::vector<std::string_view> SplitKeyPath(std::string_view path);
