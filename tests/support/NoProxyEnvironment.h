#pragma once
// No proxy from the environment for one test, so that transfers to the test's local servers go
// straight to them whatever the machine running the tests sets.

#include "tests/support/ScopedEnv.h"

#include <optional>

class NoProxyEnvironment {
private:
  ScopedEnv m_http{"http_proxy", std::nullopt};
  ScopedEnv m_https{"https_proxy", std::nullopt};
  ScopedEnv m_httpsUpper{"HTTPS_PROXY", std::nullopt};
  ScopedEnv m_all{"ALL_PROXY", std::nullopt};
  ScopedEnv m_allLower{"all_proxy", std::nullopt};
};
