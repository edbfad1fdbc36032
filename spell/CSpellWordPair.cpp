/*
 * Converts a misspelling and its correction to and from one line of text. Both constructors,
 * FromString and loading end in a normalised pair, so whatever ToString writes for it reads back
 * as the same pair.
 */
#include "spell/CSpellWordPair.h"

#include "afx/CArchive.h"
#include "core/tables/SerialClassTable.h"
#include "spell/SpellWordSet.h"

IMPLEMENT_SERIAL(CSpellWordPair, CObject, SerialSchemaOf("CSpellWordPair"))

CSpellWordPair::CSpellWordPair(const CString& text)
{
  FromString(text);
}

CSpellWordPair::CSpellWordPair(const CString& incorrect, const CString& correct)
    : m_incorrect(incorrect), m_correct(correct)
{
  Normalize();
}

CString CSpellWordPair::ToString() const
{
  return m_incorrect + "=" + m_correct;
}

void CSpellWordPair::FromString(const CString& text)
{
  const std::size_t at = text.find('=');
  // In "teh=" the sign is at 3 and the size is 4, so the correct word would be empty.
  if (at == CString::npos || at == 0 || at + 1 == text.size()) {
    m_incorrect.clear();
    m_correct.clear();
    return;
  }
  m_incorrect = text.substr(0, at);
  m_correct = text.substr(at + 1);
  Normalize();
}

void CSpellWordPair::Normalize()
{
  // Trimming comes before the tests: " =the" passes FromString's check with its sign at 1, and
  // only here does its blank left side become empty.
  m_incorrect = TrimSpellWord(m_incorrect);
  m_correct = TrimSpellWord(m_correct);
  // The text form splits at the first "=": a misspelling holding one would read back as another pair.
  if (m_incorrect.empty() || m_correct.empty() || m_incorrect == m_correct || m_incorrect.find('=') != CString::npos) {
    m_incorrect.clear();
    m_correct.clear();
  }
}

void CSpellWordPair::Serialize(CArchive& ar)
{
  if (ar.IsStoring())
    ar.WriteCString(ToString());
  else
    FromString(ar.ReadCString());
}

std::ostream& operator<<(std::ostream& out, const CSpellWordPair& pair)
{
  return out << pair.ToString();
}
