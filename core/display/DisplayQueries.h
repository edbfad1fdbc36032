#pragma once
// Screen and drawing queries that the model caches once per process.

// Vertical pixels per logical inch of the screen, measured on first use and kept; 120 when no
// display can be queried then.
int GetScreenDpiY();
// Forgets the measured resolution, so the next GetScreenDpiY measures again (a display change).
void ResetScreenDpiCache();

// Whether colour planes x bits per pixel of the screen exceed 23; false without a display.
bool IsTrueColorDisplay();

// The arc tracing step in device pixels: [Visual] ArcPixelGap (default 5), kept once it is above 0;
// a stored value of 0 or below gives 5 and is read again on the next call.
int GetArcPixelGap();
