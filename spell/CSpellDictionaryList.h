#pragma once
// The installed hunspell dictionaries: the files "<language>Hunspell.dic" of the program's "dic"
// folder, by full path. The options page makes language names of them.

#include "afx/CString.h"

#include <list>

class CSpellDictionaryList : public std::list<CString> {
public:
  // Appends the dictionaries of the module's program folder (the list is not emptied first) and
  // sorts the whole list; returns 0, or the system's error code of a folder that could not be read to
  // the end, in which case the list is left unsorted.
  int Fill();
  // The same for the program folder given.
  int Fill(const CString& programFolder);
};
