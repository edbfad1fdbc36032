/*
 * Allocates, measures and frees length-prefixed UTF-16 strings on the C heap and converts them to
 * and from UTF-8. The allocating functions all end in AllocateBytes, which puts a 32-bit byte
 * count before the characters and hands out a pointer just past it. The length queries and
 * SysFreeString step back over that prefix, so they accept only null or a pointer to a block laid
 * out this way.
 */
#include "com/Bstr.h"

#include <boost/locale/encoding_utf.hpp>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr size_t kPrefix = sizeof(std::uint32_t);
// Byte lengths must fit the 32-bit prefix, with room for the prefix and the terminating zero.
constexpr size_t kMaxBytes = std::numeric_limits<std::uint32_t>::max() - kPrefix - sizeof(OLECHAR);

// A BSTR of bytes bytes copied from source, or zeros when source is null. The terminating zero
// character follows the bytes, also after an odd count.
BSTR AllocateBytes(const void* source, size_t bytes)
{
  // Tested before the sum below, which could otherwise wrap where size_t has 32 bits.
  if (bytes > kMaxBytes)
    return nullptr;
  auto* block = static_cast<char*>(std::malloc(kPrefix + bytes + sizeof(OLECHAR)));
  if (!block)
    return nullptr;
  const auto length = static_cast<std::uint32_t>(bytes);
  std::memcpy(block, &length, kPrefix);
  char* data = block + kPrefix;
  if (source)
    std::memcpy(data, source, bytes);
  else
    std::memset(data, 0, bytes);
  // Cleared bytewise because an odd count leaves the terminator at an odd address.
  std::memset(data + bytes, 0, sizeof(OLECHAR));
  return reinterpret_cast<BSTR>(data);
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
  return AllocateBytes(text, static_cast<size_t>(length) * sizeof(OLECHAR));
}

BSTR SysAllocStringByteLen(const char* bytes, UINT length)
{
  return AllocateBytes(bytes, length);
}

bool SysReAllocStringLen(BSTR* target, const OLECHAR* text, UINT length)
{
  // Copied before the old string is freed, so text may point into *target.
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

UINT SysStringLen(BSTR text)
{
  // Rounds down: 5 bytes count as 2 characters.
  return SysStringByteLen(text) / sizeof(OLECHAR);
}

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
  // Empty text gives an allocated BSTR of length 0, so null still means failure.
  return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

std::string Utf8FromBstr(BSTR text)
{
  return Utf8FromUtf16(std::u16string_view(text ? text : u"", SysStringLen(text)));
}
