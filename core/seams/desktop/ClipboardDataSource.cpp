/*
 * Files the blocks offered for one copy directly into the caller's clipboard content, adding no
 * second entry for a format.
 */
#include "core/seams/desktop/ClipboardDataSource.h"

#include <algorithm>
#include <utility>

void ClipboardDataSource::CacheGlobalData(UINT format, GlobalBlock block)
{
  // Returns early so that the packed bitmap stays out of the registered list.
  if (format == kClipboardDibFormat) {
    m_content.dib = std::move(block);
    return;
  }
  auto& registered = m_content.registered;
  // A format offered twice keeps its first position in the list and takes the second block.
  const auto same = std::find_if(registered.begin(), registered.end(),
                                 [format](const ClipboardContent::Registered& form) { return form.format == format; });
  if (same != registered.end())
    same->block = std::move(block);
  else
    registered.push_back({format, std::move(block)});
}
