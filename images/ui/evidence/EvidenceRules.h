#pragma once
// The evidence view's decisions that need no window: the kind of an attachment, which of the view's
// commands are enabled for it, and how high the metadata form sits above the attachment.

#include "afx/WinTypes.h"

#include <optional>
#include <string>

namespace evidence_view {

// The kinds of the shown attachment; kNone before the first.
enum AttachmentKind { kNone = 0, kImagePage = 1, kVideo = 2, kAudio = 3, kPdf = 4, kOtherFile = 5 };
// The scene type (property 82) of an attachment workbook that holds a photograph's image page.
inline constexpr int kImagePageScene = 10;

// An image page whatever its file; otherwise the kind of the file name's extension.
AttachmentKind KindOf(const std::string& fileName, int sceneType);

// Whether the view enables the command for an attachment of the kind; nothing for a command the view
// leaves to others.
std::optional<bool> CommandEnabled(UINT command, AttachmentKind kind, bool clipboardHasPicture);

// The height of the metadata form window of the width in a client area of the height: a fifth of the
// width, or the width over the form's width-to-height ratio when the form has one (above 0), plus 6,
// kept between a tenth and a half of the client height, plus 5.
int FormWindowHeight(int width, int clientHeight, double formAspect);

}  // namespace evidence_view
