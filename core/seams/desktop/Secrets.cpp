/*
 * Sends secret lookups and writes to the store held in one slot, and logs a write that did not
 * succeed.
 */
#include "core/seams/desktop/Secrets.h"

#include "core/base/Log.h"
#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<std::shared_ptr<ISecretStore>> gSecretStore;
}  // namespace

std::shared_ptr<ISecretStore> InstallSecretStore(std::shared_ptr<ISecretStore> store)
{
  return gSecretStore.Exchange(std::move(store));
}

std::shared_ptr<ISecretStore> GetSecretStore()
{
  return gSecretStore.Get();
}

std::optional<std::string> LookupSecret(const std::string& service, const std::string& account)
{
  const std::shared_ptr<ISecretStore> store = gSecretStore.Get();
  return store ? store->Lookup(service, account) : std::nullopt;
}

bool KeepSecret(const std::string& service, const std::string& account, const std::string& label,
                const std::string& secret)
{
  // This one pointer serves both the write and the log text, so both speak of the same store, and
  // it keeps that store alive until the function returns.
  const std::shared_ptr<ISecretStore> store = gSecretStore.Get();
  // An empty secret goes to Remove, so Store never receives one; a null store gives false before
  // either call.
  const bool kept =
      store && (secret.empty() ? store->Remove(service, account) : store->Store(service, account, label, secret));
  // The secret itself is never written down; only that it is lost.
  if (!kept)
    QLOG(kLogWarning) << "The secret \"" << label << "\" was not " << (secret.empty() ? "forgotten" : "kept") << ": "
                      << (store ? "the secret store refused it" : "no secret store answers");
  return kept;
}
