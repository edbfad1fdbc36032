/*
 * Runs the Lua script of one casebook document and carries form and item events to it. The
 * constructor opens the sandboxed state and binds the native functions; if that fails the state
 * stays null and the later calls do nothing. CasebookScriptEnsureReady then loads the script text
 * and adopts the object it makes, which has to happen before an event can be delivered. Item
 * events, table requests and form notices set a shared busy flag while they run, so one that
 * arrives in the meantime is dropped with an empty result.
 */
#include "forms/scripts/CDocScriptMgr.h"

#include "casebook/document/CCasebookDoc.h"
#include "core/base/Log.h"
#include "core/files/FileUtil.h"
#include "core/seams/model/IFormItem.h"
#include "drawing/drawings/kDrawing.h"
#include "forms/scripts/CasebookScriptBindings.h"
#include "forms/scripts/CasebookScriptWrapper.h"
#include "forms/scripts/LuaNativeCall.h"
#include "forms/scripts/ScriptCalls.h"
#include "forms/scripts/ScriptTable.h"
#include "geometry/figures/input/kParentResources.h"
#include "shell/OpenWithUserProgram.h"

#include <fstream>
#include <lauxlib.h>
#include <lua.h>

namespace {
void DocLogMsgText(int severity, const char* text, std::size_t length)
{
  Log::Instance().Write(severity, "", std::string(text, length));
}

// LogMsg(severity, text [, text, integer]): the text at the severity (0 to 14, the "log" table's
// values) with an empty source file; the last two arguments are accepted and not used.
int DocLogMsg(lua_State* state)
{
  // The luaL_check functions can leave this function by a jump that skips C++ destructors. They
  // therefore run before any C++ object exists, and the string is only built inside CallNative.
  const lua_Integer severity = luaL_checkinteger(state, 1);
  luaL_argcheck(state, severity >= kLogTiming && severity <= kLogFatal, 1, "severity out of range");
  std::size_t length = 0;
  const char* text = luaL_checklstring(state, 2, &length);
  return CallNative(state, [&] {
    DocLogMsgText(static_cast<int>(severity), text, length);
    return 0;
  });
}

// Called through lua_pcall, so that an error while registering comes back as a status and does not
// end the process.
int BindLogMsg(lua_State* state)
{
  lua_register(state, "LogMsg", DocLogMsg);
  return 0;
}

// Sets busy for the delivery's duration.
class BusyScope {
public:
  // Does not remember an earlier value: the destructor always resets the flag to false. Scopes
  // must not be nested, which is why callers test the flag first.
  explicit BusyScope(bool& busy) : m_busy(busy) { m_busy = true; }
  ~BusyScope() { m_busy = false; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

private:
  bool& m_busy;
};
}  // namespace

// The cast gives null for any other kind of document, so m_document has to be tested before it is
// used, as GetTableXml does.
CDocScriptMgr::CDocScriptMgr(ICasebookDocument& document)
    : m_state(NewSandboxedLuaState()), m_document(dynamic_cast<CCasebookDoc*>(&document))
{
  if (m_state == nullptr) {
    QLOG(kLogFatal) << "Unable to open Lua libraries!";
    return;
  }
  QLOG(kLogInfo) << "Successfully initialized Lua";
  lua_pushcfunction(m_state.get(), BindLogMsg);
  // The bindings are registered only if the first call succeeded. On either failure the state is
  // closed, and the null state is what the other methods test for.
  const bool bound = lua_pcall(m_state.get(), 0, 0, 0) == LUA_OK && RegisterScriptBindings(m_state.get(), m_util);
  if (!bound) {
    QLOG(kLogFatal) << "Unable to open Lua libraries!";
    m_state.reset();
    return;
  }
  m_util.SetErrMsg({});
  m_util.SetState(m_state.get());
}

CDocScriptMgr::~CDocScriptMgr()
{
  // Closing the state ends the script object with it.
  m_script = nullptr;
  m_state.reset();
}

// Replaces the current script object; null leaves the manager without one.
void CDocScriptMgr::Exec_AdoptScript(CasebookScriptWrapper* script, int objectRef, int nativeRef)
{
  lua_State* state = m_state.get();
  // The old object is detached while its registry references still hold it. Once they are
  // released, Lua may collect it at any time.
  if (m_script != nullptr) {
    m_script->Adopt(LUA_NOREF);
    m_script->SetOwners(nullptr, nullptr);
  }
  luaL_unref(state, LUA_REGISTRYINDEX, m_scriptRef);
  luaL_unref(state, LUA_REGISTRYINDEX, m_nativeRef);
  m_script = script;
  m_scriptRef = objectRef;
  m_nativeRef = nativeRef;
  if (m_script != nullptr) {
    m_script->Adopt(objectRef);
    m_script->SetOwners(m_document, this);
  }
}

// With announceOnly and an existing script, only the ready notice is repeated; otherwise the text
// is loaded again. Without a Lua state the answer is true as well.
bool CDocScriptMgr::CasebookScriptEnsureReady(const std::string& zerurizName, const std::string& scriptFolder,
                                              bool announceOnly)
{
  if (m_state == nullptr)
    return true;
  if (m_script != nullptr && announceOnly) {
    if (!m_busy)
      m_script->Exec_CasebookReadyAll();
    return true;
  }
  m_scriptFolder = scriptFolder;
  // Has to come before the chunk runs, since its top-level code may already use the constants.
  Exec_RegisterConstants();
  const std::string text = Qry_ScriptText(scriptFolder);
  if (!text.empty()) {
    Exec_WriteDebugCopy(text);
    // The chunk's own errors are not reported: a script without "InstanciateScript" fails below.
    std::string ignored;
    RunLuaChunk(m_state.get(), text, text, ignored);
    GuardScriptCall([&] {
      const MadeScript made = CallInstanciateScript(m_state.get(), zerurizName);
      // Inside the guarded call, so an exception from making the script skips the adoption.
      Exec_AdoptScript(made.script, made.objectRef, made.nativeRef);
    });
  }
  if (m_script != nullptr)
    m_script->Exec_CasebookReadyAll();
  return m_script != nullptr;
}

std::string CDocScriptMgr::Exec_ScriptEvent(int eventNumber, std::shared_ptr<kParentResources> form, IShape& item,
                                            const std::string& handlerName)
{
  auto* shape = dynamic_cast<kShape*>(&item);
  // Two guards against re-entry: the busy flag covers the whole manager, and the state bit marks
  // this one shape.
  if (!Ready() || m_busy || shape == nullptr || form == nullptr || shape->Qry_StateFlag(kScriptEventInProgress) != 0)
    return {};
  const DWORD running = shape->Qry_EditState();
  shape->SetEditState(running | kScriptEventInProgress);
  std::string reply;
  {
    const BusyScope busy(m_busy);
    reply = m_script->Exec_DispatchEvent(eventNumber, form, shape->Qry_Id(),
                                         shape->Qry_Property(CasebookScript::kPropName), handlerName);
  }
  // Reads the state again instead of restoring the saved one, so that other bits the handler
  // changed are kept.
  shape->SetEditState(shape->Qry_EditState() & ~kScriptEventInProgress);
  return reply;
}

int CDocScriptMgr::Qry_ValidateItem(std::shared_ptr<kParentResources> form, IShape& item,
                                    const std::string& handlerName, std::string& message)
{
  // An event that was not delivered gives an empty reply, which is read here like any other.
  return ReadValidationReply(Exec_ScriptEvent(kEventValidate, std::move(form), item, handlerName), message);
}

int CDocScriptMgr::Qry_ValidateItem(std::shared_ptr<kParentResources> form, IShape& item,
                                    const std::string& handlerName)
{
  std::string message;
  return Qry_ValidateItem(std::move(form), item, handlerName, message);
}

std::string CDocScriptMgr::Qry_Table(std::shared_ptr<kParentResources> form, const std::string& tableName)
{
  if (!Ready() || m_busy)
    return {};
  const BusyScope busy(m_busy);
  // The script receives an empty resources object instead of null. There is no item, so the id is
  // 0, and the table name takes the place of the handler name.
  return m_script->Exec_DispatchEvent(kEventGetTable, form != nullptr ? form : std::make_shared<kParentResources>(), 0,
                                      "GetTable", tableName);
}

std::string CDocScriptMgr::GetTableXml(IFormItem* askingItem, const std::string& tableName)
{
  std::shared_ptr<kParentResources> form;
  const auto* item = dynamic_cast<kShape*>(askingItem);
  if (m_document != nullptr && item != nullptr) {
    std::vector<std::shared_ptr<kParentResources>> forms;
    m_document->Qry_FormResources({}, forms);
    for (const auto& candidate : forms)
      if (auto* page = dynamic_cast<kDrawing*>(candidate->drawing);
          page && page->Qry_FormItemById(item->Qry_Id()) == item)
        form = candidate;
  }
  return Qry_Table(std::move(form), tableName);
}

void CDocScriptMgr::Ntfy_FormReady(const std::shared_ptr<kParentResources>& form)
{
  if (!Ready() || m_busy || form == nullptr)
    return;
  const BusyScope busy(m_busy);
  m_script->Exec_FormReady(form);
}

void CDocScriptMgr::Ntfy_FormPrint(const std::shared_ptr<kParentResources>& form)
{
  if (!Ready() || m_busy || form == nullptr)
    return;
  const BusyScope busy(m_busy);
  m_script->Exec_FormPrint(form);
}

void CDocScriptMgr::Ntfy_CasebookManagement()
{
  if (Ready() && !m_busy)
    m_script->Exec_CasebookManagementAll();
}

// The names must match exactly, and an unknown one is ignored.
void CDocScriptMgr::Exec_SendEvent(const std::string& eventName, std::shared_ptr<kParentResources> form)
{
  if (eventName == "FormReady")
    Ntfy_FormReady(form);
  else if (eventName == "FormPrint")
    Ntfy_FormPrint(form);
  else if (eventName == "CasebookManagement")
    Ntfy_CasebookManagement();
}

void CDocScriptMgr::Exec_RunPageScripts(std::shared_ptr<kParentResources> form)
{
  Ntfy_FormPrint(form);
}

void CDocScriptMgr::Exec_OpenScriptFolder()
{
  if (m_state != nullptr && !m_scriptFolder.empty() && FileUtil::IsDir(m_scriptFolder))
    OpenWithUserProgram(m_scriptFolder);
}

void CDocScriptMgr::Exec_EditDebugScript()
{
  // Opening the file serves as the test that it exists. The temporary stream is closed again
  // before the user's program starts.
  if (m_state == nullptr || m_debugCopyPath.empty() || !std::ifstream(m_debugCopyPath, std::ios::binary))
    return;
  OpenWithUserProgram(m_debugCopyPath);
}

bool CDocScriptMgr::Exec_RunString(const std::string& text)
{
  if (m_state == nullptr)
    return false;
  std::string error;
  if (RunLuaChunk(m_state.get(), text, text, error))
    return true;
  QLOG(kLogError) << error;
  return false;
}

void CDocScriptMgr::Exec_SetXmlTable(XmlCursor& fragment, const std::string& globalName)
{
  if (m_state != nullptr)
    PublishScriptTable(m_state.get(), ReadScriptTable(fragment), globalName);
}
