#include "drawing/attachments/AttachCollStartup.h"

#include "core/seams/casebook/CasebookParts.h"
#include "drawing/attachments/kAttachColl.h"

void InstallAttachColl()
{
  CasebookPartServices parts = g_casebookParts.Get();
  parts.newAttachments = [] { return std::make_unique<kAttachColl>(); };
  g_casebookParts.Set(std::move(parts));
}
