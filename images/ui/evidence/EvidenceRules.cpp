#include "images/ui/evidence/EvidenceRules.h"

#include "core/commands/EditorFrameCommands.h"
#include "core/files/FileUtil.h"

#include <algorithm>

namespace evidence_view {

AttachmentKind KindOf(const std::string& fileName, int sceneType)
{
  if (sceneType == kImagePageScene)
    return kImagePage;
  switch (FileUtil::GetMediaKind(fileName)) {
  case FileUtil::kMediaVideo:
    return kVideo;
  case FileUtil::kMediaAudio:
    return kAudio;
  case FileUtil::kMediaPdf:
    return kPdf;
  default:
    return kOtherFile;
  }
}

std::optional<bool> CommandEnabled(UINT command, AttachmentKind kind, bool clipboardHasPicture)
{
  switch (command) {
  case Commands::kOptions:
    return true;
  case Commands::kPasteAttachment:
    return clipboardHasPicture;
  case Commands::kSaveOriginal:
  case Commands::kSaveModified:
    return kind == kImagePage;
  case Commands::kOpenAttachment:
  case Commands::kSaveAttachment:
    return kind != kImagePage;
  default:
    return std::nullopt;
  }
}

int FormWindowHeight(int width, int clientHeight, double formAspect)
{
  // The form's own shape when it has one, else a page five times as wide as high; a double so that a
  // very flat form cannot overflow before the clamp.
  double height = formAspect > 0.0 ? width / formAspect : static_cast<double>(width / 5);
  height += 6;
  // No more than half the client area, no less than a tenth.
  height = std::min(height, static_cast<double>(clientHeight / 2));
  height = std::max(height, static_cast<double>(clientHeight / 10));
  return static_cast<int>(height) + 5;
}

}  // namespace evidence_view
