#pragma once
// A process-wide slot through which a higher subsystem hands its services to a lower one at start-up.
// Set and Get may run on any thread; Get returns a copy, so a caller never sees a half-set value.

#include <mutex>
#include <utility>

template <class Services>
class ServiceSlot {
public:
  void Set(Services services)
  {
    std::lock_guard lock(m_mutex);
    m_services = std::move(services);
  }
  // Sets the services and returns the ones they replace, in one step.
  Services Exchange(Services services)
  {
    std::lock_guard lock(m_mutex);
    std::swap(m_services, services);
    return services;
  }
  Services Get() const
  {
    std::lock_guard lock(m_mutex);
    return m_services;
  }

private:
  mutable std::mutex m_mutex;
  Services m_services;
};
