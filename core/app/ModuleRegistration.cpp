#include "core/app/ModuleRegistration.h"

#include "com/ComModule.h"
#include "com/GuidText.h"
#include "com/HResult.h"
#include "com/TypeLibrary.h"
#include "core/app/CAppCommon.h"
#include "core/app/ModuleClasses.h"
#include "core/base/Log.h"
#include "core/globals/InstallFolders.h"
#include "core/language/LanguageFiles.h"
#include "core/language/LoadResString.h"
#include "core/seams/IStartupGlobals.h"
#include "registry/CRegKey.h"
#include "registry/RegError.h"
#include "reslib/CurrentResourceLibrary.h"
#include "reslib/ResourceLibrary.h"

#include <string>

namespace {

// The two standard component categories of controls that scripts may drive and initialise.
constexpr GUID kCatidSafeForScripting{0x7DD95801, 0x9882, 0x11CF, {0x9F, 0xA9, 0x00, 0xAA, 0x00, 0x6C, 0x42, 0xC4}};
constexpr GUID kCatidSafeForInitializing{0x7DD95802, 0x9882, 0x11CF, {0x9F, 0xA9, 0x00, 0xAA, 0x00, 0x6C, 0x42, 0xC4}};
constexpr std::size_t kMaxCategoryDescription = 127;

bool SetClassesText(const std::string& path, const std::string& value)
{
  CRegKey key;
  return key.Create(HKEY_CLASSES_ROOT, path) == ERROR_SUCCESS && key.SetStringValue("", value) == ERROR_SUCCESS;
}

// Creates the category with its English description and lists the class under it; false when either
// cannot be written.
bool RegisterImplementedCategory(const CLSID& clsid, const GUID& catid, std::string description)
{
  if (description.size() > kMaxCategoryDescription)
    description.resize(kMaxCategoryDescription);
  const std::string category = GuidToString(catid);
  CRegKey key;
  if (key.Create(HKEY_CLASSES_ROOT, "Component Categories\\" + category) != ERROR_SUCCESS ||
      key.SetStringValue("409", description) != ERROR_SUCCESS)
    return false;
  CRegKey implemented;
  return implemented.Create(HKEY_CLASSES_ROOT,
                            "CLSID\\" + GuidToString(clsid) + "\\Implemented Categories\\" + category) == ERROR_SUCCESS;
}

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

// One factory's registration: true when it succeeded.
bool UpdateClassRegistry(const ModuleClass& cls, bool install, const ModuleRegistration& registration)
{
  const bool control = cls.kind == ModuleClassKind::Control;
  if (control)
    QLOG(kLogInfo) << "BEGIN - UpdateRegistry";
  const std::string typeName = cls.typeNameString ? LoadResString(cls.typeNameString) : std::string(cls.progId);
  const ComClass entry = ToComClass(cls, typeName);
  if (!install)
    return ModuleUnregisterServer(std::span<const ComClass>(&entry, 1), nullptr) == S_OK;

  if (cls.safeForScripting) {
    // A failure here leaves the class registered without the categories.
    RegisterImplementedCategory(cls.clsid, kCatidSafeForScripting, "Controls that are safely scriptable");
    RegisterImplementedCategory(cls.clsid, kCatidSafeForInitializing,
                                "Controls safely initializable from persistent data");
  }
  bool ok = ModuleRegisterServer(std::span<const ComClass>(&entry, 1), nullptr, registration.modulePath) == S_OK;
  if (ok && control && registration.typeLibrary) {
    const std::string key = "CLSID\\" + GuidToString(cls.clsid);
    const TypeLibraryDefinition& library = *registration.typeLibrary;
    ok = SetClassesText(key + "\\TypeLib", GuidToString(library.libid)) &&
         SetClassesText(key + "\\Version", std::to_string(library.major) + "." + std::to_string(library.minor));
  }
  if (control)
    QLOG(kLogInfo) << "AfxOleRegisterControlClass success = " << (ok ? 1 : 0);
  return ok;
}

HRESULT UpdateModuleRegistry(bool install, const ModuleRegistration& registration)
{
  QLOG(kLogInfo) << (install ? "DllRegisterServer initiated" : "DllUnRegisterServer initiated");
  if (!registration.loadGlobals || !registration.loadGlobals()) {
    QLOG(kLogFatal) << "Unable to load application globals";
    return E_FAIL;
  }

  HRESULT hr = SELFREG_E_TYPELIB;
  if (registration.typeLibrary)
    hr = install ? ModuleRegisterServer({}, registration.typeLibrary, registration.modulePath)
                 : ModuleUnregisterServer({}, registration.typeLibrary);
  if (hr != S_OK) {
    QLOG(kLogFatal) << "AfxOleRegisterTypeLib failed with result:" << SELFREG_E_TYPELIB;
    return SELFREG_E_TYPELIB;
  }

  for (const ModuleClass& cls : GetModuleClasses())
    if (!UpdateClassRegistry(cls, install, registration)) {
      QLOG(kLogFatal) << "COleObjectFactoryEx::UpdateRegistryAll failed:" << SELFREG_E_CLASS;
      return SELFREG_E_CLASS;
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

bool LoadRegistrationGlobals()
{
  if (const CAppCommon* app = GetAppCommon(); app && app->GetHooks().globals) {
    IStartupGlobals& globals = *app->GetHooks().globals;
    return globals.IsLoaded() || globals.LoadGlobals();
  }
  if (CurrentResourceLibrary())
    return true;
  const std::string library = GetResourceLibraryPath(DefaultProgramFolder(), kEnglishLanguageCode);
  try {
    SetCurrentResourceLibrary(ResourceLibrary::Open(library));
  } catch (const std::exception& e) {
    QLOG(kLogError) << "Unable to load the language library " << library << ": " << e.what();
    return false;
  }
  return true;
}

std::unique_ptr<const TypeLibraryDefinition> ReadModuleTypeLibrary(std::string_view text)
{
  try {
    return std::make_unique<const TypeLibraryDefinition>(ParseTypeLibrary(text));
  } catch (const TypeLibraryError& e) {
    QLOG(kLogError) << "The module's type library cannot be read: " << e.what();
    return nullptr;
  }
}
