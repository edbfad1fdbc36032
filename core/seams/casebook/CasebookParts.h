#pragma once
// The parts of a casebook document that subsystems around the document supply: its attachment and
// custom list collections, and the script manager of a casebook whose zeruriz carries scripts. They
// install them at start-up through g_casebookParts; tests install fakes.

#include "core/seams/casebook/IAttachColl.h"
#include "core/seams/casebook/ICustomListColl.h"
#include "core/seams/casebook/IDocScriptMgr.h"
#include "core/seams/module/ServiceSlot.h"

#include <functional>
#include <memory>

class ICasebookDocument;

struct CasebookPartServices {
  // A new, empty attachment collection.
  std::function<std::unique_ptr<IAttachColl>()> newAttachments;
  // A new, empty custom list collection.
  std::function<std::shared_ptr<ICustomListColl>()> newCustomLists;
  // A new script manager (its own script state) for the casebook; the document owns it and deletes it
  // before it goes. Empty, or null from it, while no scripts subsystem is installed: the casebook then
  // runs no scripts.
  std::function<std::unique_ptr<IDocScriptMgr>(ICasebookDocument& casebook)> newScriptMgr;
};

inline ServiceSlot<CasebookPartServices> g_casebookParts;
