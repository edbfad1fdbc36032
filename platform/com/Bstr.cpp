#include "com/Bstr.h"

#include <boost/locale/encoding_utf.hpp>

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr size_t kPrefix = sizeof(std::uint32_t);
// Byte lengths must fit the 32-bit prefix, with room for the prefix and the terminating zero.
constexpr size_t kMaxBytes = std::numeric_limits<std::uint32_t>::max() - kPrefix - sizeof(OLECHAR);

char* AllocateBytes(size_t bytes)
{
  if (bytes > kMaxBytes)
    return nullptr;
  auto* block = static_cast<char*>(std::malloc(kPrefix + bytes + sizeof(OLECHAR)));
  if (!block)
    return nullptr;
  const auto length = static_cast<std::uint32_t>(bytes);
  std::memcpy(block, &length, kPrefix);
  std::memset(block + kPrefix + bytes, 0, sizeof(OLECHAR));
  return block + kPrefix;
}

}  // namespace

BSTR SysAllocString(const OLECHAR* text)
{
  if (!text)
    return nullptr;
  return SysAllocStringLen(text, static_cast<UINT>(std::char_traits<OLECHAR>::length(text)));
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length)
{
  const size_t bytes = static_cast<size_t>(length) * sizeof(OLECHAR);
  char* data = AllocateBytes(bytes);
  if (!data)
    return nullptr;
  if (text)
    std::memcpy(data, text, bytes);
  else
    std::memset(data, 0, bytes);
  return reinterpret_cast<BSTR>(data);
}

BSTR SysAllocStringByteLen(const char* bytes, UINT length)
{
  char* data = AllocateBytes(length);
  if (!data)
    return nullptr;
  if (bytes)
    std::memcpy(data, bytes, length);
  else
    std::memset(data, 0, length);
  data[length] = 0;  // an odd length still ends in a whole zero character
  return reinterpret_cast<BSTR>(data);
}

bool SysReAllocStringLen(BSTR* target, const OLECHAR* text, UINT length)
{
  BSTR copy = SysAllocStringLen(text, length);
  if (!copy)
    return false;
  SysFreeString(*target);
  *target = copy;
  return true;
}

void SysFreeString(BSTR text)
{
  if (text)
    std::free(reinterpret_cast<char*>(text) - kPrefix);
}

UINT SysStringByteLen(BSTR text)
{
  if (!text)
    return 0;
  std::uint32_t length;
  std::memcpy(&length, reinterpret_cast<const char*>(text) - kPrefix, kPrefix);
  return length;
}

UINT SysStringLen(BSTR text) { return SysStringByteLen(text) / sizeof(OLECHAR); }

std::u16string Utf16FromUtf8(std::string_view text)
{
  return boost::locale::conv::utf_to_utf<char16_t>(text.data(), text.data() + text.size());
}

std::string Utf8FromUtf16(std::u16string_view text)
{
  return boost::locale::conv::utf_to_utf<char>(text.data(), text.data() + text.size());
}

BSTR BstrFromUtf8(std::string_view text)
{
  const std::u16string wide = Utf16FromUtf8(text);
  return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

std::string Utf8FromBstr(BSTR text) { return Utf8FromUtf16(std::u16string_view(text ? text : u"", SysStringLen(text))); }
