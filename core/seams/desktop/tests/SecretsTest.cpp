/*
 * Checks keeping, finding and forgetting secrets, first without a store and then with a fake one.
 * Each test puts the previous store back at its end, since the slot is shared by the whole
 * process.
 */
#include "core/seams/desktop/Secrets.h"

#include "core/testing/FakeSecretStore.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

TEST(Secrets, WithoutAStoreNothingIsKeptOrFoundAndTheLossIsLogged)
{
  const LogCapture log;
  const std::shared_ptr<ISecretStore> previous = InstallSecretStore(nullptr);
  EXPECT_FALSE(KeepSecret("ProxyServer", "proxy", "Proxy Server proxy", "hunter2"));
  EXPECT_EQ(LookupSecret("ProxyServer", "proxy"), std::nullopt);
  EXPECT_NE(log.Text().find("The secret \"Proxy Server proxy\" was not kept: no secret store answers"),
            std::string::npos)
      << log.Text();
  EXPECT_EQ(log.Text().find("hunter2"), std::string::npos) << "the secret itself is not written";
  InstallSecretStore(previous);
}

TEST(Secrets, AnEmptySecretForgetsTheStoredOne)
{
  auto store = std::make_shared<FakeSecretStore>();
  const std::shared_ptr<ISecretStore> previous = InstallSecretStore(store);
  ASSERT_TRUE(KeepSecret("ProxyServer", "proxy", "Proxy Server proxy", "secret"));
  EXPECT_EQ(LookupSecret("ProxyServer", "proxy"), "secret");
  // The same call with an empty secret takes the Remove path, so true here means that the fake
  // store accepted the removal.
  ASSERT_TRUE(KeepSecret("ProxyServer", "proxy", "Proxy Server proxy", ""));
  EXPECT_TRUE(store->secrets.empty());
  // Restoring returns the store being replaced, which must still be the fake.
  EXPECT_EQ(InstallSecretStore(previous), store);
}

}  // namespace
