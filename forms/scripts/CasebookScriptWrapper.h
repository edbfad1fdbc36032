#pragma once
// The native part of a script object made in Lua: each instance of a Lua class derived from
// CasebookScript carries one (CasebookScriptBindings.h). Once the manager adopts the instance as the
// casebook's script object (Adopt, with the registry reference the manager holds to the instance),
// each callback calls the Lua method of the same name on the instance, which is the class's own or,
// when the class does not define it, the default the binding gives. Before that, and after the
// manager let go, the callbacks are the defaults.

#include "forms/scripts/CasebookScript.h"

struct lua_State;
class XmlCursor;

class CasebookScriptWrapper : public CasebookScript {
public:
  // The state is the state's main thread, which outlives every coroutine.
  explicit CasebookScriptWrapper(lua_State* state) : m_state(state) {}

  // The registry reference of the Lua instance; -2 (LUA_NOREF) lets go of it.
  void Adopt(int objectRef) { m_objectRef = objectRef; }
  lua_State* Qry_State() const { return m_state; }

  void CasebookReady(const std::string& zerurizFormName, const std::string& formName) override;
  void CasebookEventDispatch(int event, const std::string& zerurizFormName, const std::string& formName,
                             const std::string& handler) override;
  void FormReady(const std::string& zerurizFormName, const std::string& formName) override;
  void FormPrint(const std::string& zerurizFormName, const std::string& formName) override;
  std::string EventHandler(int event, const std::string& zerurizFormName, const std::string& formName,
                           const std::string& itemName, const std::string& handler) override;

protected:
  // Into the object's own state, also before the manager adopted it.
  void Exec_SetResultSet(XmlCursor& results) override;

private:
  bool Adopted() const;

  lua_State* m_state;
  int m_objectRef = -2;
};
