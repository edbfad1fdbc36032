/*
 * Registers a maker that returns a new kAttachColl on each call.
 */
#include "drawing/attachments/AttachCollStartup.h"

#include "core/seams/casebook/CasebookParts.h"
#include "drawing/attachments/kAttachColl.h"

void InstallAttachColl()
{
  InstallAttachmentsMaker([] { return std::make_unique<kAttachColl>(); });
}
