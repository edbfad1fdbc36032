#pragma once
// A spelling options page's caption: the label of its layout in the language resource library.

#include "afx/WinTypes.h"

#include <string>

std::string SpellPageCaption(UINT templateId);
