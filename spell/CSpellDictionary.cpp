/*
 * Gives the abstract dictionary base its run-time class information.
 */
#include "spell/CSpellDictionary.h"

IMPLEMENT_DYNAMIC(CSpellDictionary, CObject)
