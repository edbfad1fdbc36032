/*
 * Binds one path text to a registry value and keeps a typed copy of it. The constructor splits the
 * path and reads at once; Get and Set then work on the copy and go to the registry through Read
 * and Write only when needed. The overloads of QueryTyped and WriteTyped choose the registry type
 * from T, so a further kind needs both overloads and an instantiation at the end.
 */
#include "core/settings/kRegValue.h"

#include "afx/TextUtil.h"
#include "registry/CRegKey.h"
#include "registry/RegError.h"

#include <array>
#include <boost/endian/conversion.hpp>
#include <vector>

namespace {

// The typed query and write of each kind on an open key: ERROR_SUCCESS or a registry error.
LONG QueryTyped(const CRegKey& key, const std::string& name, std::uint32_t& value)
{
  DWORD data = 0;
  const LONG result = key.QueryDWORDValue(name, data);
  value = data;
  return result;
}

LONG WriteTyped(CRegKey& key, const std::string& name, std::uint32_t value)
{
  return key.SetDWORDValue(name, value);
}

LONG QueryTyped(const CRegKey& key, const std::string& name, std::string& value)
{
  return key.QueryStringValue(name, value);
}

LONG WriteTyped(CRegKey& key, const std::string& name, const std::string& value)
{
  return key.SetStringValue(name, value);
}

LONG QueryTyped(const CRegKey& key, const std::string& name, RegPair& value)
{
  std::vector<BYTE> data;
  if (const LONG result = key.QueryBinaryValue(name, data); result != ERROR_SUCCESS)
    return result;
  // Anything shorter than the two numbers is no pair: a partial number is never served.
  if (data.size() < 8)
    return ERROR_INVALID_DATA;
  // Bytes after the eighth are ignored. The bytes 01 00 00 00 FF FF FF FF give the pair 1 and -1.
  value.first = boost::endian::load_little_s32(data.data());
  value.second = boost::endian::load_little_s32(data.data() + 4);
  return ERROR_SUCCESS;
}

LONG WriteTyped(CRegKey& key, const std::string& name, const RegPair& value)
{
  std::array<BYTE, 8> data{};
  boost::endian::store_little_s32(data.data(), value.first);
  boost::endian::store_little_s32(data.data() + 4, value.second);
  return key.SetBinaryValue(name, data);
}

}  // namespace

RegValuePath SplitRegValuePath(std::string_view path)
{
  // "\A\B\\C" becomes "A\B\\C" here and then splits into the key "A\B" and the value "C".
  const std::string text = TextUtil::TrimLeft(path, "\\");
  const std::size_t last = text.rfind('\\');
  if (last == std::string::npos)
    return {"", text};
  return {TextUtil::TrimRight(std::string_view(text).substr(0, last), "\\"),
          TextUtil::Trim(std::string_view(text).substr(last + 1), "\\")};
}

// Members are initialised in declaration order, m_value before m_default, so the default is copied
// before it is moved away.
template <typename T>
kRegValue<T>::kRegValue(std::string_view path, T defaultValue, bool force, HKEY root)
    : m_root(root), m_value(defaultValue), m_default(std::move(defaultValue)), m_force(force)
{
  RegValuePath parts = SplitRegValuePath(path);
  m_keyPath = std::move(parts.keyPath);
  m_valueName = std::move(parts.valueName);
  Read();
}

template <typename T>
T kRegValue<T>::Get()
{
  if (!m_read || m_force)
    return Read();
  return m_value;
}

template <typename T>
void kRegValue<T>::Set(const T& value)
{
  if (value == m_value && !m_force)
    return;
  m_value = value;
  Write();
}

template <typename T>
T kRegValue<T>::Read()
{
  CRegKey key;
  // A failed read answers the default but leaves the cache and m_read alone, so Get tries again
  // while nothing has been read.
  if (key.Open(m_root, m_keyPath) != ERROR_SUCCESS)
    return m_default;
  T value{};
  if (QueryTyped(key, m_valueName, value) != ERROR_SUCCESS)
    return m_default;
  m_value = std::move(value);
  m_read = true;
  return m_value;
}

template <typename T>
void kRegValue<T>::Write()
{
  CRegKey key;
  if (key.Create(m_root, m_keyPath) != ERROR_SUCCESS)
    return;
  if (WriteTyped(key, m_valueName, m_value) == ERROR_SUCCESS)
    m_written = true;
}

// The member definitions are visible in this file only, so each kind used elsewhere must be
// instantiated here.
template class kRegValue<std::uint32_t>;
template class kRegValue<std::string>;
template class kRegValue<RegPair>;
