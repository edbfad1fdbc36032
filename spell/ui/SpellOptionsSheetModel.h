#pragma once
// What the spelling options sheet carries between the spell manager and its four pages: the General
// page's settings, the user's and the custom words as one text each (a word a line, each line ending
// in CR LF), and the Replacement page's pairs. Nothing reaches the manager before SaveSettings.

#include "afx/CString.h"
#include "spell/ui/SpellGeneralPageModel.h"
#include "spell/ui/SpellReplacePageModel.h"

class CSpellMgr;

class SpellOptionsSheetModel {
public:
  // Fills the pages from the manager's options and dictionaries.
  void LoadSettings(CSpellMgr& manager);
  // The General page through the options' setters (the switches, the language, the four paths), then
  // the user words, the custom words and the pairs, each list replaced and its file written at once,
  // changed or not.
  void SaveSettings(CSpellMgr& manager) const;

  SpellGeneralPageModel general;
  CString userWords;
  CString customWords;
  SpellReplacePageModel replace;
};
