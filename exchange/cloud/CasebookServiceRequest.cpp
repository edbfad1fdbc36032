/*
 * Grows the URL that is sent and the one that is logged side by side, pair by pair, so both carry
 * the same parameters in the same order.
 */
#include "exchange/cloud/CasebookServiceRequest.h"

#include "core/transfers/MapServiceUrl.h"

ServiceRequest MakeServiceRequest(const std::string& serviceUrl, const std::vector<ServiceQueryPair>& pairs,
                                  const std::optional<ServiceClientInfo>& clientInfo)
{
  ServiceRequest request{serviceUrl, serviceUrl};
  char separator = '?';
  const auto append = [&](const std::string& name, const std::string& sentValue, const std::string& shownValue) {
    request.url += separator + name + '=' + sentValue;
    request.logged += separator + name + '=' + shownValue;
    separator = '&';
  };
  for (const ServiceQueryPair& pair : pairs) {
    const std::string value = EncodeQueryValue(pair.value);
    append(pair.name, value, value);
  }
  // User and password are joined first and encoded as one value; the logged form keeps a plain bar
  // before the mask.
  if (clientInfo)
    append(clientInfo->parameter, EncodeQueryValue(clientInfo->userId + '|' + clientInfo->password),
           EncodeQueryValue(clientInfo->userId) + "|***");
  request.logged = RedactUrlSecrets(request.logged);
  return request;
}
