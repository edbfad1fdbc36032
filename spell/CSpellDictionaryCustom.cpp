/*
 * Loads the custom word list from the user's file, which can start as a copy of the default one.
 */
#include "spell/CSpellDictionaryCustom.h"

#include "core/tables/SerialClassTable.h"
#include "spell/SpellFiles.h"

IMPLEMENT_SERIAL(CSpellDictionaryCustom, CSpellFileDictionary, SerialSchemaOf("CSpellDictionaryCustom"))

CSpellDictionaryCustom::CSpellDictionaryCustom()
    : CSpellFileDictionary("Could not open/create Custom dictionary file %s.\nReason: %s")
{}

void CSpellDictionaryCustom::SetPaths(const CString& path, const CString& defaultFolder)
{
  // Both members must be set before the load, which reads them.
  m_path = path;
  m_defaultFolder = defaultFolder;
  LoadDictionary();
}

int CSpellDictionaryCustom::SetWords(const std::vector<CString>& words)
{
  ReplaceWords(words);
  return static_cast<int>(words.size());
}

void CSpellDictionaryCustom::LoadDictionary()
{
  // SaveDictionary runs only on a false answer; the base load follows either way.
  if (!CopyDefaultDictionary(m_path, m_defaultFolder))
    SaveDictionary();
  CSpellFileDictionary::LoadDictionary();
}
