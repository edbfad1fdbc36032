/*
 * Turns a link's target text into a request posted to the editor frame: an attachment request when
 * the active document has an attachment of that Guid, otherwise a page request for the diagram
 * editor. The service installed here only looks up the active frame at call time and forwards to
 * ShowLinkedItemIn.
 */
#include "control/navigation/LinkedItems.h"

#include "control/navigation/FrameNavigation.h"
#include "control/navigation/NavTarget.h"
#include "core/commands/WindowMessages.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/seams/desktop/IEditorFrame.h"
#include "drawing/attachments/kAttachColl.h"
#include "shapes/seams/LinkedItemServices.h"

#include <memory>
#include <utility>

namespace {

bool IsAttachmentOf(IEditorFrame& frame, const std::string& target)
{
  // A missing document or attachment collection counts as no match, so the target then goes out as
  // a page name.
  ICasebookDocument* document = frame.GetActiveDocument();
  const kAttachColl* attachments = document != nullptr ? document->GetAttachments() : nullptr;
  kWrkBk* attachment = nullptr;
  return attachments != nullptr && attachments->Qry_ByProperty(kPropGuid, target, attachment) != 0;
}

// The service as installed, named so that start-up's check can tell it from another.
struct ShowInActiveFrame {
  std::function<IEditorFrame*()> activeFrame;

  void operator()(const std::string& target) const
  {
    if (IEditorFrame* frame = activeFrame ? activeFrame() : nullptr)
      ShowLinkedItemIn(*frame, target);
  }
};

}  // namespace

void ShowLinkedItemIn(IEditorFrame& frame, const std::string& target)
{
  if (target.empty())
    return;
  // The handler owns the text it is posted.
  auto text = std::make_unique<std::string>(target);
  if (IsAttachmentOf(frame, target))
    frame.PostMessage(Messages::kShowAttachment, 0, reinterpret_cast<LPARAM>(text.release()));
  else
    frame.PostMessage(Messages::kOpenPage, kNavDiagramEditor, reinterpret_cast<LPARAM>(text.release()));
}

void InstallLinkedItems(std::function<IEditorFrame*()> activeFrame)
{
  SetLinkedItemServices({ShowInActiveFrame{std::move(activeFrame)}});
}

bool IsLinkedItemsInstalled()
{
  // Setting hands back the services that were in place, so looking at them means swapping in empty
  // ones; they must be put back below or links would stop working.
  LinkedItemServices services = SetLinkedItemServices({});
  const bool installed = services.showLinkedItem.target<ShowInActiveFrame>() != nullptr;
  SetLinkedItemServices(std::move(services));
  return installed;
}
