#pragma once
// A common misspelling and its correction, written "incorrect=correct" ("teh=the"). A pair is kept
// normalised: two trimmed, non-empty, different words, or two empty words (the empty pair, written
// "="), which is what a line without a usable pair becomes.

#include "afx/CObject.h"
#include "afx/CString.h"

#include <ostream>

class CSpellWordPair : public CObject {
  DECLARE_SERIAL(CSpellWordPair)

public:
  CSpellWordPair() = default;
  explicit CSpellWordPair(const CString& text);
  CSpellWordPair(const CString& incorrect, const CString& correct);
  CSpellWordPair(const CSpellWordPair&) = default;
  CSpellWordPair& operator=(const CSpellWordPair&) = default;
  ~CSpellWordPair() override = default;

  CString GetIncorrect() const { return m_incorrect; }
  CString GetCorrect() const { return m_correct; }
  bool IsEmpty() const { return m_incorrect.empty() && m_correct.empty(); }

  // The text form: incorrect, '=', correct.
  CString ToString() const;
  // Cuts the text at its first '='; further '=' belong to the correct word. Without a '=', or with
  // it first or last, the pair becomes empty. Then Normalize.
  void FromString(const CString& text);
  // Trims both words; when either is then empty, both are equal (case counts) or the incorrect word
  // holds a '=' (its text form would read back as another pair), both become empty.
  void Normalize();

  // Load reads one archive string and takes it as the text form; store writes the text form.
  void Serialize(CArchive& ar) override;

  // Pairs order by their incorrect words, case counting.
  bool operator<(const CSpellWordPair& other) const { return m_incorrect < other.m_incorrect; }

private:
  CString m_incorrect;
  CString m_correct;
};

std::ostream& operator<<(std::ostream& out, const CSpellWordPair& pair);
