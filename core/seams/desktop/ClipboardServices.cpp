/*
 * Keeps the window layer's clipboard operations in one slot and gives the model plain functions
 * over them, which fall back to false or a null block.
 */
#include "core/seams/desktop/ClipboardServices.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<ClipboardServices> gClipboard;
}  // namespace

ClipboardServices SetClipboardServices(ClipboardServices services)
{
  return gClipboard.Exchange(std::move(services));
}

ClipboardServices GetClipboardServices()
{
  return gClipboard.Get();
}

bool SetClipboardText(const std::string& text)
{
  const ClipboardServices clipboard = gClipboard.Get();
  // Each operation is tested on its own, because a set may be installed with some left empty and
  // calling an empty function throws. The caller cannot tell a missing operation from a failed
  // one.
  return clipboard.setText && clipboard.setText(text);
}

bool SetClipboardContent(const ClipboardContent& content)
{
  const ClipboardServices clipboard = gClipboard.Get();
  return clipboard.setContent && clipboard.setContent(content);
}

bool ClipboardHasText()
{
  const ClipboardServices clipboard = gClipboard.Get();
  return clipboard.hasText && clipboard.hasText();
}

GlobalBlock GetClipboardBlock(UINT format)
{
  const ClipboardServices clipboard = gClipboard.Get();
  // A null block stands for both a missing operation and a format that is not offered.
  return clipboard.getBlock ? clipboard.getBlock(format) : GlobalBlock();
}
