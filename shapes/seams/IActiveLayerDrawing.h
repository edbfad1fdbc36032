#pragma once
// What a multi-shape path asks of a drawing: its list of layers and which of them is active. The
// drawing class implements it.

#include "afx/WinTypes.h"

class kLayerColl;

class IActiveLayerDrawing {
public:
  virtual ~IActiveLayerDrawing() = default;
  virtual DWORD Qry_ActiveLayerId() const = 0;
  virtual kLayerColl& Qry_LayerColl() = 0;
};
