#pragma once
// The module's ten COM classes in the order their factories come into being: three controls, two
// property pages per control and the automation object. The general and print pages of the previous
// version's control share their class identifiers with those of the current Standard control.

#include "afx/WinRecords.h"
#include "com/interfaces/IUnknown.h"

#include <span>

enum class ModuleClassKind { Control, PropertyPage, Automation };

struct ModuleClass {
  CLSID clsid;
  const char* progId;
  ModuleClassKind kind;
  // The string of its type name in the language library; 0: the ProgID is its name.
  UINT typeNameString;
  // Controls: the toolbox bitmap resource.
  UINT toolboxBitmap;
  // Registered in the safe-for-scripting and safe-for-initialising categories.
  bool safeForScripting;
};

// The miscellaneous status of the three controls: set client site first, activate when visible,
// inside-out, cannot link inside, recompose on resize.
inline constexpr DWORD kControlMiscStatus = 0x20191;

// The identifier of the module's type library (version 1.0).
extern const GUID kModuleTypeLibraryId;

std::span<const ModuleClass> GetModuleClasses();

// Makes a class creatable: the subsystem that implements it registers its creator (a new object
// with one reference, or null). Until then the class answers CLASS_E_CLASSNOTAVAILABLE.
void SetModuleClassCreator(const CLSID& clsid, IUnknown* (*create)());

// The class factory of a creatable class; CLASS_E_CLASSNOTAVAILABLE for any other.
HRESULT GetModuleClassObject(REFCLSID clsid, REFIID riid, void** object);
