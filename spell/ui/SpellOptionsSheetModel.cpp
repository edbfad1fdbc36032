/*
 * Copies the manager's options and word lists into the pages' members and later writes those
 * copies back. LoadSettings has to run before SaveSettings, since an unloaded sheet would store
 * its default switches, empty paths and empty lists over the real ones.
 */
#include "spell/ui/SpellOptionsSheetModel.h"

#include "spell/CSpellMgr.h"

void SpellOptionsSheetModel::LoadSettings(CSpellMgr& manager)
{
  const CSpellOptions& options = manager.GetOptions();
  general.m_bAutoReplace = options.GetAutoReplace();
  general.m_bIgnoreUppercase = options.GetIgnoreUppercase();
  general.m_bIgnoreNumbers = options.GetIgnoreNumbers();
  general.m_bIgnoreAddresses = options.GetIgnoreAddresses();
  general.m_bIgnoredWordsPersist = options.GetIgnoredWordsPersist();
  general.m_bCheckAfterWordOnly = options.GetCheckAfterWordOnly();
  general.m_strLanguage = options.GetLanguage();
  general.m_strHunspellPath = options.GetHunspellPath();
  general.m_strUserPath = options.GetUserPath();
  general.m_strCustomPath = options.GetCustomPath();
  general.m_strReplacePath = options.GetReplacePath();
  // Emptied first so that no words from an earlier load can remain in the text.
  userWords.clear();
  manager.GetUserWordsText(userWords);
  customWords.clear();
  manager.GetCustomWordsText(customWords);
  // The page reads the pairs again itself when it opens.
  replace.ClearLines();
  // This fills the lines but not the page's rows, so a sheet whose Replacement page never opens
  // still saves the pairs it loaded.
  manager.GetReplacementList(replace.m_lines);
}

void SpellOptionsSheetModel::SaveSettings(CSpellMgr& manager) const
{
  CSpellOptions& options = manager.GetOptions();
  options.SetAutoReplace(general.m_bAutoReplace);
  options.SetIgnoreUppercase(general.m_bIgnoreUppercase);
  options.SetIgnoreNumbers(general.m_bIgnoreNumbers);
  options.SetIgnoreAddresses(general.m_bIgnoreAddresses);
  options.SetIgnoredWordsPersist(general.m_bIgnoredWordsPersist);
  options.SetCheckAfterWordOnly(general.m_bCheckAfterWordOnly);
  options.SetLanguage(general.m_strLanguage.c_str());
  options.SetHunspellPath(general.m_strHunspellPath.c_str());
  options.SetUserPath(general.m_strUserPath.c_str());
  options.SetCustomPath(general.m_strCustomPath.c_str());
  options.SetReplacePath(general.m_strReplacePath.c_str());
  manager.SetUserWordsText(userWords);
  manager.SetCustomWordsText(customWords);
  // The text comes from the lines, not the rows, so pairs added or deleted on the page count only
  // after TakeRowsAsLines has run.
  manager.SetReplacementsText(replace.GetLinesText());
}
