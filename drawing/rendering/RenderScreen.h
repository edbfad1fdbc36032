#pragma once
// The screen that renderings of a drawing measure against: its logical resolution and depth from the
// display (96 pixels per inch at 24 bits without one), taken as a 1920 x 1080 surface of that
// resolution where a size in millimetres is needed, and the text factor a fitted context takes.

struct RenderScreen {
  int dpiX = 96;
  int dpiY = 96;
  int depth = 24;
  int widthPixels = 1920;
  int heightPixels = 1080;
  int widthMillimetres = 508;
  int heightMillimetres = 286;
};

RenderScreen QueryRenderScreen();

// The inverse of the zoom, times the resolution over the screen's pixels per inch when they differ.
double RenderTextFactor(double zoom, int resolution, int screenDpi);
