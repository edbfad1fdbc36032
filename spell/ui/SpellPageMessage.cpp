/*
 * Shows a spelling string through the application object; without one, nothing appears.
 */
#include "spell/ui/SpellPageMessage.h"

#include "afx/MessageBox.h"
#include "core/app/CAppCommon.h"
#include "spell/WordTokeniser.h"

void ShowSpellPageMessage(UINT stringNumber)
{
  if (CAppCommon* app = GetAppCommon())
    app->ShowMessage(LoadSpellText(stringNumber), MB_OK);
}
