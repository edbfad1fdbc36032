#pragma once
// The parts of a casebook document that subsystems around the document supply: its attachment and
// custom list collections, and the disposal of its script manager. They install them at start-up
// through g_casebookParts; tests install fakes.

#include "core/seams/IAttachColl.h"
#include "core/seams/ICustomListColl.h"
#include "core/seams/ServiceSlot.h"

#include <functional>
#include <memory>

class CDocScriptMgr;

struct CasebookPartServices {
  // A new, empty attachment collection.
  std::function<std::unique_ptr<IAttachColl>()> newAttachments;
  // A new, empty custom list collection.
  std::function<std::shared_ptr<ICustomListColl>()> newCustomLists;
  // Deletes a script manager the document owns.
  std::function<void(CDocScriptMgr*)> deleteScriptMgr;
};

inline ServiceSlot<CasebookPartServices> g_casebookParts;
