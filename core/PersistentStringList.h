#pragma once
// A list of texts that can be kept as the values of one registry key. The module object's recent
// folders are one; it is bound to no key, so it lives in memory only.

#include <string>
#include <vector>

class PersistentStringList {
public:
  PersistentStringList() = default;
  virtual ~PersistentStringList() = default;
  PersistentStringList(const PersistentStringList&) = delete;
  PersistentStringList& operator=(const PersistentStringList&) = delete;

  const std::vector<std::string>& Items() const { return m_items; }
  std::vector<std::string>& Items() { return m_items; }

private:
  std::vector<std::string> m_items;
};
