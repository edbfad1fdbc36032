#pragma once
// Start-up of the attribute panel: the side bar makes it through the attribute panel table for every
// shape whose panel is the general one (1163) and for every multiple selection.

// Registers the panel's maker under 1163.
void InstallAttributePanel();
// Whether the maker registered under 1163 is this one.
bool IsAttributePanelInstalled();
