#pragma once
// Attaching files to the frame's casebook: the add-attachments dialog (40635) and one file given by
// its path (1775, the link placement's way in), each followed by the navigator's attachment view and
// the image thumbnail form.

#include <functional>
#include <string>

class CCasebookDoc;
class FrameNavigation;

// The add-attachments dialog, which the images' window layer installs: modal over the casebook, true
// when the user attached files with it. Without it nothing opens.
using AttachmentsAddDialog = std::function<bool(CCasebookDoc& document)>;
// Installs the services and returns the ones they replace.
AttachmentsAddDialog SetAttachmentsAddDialog(AttachmentsAddDialog services);
// The installed services; empty while none are.
AttachmentsAddDialog GetAttachmentsAddDialog();

// The frame's navigator bar as the attachment commands reach it.
class IAttachmentsNavigator {
public:
  virtual ~IAttachmentsNavigator() = default;
  // Whether the bar has a window; a file given for attachment waits for one.
  virtual bool HasWindow() const = 0;
  virtual void RebuildAttachmentsView() = 0;
  // Scrolls the attachment view to the attachment of that key.
  virtual void ScrollToAttachment(const std::string& key) = 0;
};

namespace FrameAttachments {

// 40635: the dialog over the casebook; after OK the navigator and the thumbnail form follow.
void AddAttachments(CCasebookDoc& document, FrameNavigation& navigation, IAttachmentsNavigator& navigator);

// 1775: attaches the file at the path while the navigator has a window and marks the casebook
// modified; the new attachment's name, empty when nothing was attached.
std::string AttachFile(CCasebookDoc& document, const std::string& path, FrameNavigation& navigation,
                       IAttachmentsNavigator& navigator);

}  // namespace FrameAttachments
