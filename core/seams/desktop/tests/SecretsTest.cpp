#include "core/seams/desktop/Secrets.h"

#include "core/testing/FakeSecretStore.h"

#include <gtest/gtest.h>

namespace {

TEST(Secrets, WithoutAStoreNothingIsKeptOrFound)
{
  const std::shared_ptr<ISecretStore> previous = InstallSecretStore(nullptr);
  EXPECT_FALSE(KeepSecret("ProxyServer", "proxy", "Proxy Server proxy", "secret"));
  EXPECT_EQ(LookupSecret("ProxyServer", "proxy"), std::nullopt);
  InstallSecretStore(previous);
}

TEST(Secrets, AnEmptySecretForgetsTheStoredOne)
{
  auto store = std::make_shared<FakeSecretStore>();
  const std::shared_ptr<ISecretStore> previous = InstallSecretStore(store);
  ASSERT_TRUE(KeepSecret("ProxyServer", "proxy", "Proxy Server proxy", "secret"));
  EXPECT_EQ(LookupSecret("ProxyServer", "proxy"), "secret");
  ASSERT_TRUE(KeepSecret("ProxyServer", "proxy", "Proxy Server proxy", ""));
  EXPECT_TRUE(store->secrets.empty());
  EXPECT_EQ(InstallSecretStore(previous), store);
}

}  // namespace
