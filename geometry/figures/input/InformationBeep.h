#pragma once
// The short sound of a refused or abandoned step (an Escape that ends a creation). The window layer
// registers the bell; without one nothing sounds, so model code and tests never block on it.

#include "afx/WinTypes.h"

#include <functional>

// Sounds the bell of the given message-box icon type (MB_ICONINFORMATION, ...).
using InformationBeepSink = std::function<void(UINT type)>;

// Installs the services and returns the ones they replace.
InformationBeepSink SetInformationBeepSink(InformationBeepSink services);
// The installed services; empty while none are.
InformationBeepSink GetInformationBeepSink();

void InformationBeep(UINT type);
