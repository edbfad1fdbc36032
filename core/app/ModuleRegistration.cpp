/*
 * Writes or removes the registry entries of the type library and the classes. RegisterModule and
 * UnregisterModule run the same sequence with a flag: load the globals, check the type library,
 * read the type names, then hand two callbacks to UpdateServerRegistry, one for the library and
 * one for the classes. The text of a failure travels through the module registration error, which
 * lower steps set and this code reads back and extends. LoadRegistrationGlobals and
 * ReadModuleTypeLibrary prepare what a caller puts into ModuleRegistration.
 */
#include "core/app/ModuleRegistration.h"

#include "com/interfaces/GuidText.h"
#include "com/interfaces/HResult.h"
#include "com/modules/ComModule.h"
#include "com/objects/TypeLibrary.h"
#include "core/app/CAppCommon.h"
#include "core/app/ModuleClasses.h"
#include "core/base/Log.h"
#include "core/globals/InstallFolders.h"
#include "core/language/LanguageFiles.h"
#include "core/language/LoadResString.h"
#include "core/seams/module/IStartupGlobals.h"
#include "registry/RegTree.h"
#include "reslib/CurrentResourceLibrary.h"
#include "reslib/ResourceLibrary.h"

#include <string>
#include <vector>

namespace {

// The two standard component categories of controls that scripts may drive and initialise.
constexpr GUID kCatidSafeForScripting{0x7DD95801, 0x9882, 0x11CF, {0x9F, 0xA9, 0x00, 0xAA, 0x00, 0x6C, 0x42, 0xC4}};
constexpr GUID kCatidSafeForInitializing{0x7DD95802, 0x9882, 0x11CF, {0x9F, 0xA9, 0x00, 0xAA, 0x00, 0x6C, 0x42, 0xC4}};
constexpr std::size_t kMaxCategoryDescription = 127;

void SetClassesText(RegTree& tree, const std::string& path, const std::string& name, const std::string& value)
{
  tree.SetValue(HKEY_CLASSES_ROOT, path, name, RegValue::String(value));
}

// Adds the category with its English description and lists the class under it.
void AddImplementedCategory(RegTree& tree, const CLSID& clsid, const GUID& catid, std::string description)
{
  // Longer descriptions are cut to 127 characters; the two used below have 35 and 50 and pass
  // unchanged.
  if (description.size() > kMaxCategoryDescription)
    description.resize(kMaxCategoryDescription);
  const std::string category = GuidToString(catid);
  SetClassesText(tree, "Component Categories\\" + category, "409", description);
  tree.Create(HKEY_CLASSES_ROOT, "CLSID\\" + GuidToString(clsid) + "\\Implemented Categories\\" + category);
}

// The result borrows typeName's characters through c_str(), so the string must outlive it and must
// not change meanwhile. Only controls get the miscellaneous status and the toolbox bitmap; other
// kinds keep the defaults of ComClass.
ComClass ToComClass(const ModuleClass& cls, const std::string& typeName)
{
  ComClass result{cls.clsid, cls.progId, typeName.c_str(), nullptr};
  if (cls.kind == ModuleClassKind::Control) {
    result.control = true;
    result.miscStatus = kControlMiscStatus;
    result.toolboxBitmap = cls.toolboxBitmap;
  }
  return result;
}

// One factory's entries added to (or removed from) the registry being written.
void UpdateClassEntries(RegTree& tree, const ModuleClass& cls, const std::string& typeName, bool install,
                        const ModuleRegistration& registration)
{
  const bool control = cls.kind == ModuleClassKind::Control;
  if (control)
    QLOG(kLogInfo) << "BEGIN - UpdateRegistry";
  const ComClass entry = ToComClass(cls, typeName);
  // Removal needs only the entry itself and returns here, so the category, TypeLib and Version
  // steps below run for an installation alone.
  if (!install) {
    RemoveServerEntries(tree, std::span<const ComClass>(&entry, 1), nullptr);
    return;
  }
  if (cls.safeForScripting) {
    AddImplementedCategory(tree, cls.clsid, kCatidSafeForScripting, "Controls that are safely scriptable");
    AddImplementedCategory(tree, cls.clsid, kCatidSafeForInitializing,
                           "Controls safely initializable from persistent data");
  }
  // The null library pointer limits this call to the class; the library's own entries are added by
  // the first callback of UpdateModuleRegistry.
  AddServerEntries(tree, std::span<const ComClass>(&entry, 1), nullptr, registration.modulePath);
  if (control && registration.typeLibrary) {
    const std::string key = "CLSID\\" + GuidToString(cls.clsid);
    const TypeLibraryDefinition& library = *registration.typeLibrary;
    // The control's key points back at the library by identifier and version: major 1 and minor 0
    // are written as "1.0".
    SetClassesText(tree, key + "\\TypeLib", "", GuidToString(library.libid));
    SetClassesText(tree, key + "\\Version", "", std::to_string(library.major) + "." + std::to_string(library.minor));
  }
  if (control)
    QLOG(kLogInfo) << "AfxOleRegisterControlClass success = 1";
}

// The reason a host shows: the step's own text and where the log keeps the rest.
void KeepReason(const std::string& reason)
{
  // Without a log file the reason stands alone; otherwise "x" becomes "x (see <log path>)".
  const std::string& log = Log::Instance().GetFilePath();
  SetModuleRegistrationError(log.empty() ? reason : reason + " (see " + log + ")");
}

HRESULT UpdateModuleRegistry(bool install, const ModuleRegistration& registration)
{
  QLOG(kLogInfo) << (install ? "DllRegisterServer initiated" : "DllUnRegisterServer initiated");
  // Cleared before the globals load, because the text read back after a failure must come from
  // this run and not from an earlier one.
  SetModuleRegistrationError({});
  // An empty loadGlobals counts as a failure, since calling an empty std::function would throw.
  if (!registration.loadGlobals || !registration.loadGlobals()) {
    QLOG(kLogFatal) << "Unable to load application globals";
    // The loader may have left its own message. It has to be copied before KeepReason overwrites
    // it, and is appended after a colon when it is not empty.
    const std::string detail = ModuleRegistrationError();
    KeepReason("the application globals cannot be loaded" + (detail.empty() ? "" : ": " + detail));
    return E_FAIL;
  }
  if (!registration.typeLibrary) {
    QLOG(kLogFatal) << "AfxOleRegisterTypeLib failed with result:" << SELFREG_E_TYPELIB;
    KeepReason("the module's type library cannot be read");
    return SELFREG_E_TYPELIB;
  }

  // The type names come from the language library, read before the registry is locked.
  std::vector<std::string> typeNames;
  // Classes without a type name string, here the automation object, use their ProgID. The strings
  // are kept in this vector until the update is over, because each ComClass only points into them.
  for (const ModuleClass& cls : GetModuleClasses())
    typeNames.push_back(cls.typeNameString ? LoadResString(cls.typeNameString) : std::string(cls.progId));

  // Every entry in one update of the registry file: all of them are written, or none.
  const HRESULT hr = UpdateServerRegistry(
      [&](RegTree& tree) {
        // The empty class list makes this callback handle the type library only.
        if (install)
          AddServerEntries(tree, {}, registration.typeLibrary, registration.modulePath);
        else
          RemoveServerEntries(tree, {}, registration.typeLibrary);
      },
      [&](RegTree& tree) {
        // typeNames was filled from the same constant table in the same order, so one index serves
        // both.
        const auto classes = GetModuleClasses();
        for (std::size_t i = 0; i < classes.size(); ++i)
          UpdateClassEntries(tree, classes[i], typeNames[i], install, registration);
      });
  // Only S_OK counts as success; a success code such as S_FALSE would also be reported as a
  // failure and returned.
  if (hr != S_OK) {
    // UpdateServerRegistry's reason is copied first, as KeepReason stores the extended text in the
    // same place.
    const std::string reason = ModuleRegistrationError();
    QLOG(kLogError) << "The registry was not updated: " << reason;
    if (hr == SELFREG_E_TYPELIB)
      QLOG(kLogFatal) << "AfxOleRegisterTypeLib failed with result:" << SELFREG_E_TYPELIB;
    else
      QLOG(kLogFatal) << "COleObjectFactoryEx::UpdateRegistryAll failed:" << SELFREG_E_CLASS;
    KeepReason(reason);
    return hr;
  }

  QLOG(kLogInfo) << (install ? "DllRegisterServer succeeded" : "DllUnRegisterServer succeeded");
  return S_OK;
}

}  // namespace

HRESULT RegisterModule(const ModuleRegistration& registration)
{
  return UpdateModuleRegistry(true, registration);
}

HRESULT UnregisterModule(const ModuleRegistration& registration)
{
  return UpdateModuleRegistry(false, registration);
}

// When the module object has a globals hook, its answer is final and the English library is not
// tried as a substitute. Without a module object or hook, a library that is already current is
// enough, and only then is one opened from disk.
bool LoadRegistrationGlobals()
{
  if (const CAppCommon* app = GetAppCommon(); app && app->GetHooks().globals) {
    IStartupGlobals& globals = *app->GetHooks().globals;
    // The short circuit keeps globals that are already loaded from being loaded a second time.
    return globals.IsLoaded() || globals.LoadGlobals(app->GetVersionInfo());
  }
  if (CurrentResourceLibrary())
    return true;
  const std::string library = GetResourceLibraryPath(DefaultProgramFolder(), kEnglishLanguageCode);
  try {
    SetCurrentResourceLibrary(ResourceLibrary::Open(library));
  } catch (const std::exception& e) {
    QLOG(kLogError) << "Unable to load the language library " << library << ": " << e.what();
    // UpdateModuleRegistry reads this text after the false result and adds it to the reason it
    // reports.
    SetModuleRegistrationError(e.what());
    return false;
  }
  return true;
}

// The caller owns the result and must keep it alive while a ModuleRegistration points at it, since
// that holds a raw pointer. Only TypeLibraryError becomes null; other exceptions, such as
// std::bad_alloc, pass through.
std::unique_ptr<const TypeLibraryDefinition> ReadModuleTypeLibrary(std::string_view text)
{
  try {
    return std::make_unique<const TypeLibraryDefinition>(ParseTypeLibrary(text));
  } catch (const TypeLibraryError& e) {
    QLOG(kLogError) << "The module's type library cannot be read: " << e.what();
    return nullptr;
  }
}
