#pragma once
// A casebook (document type 7) of the zeruriz "Traffic Crash", whose system script folder and zeruriz
// "Script" folder hold the fixtures of tests/data/scripts, with helpers to add forms and items and to
// read the script state.

#include "casebook/document/CCasebookDoc.h"
#include "core/testing/TempGlobals.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/scripts/CDocScriptMgr.h"
#include "forms/scripts/CasebookScript.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/input/kParentResources.h"
#include "shell/OpenWithUserProgram.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempProfile.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <lauxlib.h>
#include <lua.h>
#include <memory>
#include <string>
#include <vector>

class ScriptCasebookFixture : public testing::Test {
protected:
  static constexpr unsigned kSystemScripts = 11;

  ScriptCasebookFixture()
  {
    auto owned = std::make_unique<kWrkBk>();
    workbook = owned.get();
    casebook = std::make_unique<CCasebookDoc>(std::move(owned));
    casebook->SetDocProperty(CCasebookDoc::kPropDocType, "7");
    casebook->SetDocProperty(CCasebookDoc::kPropFsMasterFile, "Traffic Crash.brfs");
    namespace fs = std::filesystem;
    const char* source = std::getenv("QUENDA_SOURCE_DIR");
    const fs::path data = fs::path(source != nullptr ? source : "../..") / "tests/data/scripts";
    systemScripts = globals->GetSysFldr(kSystemScripts);
    scriptFolder = fs::path(globals->GetFolders().forms) / "Traffic Crash" / "Script";
    fs::create_directories(systemScripts);
    fs::create_directories(scriptFolder);
    fs::copy(data / "system", systemScripts, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy(data / "zeruriz/Script", scriptFolder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    m_previousOpener = SetUserProgramOpener([this](const std::string& path) {
      opened.push_back(path);
      return true;
    });
  }
  ~ScriptCasebookFixture() override { SetUserProgramOpener(m_previousOpener); }

  // A form page of the casebook with its "Form Entry" layer; its name in the zeruriz is `zerurizName`.
  kDrawing& AddForm(const std::string& name, const std::string& zerurizName)
  {
    auto page = std::make_unique<kDrawing>(name, kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000));
    page->SetProperty(82, "1");
    page->SetProperty(CasebookScript::kPropName, name);
    page->SetProperty(CasebookScript::kPropNameInZeruriz, zerurizName);
    kDrawing& added = *workbook->Exec_AddDrawing(std::move(page), nullptr);
    added.Exec_AddLayer("Form Entry");
    return added;
  }
  // An item of the kind, named `name`, on the form's "Form Entry" layer.
  template <class Kind, class... Extra>
  Kind& AddItem(kDrawing& form, const std::string& name, Extra&&... extra)
  {
    auto item = std::make_unique<Kind>(cfRect(SRect(0, 100, 200, 0)), name, std::forward<Extra>(extra)...);
    Kind& added = *item;
    form.Qry_Layer("Form Entry")->Exec_AddShape(std::move(item), false);
    return added;
  }
  // The form as the casebook's forms list it.
  std::shared_ptr<kParentResources> FormOf(kDrawing& page)
  {
    std::vector<std::shared_ptr<kParentResources>> forms;
    casebook->Qry_FormResources({}, forms);
    for (const auto& form : forms)
      if (form->drawing == &page)
        return form;
    return nullptr;
  }
  // A manager with the fixtures loaded.
  std::unique_ptr<CDocScriptMgr> LoadedManager()
  {
    auto manager = std::make_unique<CDocScriptMgr>(*casebook);
    EXPECT_TRUE(manager->CasebookScriptEnsureReady("traffic crash", scriptFolder.string(), false)) << log.Text();
    return manager;
  }
  // The Lua expression's value as text ("nil" for nil), evaluated in the manager's state.
  static std::string Eval(CDocScriptMgr& manager, const std::string& expression)
  {
    lua_State* state = manager.Qry_State();
    const int top = lua_gettop(state);
    const std::string chunk = "local value = " + expression + "\nreturn value == nil and 'nil' or tostring(value)";
    if (luaL_dostring(state, chunk.c_str()) != LUA_OK) {
      const std::string error = lua_tostring(state, -1);
      lua_settop(state, top);
      return "error: " + error;
    }
    const std::string value = lua_tostring(state, -1);
    lua_settop(state, top);
    return value;
  }
  // The script's recorded calls, joined by "|".
  static std::string Calls(CDocScriptMgr& manager) { return Eval(manager, "table.concat(calls, '|')"); }

  TempProfile profile;
  FakeStringTable strings;
  TempGlobals globals;
  LogCapture log;
  kWrkBk* workbook = nullptr;
  std::unique_ptr<CCasebookDoc> casebook;
  std::filesystem::path systemScripts;
  std::filesystem::path scriptFolder;
  std::vector<std::string> opened;

private:
  UserProgramOpener m_previousOpener;
};
