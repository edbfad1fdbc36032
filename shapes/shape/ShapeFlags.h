#pragma once
// The bits of flag set 1, the flag word every object of the drawing model carries. The names are
// those of the shape flag table (core/tables/PropertyTables.h), which gives their captions.

#include "afx/WinTypes.h"

namespace ShapeFlag {
constexpr DWORD kInheritPFC = 0x1;
constexpr DWORD kSymmetricDrag = 0x2;
constexpr DWORD kAlignToStreet = 0x4;
constexpr DWORD kHasFront = 0x8;
constexpr DWORD kTextNoRotate = 0x10;
constexpr DWORD kTextInvertOK = 0x20;
constexpr DWORD kLnSymbReflTerm = 0x40;
constexpr DWORD kLnSymbStopTerm = 0x80;
constexpr DWORD kArticProjComp = 0x100;
constexpr DWORD kArticBBoxExclud = 0x200;
constexpr DWORD kArticNoMergePnt = 0x400;
constexpr DWORD kArticPaintTop = 0x800;
constexpr DWORD kIconBorderDraw = 0x1000;
constexpr DWORD kSuppressPrint = 0x2000;
constexpr DWORD kPositionLocked = 0x4000;
constexpr DWORD kSizeLocked = 0x8000;
constexpr DWORD kShowResizeHandles = 0x80000;
constexpr DWORD kCanSelectComponents = 0x100000;
constexpr DWORD kHideInDgmEditor = 0x800000;
// The Delete key, the delete command and Cut leave the object alone.
constexpr DWORD kUndeletable = 0x1000000;
constexpr DWORD kLnSymbFillBound = 0x2000000;
constexpr DWORD kHideInFrmEditor = 0x4000000;
constexpr DWORD kRotationLocked = 0x8000000;
constexpr DWORD kSuppressXmlOut = 0x10000000;
// Form-item state that the form commands test.
constexpr DWORD kFormItemState = 0x40000000;
}  // namespace ShapeFlag
