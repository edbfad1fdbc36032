#pragma once
// The short sound of a refused or abandoned step (an Escape that ends a creation). The window layer
// registers the bell; without one nothing sounds, so model code and tests never block on it.

#include "afx/WinTypes.h"
#include "core/seams/module/ServiceSlot.h"

#include <functional>

// Sounds the bell of the given message-box icon type (MB_ICONINFORMATION, ...).
using InformationBeepSink = std::function<void(UINT type)>;

inline ServiceSlot<InformationBeepSink> g_informationBeep;

void InformationBeep(UINT type);
