#pragma once
// Passwords the program keeps for the user go to the desktop's store of secrets, never into app.ini
// or a log. The module installs the session's store at start-up; tests install a fake. While none is
// installed nothing is stored and nothing is found.

#include "shell/SecretStore.h"

#include <memory>
#include <optional>
#include <string>

// Installs the store and returns the one it replaces.
std::shared_ptr<ISecretStore> InstallSecretStore(std::shared_ptr<ISecretStore> store);
std::shared_ptr<ISecretStore> GetSecretStore();

// The account's secret in the installed store.
std::optional<std::string> LookupSecret(const std::string& service, const std::string& account);
// Keeps the secret, or forgets the account's secret when it is empty; false, with a log record naming
// the label, when no store took it.
bool KeepSecret(const std::string& service, const std::string& account, const std::string& label,
                const std::string& secret);
