#pragma once
// A key of the registry file, opened by root and path. Operations return the Windows error numbers
// of RegError.h and never throw: a registry file that cannot be parsed gives ERROR_BADDB.
//
// The key does not hold the file open: each operation re-reads the file under its lock (see
// RegistryStore), so a change by another process is seen at once, and a key deleted meanwhile
// answers ERROR_KEY_DELETED.

#include "registry/HKEY.h"
#include "registry/RegValue.h"

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct RegKeyNode;

class CRegKey {
public:
  // A key of the registry at RegistryStore::DefaultPath() as it is when the key is opened.
  CRegKey() = default;
  // A key of the registry in the given file.
  explicit CRegKey(std::filesystem::path registryFile);

  // Opens subKey under root, creating it and any missing parent. An empty subKey is the root. A name
  // holding a control character is refused with ERROR_INVALID_PARAMETER, as the file cannot keep it.
  LONG Create(HKEY root, std::string_view subKey);
  LONG Create(const CRegKey& parent, std::string_view subKey);
  // Opens an existing key: ERROR_FILE_NOT_FOUND when it is not there.
  LONG Open(HKEY root, std::string_view subKey);
  LONG Open(const CRegKey& parent, std::string_view subKey);
  void Close();
  bool IsOpen() const { return open_; }
  HKEY Root() const { return root_; }
  const std::string& Path() const { return path_; }

  // Reading a value: ERROR_FILE_NOT_FOUND when it is absent, ERROR_INVALID_DATA when it has another
  // type. The empty name is the key's default value.
  LONG QueryValue(std::string_view name, RegValue& value) const;
  LONG QueryStringValue(std::string_view name, std::string& value) const;  // REG_SZ or REG_EXPAND_SZ
  LONG QueryDWORDValue(std::string_view name, DWORD& value) const;
  LONG QueryBinaryValue(std::string_view name, std::vector<BYTE>& value) const;  // REG_BINARY

  // ERROR_INVALID_PARAMETER for a value whose type and data disagree, or a name holding a control
  // character.
  LONG SetValue(std::string_view name, const RegValue& value);
  LONG SetStringValue(std::string_view name, std::string_view value, DWORD type = REG_SZ);
  LONG SetDWORDValue(std::string_view name, DWORD value);
  LONG SetBinaryValue(std::string_view name, std::span<const BYTE> value);
  LONG DeleteValue(std::string_view name);

  // Removes a subkey that has no subkeys of its own (ERROR_ACCESS_DENIED otherwise).
  LONG DeleteSubKey(std::string_view subKey);
  // Removes a subkey with everything below it.
  LONG RecurseDeleteKey(std::string_view subKey);

  // The name of the subkey or value at index in ascending name order; ERROR_NO_MORE_ITEMS past the end.
  LONG EnumKey(DWORD index, std::string& name) const;
  LONG EnumValue(DWORD index, std::string& name) const;
  LONG SubKeyNames(std::vector<std::string>& names) const;
  LONG ValueNames(std::vector<std::string>& names) const;

private:
  LONG OpenKey(HKEY root, std::string path, bool create);
  LONG OpenChild(const CRegKey& parent, std::string_view subKey, bool create);
  // Runs read on this key as the file holds it now; ERROR_KEY_DELETED when the key is gone.
  LONG ReadKey(const std::function<LONG(const RegKeyNode&)>& read) const;
  // Runs change on this key under the file's write lock; the file is written when it succeeds.
  LONG ChangeKey(const std::function<LONG(RegKeyNode&)>& change);
  template <class T>
  LONG QueryTyped(std::string_view name, bool (*accept)(const RegValue&), T& value) const;
  LONG DeleteChild(std::string_view subKey, bool wholeTree);

  std::filesystem::path file_;
  HKEY root_ = HKEY::ClassesRoot;
  std::string path_;
  bool open_ = false;
};
