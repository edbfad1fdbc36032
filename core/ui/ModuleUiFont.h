#pragma once
// The module's user-interface font: the first of the shared fonts (8 points) in the profile's face,
// resolved to an installed family; the program's default face before the globals are loaded.

#include <wx/font.h>

wxFont ModuleUiFont();
