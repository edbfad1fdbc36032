#pragma once
// The application globals as the core's free functions and small objects reach them. The globals
// register themselves when they load and withdraw when they are destroyed; before that, and in tests
// that register none, the lookup answers null and its callers behave as without an installation.

#include <string>

class kGlobals;

// Installs the globals (null withdraws them) and returns the previous ones.
kGlobals* SetCurrentGlobals(kGlobals* globals);
kGlobals* GetCurrentGlobals();
// The current globals' forms folder, where the zerurizs are installed; empty without globals.
std::string CurrentFormsFolder();
// The language's label of a layer or of a diagram type: the text of section "LayerLabel" keyed by its
// name (a diagram type's name is DiagramUtil::DiagramTypeToString's), the name itself when the language
// has no label or without globals.
std::string LayerLabel(const std::string& name);
