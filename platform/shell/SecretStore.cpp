#include "shell/SecretStore.h"

#include <libsecret/secret.h>

namespace secret_store {
namespace {

// The attributes a secret is filed under in the keyring. Filled member by member from all zeros:
// the attribute list ends at the first unnamed one, and libsecret's reserved fields stay zero.
const SecretSchema kSchema = [] {
  SecretSchema schema{};
  schema.name = "quenda.Secret";
  schema.flags = SECRET_SCHEMA_NONE;
  schema.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
  schema.attributes[1] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
  return schema;
}();

bool IsUtf8(const std::string& text)
{
  return g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr) != FALSE;
}

bool Utf8Key(const std::string& service, const std::string& account)
{
  return IsUtf8(service) && IsUtf8(account);
}

// Drops the error: its text may name the keyring but never the secret, and the caller only needs to
// know that the store did not answer.
void Forget(GError* error)
{
  if (error != nullptr)
    g_error_free(error);
}

}  // namespace
}  // namespace secret_store

using namespace secret_store;

std::optional<std::string> DesktopSecretStore::Lookup(const std::string& service, const std::string& account)
{
  if (!Utf8Key(service, account))
    return std::nullopt;
  GError* error = nullptr;
  gchar* secret = secret_password_lookup_sync(&kSchema, nullptr, &error, "service", service.c_str(), "account",
                                              account.c_str(), nullptr);
  Forget(error);
  if (secret == nullptr)
    return std::nullopt;
  std::string text(secret);
  // Wipes the keyring's copy before it is freed.
  secret_password_free(secret);
  return text;
}

bool DesktopSecretStore::Store(const std::string& service, const std::string& account, const std::string& label,
                               const std::string& secret)
{
  if (!Utf8Key(service, account) || !IsUtf8(label) || !IsUtf8(secret) || secret.find('\0') != std::string::npos)
    return false;
  GError* error = nullptr;
  const gboolean stored =
      secret_password_store_sync(&kSchema, SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(), nullptr, &error,
                                 "service", service.c_str(), "account", account.c_str(), nullptr);
  Forget(error);
  return stored != FALSE;
}

bool DesktopSecretStore::Remove(const std::string& service, const std::string& account)
{
  if (!Utf8Key(service, account))
    return false;
  GError* error = nullptr;
  secret_password_clear_sync(&kSchema, nullptr, &error, "service", service.c_str(), "account", account.c_str(),
                             nullptr);
  const bool failed = error != nullptr;
  Forget(error);
  return !failed;
}
