/*
 * Keeps a state number for each docking pane and copies it from and to the profile, with 1 for
 * panes that have none.
 */
#include "control/navigation/DockingPaneStates.h"

#include "core/base/Log.h"
#include "core/settings/ProfileAccess.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace {

constexpr const char* kSection = "DockingPanes";

}  // namespace

int DockingPaneStates::Get(int paneId) const
{
  const auto found = m_states.find(paneId);
  return found == m_states.end() ? 1 : found->second;
}

void DockingPaneStates::Load()
{
  // Refreshes only the panes already in the map; it adds none.
  for (auto& [paneId, state] : m_states)
    state = Read(paneId);
}

void DockingPaneStates::Save() const
{
  for (const auto& [paneId, state] : m_states)
    Write(paneId, state);
}

int DockingPaneStates::Read(int paneId)
{
  return IniReadInt(kSection, std::to_string(paneId), 1);
}

bool DockingPaneStates::Write(int paneId, int state)
{
  // Reset so that a failure doesn't report an older error.
  errno = 0;
  if (IniWriteInt(kSection, std::to_string(paneId), state))
    return true;
  // Copied at once, since logging may change errno.
  const int error = errno;
  QLOG(kLogWarning) << "Failed to save docking pane state for pane (" << paneId << "); Error: " << error
                    << (error ? std::string(" ") + std::strerror(error) : std::string());
  return false;
}
