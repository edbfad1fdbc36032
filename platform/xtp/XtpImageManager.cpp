#include "xtp/XtpImageManager.h"

bool XtpImageManager::SetIcon(const wxBitmap& icon, unsigned commandId, int size, XtpImageState state)
{
  if (!icon.IsOk() || size <= 0)
    return false;
  m_icons[{commandId, size, state}] = icon;
  return true;
}

wxBitmap XtpImageManager::GetIcon(unsigned commandId, int size, XtpImageState state) const
{
  const auto found = m_icons.find({commandId, size, state});
  return found == m_icons.end() ? wxNullBitmap : found->second;
}

wxBitmap XtpImageManager::FindIcon(unsigned commandId, int size, XtpImageState state) const
{
  // The keys of one command and state sort by size, so the last one not above `size` is the best fit.
  wxBitmap best;
  for (auto it = m_icons.lower_bound({commandId, 0, XtpImageState::Normal}); it != m_icons.end(); ++it) {
    const auto& [command, iconSize, iconState] = it->first;
    if (command != commandId || iconSize > size)
      break;
    if (iconState == state)
      best = it->second;
  }
  return best;
}
