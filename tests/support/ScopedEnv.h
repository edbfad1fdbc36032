#pragma once
// An environment variable set (or unset) for one test; the earlier value, or its absence, comes back
// afterwards.

#include <optional>
#include <string>

class ScopedEnv {
public:
  // Sets `name` to `value`, or unsets it when `value` is empty (std::nullopt).
  ScopedEnv(const char* name, const std::optional<std::string>& value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
  std::string m_name;
  std::optional<std::string> m_old;
};
