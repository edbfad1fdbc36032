#pragma once
// The Standard control of the previous version, kept for existing hosts: that version's member set
// (ActiveSceneName, SceneNames, GetSceneName and SceneRename instead of the scene title and
// description methods). Its interfaces are not in the type library.

#include "control/controls/COleControl.h"

class CtlZQT5Em : public COleControl<CtlZQT5Em> {
  DECLARE_DYNCREATE(CtlZQT5Em)

public:
  static constexpr const char* kProgId = "ZQT5X.ZQT5CtlStd.1";
  static constexpr const char* kTypeLibraryClass = nullptr;
  static constexpr IID kEventsIid{0xCECFCC6E, 0x74E1, 0x43D2, {0x98, 0xB8, 0x11, 0xBE, 0xC5, 0xCD, 0xC3, 0x8A}};
  static constexpr ControlPropertyDefaults kPropertyDefaults{620, 460, false};
  static constexpr bool kHandlesEditorClosed = true;

  static const DispatchMap& GetDispatchMap();
};
