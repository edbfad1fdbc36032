/*
 * Converts between bytes and Base64 text on top of OpenSSL's block functions. EncodeBase64 wraps
 * the single line that EncodeBase64Line makes, and DecodeBase64Prefix trims and pads its input
 * before handing it to the strict DecodeBase64.
 */
#include "markup/Base64.h"

#include <openssl/evp.h>

namespace markup {

std::string EncodeBase64Line(std::string_view bytes)
{
  if (bytes.empty())
    return {};
  // Four characters for each group of three bytes or part of one, plus the NUL that
  // EVP_EncodeBlock writes: 4 bytes need 8 + 1. The resize below cuts the NUL off.
  std::string plain(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int length =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(plain.data()),
                      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  plain.resize(static_cast<std::size_t>(length));
  return plain;
}

std::string EncodeBase64(std::string_view bytes)
{
  if (bytes.empty())
    return {};
  const std::string plain = EncodeBase64Line(bytes);
  constexpr std::size_t kLine = 64;
  std::string text = "\r\n";
  text.reserve(plain.size() + 2 * (plain.size() / kLine + 2));
  for (std::size_t at = 0; at < plain.size(); at += kLine) {
    text.append(plain, at, kLine);
    if (at + kLine <= plain.size())
      text += "\r\n";
  }
  // A full last line already got its break in the loop, so 47 bytes, 64 characters ending in '=',
  // must not get a second one here.
  if (plain.back() == '=' && plain.size() % kLine != 0)
    text += "\r\n";
  return text;
}

std::optional<std::string> DecodeBase64(std::string_view text)
{
  std::string compact;
  compact.reserve(text.size());
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
      compact += c;
  if (compact.size() % 4 != 0)
    return std::nullopt;
  if (compact.empty())
    return std::string();
  std::size_t padding = 0;
  // The text holds at least four characters here, so the index stays in range.
  while (padding < 2 && compact[compact.size() - 1 - padding] == '=')
    ++padding;
  // Without any '=' find gives npos, which passes. "A===" counts two as padding, finds the first
  // at 1, before 4 - 2, and is refused.
  if (compact.find('=') < compact.size() - padding)
    return std::nullopt;
  std::string bytes(compact.size() / 4 * 3, '\0');
  const int length =
      EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                      reinterpret_cast<const unsigned char*>(compact.data()), static_cast<int>(compact.size()));
  if (length < 0)
    return std::nullopt;
  // EVP_DecodeBlock counts padding as zero bytes: "QQ==" gives 3, less 2 leaves the one real byte.
  bytes.resize(static_cast<std::size_t>(length) - padding);
  return bytes;
}

namespace {

// '=' does not count, which is what ends the prefix scan at padding.
bool InAlphabet(char c)
{
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string DecodeBase64Prefix(std::string_view text)
{
  // The alphabet's characters up to the first '=' or stranger, blanks and line breaks left out.
  std::string compact;
  compact.reserve(text.size());
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
      continue;
    if (!InAlphabet(c))
      break;
    compact += c;
  }
  // A lone final character gives nothing; a final pair or triple is padded into a whole group.
  const std::size_t rest = compact.size() % 4;
  // "QUJDR" drops its R and gives three bytes; "QUI" becomes "QUI=" and gives two.
  if (rest == 1)
    compact.pop_back();
  else if (rest != 0)
    compact.append(4 - rest, '=');
  return DecodeBase64(compact).value_or(std::string());
}

}  // namespace markup
