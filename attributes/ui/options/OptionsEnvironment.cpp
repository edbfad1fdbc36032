#include "attributes/ui/options/OptionsEnvironment.h"

#include "afx/MessageBox.h"
#include "core/app/CAppCommon.h"
#include "core/display/HandleRadius.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/seams/libraries/ITemplateMgr.h"
#include "core/tables/ZerurizCache.h"
#include "geometry/figures/input/TouchScreenMode.h"
#include "symbols/library/CSymbolContext.h"
#include "symbols/manager/CSymbolMgr.h"

namespace options_environment {

// The folder kind of the zerurizs and their text files.
constexpr unsigned kFormsFolderKind = 3;

// Null has two causes: there is no application object, or its symbol manager is not a CSymbolMgr.
// The callers below treat both alike.
CSymbolMgr* SymbolManager()
{
  const CAppCommon* app = GetAppCommon();
  return app != nullptr ? dynamic_cast<CSymbolMgr*>(app->GetSymbolMgr()) : nullptr;
}

}  // namespace options_environment

using namespace options_environment;

// The functions capture nothing, so the returned structure can be copied and kept without tying it
// to any object's lifetime.
OptionsEnvironment MakeProgramOptionsEnvironment()
{
  OptionsEnvironment environment;
  environment.isMetric = [] {
    const kGlobals* globals = GetCurrentGlobals();
    return globals != nullptr && globals->IsMetric();
  };
  // The 0 given without globals is not used as a scale: OptionSettings takes any value that is not
  // above 0 as missing and falls back to its own default.
  environment.worldResolution = [] {
    const kGlobals* globals = GetCurrentGlobals();
    return globals != nullptr ? static_cast<int>(globals->GetLuPerFoot()) : 0;
  };
  environment.rightToLeft = [] {
    const kGlobals* globals = GetCurrentGlobals();
    return globals != nullptr && globals->IsLayoutRTL();
  };
  environment.productShortName = [] {
    const kGlobals* globals = GetCurrentGlobals();
    return globals != nullptr ? globals->GetShortProductName() : std::string();
  };
  environment.languageCount = [] {
    const kGlobals* globals = GetCurrentGlobals();
    return globals != nullptr ? static_cast<int>(globals->GetLanguagesOffered().size()) : 0;
  };
  environment.messageDisplay = [] {
    const kGlobals* globals = GetCurrentGlobals();
    return globals != nullptr && globals->IsMessageDisplayOn();
  };
  // The override counts as set when the touch-screen page itself switched touch mode on.
  environment.showTouchScreenPage = [] { return IsTouchScreenMode() || TouchScreenOverride() > 0; };
  environment.zerurizCount = [] {
    kGlobals* globals = GetCurrentGlobals();
    return globals != nullptr ? globals->GetZerurizCache().GetZerurizCount() : 0;
  };
  // Without globals there is no cache to free, and the call does nothing.
  environment.freeZerurizs = [] {
    if (kGlobals* globals = GetCurrentGlobals())
      globals->GetZerurizCache().FreeZerurizs();
  };
  environment.handleRadius = [] { return GetHandleRadius(); };
  environment.setHandleRadius = [](int radius) { SetHandleRadius(radius); };
  // With this null the save of the template folders stops after writing them, so neither the
  // question nor the rescan happens until the caller supplies an editor.
  environment.editorInstance = [] { return static_cast<CEditorInstance*>(nullptr); };
  environment.templateDictionary = []() -> ITemplateDictionary* {
    const CAppCommon* app = GetAppCommon();
    ITemplateMgr* templates = app != nullptr ? app->GetTemplateMgr() : nullptr;
    return templates != nullptr ? templates->GetDictionary() : nullptr;
  };
  // An empty body, not an empty function: calling it is valid and has no effect.
  environment.uncacheImages = [] {};
  environment.messageBox = [](const std::string& text, UINT type) { return AfxMessageBox(text, type); };
  environment.postToParent = [](UINT) {};
  // The caller's default text also serves when there are no globals, so a label is not left blank.
  environment.langString = [](const std::string& section, const std::string& key, const std::string& defaultText) {
    const kGlobals* globals = GetCurrentGlobals();
    return globals != nullptr ? globals->GetLangString(section, key, defaultText) : defaultText;
  };
  // This changes the flag in the globals. OptionSettings holds its own copy, which follows only
  // through its SetMetric.
  environment.setMetric = [](bool metric) {
    if (kGlobals* globals = GetCurrentGlobals())
      globals->SetMetric(metric);
  };
  environment.hostName = [] {
    const CAppCommon* app = GetAppCommon();
    return app != nullptr ? app->GetAppName() : std::string();
  };
  // The list is built anew on each call and keeps the order of the filters, so a position in it
  // matches the filter at the same index.
  environment.imageExportFormats = [] {
    std::vector<std::string> formats;
    if (const kGlobals* globals = GetCurrentGlobals())
      for (const imageExportFilter& filter : globals->GetImageExportFilters())
        formats.push_back(filter.description);
    return formats;
  };
  environment.productName = [] {
    const kGlobals* globals = GetCurrentGlobals();
    return globals != nullptr ? globals->GetProductName() : std::string();
  };
  environment.programFolder = [] {
    const kGlobals* globals = GetCurrentGlobals();
    return globals != nullptr ? globals->GetPgmFldr() : std::string();
  };
  environment.languageCodes = [] {
    const kGlobals* globals = GetCurrentGlobals();
    return globals != nullptr ? globals->GetLanguagesOffered() : std::vector<std::string>();
  };
  environment.symbolCollections = [] {
    const CSymbolMgr* manager = SymbolManager();
    // The empty vector is spelled out because a lambda without a written return type needs the
    // same type from every return.
    if (manager == nullptr)
      return std::vector<std::string>();
    const std::set<std::string>& names = manager->GetDictionary().GetCollectionNames();
    // The names come from a std::set, so they are in ascending order without duplicates.
    return std::vector<std::string>(names.begin(), names.end());
  };
  // The pointer leads to the context's own list and not to a copy, so edits through it take effect
  // there. It must not be kept longer than the context.
  environment.collectionFilter = []() -> CSymbolFilterDictionary* {
    CSymbolMgr* manager = SymbolManager();
    return manager != nullptr && manager->GetContext() ? &manager->GetContext()->GetCollectionInactiveList() : nullptr;
  };
  // The path belongs to the language in use at the time of the call.
  environment.defaultCollectionFilterPath = [] {
    const kGlobals* globals = GetCurrentGlobals();
    return globals != nullptr ? globals->GetCollectionInactivePath(globals->GetLanguageCode()) : std::string();
  };
  // The vector is returned by value, and its shared pointers keep the documents alive for the
  // caller even after freeZerurizs has emptied the cache.
  environment.zerurizDocuments = [] {
    kGlobals* globals = GetCurrentGlobals();
    return globals != nullptr ? globals->GetZerurizCache().FolderZerurizs()
                              : std::vector<std::shared_ptr<ICasebookDocument>>();
  };
  // The braces fill the structure by position: the folder of kind 3, the data folder, then the
  // language code. Reordering its members would silently swap these texts.
  environment.zerurizTextPlaces = [] {
    const kGlobals* globals = GetCurrentGlobals();
    return globals != nullptr ? ZerurizTextPlaces{globals->GetSysFldr(kFormsFolderKind), globals->GetDataFldr(),
                                                  globals->GetLanguageCode()}
                              : ZerurizTextPlaces();
  };
  return environment;
}
