#pragma once
// The spelling windows' messages: a box with OK and the text of the string, shown only while message
// display is on.

#include "afx/WinTypes.h"

void ShowSpellPageMessage(UINT stringNumber);
