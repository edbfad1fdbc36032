#pragma once
// The parts of a casebook document that subsystems around the document supply: its attachment and
// custom list collections, and the script manager of a casebook whose zeruriz carries scripts. Each
// subsystem installs its maker at start-up, in any order; tests install fakes.

#include "core/seams/casebook/IAttachColl.h"
#include "core/seams/casebook/ICustomListColl.h"
#include "core/seams/casebook/IDocScriptMgr.h"

#include <functional>
#include <memory>

class ICasebookDocument;

// A new, empty attachment collection (installed by the drawing's attachments).
using AttachmentsMaker = std::function<std::unique_ptr<IAttachColl>()>;
// A new, empty custom list collection (installed by the custom lists).
using CustomListsMaker = std::function<std::shared_ptr<ICustomListColl>()>;
// A new script manager (its own script state) for the casebook; the document owns it and deletes it
// before it goes (installed by the forms' scripts).
using ScriptMgrMaker = std::function<std::unique_ptr<IDocScriptMgr>(ICasebookDocument& casebook)>;

// Each installs its maker and returns the one it replaces; each Get reads what is installed.
AttachmentsMaker InstallAttachmentsMaker(AttachmentsMaker maker);
AttachmentsMaker GetAttachmentsMaker();
CustomListsMaker InstallCustomListsMaker(CustomListsMaker maker);
CustomListsMaker GetCustomListsMaker();
ScriptMgrMaker InstallScriptMgrMaker(ScriptMgrMaker maker);
ScriptMgrMaker GetScriptMgrMaker();

// The installed makers' parts; null while the maker is not installed (a casebook without a script
// manager runs no scripts).
std::unique_ptr<IAttachColl> MakeAttachmentColl();
std::shared_ptr<ICustomListColl> MakeCustomListColl();
std::unique_ptr<IDocScriptMgr> MakeScriptMgrFor(ICasebookDocument& casebook);

// The three makers as they stand, put back when it ends; for tests that install their own.
class SavedCasebookParts {
public:
  SavedCasebookParts();
  ~SavedCasebookParts();
  SavedCasebookParts(const SavedCasebookParts&) = delete;
  SavedCasebookParts& operator=(const SavedCasebookParts&) = delete;

private:
  AttachmentsMaker m_attachments;
  CustomListsMaker m_customLists;
  ScriptMgrMaker m_scriptMgr;
};
