#pragma once
// The URL texts of the map service checks: splitting a service URL into what the transfer needs, the
// query values of a request, and the form of a URL that may go into the log.

#include <string>
#include <string_view>

struct MapServiceUrl {
  bool secure = false;  // the scheme is "https" (in any case)
  std::string host;     // the host part without its port
  int port = 0;
  // From the '/' after the host part to the end, query included; the whole URL when no '/' follows.
  std::string object;
};

// Splits `url` at its "://": the scheme before it must be "http" or "https" (ignoring case), the host
// part runs to the next '/'. The port is the decimal digits after the host part's last ':' (0 when no
// digit follows it), else 443 for https and 80 for http. False, with `parts` unchanged, for a URL
// without "://" or with another scheme.
bool SplitMapServiceUrl(std::string_view url, MapServiceUrl& parts);
// What the user is told of a service URL whose scheme is neither http nor https.
inline constexpr const char* kInvalidMapSchemeText = "Invalid scheme specifier: eg. http://";

// Replaces every "{x}" of a tile object path by the column, then every "{y}" by the row, then every
// "{z}" by the zoom, all in decimal. False at the first of the three, in that order, that does not
// occur.
bool FillTilePlaceholders(std::string& object, int column, int row, int zoom);

// The value with every character that would end or change a query value percent-encoded: blank,
// '&', '#', '+', '%', '=', the other characters a URL may not hold, control characters and every byte
// of a non-ASCII character. Letters, digits and the other marks of a query, ',', ':' and '/' among
// them (WMS lists and reference systems use them), stay as they are.
std::string EncodeQueryValue(std::string_view value);

// A URL, request object or host part as the log may show it: the password of a user part
// ("user:password@host") is "***", and in the query the value of every parameter whose name contains
// "key", "token", "secret", "signature", "password" or "auth" (in any case) is "***". The rest is
// unchanged.
std::string RedactUrlSecrets(std::string_view url);
