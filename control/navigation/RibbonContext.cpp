/*
 * Picks the ribbon's context mask by navigation kind, then adds a document type bit. The allow
 * mask must be set before ContextForKind runs, because the attachments case replaces it.
 */
#include "control/navigation/RibbonContext.h"

#include "control/navigation/NavTarget.h"

namespace {

constexpr int kZerurizMaster = 1;
constexpr int kTemplate = 6;

DWORD ContextForKind(const RibbonConditions& c, DWORD& allow)
{
  if (!c.hasRibbon)
    return 0x00800000;
  // The form-entry bit 0x200 is absent while form pages open in the form entry view.
  const DWORD formEditing = c.formEntryMode ? 0 : 0x200;
  switch (c.kind) {
  case kNavFormEntry:
    return 0x00800200;
  case kNavAttachments:
    if (c.attachmentsMode == 1)
      return 0x00820000 | formEditing;
    allow = c.readOnly ? 0xFA000000 : 0xFB000000;
    return 0x04840000 | formEditing;
  default:
    return 0x00800000 | formEditing;
  }
}

}  // namespace

RibbonContext ComputeRibbonContext(const RibbonConditions& c)
{
  RibbonContext result;
  result.allow = c.readOnly ? 0xFE000000 : 0xFF000000;
  result.context = ContextForKind(c, result.allow);
  if (c.docType == kZerurizMaster)
    result.context |= 0x100;
  else if (c.docType == kTemplate)
    result.context |= 0x800;
  // Exactly one of the three bits ends up set: docType 7 in attachments mode 2 with form editing
  // gives 0x04840000 | 0x200 | 0x1000 = 0x04841200.
  if ((result.context & (0x100 | 0x800)) == 0)
    result.context |= 0x1000;
  return result;
}
