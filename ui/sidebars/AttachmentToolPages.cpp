/*
 * Keeps one maker of tool pages for the whole program in a slot: installing swaps it, and a page
 * request calls the current one, giving null without a maker or host.
 */
#include "ui/sidebars/AttachmentToolPages.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<AttachmentToolMaker> gAttachmentToolMaker;
}  // namespace

AttachmentToolMaker InstallAttachmentToolMaker(AttachmentToolMaker maker)
{
  return gAttachmentToolMaker.Exchange(std::move(maker));
}

AttachmentToolMaker GetAttachmentToolMaker()
{
  return gAttachmentToolMaker.Get();
}

wxWindow* MakeAttachmentToolPage(const AttachmentToolRequest& request)
{
  // The call goes through a local copy, which a swap of the slot meanwhile does not touch.
  const AttachmentToolMaker maker = gAttachmentToolMaker.Get();
  return maker && request.host ? maker(request) : nullptr;
}
