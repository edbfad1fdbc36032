/*
 * Keeps the makers of a casebook's attachments, custom lists and script manager, each in its own
 * slot. The Install functions swap a maker in and hand back the old one, and the Make functions
 * copy the current maker and call it. SavedCasebookParts copies the three slots when built and
 * writes them back when destroyed.
 */
#include "core/seams/casebook/CasebookParts.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
// One slot per installing subsystem, so that none of them depends on another's order.
ServiceSlot<AttachmentsMaker> gAttachmentsMaker;
ServiceSlot<CustomListsMaker> gCustomListsMaker;
ServiceSlot<ScriptMgrMaker> gScriptMgrMaker;
}  // namespace

AttachmentsMaker InstallAttachmentsMaker(AttachmentsMaker maker)
{
  return gAttachmentsMaker.Exchange(std::move(maker));
}

AttachmentsMaker GetAttachmentsMaker()
{
  return gAttachmentsMaker.Get();
}

CustomListsMaker InstallCustomListsMaker(CustomListsMaker maker)
{
  return gCustomListsMaker.Exchange(std::move(maker));
}

CustomListsMaker GetCustomListsMaker()
{
  return gCustomListsMaker.Get();
}

ScriptMgrMaker InstallScriptMgrMaker(ScriptMgrMaker maker)
{
  return gScriptMgrMaker.Exchange(std::move(maker));
}

ScriptMgrMaker GetScriptMgrMaker()
{
  return gScriptMgrMaker.Get();
}

std::unique_ptr<IAttachColl> MakeAttachmentColl()
{
  // The local copy stays valid during the call even if the slot is refilled meanwhile.
  const AttachmentsMaker maker = gAttachmentsMaker.Get();
  return maker ? maker() : nullptr;
}

std::shared_ptr<ICustomListColl> MakeCustomListColl()
{
  const CustomListsMaker maker = gCustomListsMaker.Get();
  return maker ? maker() : nullptr;
}

std::unique_ptr<IDocScriptMgr> MakeScriptMgrFor(ICasebookDocument& casebook)
{
  const ScriptMgrMaker maker = gScriptMgrMaker.Get();
  return maker ? maker(casebook) : nullptr;
}

// Get leaves the slots filled, so the makers in place stay in use until others are installed.
SavedCasebookParts::SavedCasebookParts()
    : m_attachments(gAttachmentsMaker.Get()), m_customLists(gCustomListsMaker.Get()), m_scriptMgr(gScriptMgrMaker.Get())
{}

// A slot that was empty at construction gets its empty maker back, so a fake installed in between
// does not stay behind.
SavedCasebookParts::~SavedCasebookParts()
{
  gScriptMgrMaker.Set(std::move(m_scriptMgr));
  gCustomListsMaker.Set(std::move(m_customLists));
  gAttachmentsMaker.Set(std::move(m_attachments));
}
