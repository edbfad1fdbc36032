#pragma once
// A station point of a station line: a measured point given by its distance along the line and its
// signed offset across it. Field measurement gives it its data, archive form and editing; the line
// owns its points and deletes them through this virtual destructor.

#include "afx/CObject.h"

class kStationPt : public CObject {
public:
  ~kStationPt() override = default;
};
