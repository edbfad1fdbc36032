#pragma once
// A casebook's script manager as the casebook document holds it: the scripts' side of the document
// (IDocScripts) and the entry that starts the zeruriz's scripts and tells them that the casebook is
// ready. The scripts subsystem's manager implements it; the document owns it.

#include "core/seams/casebook/IDocScripts.h"

#include <string>

class IDocScriptMgr : public IDocScripts {
public:
  // Sends the zeruriz's scripts (of that key, from that folder) to the interpreter when they are not
  // there yet, or when `force` is set, and signals that the casebook is ready. With `force` and an
  // empty key and folder the scripts already loaded are told again. True when the scripts are ready.
  virtual bool CasebookScriptEnsureReady(const std::string& zerurizKey, const std::string& scriptFolder,
                                         bool force) = 0;
};
