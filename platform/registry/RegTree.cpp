/*
 * Keeps the registry in memory as three trees of nodes, one per root, where each node owns its
 * subkeys through a map ordered without regard to ASCII case. Lookups, creation and removal split
 * the path into components and walk down from the root one map search at a time. They differ in
 * what a missing component means: a null result, a new node, or false.
 */
#include "registry/RegTree.h"

#include "registry/RegError.h"
#include "registry/RegText.h"

#include <algorithm>
#include <utility>

namespace {

// Folds ASCII letters alone and ignores the locale, so the bytes of multi-byte UTF-8 characters
// pass unchanged and the order of keys is the same everywhere.
char FoldCase(char c)
{
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Applies to each component of a path, not to the path as a whole.
constexpr size_t kMaxKeyNameLength = 255;

bool SameNode(const RegKeyNode& a, const RegKeyNode& b)
{
  // Spelling counts here, unlike in lookups. The size check must come first, as std::equal below
  // takes its length from a alone.
  if (a.name != b.name || a.values != b.values || a.subkeys.size() != b.subkeys.size())
    return false;
  // Subkeys are compared node by node, since comparing the maps directly would compare pointers.
  return std::equal(a.subkeys.begin(), a.subkeys.end(), b.subkeys.begin(),
                    [](const auto& x, const auto& y) { return x.first == y.first && SameNode(*x.second, *y.second); });
}

}  // namespace

void RegKeyNode::SetValue(std::string_view valueName, RegValue value)
{
  // Replaces just the value: setting "count" where "Count" exists leaves the name "Count".
  if (const auto it = values.find(valueName); it != values.end())
    it->second.second = std::move(value);
  else
    values.emplace(std::string(valueName), std::make_pair(std::string(valueName), std::move(value)));
}

bool NoCaseLess::operator()(std::string_view a, std::string_view b) const
{
  // "App" and "APP" are neither less than the other, so the maps treat them as one key. The empty
  // name sorts first, which puts the default value ahead of the named ones.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return FoldCase(x) < FoldCase(y); });
}

// The parts are views into path, so its text must outlive them. `\A\\B\` gives A and B.
std::vector<std::string_view> SplitKeyPath(std::string_view path)
{
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    const size_t cut = path.find('\\');
    const std::string_view part = path.substr(0, cut);
    if (!part.empty())
      parts.push_back(part);
    // Without this break, cut + 1 would wrap to 0, nothing would be removed and the loop would not
    // end.
    if (cut == std::string_view::npos)
      break;
    path.remove_prefix(cut + 1);
  }
  return parts;
}

RegTree::RegTree()
{
  for (HKEY root : {HKEY::ClassesRoot, HKEY::CurrentUser, HKEY::LocalMachine}) {
    roots_[RootIndex(root)] = std::make_unique<RegKeyNode>();
    roots_[RootIndex(root)]->name = std::string(RootName(root));
  }
}

RegKeyNode& RegTree::Root(HKEY root)
{
  return *roots_[RootIndex(root)];
}
const RegKeyNode& RegTree::Root(HKEY root) const
{
  return *roots_[RootIndex(root)];
}

const RegKeyNode* RegTree::Find(HKEY root, std::string_view path) const
{
  const RegKeyNode* node = &Root(root);
  for (std::string_view part : SplitKeyPath(path)) {
    const auto it = node->subkeys.find(part);
    if (it == node->subkeys.end())
      return nullptr;
    node = it->second.get();
  }
  return node;
}

RegKeyNode* RegTree::Find(HKEY root, std::string_view path)
{
  // as_const selects the const overload; without it this function would call itself forever.
  return const_cast<RegKeyNode*>(std::as_const(*this).Find(root, path));
}

RegKeyNode& RegTree::Create(HKEY root, std::string_view path)
{
  const auto parts = SplitKeyPath(path);
  // All lengths are checked before the first node is made, so a refused path leaves no parents
  // behind.
  for (std::string_view part : parts)
    if (part.size() > kMaxKeyNameLength)
      throw RegistryError(ERROR_INVALID_PARAMETER, "key name longer than 255 characters");
  RegKeyNode* node = &Root(root);
  for (std::string_view part : parts) {
    auto it = node->subkeys.find(part);
    if (it == node->subkeys.end()) {
      auto child = std::make_unique<RegKeyNode>();
      child->name = std::string(part);
      it = node->subkeys.emplace(std::string(part), std::move(child)).first;
    }
    node = it->second.get();
  }
  return *node;
}

void RegTree::SetValue(HKEY root, std::string_view path, std::string_view name, RegValue value)
{
  // Checked before Create, so that a refused name adds no key.
  if (HasControlCharacter(path) || HasControlCharacter(name))
    throw RegistryError(ERROR_INVALID_PARAMETER, "a key or value name holds a control character");
  Create(root, path).SetValue(name, std::move(value));
}

bool RegTree::Remove(HKEY root, std::string_view path)
{
  auto parts = SplitKeyPath(path);
  // An empty path names the root, which must stay because Root dereferences its pointer unchecked.
  if (parts.empty())
    return false;
  const std::string_view leaf = parts.back();
  parts.pop_back();
  RegKeyNode* parent = &Root(root);
  for (std::string_view part : parts) {
    const auto it = parent->subkeys.find(part);
    if (it == parent->subkeys.end())
      return false;
    parent = it->second.get();
  }
  const auto it = parent->subkeys.find(leaf);
  if (it == parent->subkeys.end())
    return false;
  // Destroys the node with its whole subtree; pointers and references to keys in it are invalid
  // from here on.
  parent->subkeys.erase(it);
  return true;
}

bool operator==(const RegTree& a, const RegTree& b)
{
  for (int i = 0; i < 3; ++i)
    if (!SameNode(*a.roots_[i], *b.roots_[i]))
      return false;
  return true;
}
