#pragma once
// The desktop's store of secrets: passwords kept by the session's Secret Service (the keyring), never
// in a settings file. A secret is found by the service it belongs to and the account it opens (for
// the proxy password, "ProxyServer" and the server's name).

#include <optional>
#include <string>

class ISecretStore {
public:
  virtual ~ISecretStore() = default;

  // The secret of the account; none when nothing is stored or no store answers.
  virtual std::optional<std::string> Lookup(const std::string& service, const std::string& account) = 0;
  // Keeps the secret under the label the keyring shows; false when no store took it.
  virtual bool Store(const std::string& service, const std::string& account, const std::string& label,
                     const std::string& secret) = 0;
  // Forgets the account's secret; true when none is stored afterwards.
  virtual bool Remove(const std::string& service, const std::string& account) = 0;
};

// The session's Secret Service over D-Bus (libsecret), in the user's default keyring. Texts that are
// not UTF-8 cannot cross D-Bus and are refused.
class DesktopSecretStore : public ISecretStore {
public:
  std::optional<std::string> Lookup(const std::string& service, const std::string& account) override;
  bool Store(const std::string& service, const std::string& account, const std::string& label,
             const std::string& secret) override;
  bool Remove(const std::string& service, const std::string& account) override;
};
