#pragma once
// What start-up installs of the streets' windows: the attribute panels of the intersection area,
// the curb return and the parking line for the properties side bar, and the default makers of the
// controls they take from the user-interface shell (which the shell's start-up may replace).

void InstallStreetsUi();
