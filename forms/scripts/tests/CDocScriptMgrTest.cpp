// The casebook's script manager on the fixture scripts: construction, the constant tables, loading,
// the debug copy, event delivery under the busy guard, validation and table replies, the sandbox and the
// run bound, the shell operations.

#include "forms/items/formItem.h"
#include "forms/scripts/CasebookScriptWrapper.h"
#include "forms/scripts/LuaSandbox.h"
#include "forms/scripts/tests/ScriptCasebookFixture.h"
#include "tests/support/ChildWithDeadline.h"
#include "tests/support/LogRecords.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <fstream>
#include <sstream>

namespace doc_script_mgr_test {
namespace {
namespace fs = std::filesystem;
using Messages = std::vector<std::string>;

// Binary mode keeps carriage returns as they are in the file, which the test of the debug copy
// needs for its check that there are none.
std::string ReadAll(const fs::path& path)
{
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Records whose text contains the part.
int CountContaining(const std::string& logText, const std::string& part)
{
  // Counts occurrences rather than records: a record that holds the part twice adds two. The
  // search goes on one character after each match, so overlapping matches count as well.
  int count = 0;
  for (std::size_t at = logText.find(part); at != std::string::npos; at = logText.find(part, at + 1))
    ++count;
  return count;
}

// Two forms and one item that the tests below share. The form names hold characters that scripts
// must not see: "Veh/Occ: 1" reaches them as VehOcc1 and "Crash-Summary" as CrashSummary. The item
// Speed sits on the second form, so a test can tell the form of an item from the first form of the
// casebook.
class DocScriptMgr : public ScriptCasebookFixture {
protected:
  DocScriptMgr()
  {
    formA = &AddForm("Veh/Occ: 1", "Vehicle Occupant");
    formB = &AddForm("Summary", "Crash-Summary");
    speed = &AddItem<formItem>(*formB, "Speed");
  }
  // Runs Lua in the manager's state; fails the test on an error.
  static void Run(CDocScriptMgr& manager, const std::string& text)
  {
    EXPECT_TRUE(manager.Exec_RunString(text)) << text;
  }

  kDrawing* formA = nullptr;
  kDrawing* formB = nullptr;
  formItem* speed = nullptr;
};

// "Probe()" in a script raises an item event on the probe's item, as a service changing an item
// would, and answers its reply.
struct Probe {
  // Static because a plain C function registered with Lua carries no C++ object. Install must have
  // run before a script calls Probe(), as Raise uses the pointers unchecked, and a later Install
  // replaces the target for every state.
  static inline CDocScriptMgr* manager = nullptr;
  static inline kShape* item = nullptr;
  static inline std::shared_ptr<kParentResources> form;
  static int Raise(lua_State* state)
  {
    // Event 7 marks the probe's own event in the replies. The reply is empty when the manager
    // drops the event, so a script that appends Probe() to its text shows whether a nested event
    // got through.
    const std::string reply = manager->Exec_ScriptEvent(7, form, *item, "Echo");
    lua_pushlstring(state, reply.data(), reply.size());
    return 1;
  }
  static void Install(CDocScriptMgr& into, kShape& on, std::shared_ptr<kParentResources> onForm)
  {
    manager = &into;
    item = &on;
    form = std::move(onForm);
    lua_register(into.Qry_State(), "Probe", Raise);
  }
};

// Checks the state before any casebook script is loaded: the bindings are there, the libraries
// that reach outside are not, and an event gets an empty reply because there is no script object
// to take it.
TEST_F(DocScriptMgr, ConstructionMakesASandboxedStateWithTheScriptNames)
{
  CDocScriptMgr manager(*casebook);
  ASSERT_TRUE(manager.Qry_State() != nullptr);
  EXPECT_EQ(LogMessages(log.Text(), "INF "), Messages{"Successfully initialized Lua"});
  // The types are joined without a separator, so the expected text reads function, function,
  // table, function, table, userdata in the order of the names. The blank at the end of
  // 'CLuaScriptUtil ' is part of the global's name, which is why it is reached through _G.
  EXPECT_EQ(Eval(manager,
                 "type(LogMsg) .. type(class) .. type(CasebookScript) .. type(EscapeText) .. "
                 "type(_G['CLuaScriptUtil ']) .. type(Util)"),
            "functionfunctiontablefunctiontableuserdata");
  EXPECT_EQ(manager.Qry_Script(), nullptr);
  // Seven names, seven times "nil": one that exists would put its own text into the result.
  EXPECT_EQ(Eval(manager,
                 "tostring(os) .. tostring(io) .. tostring(require) .. tostring(package) .. "
                 "tostring(loadfile) .. tostring(dofile) .. tostring(debug)"),
            "nilnilnilnilnilnilnil");
  EXPECT_EQ(manager.Exec_ScriptEvent(5, FormOf(*formB), *speed, "Echo"), "") << "no script object yet";
}

TEST_F(DocScriptMgr, TheConstantTablesHoldStrings)
{
  CDocScriptMgr manager(*casebook);
  manager.Exec_RegisterConstants();
  struct Case {
    const char* expression;
    const char* value;
  };
  // The numbers are compared as text, since the constant tables hold strings; a script that needs
  // a number converts it with tonumber.
  const Case cases[] = {
      {"prop.Guid", "60"},      {"flag.IgnoreItem", "2,128"},  // the later of its two rows
      {"event.ready", "0"},     {"event.rowmanagement", "9"},
      {"event.cbready", "100"}, {"event.cbmanagement", "101"},
      {"log.FTL", "14"},        {"log.DBG", "6"},
      {"log.DBG5", "1"},        {"log.TMG", "0"},
      {"val.undefined", "0"},   {"val.warning", "2"},
      {"val.error", "3"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Eval(manager, c.expression), c.value) << c.expression;
  // Walks the five tables and answers the name of the first entry that is not a string, such as
  // "log.FTL", or the count when there are 100 entries or fewer. A failure therefore names its
  // cause in the compared text.
  EXPECT_EQ(Eval(manager, R"((function()
      local count = 0
      for _, name in ipairs({"prop", "flag", "event", "log", "val"}) do
        for key, value in pairs(_G[name]) do
          if type(value) ~= "string" then return name .. "." .. key end
          count = count + 1
        end
      end
      return count > 100 and "strings" or tostring(count)
    end)())"),
            "strings");
}

// Follows one full load from the script object through the order of the files to the ready
// callbacks. The error log must stay empty, because a callback that fails is logged and does not
// stop the load.
TEST_F(DocScriptMgr, AFullLoadRunsTheSharedScriptsThenTheFolderAndAnnouncesEveryForm)
{
  const auto manager = LoadedManager();
  ASSERT_NE(manager->Qry_Script(), nullptr);
  EXPECT_EQ(manager->Qry_Script()->Qry_Document(), casebook.get());
  EXPECT_EQ(manager->Qry_Script()->Qry_Manager(), manager.get());
  EXPECT_EQ(Eval(*manager, "theScript.zeruriz"), "traffic crash");
  EXPECT_EQ(Eval(*manager, "loadOrder"), "aB") << "names ordered without regard to case";
  EXPECT_EQ(Eval(*manager, "type(InstanciateScript)"), "function") << "the \"_\" file did not load";
  // Each callback adds one entry and Calls joins them with "|", so the text fixes the number of
  // announcements as well as their order.
  EXPECT_EQ(Calls(*manager), "ready VehicleOccupant VehOcc1|ready CrashSummary Summary")
      << "names sanitised, forms in casebook order";
  EXPECT_EQ(manager->Qry_ScriptFolder(), scriptFolder.string());
  EXPECT_EQ(LogMessages(log.Text(), "ERR "), Messages{}) << log.Text();
  EXPECT_EQ(manager->Qry_Script()->Qry_CurrentForm(), nullptr) << "cleared after the callbacks";
  EXPECT_EQ(manager->Qry_Script()->Qry_CurrentItemId(), 0u);

  // The ready callback registered the validation handler on the item of its own form only.
  EXPECT_EQ(speed->Qry_ScriptHandlers().at(3), "CheckSpeed");
}

// The debug copy holds the shared scripts and the folder's scripts as one text. It must be Lua
// that a plain interpreter can read, so the class statement of the binding appears as an ordinary
// table instead.
TEST_F(DocScriptMgr, TheDebugCopyIsPlainLuaWithLineFeeds)
{
  const auto manager = LoadedManager();
  const fs::path copy = manager->Qry_DebugCopyPath();
  ASSERT_FALSE(copy.empty());
  EXPECT_TRUE(copy.filename().string().starts_with("tmp!")) << copy;
  EXPECT_TRUE(copy.filename().string().ends_with(".debug.lua")) << copy;
  const std::string text = ReadAll(copy);
  EXPECT_NE(text.find("-- Stand-in of the shared utility script"), std::string::npos);
  // The framework comes after the utility script in the copy.
  EXPECT_LT(text.find("Stand-in of the shared utility"), text.find("Stand-in of the shared framework"));
  EXPECT_NE(text.find("\nCasebookLuaScript = {}\n"), std::string::npos);
  EXPECT_EQ(text.find("class 'CasebookLuaScript' (CasebookScript)"), std::string::npos);
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_EQ(text.find("must not load"), std::string::npos);

  // Both calls go through the fixture's recorder, which keeps the paths in `opened` in the order
  // of the calls. The copy comes first, then the folder.
  manager->Exec_EditDebugScript();
  manager->Exec_OpenScriptFolder();
  EXPECT_EQ(opened, (Messages{copy.string(), scriptFolder.string()})) << "each path as it is, one argument";
  // With both gone from the disk the same two calls must add nothing, so the recorder still holds
  // the two earlier paths.
  fs::remove(copy);
  fs::remove_all(scriptFolder);
  manager->Exec_EditDebugScript();
  manager->Exec_OpenScriptFolder();
  EXPECT_EQ(opened.size(), 2u) << "a missing copy or folder is not opened";
}

// A folder whose only file starts with "_" gives no casebook script. The shared scripts still run,
// but nothing defines InstanciateScript, so calling it raises the one logged error and the manager
// is not ready.
TEST_F(DocScriptMgr, AFolderOfUnderscoreFilesStillLoadsTheSharedScripts)
{
  fs::remove_all(scriptFolder);
  fs::create_directories(scriptFolder);
  std::ofstream(scriptFolder / "_Only.lua") << "onlyLoaded = true\n";
  CDocScriptMgr manager(*casebook);
  EXPECT_FALSE(manager.CasebookScriptEnsureReady("traffic crash", scriptFolder.string(), false));
  EXPECT_EQ(Eval(manager, "type(Utility) .. type(Framework) .. tostring(onlyLoaded)"), "tabletablenil");
  EXPECT_EQ(CountContaining(log.Text(), "Error: luabind::error exception. Error message from Lua is: "), 1)
      << log.Text();
  EXPECT_EQ(manager.Qry_Script(), nullptr);
}

// Takes each kind of answer through CallInstanciateScript. A Lua error or a wrong type is logged
// once and leaves no script object, nil leaves none without a log record, and any object built on
// CasebookScript is accepted.
TEST_F(DocScriptMgr, WhatInstanciateScriptAnswersDecidesTheScriptObject)
{
  struct Case {
    const char* label;
    const char* script;
    bool ready;
    const char* logged;  // the failure's text, empty for none
  };
  const Case cases[] = {
      {"a broken chunk: its own error is not reported, the missing function is",
       "InstanciateScript = nil\nthis is no Lua", false,
       "Error: luabind::error exception. Error message from Lua is: attempt to call a nil value"},
      {"an error raised by the function", "function InstanciateScript() error('no object') end", false,
       "Error: luabind::error exception. Error message from Lua is: "},
      {"a result of the wrong type", "function InstanciateScript() return 5 end", false,
       "Error: cast_failed exception. Error message from Lua is: InstanciateScript answered a number that is no "
       "CasebookScript"},
      {"a plain table", "function InstanciateScript() return {} end", false, "Error: cast_failed exception."},
      {"nil", "function InstanciateScript() return nil end", false, ""},
      {"the base class itself", "function InstanciateScript(name) return CasebookScript(name) end", true, ""},
  };
  for (const Case& c : cases) {
    // Each pass overwrites the same file and makes a new manager, so a case sees neither the
    // script nor the Lua state of the one before.
    std::ofstream(scriptFolder / "90-Last.lua") << c.script << "\n";
    // Only records written after this point belong to the case; without the mark, the errors of
    // earlier cases would be counted again.
    const std::size_t mark = log.Text().size();
    CDocScriptMgr manager(*casebook);
    EXPECT_EQ(manager.CasebookScriptEnsureReady("traffic crash", scriptFolder.string(), false), c.ready) << c.label;
    EXPECT_EQ(manager.Qry_Script() != nullptr, c.ready) << c.label;
    const std::string errors = log.Text().substr(mark);
    if (*c.logged == '\0')
      EXPECT_EQ(LogMessages(errors, "ERR "), Messages{}) << c.label;
    else
      EXPECT_EQ(CountContaining(errors, c.logged), 1) << c.label << "\n" << errors;
    // A message left behind would pile up on the stack with each failed call, as the failure paths
    // leave it there for LogScriptFailure to pop.
    EXPECT_EQ(lua_gettop(manager.Qry_State()), 0) << c.label << ": the message was popped";
  }
}

// A string is a wrong type and throws, so the old object stays and the manager still reports
// ready. Nil is a valid answer that says there is no object, so it replaces the old one and the
// manager reports not ready.
TEST_F(DocScriptMgr, AFailedLoadKeepsThePreviousScriptObjectAndNilClearsIt)
{
  const auto manager = LoadedManager();
  CasebookScriptWrapper* first = manager->Qry_Script();
  std::ofstream(scriptFolder / "90-Last.lua") << "function InstanciateScript() return 'no object' end\n";
  EXPECT_TRUE(manager->CasebookScriptEnsureReady("traffic crash", scriptFolder.string(), false));
  EXPECT_EQ(manager->Qry_Script(), first);
  std::ofstream(scriptFolder / "90-Last.lua") << "function InstanciateScript() return nil end\n";
  EXPECT_FALSE(manager->CasebookScriptEnsureReady("traffic crash", scriptFolder.string(), false));
  EXPECT_EQ(manager->Qry_Script(), nullptr);
}

TEST_F(DocScriptMgr, TheScriptObjectStaysWhileTheScriptsDropTheirReference)
{
  const auto manager = LoadedManager();
  // With both globals gone, only the references the manager holds keep the object alive. Two
  // collections are needed because Lua runs an object's finaliser in one cycle and frees the
  // object in a later one.
  Run(*manager, "theScript = nil\nInstanciateScript = nil\ncollectgarbage()\ncollectgarbage()");
  // The method is replaced on the class, and the object made earlier finds the new one, which
  // shows that the surviving object still works and not merely that a pointer is left.
  Run(*manager, "function CasebookLuaScript:FormReady(zerurizFormName, formName) Record('again ' .. formName) end");
  manager->Ntfy_FormReady(FormOf(*formA));
  EXPECT_EQ(Calls(*manager), "ready VehicleOccupant VehOcc1|ready CrashSummary Summary|again VehOcc1");
}

// The announce-only call takes an empty name and folder and loads nothing: it sends FormReady for
// the forms again and leaves the folder as it was. During a delivery it must do nothing.
TEST_F(DocScriptMgr, AnnounceOnlyRepeatsTheReadinessUnlessBusy)
{
  const auto manager = LoadedManager();
  Run(*manager, "calls = {}");
  EXPECT_TRUE(manager->CasebookScriptEnsureReady({}, {}, true));
  EXPECT_EQ(Calls(*manager), "ready VehicleOccupant VehOcc1|ready CrashSummary Summary");
  EXPECT_EQ(manager->Qry_ScriptFolder(), scriptFolder.string()) << "announce-only keeps the folder";

  // Asked again from inside a delivery: busy, nothing announced.
  Run(*manager, "calls = {}");
  // Installed for its static manager pointer too: the function registered below has no captures,
  // as Lua takes a plain function pointer, and reaches the manager through Probe::manager.
  Probe::Install(*manager, *speed, FormOf(*formB));
  lua_register(manager->Qry_State(), "AnnounceAgain", [](lua_State*) {
    Probe::manager->CasebookScriptEnsureReady({}, {}, true);
    return 0;
  });
  Run(*manager, "Framework.Register('Announce', function() AnnounceAgain() return 'done' end)");
  // The answer "done" proves that the handler ran to its end, so the empty call list means the
  // announcement was refused and not that the script failed before it.
  EXPECT_EQ(manager->Exec_ScriptEvent(5, FormOf(*formB), *speed, "Announce"), "done");
  EXPECT_EQ(Calls(*manager), "");
}

// Two guards are told apart here: the flag in an item's edit state, which stops a second event on
// that item, and the manager's busy state, which stops events on other items too.
TEST_F(DocScriptMgr, ItemEventsAreDeliveredUnderTheBusyGuard)
{
  const auto manager = LoadedManager();
  // The fixture's Echo handler answers the event number, the form name and the item's name, so the
  // text also shows that the arguments arrive in that order.
  EXPECT_EQ(manager->Exec_ScriptEvent(5, FormOf(*formB), *speed, "Echo"), "5 Summary Speed");
  EXPECT_EQ(speed->Qry_EditState() & CDocScriptMgr::kScriptEventInProgress, 0u);
  EXPECT_FALSE(manager->Qry_Busy());

  // The flag is set by hand while the manager is idle, so an empty answer can come only from the
  // item's own guard.
  speed->SetEditState(CDocScriptMgr::kScriptEventInProgress);
  EXPECT_EQ(manager->Exec_ScriptEvent(5, FormOf(*formB), *speed, "Echo"), "") << "the item's previous event runs";
  speed->SetEditState(0);

  // An event raised while a handler runs is dropped; one raised during cbmanagement is delivered.
  Probe::Install(*manager, *speed, FormOf(*formB));
  Run(*manager, "Framework.Register('Nested', function() return 'nested:' .. Probe() end)");
  // The outer event goes to another item than the probe's. Speed therefore has no event in
  // progress, and it is the manager's busy state that drops the nested one, leaving nothing after
  // "nested:".
  formItem& other = AddItem<formItem>(*formB, "Other");
  EXPECT_EQ(manager->Exec_ScriptEvent(5, FormOf(*formB), other, "Nested"), "nested:");
  // The dispatch method records the handler, the form and the probe's reply. Management does not
  // count as busy, so event 7 is delivered and its reply "7 Summary Speed" ends the entry.
  Run(*manager,
      "calls = {}\nfunction CasebookLuaScript:CasebookEventDispatch(e, z, f, h) Record(h .. ' ' .. f .. ' '"
      " .. Probe()) end");
  formA->Qry_ScriptHandlers()[101] = "Manage";
  manager->Ntfy_CasebookManagement();
  EXPECT_EQ(Calls(*manager), "Manage VehOcc1 7 Summary Speed") << "only the form with a handler for 101";
}

// Both callbacks run with the manager busy. The print callback records its call and then raises an
// error, so the test can check that the current form and the busy state are cleared on the failing
// path as well.
TEST_F(DocScriptMgr, FormReadyAndFormPrintRunBusyAndClearTheContextAfterAFailure)
{
  const auto manager = LoadedManager();
  Probe::Install(*manager, *speed, FormOf(*formB));
  Run(*manager,
      "calls = {}\n"
      "function CasebookLuaScript:FormReady(z, f) Record('ready ' .. f .. ' ' .. Probe()) end\n"
      "function CasebookLuaScript:FormPrint(z, f) Record('print ' .. f) error('print failed') end");
  manager->Exec_SendEvent("FormReady", FormOf(*formA));
  manager->Exec_RunPageScripts(FormOf(*formB));
  // The blank before "|" belongs to the first entry: it stands between the form name and the
  // probe's empty reply.
  EXPECT_EQ(Calls(*manager), "ready VehOcc1 |print Summary") << "the probe's event was dropped while busy";
  EXPECT_EQ(CountContaining(log.Text(), "Error: luabind::error exception. Error message from Lua is: "), 1);
  EXPECT_NE(log.Text().find("print failed"), std::string::npos);
  EXPECT_EQ(manager->Qry_Script()->Qry_CurrentForm(), nullptr);
  EXPECT_FALSE(manager->Qry_Busy());
  EXPECT_EQ(manager->Exec_ScriptEvent(5, FormOf(*formB), *speed, "Echo"), "5 Summary Speed") << "still usable";
}

// Runs the replies through ReadValidationReply by way of a real handler. The message starts as
// "kept", which separates a reply that empties it from one that leaves it alone.
TEST_F(DocScriptMgr, ValidationRepliesGiveAResultAndAMessage)
{
  const auto manager = LoadedManager();
  struct Case {
    const char* label;
    const char* reply;
    int result;
    const char* message;  // starting from "kept"
  };
  // With "2 warnings" the leading digits give 2, and "valid" has none, so it gives 0. The
  // malformed reply lacks its closing root tag: parsing fails and the function returns 0 before it
  // touches the message.
  const Case cases[] = {
      {"message and result", "<r><msg>Too long</msg><result>3</result></r>", 3, "Too long"},
      {"any root, leading digits", "<reply><result>2 warnings</result><msg>Check</msg></reply>", 2, "Check"},
      {"no result", "<r><msg>Hm</msg></r>", 0, "Hm"},
      {"no msg empties the message", "<r><result>1</result></r>", 1, ""},
      {"not a number", "<r><result>valid</result></r>", 0, ""},
      {"malformed keeps the message", "<r><msg>x</msg>", 0, "kept"},
      {"empty keeps the message", "", 0, "kept"},
  };
  for (const Case& c : cases) {
    // Registers the handler anew for each case under the same name. The long brackets [==[ ]==]
    // let the reply stand in the Lua source without escaping its tags.
    Run(*manager, std::string("Framework.Register('Check', function() return [==[") + c.reply + "]==] end)");
    std::string message = "kept";
    EXPECT_EQ(manager->Qry_ValidateItem(FormOf(*formB), *speed, "Check", message), c.result) << c.label;
    EXPECT_EQ(message, c.message) << c.label;
  }
  EXPECT_EQ(manager->Qry_ValidateItem(FormOf(*formB), *speed, "CheckSpeed"), 3) << "the fixture's handler";
}

// A table request travels as an ordinary item event: number 8, the fixed item name GetTable, and
// the table's name in the place of the handler. Both ways of asking must give the same text.
TEST_F(DocScriptMgr, ATableRequestPassesTheTableNameAsHandlerAndTheReplyUnchanged)
{
  const auto manager = LoadedManager();
  // The answer is left as unclosed XML on purpose of the check: it could not be parsed and written
  // out again, so getting it back whole shows that the manager passes the text through.
  Run(*manager,
      "function CasebookLuaScript:EventHandler(e, z, f, item, handler) "
      "return e .. '|' .. item .. '|' .. handler .. '|<ROOT><ITEM CODE=\"1\">' end");
  EXPECT_EQ(manager->Qry_Table(FormOf(*formB), "Colours"), "8|GetTable|Colours|<ROOT><ITEM CODE=\"1\">");
  EXPECT_EQ(manager->GetTableXml(speed, "Colours"), "8|GetTable|Colours|<ROOT><ITEM CODE=\"1\">");
  // Nil is no string, so InvokeMethod answers (false, message) and RunProtected throws
  // cast_failed. The caller gets an empty text and the log names the method and the type.
  Run(*manager, "function CasebookLuaScript:EventHandler() return nil end");
  EXPECT_EQ(manager->Qry_Table(FormOf(*formB), "Colours"), "");
  EXPECT_EQ(CountContaining(log.Text(),
                            "Error: cast_failed exception. Error message from Lua is: the EventHandler "
                            "method answered a nil where a string was expected"),
            1);
}

// Tries the ways out of the sandbox from inside a page script, first each under pcall and then
// once unprotected, and checks that the marker file never appears.
TEST_F(DocScriptMgr, ScriptsCannotReachFilesProgramsOrNativeCode)
{
  const auto manager = LoadedManager();
  EXPECT_EQ(manager->Exec_ScriptEvent(5, FormOf(*formB), *speed, "Sandbox"), "nilnilnilnilnilnilnil");
  TempFolder folder;
  const fs::path marker = folder.Path() / "marker";
  // tostring uses only the first result of pcall, so each refused attempt records a plain "false":
  // six attempts, six entries after the print record. The last os.execute has no pcall around it
  // and raises the single error that reaches the log.
  Run(*manager, "marker = [==[" + marker.string() +
                    "]==]\n"
                    "function CasebookLuaScript:FormPrint(z, f)\n"
                    "  Record('print ' .. f)\n"
                    "  for _, attempt in ipairs({function() os.execute('touch ' .. marker) end,\n"
                    "                            function() io.open(marker, 'w') end,\n"
                    "                            function() require('os') end,\n"
                    "                            function() package.loadlib('libc.so.6', 'system') end,\n"
                    "                            function() loadfile(marker) end,\n"
                    "                            function() load(string.dump(print)) end}) do\n"
                    "    Record(tostring(pcall(attempt)))\n"
                    "  end\n"
                    "  os.execute('touch ' .. marker)\n"
                    "end");
  Run(*manager, "calls = {}");
  manager->Exec_RunPageScripts(FormOf(*formB));
  EXPECT_EQ(Calls(*manager), "print Summary|false|false|false|false|false|false");
  EXPECT_FALSE(fs::exists(marker));
  EXPECT_EQ(CountContaining(log.Text(), "Error: luabind::error exception."), 1) << "the page script failed";
  EXPECT_EQ(manager->Exec_ScriptEvent(5, FormOf(*formB), *speed, "Echo"), "5 Summary Speed")
      << "the callbacks still work";
}

// Covers the limits on running time and on memory. After each stop the manager must be idle again
// and ready for the next event.
TEST_F(DocScriptMgr, AScriptThatRunsForeverIsStopped)
{
  const auto manager = LoadedManager();
  SetLuaInstructionBudget(manager->Qry_State(), 2'000'000);
  // Stubborn wraps its endless loop in pcall inside another endless loop. Catching the budget
  // error once must not let it go on, so the error has to come back until the whole call ends.
  Run(*manager,
      "Framework.Register('Spin', function() while true do end end)\n"
      "Framework.Register('Stubborn', function() while true do pcall(function() while true do end end) "
      "end end)");
  for (const char* handler : {"Spin", "Stubborn"}) {
    // The search for the budget message starts here, so the record of the first handler cannot
    // satisfy the check for the second.
    const std::size_t mark = log.Text().size();
    EXPECT_EQ(manager->Exec_ScriptEvent(5, FormOf(*formB), *speed, handler), "") << handler;
    EXPECT_NE(log.Text().find(kLuaBudgetExceeded, mark), std::string::npos) << handler << "\n" << log.Text();
    EXPECT_FALSE(manager->Qry_Busy());
  }
  EXPECT_EQ(manager->Exec_ScriptEvent(5, FormOf(*formB), *speed, "Echo"), "5 Summary Speed") << "a fresh budget";
  // Each round keeps a new string of more than 100,000 bytes. A billion rounds would need about
  // 100 terabytes, so the memory limit ends the loop long before its count does.
  Run(*manager,
      "Framework.Register('Hoard', function() local t = {} for i = 1, 1e9 do t[i] = string.rep('x', "
      "100000) .. i end end)");
  // The small budget from above is put back to the default, as it could otherwise stop the loop
  // before the memory is full and log the other message.
  SetLuaInstructionBudget(manager->Qry_State(), kLuaInstructionBudget);
  // Filling the memory is what is tested here, not the time it takes on a loaded machine.
  SetLuaTimeLimit(manager->Qry_State(), std::chrono::minutes(2));
  EXPECT_EQ(manager->Exec_ScriptEvent(5, FormOf(*formB), *speed, "Hoard"), "");
  EXPECT_NE(log.Text().find("not enough memory"), std::string::npos) << log.Text();
}

// A count hook fires only while Lua instructions run in a place where hooks are active. These
// scripts spend their time elsewhere: in an error handler, inside a C library function and in a
// finaliser.
TEST_F(DocScriptMgr, ScriptsThatRunWhereTheHookCannotReachAreStoppedAndTheCasebookStaysUsable)
{
  // In a child process under a watchdog: a regression hangs the child, not the suite.
  RunInChildWithin(std::chrono::seconds(120), [&] {
    const auto manager = LoadedManager();
    SetLuaInstructionBudget(manager->Qry_State(), 2'000'000);
    // The pattern finds no "b" in 3000 times "a", so it tries every way to split the text among
    // its three lazy parts: about 4.5 billion from the first position alone, far over the budget
    // of 2 million steps. Handler loops a second time in the function that xpcall calls with the
    // first loop's error.
    Run(*manager,
        "Framework.Register('Handler', function() xpcall(function() while true do end end, "
        "function() while true do end end) end)\n"
        "Framework.Register('Pattern', function() return string.find(string.rep('a', 3000), '.-.-.-b') end)\n"
        "Framework.Register('Finaliser', function() kept = setmetatable({}, {__gc = function() while true do end "
        "end}) end)");
    for (const char* handler : {"Handler", "Pattern"}) {
      const std::size_t mark = log.Text().size();
      EXPECT_EQ(manager->Exec_ScriptEvent(5, FormOf(*formB), *speed, handler), "") << handler;
      EXPECT_NE(log.Text().find(kLuaBudgetExceeded, mark), std::string::npos) << handler << "\n" << log.Text();
      EXPECT_FALSE(manager->Qry_Busy());
    }
    // The finaliser is refused when setmetatable is called, so it never runs. That is why this
    // case looks for a message of its own and not for the budget message.
    const std::size_t mark = log.Text().size();
    EXPECT_EQ(manager->Exec_ScriptEvent(5, FormOf(*formB), *speed, "Finaliser"), "");
    EXPECT_NE(log.Text().find("cannot have a finaliser", mark), std::string::npos) << log.Text();
    EXPECT_EQ(manager->Exec_ScriptEvent(5, FormOf(*formB), *speed, "Echo"), "5 Summary Speed");
  });
}

// Minimal defines EventHandler and nothing else. Ready, print and management calls must then find
// the methods of CasebookScript, since a missing method would be a call of nil and show up as an
// error record.
TEST_F(DocScriptMgr, AClassOverridingOnlyTheEventHandlerAnswersTheDefaults)
{
  std::ofstream(scriptFolder / "90-Last.lua")
      << "class 'Minimal' (CasebookScript)\n"
         "function Minimal:EventHandler(e, z, f, item, h) return 'minimal ' .. item end\n"
         "function InstanciateScript(name) return Minimal(name) end\n";
  const auto manager = LoadedManager();
  EXPECT_EQ(manager->Exec_ScriptEvent(5, FormOf(*formB), *speed, "Echo"), "minimal Speed");
  manager->Ntfy_FormReady(FormOf(*formA));
  manager->Ntfy_FormPrint(FormOf(*formA));
  // Gives the form a handler for event 101, so that the management call really reaches the
  // dispatch method the class inherits.
  formA->Qry_ScriptHandlers()[101] = "Manage";
  manager->Ntfy_CasebookManagement();
  EXPECT_EQ(LogMessages(log.Text(), "ERR "), Messages{}) << log.Text();
  EXPECT_EQ(Eval(*manager, "type(Minimal.CasebookItemGetProperty) .. type(Minimal.EventRegister)"), "functionfunction");
}

// The global Util and Qry_Util() are one object seen from two sides: a message set in C++ is read
// in Lua, and one left by a Lua call is read in C++.
TEST_F(DocScriptMgr, TheUtilityIsTheManagersOwnAndEscapeTextLeavesQuotes)
{
  strings.Set(259, "error 259");
  CDocScriptMgr manager(*casebook);
  manager.Qry_Util().SetErrMsg("set through the member");
  EXPECT_EQ(Eval(manager, "Util:GetErrMsg()"), "set through the member");
  Run(manager, "Util:ConvertToDecimalDegree('95 10 0 N')");
  EXPECT_EQ(manager.Qry_Util().GetErrMsg(), Eval(manager, "Util:GetErrMsg()"));
  EXPECT_FALSE(manager.Qry_Util().GetErrMsg().empty());
  // Scripts can also make a utility object of their own by calling the class, apart from the
  // shared Util.
  EXPECT_EQ(Eval(manager, "type(_G['CLuaScriptUtil ']():ConvertToDecimalDegree('10 30 0 N'))"), "string");
  // getmetatable answers the metatable's __metatable field when there is one, so the false here
  // means that scripts cannot get at the real table or its __gc entry.
  EXPECT_EQ(Eval(manager, "getmetatable(Util)"), "false") << "the finaliser is out of the scripts' reach";
  // The raw string passes the backslashes on to Lua, where \' is a quote inside the quoted text.
  // Only &, < and > are replaced; both kinds of quotes come back unchanged.
  EXPECT_EQ(Eval(manager, R"(EscapeText('a & b < c > "d" \'e\''))"), R"(a &amp; b &lt; c &gt; "d" 'e')");
}

// The constants must be registered first, as the script takes its severity from the log table. A
// severity that is out of range raises a Lua error, so the chunk fails and Exec_RunString answers
// false.
TEST_F(DocScriptMgr, LogMsgWritesAtTheSeverity)
{
  CDocScriptMgr manager(*casebook);
  manager.Exec_RegisterConstants();
  Run(manager, "LogMsg(tonumber(log.WRN), 'from the script', 'unused', 4)");
  EXPECT_NE(log.Text().find("from the script"), std::string::npos);
  EXPECT_NE(log.Text().find("[WRN ]"), std::string::npos) << log.Text();
  EXPECT_FALSE(manager.Exec_RunString("LogMsg(15, 'too high')"));
  EXPECT_NE(log.Text().find("severity out of range"), std::string::npos);
}

}  // namespace
}  // namespace doc_script_mgr_test
