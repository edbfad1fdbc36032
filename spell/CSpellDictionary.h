#pragma once
// What every spelling dictionary answers: whether it has content, and whether a word is in it. A
// dictionary without content accepts every word, so that the spell manager can ask them all.

#include "afx/CObject.h"
#include "afx/CString.h"

class CSpellDictionary : public CObject {
  DECLARE_DYNAMIC(CSpellDictionary)

public:
  ~CSpellDictionary() override = default;

  virtual bool IsLoaded() const = 0;
  // True when the word is in the dictionary, and for every word while it is not loaded.
  virtual bool Check(const CString& word) const = 0;

protected:
  CSpellDictionary() = default;
};
