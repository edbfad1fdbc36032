#pragma once
// Installs services through a seam's Install… function for its own lifetime and puts back what they
// replaced; for tests that install fakes.

#include <utility>

template <class Services>
class ScopedInstall {
public:
  using Installer = Services (*)(Services);

  ScopedInstall(Installer install, Services services) : m_install(install), m_previous(install(std::move(services))) {}
  ~ScopedInstall() { m_install(std::move(m_previous)); }
  ScopedInstall(const ScopedInstall&) = delete;
  ScopedInstall& operator=(const ScopedInstall&) = delete;

private:
  Installer m_install;
  Services m_previous;
};
