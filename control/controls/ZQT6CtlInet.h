#pragma once
// The Internet control, for web pages: no file member, no modeless editor, export to a URL instead of
// files. It is marked safe for scripting, so the operations that could reach a local path refuse
// for it.

#include "control/controls/COleControl.h"

class ZQT6CtlInet : public COleControl<ZQT6CtlInet> {
  DECLARE_DYNCREATE(ZQT6CtlInet)

public:
  static constexpr const char* kProgId = "ZQT6X.ZQT6CtlInet.1";
  static constexpr const char* kTypeLibraryClass = "ZQT6CtlInet";
  static constexpr IID kEventsIid{0xE5611482, 0xDCCE, 0x4B9A, {0x8D, 0x68, 0x0B, 0xD4, 0xA1, 0xE3, 0xEE, 0x0D}};
  static constexpr ControlPropertyDefaults kPropertyDefaults{780, 580, true};
  static constexpr bool kHandlesEditorClosed = false;

  ZQT6CtlInet();

  static const DispatchMap& GetDispatchMap();
};
