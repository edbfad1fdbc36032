#pragma once
// The current Standard control: the full member set, modal and modeless editing, file and byte-array
// transfer.

#include "control/controls/COleControl.h"

class ZQT6CtlStd : public COleControl<ZQT6CtlStd> {
  DECLARE_DYNCREATE(ZQT6CtlStd)

public:
  static constexpr const char* kProgId = "ZQT6X.ZQT6CtlStd.1";
  static constexpr const char* kTypeLibraryClass = "ZQT6CtlStd";
  static constexpr IID kEventsIid{0x4D8BB262, 0x6852, 0x4E1D, {0x91, 0x65, 0x76, 0x66, 0x07, 0xED, 0x45, 0x50}};
  static constexpr ControlPropertyDefaults kPropertyDefaults{620, 460, false};
  static constexpr bool kHandlesEditorClosed = true;

  static const DispatchMap& GetDispatchMap();
};
