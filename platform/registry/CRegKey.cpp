/*
 * Implements registry key handles on top of a file-backed store. A handle holds no tree, only the
 * file, the root, a normalised path and an open flag; reads go through ReadKey and changes through
 * ChangeKey, and both look the key up again on every call. A key that has vanished since it was
 * opened therefore shows up as ERROR_KEY_DELETED. Errors thrown by the store are turned into
 * result codes by Guarded.
 */
#include "registry/CRegKey.h"

#include "registry/RegError.h"
#include "registry/RegText.h"
#include "registry/RegistryStore.h"

#include <new>

namespace {

// Runs an operation and turns what the file layer throws into its error number.
template <class F>
LONG Guarded(F&& operation)
{
  // Only these two exception types become result codes; any other passes on to the caller.
  try {
    return operation();
  } catch (const RegistryError& e) {
    return e.Code();
  } catch (const std::bad_alloc&) {
    return ERROR_NOT_ENOUGH_MEMORY;
  }
}

// Every part is followed by a backslash and the last one is then dropped: parts A and B from the
// parent and C from the child give "A\B\C\", then "A\B\C". With no parts at all the path is empty.
std::string JoinPath(std::string_view parent, std::string_view child)
{
  std::string path;
  for (std::string_view part : SplitKeyPath(parent))
    (path += part) += '\\';
  for (std::string_view part : SplitKeyPath(child))
    (path += part) += '\\';
  if (!path.empty())
    path.pop_back();
  return path;
}

}  // namespace

CRegKey::CRegKey(std::filesystem::path registryFile) : file_(std::move(registryFile)) {}

LONG CRegKey::OpenKey(HKEY root, std::string path, bool create)
{
  // Closing first means that a failed open leaves the handle closed, not still on its former key.
  Close();
  // Checked for creation only; a plain open stores no name and just looks the path up.
  if (create && HasControlCharacter(path))
    return ERROR_INVALID_PARAMETER;
  const LONG result = Guarded([&] {
    // Without a home folder there is no registry to open: the error comes back as the result.
    if (file_.empty())
      file_ = RegistryStore::DefaultPath();
    const RegistryStore store(file_);
    if (create) {
      store.Update([&](RegTree& tree) {
        // Has to be asked before Create makes the path exist. The callback returns true only when
        // this call added the key.
        const bool exists = tree.Find(root, path) != nullptr;
        tree.Create(root, path);
        return !exists;
      });
      return ERROR_SUCCESS;
    }
    return store.Read().Find(root, path) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
  // The handle takes its new state only on success. The path is moved here and not earlier because
  // the lambda uses it by reference.
  if (result == ERROR_SUCCESS) {
    root_ = root;
    path_ = std::move(path);
    open_ = true;
  }
  return result;
}

LONG CRegKey::Create(HKEY root, std::string_view subKey)
{
  return OpenKey(root, JoinPath({}, subKey), true);
}
LONG CRegKey::Open(HKEY root, std::string_view subKey)
{
  return OpenKey(root, JoinPath({}, subKey), false);
}

LONG CRegKey::Create(const CRegKey& parent, std::string_view subKey)
{
  return OpenChild(parent, subKey, true);
}
LONG CRegKey::Open(const CRegKey& parent, std::string_view subKey)
{
  return OpenChild(parent, subKey, false);
}

// The parent may be this same handle: its path is joined into a new string and its root passed by
// value before OpenKey closes the handle and clears path_.
LONG CRegKey::OpenChild(const CRegKey& parent, std::string_view subKey, bool create)
{
  if (!parent.open_)
    return ERROR_INVALID_HANDLE;
  file_ = parent.file_;
  return OpenKey(parent.root_, JoinPath(parent.path_, subKey), create);
}

// The file stays set, so a later open by root uses the same one. The old root stays too, but
// nothing reads it while open_ is false.
void CRegKey::Close()
{
  open_ = false;
  path_.clear();
}

LONG CRegKey::ReadKey(const std::function<LONG(const RegKeyNode&)>& read) const
{
  if (!open_)
    return ERROR_INVALID_HANDLE;
  return Guarded([&] {
    // The tree lives only for this call, so a callback must copy out what it needs and keep no
    // pointer to the node.
    const RegTree tree = RegistryStore(file_).Read();
    const RegKeyNode* key = tree.Find(root_, path_);
    return key ? read(*key) : ERROR_KEY_DELETED;
  });
}

LONG CRegKey::ChangeKey(const std::function<LONG(RegKeyNode&)>& change)
{
  if (!open_)
    return ERROR_INVALID_HANDLE;
  return Guarded([&] {
    // The update callback can only return a bool, so the error code travels out through this
    // variable. Any failure makes the callback return false.
    LONG result = ERROR_SUCCESS;
    RegistryStore(file_).Update([&](RegTree& tree) {
      RegKeyNode* key = tree.Find(root_, path_);
      result = key ? change(*key) : ERROR_KEY_DELETED;
      return result == ERROR_SUCCESS;
    });
    return result;
  });
}

LONG CRegKey::QueryValue(std::string_view name, RegValue& value) const
{
  return ReadKey([&](const RegKeyNode& key) {
    const auto it = key.values.find(name);
    if (it == key.values.end())
      return ERROR_FILE_NOT_FOUND;
    // The stored pair holds the name first, which ValueNames lists, and the value second.
    value = it->second.second;
    return ERROR_SUCCESS;
  });
}

// The accept test has to guarantee that the data holds a T, because std::get throws on any other
// alternative and this line runs outside Guarded. On failure the caller's variable keeps its old
// content.
template <class T>
LONG CRegKey::QueryTyped(std::string_view name, bool (*accept)(const RegValue&), T& value) const
{
  RegValue found;
  const LONG result = QueryValue(name, found);
  if (result != ERROR_SUCCESS)
    return result;
  if (!accept(found))
    return ERROR_INVALID_DATA;
  value = std::get<T>(found.data);
  return ERROR_SUCCESS;
}

LONG CRegKey::QueryStringValue(std::string_view name, std::string& value) const
{
  return QueryTyped(
      name, [](const RegValue& v) { return v.IsText(); }, value);
}

LONG CRegKey::QueryDWORDValue(std::string_view name, DWORD& value) const
{
  return QueryTyped(
      name, [](const RegValue& v) { return v.IsDword(); }, value);
}

LONG CRegKey::QueryBinaryValue(std::string_view name, std::vector<BYTE>& value) const
{
  // Bytes can also be stored under other type numbers; those are refused here with
  // ERROR_INVALID_DATA.
  return QueryTyped(
      name, [](const RegValue& v) { return v.type == REG_BINARY && v.IsBytes(); }, value);
}

LONG CRegKey::SetValue(std::string_view name, const RegValue& value)
{
  // Type and content must agree in both directions: REG_SZ with a number fails, and so does
  // REG_BINARY with text. This is settled before the store is touched.
  const bool textType = value.type == REG_SZ || value.type == REG_EXPAND_SZ;
  if (textType != value.IsText() || (value.type == REG_DWORD) != value.IsDword() || HasControlCharacter(name))
    return ERROR_INVALID_PARAMETER;
  return ChangeKey([&](RegKeyNode& key) {
    key.SetValue(name, value);
    return ERROR_SUCCESS;
  });
}

LONG CRegKey::SetStringValue(std::string_view name, std::string_view value, DWORD type)
{
  if (type != REG_SZ && type != REG_EXPAND_SZ)
    return ERROR_INVALID_PARAMETER;
  return SetValue(name, RegValue::String(std::string(value), type));
}

LONG CRegKey::SetDWORDValue(std::string_view name, DWORD value)
{
  return SetValue(name, RegValue::Dword(value));
}

LONG CRegKey::SetBinaryValue(std::string_view name, std::span<const BYTE> value)
{
  return SetValue(name, RegValue::Binary({value.begin(), value.end()}));
}

LONG CRegKey::DeleteValue(std::string_view name)
{
  return ChangeKey([&](RegKeyNode& key) {
    const auto it = key.values.find(name);
    if (it == key.values.end())
      return ERROR_FILE_NOT_FOUND;
    key.values.erase(it);
    return ERROR_SUCCESS;
  });
}

LONG CRegKey::DeleteChild(std::string_view subKey, bool wholeTree)
{
  return ChangeKey([&](RegKeyNode& key) {
    const auto parts = SplitKeyPath(subKey);
    // An empty path would mean the open key itself, which cannot be deleted through its own
    // handle.
    if (parts.empty())
      return ERROR_INVALID_PARAMETER;
    RegKeyNode* parent = &key;
    // Stops one part short, so that parent ends as the key holding the last part: for A\B\C it
    // walks A and B, and C is looked up below.
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
      const auto it = parent->subkeys.find(parts[i]);
      if (it == parent->subkeys.end())
        return ERROR_FILE_NOT_FOUND;
      parent = it->second.get();
    }
    const auto it = parent->subkeys.find(parts.back());
    if (it == parent->subkeys.end())
      return ERROR_FILE_NOT_FOUND;
    // Only subkeys block a plain delete; values do not.
    if (!wholeTree && !it->second->subkeys.empty())
      return ERROR_ACCESS_DENIED;
    parent->subkeys.erase(it);
    return ERROR_SUCCESS;
  });
}

LONG CRegKey::DeleteSubKey(std::string_view subKey)
{
  return DeleteChild(subKey, false);
}
LONG CRegKey::RecurseDeleteKey(std::string_view subKey)
{
  return DeleteChild(subKey, true);
}

LONG CRegKey::SubKeyNames(std::vector<std::string>& names) const
{
  return ReadKey([&](const RegKeyNode& key) {
    // Cleared only once the key is found, so a failed call leaves the caller's list as it was.
    names.clear();
    for (const auto& [folded, child] : key.subkeys)
      names.push_back(child->name);
    return ERROR_SUCCESS;
  });
}

LONG CRegKey::ValueNames(std::vector<std::string>& names) const
{
  return ReadKey([&](const RegKeyNode& key) {
    names.clear();
    for (const auto& [folded, entry] : key.values)
      names.push_back(entry.first);
    return ERROR_SUCCESS;
  });
}

namespace {

LONG NameAt(LONG listed, const std::vector<std::string>& names, DWORD index, std::string& name)
{
  if (listed != ERROR_SUCCESS)
    return listed;
  if (index >= names.size())
    return ERROR_NO_MORE_ITEMS;
  name = names[index];
  return ERROR_SUCCESS;
}

}  // namespace

LONG CRegKey::EnumKey(DWORD index, std::string& name) const
{
  std::vector<std::string> names;
  // NameAt takes the list by reference, so it sees the filled list in whichever order the
  // arguments are evaluated. Each call reads the tree anew, so positions shift when keys go: after
  // deleting index 0 of A, B, C, index 1 is C.
  return NameAt(SubKeyNames(names), names, index, name);
}

LONG CRegKey::EnumValue(DWORD index, std::string& name) const
{
  std::vector<std::string> names;
  return NameAt(ValueNames(names), names, index, name);
}
