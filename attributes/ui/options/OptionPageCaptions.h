#pragma once
// The captions the option pages show in the sheet's tree.

#include "afx/WinTypes.h"

#include <string>

// The caption of the page of that template number; empty for the pages the sheet never shows.
std::string OptionPageCaption(UINT templateId);
