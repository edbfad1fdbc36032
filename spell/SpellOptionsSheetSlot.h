#pragma once
// The spelling options sheet is a window above the spelling library: the spelling windows install its
// maker here at start-up, and CSpellMgr::ShowOptions runs what it makes. Without a maker the options
// cannot be shown and nothing changes.

#include "afx/CString.h"

#include <functional>
#include <memory>

class CSpellMgr;

// One run of the options sheet over a spell manager's settings.
class ISpellOptionsSheet {
public:
  virtual ~ISpellOptionsSheet() = default;
  // Copies the manager's options and word lists into the pages.
  virtual void LoadSettings() = 0;
  // Runs the sheet modally; true when the user ends it with OK.
  virtual bool RunModal() = 0;
  // Writes the pages back into the manager, saving the three word lists' files at once.
  virtual void SaveSettings() = 0;
};

// Makes the sheet over the manager with the caption.
using SpellOptionsSheetMaker =
    std::function<std::unique_ptr<ISpellOptionsSheet>(CSpellMgr& manager, const CString& caption)>;

// Installs the maker (an empty one removes it) and returns the one it replaces.
SpellOptionsSheetMaker InstallSpellOptionsSheet(SpellOptionsSheetMaker maker);
SpellOptionsSheetMaker GetSpellOptionsSheet();
// The installed maker's sheet; null while none is installed.
std::unique_ptr<ISpellOptionsSheet> MakeSpellOptionsSheet(CSpellMgr& manager, const CString& caption);
