#pragma once
// A store of secrets in memory, for tests of the code that keeps passwords out of the settings.

#include "shell/SecretStore.h"

#include <map>
#include <utility>

class FakeSecretStore : public ISecretStore {
public:
  std::optional<std::string> Lookup(const std::string& service, const std::string& account) override
  {
    const auto found = secrets.find({service, account});
    return found != secrets.end() ? std::optional<std::string>(found->second) : std::nullopt;
  }
  bool Store(const std::string& service, const std::string& account, const std::string& label,
             const std::string& secret) override
  {
    secrets[{service, account}] = secret;
    labels[{service, account}] = label;
    return true;
  }
  bool Remove(const std::string& service, const std::string& account) override
  {
    secrets.erase({service, account});
    return true;
  }

  // The secrets by (service, account), and the labels they were stored with.
  std::map<std::pair<std::string, std::string>, std::string> secrets;
  std::map<std::pair<std::string, std::string>, std::string> labels;
};
