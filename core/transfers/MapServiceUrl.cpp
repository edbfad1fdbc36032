/*
 * Works on URL texts alone, without any network access. One part cuts a service URL into scheme,
 * host, port and object path, another completes that path with tile numbers or encoded query
 * values, and a third masks secrets before a URL is logged. The functions share no state. Masking
 * runs in two passes, first the user part and then the query parameters, and its result is for
 * display only, as the secrets are gone from it.
 */
#include "core/transfers/MapServiceUrl.h"

#include <algorithm>
#include <array>
#include <boost/algorithm/string/case_conv.hpp>
#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/replace.hpp>
#include <cctype>
#include <utility>

namespace {

constexpr int kHttpPort = 80;
constexpr int kHttpsPort = 443;

// Names of query parameters whose values are secrets, compared lower-cased.
constexpr std::array<std::string_view, 6> kSecretNameParts{"key", "token", "secret", "signature", "password", "auth"};

// The decimal digits at the start of `text` as a number; 0 without a digit. Saturates rather than
// overflows: such a port fails to connect, as any other port beyond 65535 does.
int LeadingDecimal(std::string_view text)
{
  int value = 0;
  for (const char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c)))
      break;
    // Stops growing once six digits are reached, so the result is at most 999999: "1234567" gives
    // 123456, and "443a" gives 443.
    value = value > 99999 ? value : value * 10 + (c - '0');
  }
  return value;
}

bool IsKeptInQueryValue(unsigned char c)
{
  if (std::isalnum(c))
    return true;
  constexpr std::string_view kKept = "-._~!$'()*,/:;?@";
  return c < 0x80 && kKept.find(static_cast<char>(c)) != std::string_view::npos;
}

// Matches anywhere in the name, so "access_token" and "ApiKey" are secret, and so is a harmless
// "keyword"; masking too much is accepted.
bool IsSecretName(std::string_view name)
{
  const std::string lower = boost::algorithm::to_lower_copy(std::string(name));
  for (const std::string_view part : kSecretNameParts) {
    if (lower.find(part) != std::string::npos)
      return true;
  }
  return false;
}

// `text` with the password of its user part masked: the host part runs from after "://" (or the
// start) to the next '/', and its user part is what comes before its last '@'.
std::string RedactUserPassword(std::string_view text)
{
  const std::size_t separator = text.find("://");
  const std::size_t hostStart = separator == std::string_view::npos ? 0 : separator + 3;
  // npos is the largest size_t, so without a '/' the minimum is the end of the text.
  const std::size_t hostEnd = std::min(text.find('/', hostStart), text.size());
  const std::size_t at = text.substr(0, hostEnd).rfind('@');
  // The second test ignores an '@' that stands before "://".
  if (at == std::string_view::npos || at < hostStart)
    return std::string(text);
  // The first ':' ends the user name, so a password may itself hold ':' or '@'. For "bob:pw@h/x"
  // the host part ends at 8, '@' is at 6 and ':' at 3, giving "bob:***@h/x".
  const std::size_t colon = text.substr(0, at).find(':', hostStart);
  if (colon == std::string_view::npos)
    return std::string(text);
  return std::string(text.substr(0, colon + 1)).append("***").append(text.substr(at));
}

}  // namespace

bool SplitMapServiceUrl(std::string_view url, MapServiceUrl& parts)
{
  const std::size_t separator = url.find("://");
  if (separator == std::string_view::npos)
    return false;
  const std::string_view scheme = url.substr(0, separator);
  const bool secure = boost::algorithm::iequals(scheme, "https");
  if (!secure && !boost::algorithm::iequals(scheme, "http"))
    return false;

  const std::size_t hostStart = separator + 3;
  const std::size_t slash = url.find('/', hostStart);
  const std::string_view hostPart = url.substr(hostStart, slash == std::string_view::npos ? slash : slash - hostStart);
  // `parts` is written only from here on, after both checks of the scheme, which keeps it
  // unchanged on failure.
  parts.secure = secure;
  parts.object = std::string(slash == std::string_view::npos ? url : url.substr(slash));
  const std::size_t colon = hostPart.rfind(':');
  if (colon == std::string_view::npos) {
    parts.host = std::string(hostPart);
    parts.port = secure ? kHttpsPort : kHttpPort;
  } else {
    parts.host = std::string(hostPart.substr(0, colon));
    parts.port = LeadingDecimal(hostPart.substr(colon + 1));
  }
  return true;
}

// Works in place, so a false return can leave the object half filled: "/{x}/{z}" with column 5
// becomes "/5/{z}" before the missing "{y}" is noticed. With 550, 335 and 10, "/{z}/{x}/{y}.png"
// becomes "/10/550/335.png".
bool FillTilePlaceholders(std::string& object, int column, int row, int zoom)
{
  const std::pair<std::string_view, int> placeholders[] = {{"{x}", column}, {"{y}", row}, {"{z}", zoom}};
  for (const auto& [placeholder, value] : placeholders) {
    if (object.find(placeholder) == std::string::npos)
      return false;
    boost::algorithm::replace_all(object, placeholder, std::to_string(value));
  }
  return true;
}

// Expects a raw value, as an already encoded "%20" would turn into "%2520". The high and low four
// bits of a byte pick its two hex digits: '&' is 0x26 and becomes "%26".
std::string EncodeQueryValue(std::string_view value)
{
  constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsKeptInQueryValue(byte)) {
      encoded += c;
      continue;
    }
    encoded += '%';
    encoded += kHex[byte >> 4];
    encoded += kHex[byte & 0x0F];
  }
  return encoded;
}

std::string RedactUrlSecrets(std::string_view text)
{
  const std::string unmasked = RedactUserPassword(text);
  // A view into `unmasked`, which must stay alive and unchanged while the positions below are
  // used.
  const std::string_view url = unmasked;
  const std::size_t query = url.find('?');
  if (query == std::string_view::npos)
    return unmasked;
  const std::size_t fragment = url.find('#', query);
  std::string redacted(url.substr(0, query + 1));
  std::size_t at = query + 1;
  const std::size_t end = fragment == std::string_view::npos ? url.size() : fragment;
  // Runs once more when `at` equals `end`, for the empty parameter after a trailing '&'.
  // "/wms?token=ab&x=1#k" becomes "/wms?token=***&x=1#k".
  while (at <= end) {
    std::size_t next = url.find('&', at);
    // An '&' inside the fragment must not stretch the last parameter past the query.
    if (next == std::string_view::npos || next > end)
      next = end;
    const std::string_view parameter = url.substr(at, next - at);
    const std::size_t equals = parameter.find('=');
    if (equals != std::string_view::npos && IsSecretName(parameter.substr(0, equals)))
      redacted.append(parameter.substr(0, equals + 1)).append("***");
    else
      redacted.append(parameter);
    if (next < end)
      redacted += '&';
    at = next + 1;
  }
  // Adds the fragment with its '#', or nothing when the query runs to the end.
  redacted.append(url.substr(end));
  return redacted;
}
