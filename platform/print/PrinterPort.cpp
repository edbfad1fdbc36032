#include "print/PrinterPort.h"

std::string PortOfDeviceUri(const std::string& uri)
{
  const auto scheme = uri.find("://");
  if (scheme == std::string::npos)
    return uri;
  const auto authority = scheme + 3;
  const auto authorityEnd = uri.find_first_of("/?#", authority);
  const auto at = uri.rfind('@', authorityEnd == std::string::npos ? std::string::npos : authorityEnd - 1);
  if (at == std::string::npos || at < authority)
    return uri;
  return uri.substr(0, authority) + uri.substr(at + 1);
}
