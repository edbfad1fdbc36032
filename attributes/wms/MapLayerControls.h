#pragma once
// What the map layer page's controls show, kept apart from their windows: the page's rules read and
// write this record, and the page's window mirrors it on its tab control (numbers are the controls').

#include <string>
#include <vector>

// A drop-down list: its items and the selected one (-1 for none).
struct MapChoiceList {
  std::vector<std::string> items;
  int selected = -1;

  // The selected item's text; empty without a selection.
  std::string Text() const;
  void Clear();
  // Selects the item equal to `text`; false, the selection kept, when none is.
  bool SelectExact(const std::string& text);
  // Selects the first item that starts with `text` ignoring case, as list boxes select; false, the
  // selection kept, when none does.
  bool SelectPrefix(const std::string& text);
  // Selects the first item when there is one.
  void SelectFirst();
};

struct MapLayerControls {
  // Tab 0, "Global Options".
  MapChoiceList services;              // 2
  bool customServerLabelGrey = false;  // label 3 painted grey
  bool customServerEnabled = true;     // edit 4
  std::string customServerUrl;         // 4
  std::string geocodeKey;              // 6
  unsigned checkedRadio = 9;           // 9 TMS, 10 WMS, 11 ESRI; 9 is checked at creation
  // Tab 1, "TMS".
  std::string tmsUrl, tmsAttribution, tmsMinZoom, tmsMaxZoom;  // 13, 15, 17, 19
  // Tab 2, "WMS".
  std::string wmsUrl;                  // 22
  MapChoiceList versions;              // 38
  MapChoiceList layers;                // 25
  MapChoiceList coordinateSystems;     // 36
  std::string wmsMinZoom, wmsMaxZoom;  // 31, 33
  std::string wmsAttribution;          // 29
  MapChoiceList formats;               // 27
  // Tab 3, "ESRI".
  std::string esriUrl, esriAttribution, esriMinZoom, esriMaxZoom;  // 40, 42, 44, 46

  // The tab shown and the control with the focus (0: none given by the page).
  int selectedTab = 0;
  unsigned focusedControl = 0;
};
