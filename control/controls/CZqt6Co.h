#pragma once
// The automation object, for clients that cannot host a control: the duzurovov and scene operations
// without a window, events, persistence or property pages. It has no owner control, so nothing is
// marked modified or invalidated, and its properties start at zero.

#include "control/controls/CControlObject.h"

class CZqt6Co : public CControlObject<CZqt6Co> {
  DECLARE_DYNCREATE(CZqt6Co)

public:
  static constexpr const char* kProgId = "ZQT6X.ZQTCO";
  static constexpr const char* kTypeLibraryClass = "ZQTCO";

  CZqt6Co() : CControlObject<CZqt6Co>(nullptr) {}

  static const DispatchMap& GetDispatchMap();
};
