#pragma once
// The persisted properties of the three controls, in their exchange order, with the defaults that
// differ between the control classes.

#include "afx/WinTypes.h"
#include "com/interfaces/ComTypes.h"

class CControlMembers;
class CPropExchange;

struct ControlPropertyDefaults {
  SHORT editorRight;
  SHORT editorBottom;
  // Whether "UserID" is persisted: only the Internet control keeps it.
  bool persistsUserId;
};

// The property-set version the controls write, 1.0 with the major version in the high word.
inline constexpr DWORD kControlPropertyVersion = 0x10000;
// The stock background colour's default: white.
inline constexpr LONG kDefaultBackColor = 0xFFFFFF;

// Exchanges "MaximizeEditorWindow", the editor window's left, right, top and bottom, the print
// rectangle's left, top, right, bottom and margin, "UserID" (when persisted) and "MultiSceneEdit"
// with the control's values, in that order. Loading (and resetting) sets the object's MultiSceneEdit
// and through it the editor instance's multi-scene flag. False when a save fails.
bool ExchangeControlProperties(CPropExchange& px, CControlMembers& control, const ControlPropertyDefaults& defaults);
