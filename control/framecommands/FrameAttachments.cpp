/*
 * Adds files to a casebook, either through the installed dialog or from one path, and sends both
 * successes through the same follow-up. The follow-up rebuilds the navigator's attachment view,
 * refills the thumbnail form and scrolls to the attachment if one is the navigation target. A
 * cancelled dialog or a failed add skips it.
 */
#include "control/framecommands/FrameAttachments.h"

#include "casebook/document/CCasebookDoc.h"
#include "control/framecommands/ImageThumbnailForm.h"
#include "control/navigation/FrameNavigation.h"
#include "core/base/Log.h"
#include "core/display/kFileBrowseItem.h"
#include "core/seams/module/ServiceSlot.h"

#include <memory>
#include <utility>
#include <vector>

namespace {
ServiceSlot<AttachmentsAddDialog> gAttachmentsAddDialog;
}  // namespace

AttachmentsAddDialog SetAttachmentsAddDialog(AttachmentsAddDialog services)
{
  return gAttachmentsAddDialog.Exchange(std::move(services));
}

AttachmentsAddDialog GetAttachmentsAddDialog()
{
  return gAttachmentsAddDialog.Get();
}

namespace FrameAttachments {
namespace {

// One file appended at the tail (the position then unused), with progress, converted as the
// attachment settings say.
constexpr bool kShowProgress = true;
constexpr bool kConvertImages = true;
constexpr bool kAppend = true;
constexpr int kUnusedPosition = -1;

void AttachmentsChanged(CCasebookDoc& document, FrameNavigation& navigation, IAttachmentsNavigator& navigator)
{
  navigator.RebuildAttachmentsView();
  RefillImageThumbnailForm(document, navigation);
  // The scroll comes last because it needs the rebuilt view. The target is read after the refill,
  // which may itself navigate when the form entry view shows the thumbnail form.
  if (navigation.Target().kind == kNavAttachments)
    navigator.ScrollToAttachment(navigation.Target().id);
}

}  // namespace

void AddAttachments(CCasebookDoc& document, FrameNavigation& navigation, IAttachmentsNavigator& navigator)
{
  const AttachmentsAddDialog dialog = gAttachmentsAddDialog.Get();
  if (dialog && dialog(document))
    AttachmentsChanged(document, navigation, navigator);
}

std::string AttachFile(CCasebookDoc& document, const std::string& path, FrameNavigation& navigation,
                       IAttachmentsNavigator& navigator)
{
  // Tested before a file item is created, so an empty path or a bar without a window leaves the
  // casebook as it was.
  if (path.empty() || !navigator.HasWindow())
    return {};
  const std::shared_ptr<kFileBrowseItem> item = kFileBrowseItem::CreateForFile(path);
  if (!item)
    return {};
  if (!document.Attachments_AddFiles({item}, kShowProgress, kConvertImages, kAppend, kUnusedPosition)) {
    QLOG(kLogError) << "Failed to attach " << path;
    return {};
  }
  // Adding has marked the casebook modified.
  AttachmentsChanged(document, navigation, navigator);
  return item->name;
}

}  // namespace FrameAttachments
