/*
 * Ties the base class's word list to the user's file and open-failure message.
 */
#include "spell/CSpellDictionaryUser.h"

#include "core/tables/SerialClassTable.h"

IMPLEMENT_SERIAL(CSpellDictionaryUser, CSpellFileDictionary, SerialSchemaOf("CSpellDictionaryUser"))

CSpellDictionaryUser::CSpellDictionaryUser()
    : CSpellFileDictionary("Could not open/create user dictionary file %s.\nReason: %s")
{}

void CSpellDictionaryUser::SetPath(const CString& path)
{
  m_path = path;
  // Loading adds to the words held, so switching files needs Reset first.
  if (!m_path.empty())
    LoadDictionary();
  else
    SaveDictionary();
}
