/*
 * Decides from format and block alone whether a drag starts and with which cursor.
 */
#include "control/transfer/DragStart.h"

#include "core/display/DragRecord.h"

#include <optional>
#include <string>

DragStart DragStart::Plan(UINT format, const GlobalBlock& block, const DragFormats& formats)
{
  if (format == 0 || block.IsNull())
    return {};
  if (format == formats.record) {
    const std::optional<DragRecord> record = DragRecord::Read(block);
    // A record that cannot be read still starts the drag, with cursor 0.
    return {true, record ? CursorNumberOfName(record->cursorName) : 0};
  }
  if (format == formats.shape)
    return {true, 0};
  return {};
}
