#include "control/navigation/kSceneEditSettings.h"

double kSceneEditSettings::GetRestoredZoom() const
{
  // A NaN fails the comparison as well, and no window can take it either.
  return m_zoom <= kMaxRestoredZoom ? m_zoom : 1.0;
}
