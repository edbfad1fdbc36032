/*
 * Holds the fixed table of the module's COM classes and, beside it, a table of creators filled at
 * run time. SetModuleClassCreator copies a class's identifier and ProgID from the fixed table into
 * the slot of the same index, and GetModuleClassObject serves only slots that have a creator. One
 * mutex guards the slots; the fixed table is constant and is read without it.
 */
#include "core/app/ModuleClasses.h"

#include "com/interfaces/HResult.h"
#include "com/modules/ComModule.h"

#include <array>
#include <mutex>

namespace {

constexpr CLSID kStd5Control{0xB9BBBADC, 0x02FD, 0x467A, {0xAF, 0x98, 0x33, 0x48, 0x4D, 0xD6, 0x9A, 0x19}};
constexpr CLSID kStdPage{0x48FE948F, 0x6559, 0x4172, {0x93, 0x68, 0x21, 0x83, 0x47, 0xE9, 0xF2, 0xDF}};
constexpr CLSID kStdPrintPage{0xF997E8AF, 0x8DAF, 0x4B94, {0x86, 0x1C, 0x35, 0xEF, 0xFC, 0xA3, 0xEC, 0x4B}};
constexpr CLSID kInetControl{0xFE87A3AD, 0x1B74, 0x4F2B, {0xA3, 0x23, 0x9B, 0x9F, 0xBA, 0xE0, 0x7D, 0xCD}};
constexpr CLSID kInetPage{0x77754C41, 0x5E38, 0x41A3, {0xA0, 0x47, 0xF8, 0xDC, 0x48, 0xA9, 0xFF, 0x53}};
constexpr CLSID kInetPrintPage{0x3C2513A7, 0xCA4F, 0x4663, {0x83, 0xD3, 0xC2, 0xE4, 0xAB, 0x65, 0x31, 0x4D}};
constexpr CLSID kStd6Control{0x80D168B6, 0x1975, 0x4BF7, {0xB7, 0x3D, 0x85, 0x4B, 0x71, 0x8C, 0xE5, 0x00}};
constexpr CLSID kAutomation{0xDA06523A, 0xFF68, 0x4451, {0xB6, 0xD8, 0xF5, 0x8B, 0x23, 0xA2, 0x60, 0x04}};

using K = ModuleClassKind;
// Two page identifiers occur twice, at indexes 1 and 7 and at 2 and 8, each time with another
// ProgID and type name string. Code that walks the table sees both rows.
constexpr std::array<ModuleClass, 10> kClasses{{
    {kStd5Control, "ZQT5X.ZQT5CtlStd.1", K::Control, 4912, 1395, false},
    {kStdPage, "ZQT5X.CtlZQT5StdPropPage.1", K::PropertyPage, 4913, 0, false},
    {kStdPrintPage, "ZQTX.XS5PropPagePrint", K::PropertyPage, 4914, 0, false},
    {kInetControl, "ZQT6X.ZQT6CtlInet.1", K::Control, 5392, 1398, true},
    {kInetPage, "ZQT6X.CtlZQT6InetPropPage.1", K::PropertyPage, 5393, 0, false},
    {kInetPrintPage, "ZQTX.XI4PropPagePrint", K::PropertyPage, 5394, 0, false},
    {kStd6Control, "ZQT6X.ZQT6CtlStd.1", K::Control, 5389, 1399, false},
    {kStdPage, "ZQT6X.CtlZQT6StdPropPage.1", K::PropertyPage, 5390, 0, false},
    {kStdPrintPage, "ZQTX.XS4PropPagePrint", K::PropertyPage, 5391, 0, false},
    {kAutomation, "ZQT6X.ZQTCO", K::Automation, 0, 0, false},
}};

// One entry per class identifier. The factory of a class refers to its entry, so the entries never
// move; a creator is set once, before any host asks for the class.
struct Creatable {
  std::mutex mutex;
  std::array<ComClass, kClasses.size()> classes{};
};

Creatable& CreatableClasses()
{
  static Creatable creatable;
  return creatable;
}

}  // namespace

const GUID kModuleTypeLibraryId{0x13097E3E, 0xCB74, 0x4967, {0x8D, 0xFE, 0x1D, 0x75, 0x6F, 0x01, 0xD3, 0xF7}};

std::span<const ModuleClass> GetModuleClasses()
{
  return kClasses;
}

void SetModuleClassCreator(const CLSID& clsid, IUnknown* (*create)())
{
  Creatable& creatable = CreatableClasses();
  std::lock_guard lock(creatable.mutex);
  // The first match ends the search: a creator for kStdPage lands in slot 1 with that row's
  // ProgID, and slot 7 stays without one. An identifier that is not in the table changes nothing.
  for (std::size_t i = 0; i < kClasses.size(); ++i)
    if (kClasses[i].clsid == clsid) {
      creatable.classes[i] = ComClass{clsid, kClasses[i].progId, kClasses[i].progId, create};
      return;
    }
}

HRESULT GetModuleClassObject(REFCLSID clsid, REFIID riid, void** object)
{
  if (!object)
    return E_POINTER;
  *object = nullptr;
  Creatable& creatable = CreatableClasses();
  std::lock_guard lock(creatable.mutex);
  // The span covers the slot itself, not a copy, so what refers to it stays valid while the static
  // table lives. The mutex is held during ModuleGetClassObject and is not recursive, so nothing
  // reached from there may call back into this function or SetModuleClassCreator.
  for (const ComClass& cls : creatable.classes)
    if (cls.create && cls.clsid == clsid)
      return ModuleGetClassObject(std::span<const ComClass>(&cls, 1), clsid, riid, object);
  return CLASS_E_CLASSNOTAVAILABLE;
}
