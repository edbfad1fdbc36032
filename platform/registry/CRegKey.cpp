#include "registry/CRegKey.h"

#include "registry/RegError.h"
#include "registry/RegistryStore.h"

#include <new>

namespace {

// Runs an operation and turns what the file layer throws into its error number.
template <class F>
LONG Guarded(F&& operation)
{
  try {
    return operation();
  } catch (const RegistryError& e) {
    return e.Code();
  } catch (const std::bad_alloc&) {
    return ERROR_NOT_ENOUGH_MEMORY;
  }
}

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
  Close();
  if (file_.empty())
    file_ = RegistryStore::DefaultPath();
  const RegistryStore store(file_);
  const LONG result = Guarded([&] {
    if (create) {
      store.Update([&](RegTree& tree) {
        const bool exists = tree.Find(root, path) != nullptr;
        tree.Create(root, path);
        return !exists;
      });
      return ERROR_SUCCESS;
    }
    return store.Read().Find(root, path) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
  if (result == ERROR_SUCCESS) {
    root_ = root;
    path_ = std::move(path);
    open_ = true;
  }
  return result;
}

LONG CRegKey::Create(HKEY root, std::string_view subKey) { return OpenKey(root, JoinPath({}, subKey), true); }
LONG CRegKey::Open(HKEY root, std::string_view subKey) { return OpenKey(root, JoinPath({}, subKey), false); }

LONG CRegKey::Create(const CRegKey& parent, std::string_view subKey)
{
  if (!parent.open_)
    return ERROR_INVALID_HANDLE;
  file_ = parent.file_;
  return OpenKey(parent.root_, parent.ChildPath(subKey), true);
}

LONG CRegKey::Open(const CRegKey& parent, std::string_view subKey)
{
  if (!parent.open_)
    return ERROR_INVALID_HANDLE;
  file_ = parent.file_;
  return OpenKey(parent.root_, parent.ChildPath(subKey), false);
}

void CRegKey::Close()
{
  open_ = false;
  path_.clear();
}

std::string CRegKey::ChildPath(std::string_view subKey) const { return JoinPath(path_, subKey); }

LONG CRegKey::QueryValue(std::string_view name, RegValue& value) const
{
  if (!open_)
    return ERROR_INVALID_HANDLE;
  return Guarded([&] {
    const RegTree tree = RegistryStore(file_).Read();
    const RegKeyNode* key = tree.Find(root_, path_);
    if (!key)
      return ERROR_KEY_DELETED;
    const auto it = key->values.find(name);
    if (it == key->values.end())
      return ERROR_FILE_NOT_FOUND;
    value = it->second.second;
    return ERROR_SUCCESS;
  });
}

LONG CRegKey::QueryStringValue(std::string_view name, std::string& value) const
{
  RegValue found;
  const LONG result = QueryValue(name, found);
  if (result != ERROR_SUCCESS)
    return result;
  if (!found.IsText())
    return ERROR_INVALID_DATA;
  value = std::get<std::string>(found.data);
  return ERROR_SUCCESS;
}

LONG CRegKey::QueryDWORDValue(std::string_view name, DWORD& value) const
{
  RegValue found;
  const LONG result = QueryValue(name, found);
  if (result != ERROR_SUCCESS)
    return result;
  if (!found.IsDword())
    return ERROR_INVALID_DATA;
  value = std::get<DWORD>(found.data);
  return ERROR_SUCCESS;
}

LONG CRegKey::QueryBinaryValue(std::string_view name, std::vector<BYTE>& value) const
{
  RegValue found;
  const LONG result = QueryValue(name, found);
  if (result != ERROR_SUCCESS)
    return result;
  if (found.type != REG_BINARY || !found.IsBytes())
    return ERROR_INVALID_DATA;
  value = std::get<std::vector<BYTE>>(found.data);
  return ERROR_SUCCESS;
}

LONG CRegKey::SetValue(std::string_view name, const RegValue& value)
{
  if (!open_)
    return ERROR_INVALID_HANDLE;
  const bool textType = value.type == REG_SZ || value.type == REG_EXPAND_SZ;
  if (textType != value.IsText() || (value.type == REG_DWORD) != value.IsDword())
    return ERROR_INVALID_PARAMETER;
  return Guarded([&] {
    LONG result = ERROR_SUCCESS;
    RegistryStore(file_).Update([&](RegTree& tree) {
      RegKeyNode* key = tree.Find(root_, path_);
      if (!key) {
        result = ERROR_KEY_DELETED;
        return false;
      }
      key->values.insert_or_assign(std::string(name), std::make_pair(std::string(name), value));
      return true;
    });
    return result;
  });
}

LONG CRegKey::SetStringValue(std::string_view name, std::string_view value, DWORD type)
{
  if (type != REG_SZ && type != REG_EXPAND_SZ)
    return ERROR_INVALID_PARAMETER;
  return SetValue(name, RegValue::String(std::string(value), type));
}

LONG CRegKey::SetDWORDValue(std::string_view name, DWORD value) { return SetValue(name, RegValue::Dword(value)); }

LONG CRegKey::SetBinaryValue(std::string_view name, std::span<const BYTE> value)
{
  return SetValue(name, RegValue::Binary({value.begin(), value.end()}));
}

LONG CRegKey::DeleteValue(std::string_view name)
{
  if (!open_)
    return ERROR_INVALID_HANDLE;
  return Guarded([&] {
    LONG result = ERROR_SUCCESS;
    RegistryStore(file_).Update([&](RegTree& tree) {
      RegKeyNode* key = tree.Find(root_, path_);
      if (!key) {
        result = ERROR_KEY_DELETED;
        return false;
      }
      const auto it = key->values.find(name);
      if (it == key->values.end()) {
        result = ERROR_FILE_NOT_FOUND;
        return false;
      }
      key->values.erase(it);
      return true;
    });
    return result;
  });
}

LONG CRegKey::DeleteSubKey(std::string_view subKey)
{
  if (!open_)
    return ERROR_INVALID_HANDLE;
  const std::string path = ChildPath(subKey);
  if (path == path_)
    return ERROR_INVALID_PARAMETER;
  return Guarded([&] {
    LONG result = ERROR_SUCCESS;
    RegistryStore(file_).Update([&](RegTree& tree) {
      const RegKeyNode* key = tree.Find(root_, path);
      result = !key ? ERROR_FILE_NOT_FOUND : !key->subkeys.empty() ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
      return result == ERROR_SUCCESS && tree.DeleteTree(root_, path);
    });
    return result;
  });
}

LONG CRegKey::RecurseDeleteKey(std::string_view subKey)
{
  if (!open_)
    return ERROR_INVALID_HANDLE;
  const std::string path = ChildPath(subKey);
  if (path == path_)
    return ERROR_INVALID_PARAMETER;
  return Guarded([&] {
    LONG result = ERROR_SUCCESS;
    RegistryStore(file_).Update([&](RegTree& tree) {
      result = tree.DeleteTree(root_, path) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
      return result == ERROR_SUCCESS;
    });
    return result;
  });
}

LONG CRegKey::SubKeyNames(std::vector<std::string>& names) const
{
  if (!open_)
    return ERROR_INVALID_HANDLE;
  return Guarded([&] {
    const RegTree tree = RegistryStore(file_).Read();
    const RegKeyNode* key = tree.Find(root_, path_);
    if (!key)
      return ERROR_KEY_DELETED;
    names.clear();
    for (const auto& [folded, child] : key->subkeys)
      names.push_back(child->name);
    return ERROR_SUCCESS;
  });
}

LONG CRegKey::ValueNames(std::vector<std::string>& names) const
{
  if (!open_)
    return ERROR_INVALID_HANDLE;
  return Guarded([&] {
    const RegTree tree = RegistryStore(file_).Read();
    const RegKeyNode* key = tree.Find(root_, path_);
    if (!key)
      return ERROR_KEY_DELETED;
    names.clear();
    for (const auto& [folded, entry] : key->values)
      names.push_back(entry.first);
    return ERROR_SUCCESS;
  });
}

LONG CRegKey::EnumKey(DWORD index, std::string& name) const
{
  std::vector<std::string> names;
  const LONG result = SubKeyNames(names);
  if (result != ERROR_SUCCESS)
    return result;
  if (index >= names.size())
    return ERROR_NO_MORE_ITEMS;
  name = names[index];
  return ERROR_SUCCESS;
}

LONG CRegKey::EnumValue(DWORD index, std::string& name) const
{
  std::vector<std::string> names;
  const LONG result = ValueNames(names);
  if (result != ERROR_SUCCESS)
    return result;
  if (index >= names.size())
    return ERROR_NO_MORE_ITEMS;
  name = names[index];
  return ERROR_SUCCESS;
}
