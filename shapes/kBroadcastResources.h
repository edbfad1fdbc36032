#pragma once
// The record a broadcast carries through a workbook to its drawings, layers and shapes: the key, two
// argument texts, where it was sent from, an optional GUID map, and whether a receiver changed
// something.

#include "afx/WinTypes.h"

#include <map>
#include <string>

class ICasebookDocument;
class IDrawing;
class IWorkbook;

struct kBroadcastResources {
  std::string key;
  std::string argument1;
  std::string argument2;
  ICasebookDocument* document = nullptr;
  IWorkbook* workbook = nullptr;
  IDrawing* drawing = nullptr;
  // Old GUID text to new GUID text; null when the broadcast carries none.
  std::map<std::string, std::string>* guidMap = nullptr;
  // Set to 1 by a receiver that changed something.
  DWORD changed = 0;
};
