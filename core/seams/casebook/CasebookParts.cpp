#include "core/seams/casebook/CasebookParts.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
// One slot per installing subsystem, so that none of them depends on another's order.
ServiceSlot<AttachmentsMaker> gAttachments;
ServiceSlot<CustomListsMaker> gCustomLists;
ServiceSlot<ScriptMgrMaker> gScriptMgr;
}  // namespace

AttachmentsMaker InstallAttachmentsMaker(AttachmentsMaker maker)
{
  return gAttachments.Exchange(std::move(maker));
}

AttachmentsMaker GetAttachmentsMaker()
{
  return gAttachments.Get();
}

CustomListsMaker InstallCustomListsMaker(CustomListsMaker maker)
{
  return gCustomLists.Exchange(std::move(maker));
}

CustomListsMaker GetCustomListsMaker()
{
  return gCustomLists.Get();
}

ScriptMgrMaker InstallScriptMgrMaker(ScriptMgrMaker maker)
{
  return gScriptMgr.Exchange(std::move(maker));
}

ScriptMgrMaker GetScriptMgrMaker()
{
  return gScriptMgr.Get();
}

std::unique_ptr<IAttachColl> MakeAttachmentColl()
{
  const AttachmentsMaker maker = gAttachments.Get();
  return maker ? maker() : nullptr;
}

std::shared_ptr<ICustomListColl> MakeCustomListColl()
{
  const CustomListsMaker maker = gCustomLists.Get();
  return maker ? maker() : nullptr;
}

std::unique_ptr<IDocScriptMgr> MakeScriptMgrFor(ICasebookDocument& casebook)
{
  const ScriptMgrMaker maker = gScriptMgr.Get();
  return maker ? maker(casebook) : nullptr;
}

SavedCasebookParts::SavedCasebookParts()
    : m_attachments(gAttachments.Get()), m_customLists(gCustomLists.Get()), m_scriptMgr(gScriptMgr.Get())
{}

SavedCasebookParts::~SavedCasebookParts()
{
  gScriptMgr.Set(std::move(m_scriptMgr));
  gCustomLists.Set(std::move(m_customLists));
  gAttachments.Set(std::move(m_attachments));
}
