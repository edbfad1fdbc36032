// The probes of the module object: the Lua engine load makes, the document manager the first control
// makes, the documents it counts and closes, and the spell manager the first control starts.

#include "casebook/document/CDocument.h"
#include "core/app/CAppCommon.h"
#include "core/documents/CDocManagerEx.h"
#include "core/documents/OpenNewDocument.h"
#include "forms/scripts/CLuaMgr.h"
#include "module/probes/ModuleProbes.h"
#include "spell/CSpellMgr.h"

namespace probes {

// Load made the application's Lua engine, with no Lua state yet (nothing initialises it during
// start-up).
int LuaEngine()
{
  const CAppCommon* app = GetAppCommon();
  const auto* manager = app ? dynamic_cast<const CLuaMgr*>(app->GetLuaMgr()) : nullptr;
  return manager && manager->Qry_State() == nullptr ? 1 : 0;
}

// The first control's start-up made the document manager and the documents' save prompts reach it.
int DocumentManager()
{
  const CAppCommon* app = GetAppCommon();
  return app && app->GetDocManager() && GetDocumentManagerServices().promptFileName ? 1 : 0;
}

// Closes all documents through the module's document manager: 1 when there is one, else 0.
int CloseAllDocuments()
{
  const CAppCommon* app = GetAppCommon();
  CDocManagerEx* manager = app ? app->GetDocManager() : nullptr;
  if (!manager)
    return 0;
  manager->CloseAllDocuments(false);
  return 1;
}

// The count of open casebooks the module's opening paths read, or -1 when start-up installed none.
int OpenDocumentCount()
{
  return OpenDocumentCountNow().value_or(-1);
}

// The module object's spell manager is the spelling library's.
int SpellManager()
{
  const CAppCommon* app = GetAppCommon();
  return app && dynamic_cast<CSpellMgr*>(app->GetSpellMgr()) ? 1 : 0;
}

// The spell manager was started for the program's default dictionary: it knows a word and finds a
// misspelling. Before it starts it finds every word correct.
int SpellChecking()
{
  const CAppCommon* app = GetAppCommon();
  auto* manager = app ? dynamic_cast<CSpellMgr*>(app->GetSpellMgr()) : nullptr;
  return manager && manager->IsReady() && manager->IsWordCorrect("receive") && !manager->IsWordCorrect("recieve") ? 1
                                                                                                                  : 0;
}

}  // namespace probes
