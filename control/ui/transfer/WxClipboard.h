#pragma once
// The model's clipboard over the toolkit's: plain text, the module's registered formats by their names,
// a packed bitmap offered as a BMP file ("image/bmp") and as the toolkit's bitmap, and an enhanced
// metafile offered as "image/emf". Every operation runs on the thread of the windows only; elsewhere
// it fails as without a clipboard.

#include "core/seams/desktop/ClipboardServices.h"

#include <cstddef>

// Blocks read from the clipboard beyond this size are refused: nothing the module copies comes near
// it, and the bytes come from any program.
inline constexpr std::size_t kMaxClipboardBlockBytes = std::size_t{64} << 20;

// The operations over the toolkit's clipboard; the toolkit must run when they are called.
ClipboardServices WxClipboardServices();
// Leaves what the module put on the clipboard with the clipboard itself, so that it stays there when
// the module's windows are gone; nothing off the windows' thread or without the toolkit.
void FlushWxClipboard();
