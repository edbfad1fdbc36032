#pragma once
// The request URL of a casebook server web-service operation: the service URL, "?" and name=value
// pairs joined by "&", the client information pair (user id "|" password, named "clientInfo" unless the
// operation names it otherwise) last when the operation sends it.
// Every value is percent-encoded, so no value can add or cut a parameter; the server decodes "%7C"
// back into the "|" it splits clientInfo at. The logged form never holds the password.

#include <optional>
#include <string>
#include <vector>

struct ServiceQueryPair {
  std::string name;
  std::string value;
};

struct ServiceClientInfo {
  std::string userId;
  std::string password;
  std::string parameter = "clientInfo";
};

struct ServiceRequest {
  std::string url;     // as sent
  std::string logged;  // as the log shows it: the password "***", other secrets masked
};

ServiceRequest MakeServiceRequest(const std::string& serviceUrl, const std::vector<ServiceQueryPair>& pairs,
                                  const std::optional<ServiceClientInfo>& clientInfo);
