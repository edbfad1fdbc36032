/*
 * Passes the casebook callbacks on to a Lua object. Each callback first asks Adopted(); without an
 * object it does nothing, otherwise it calls the method of its own name with its arguments in the
 * order it got them. Only EventHandler asks for a result, the others pass nullptr. Result sets go
 * from the cursor through a script table into the Lua state.
 */
#include "forms/scripts/CasebookScriptWrapper.h"

#include "forms/scripts/ScriptCalls.h"
#include "forms/scripts/ScriptTable.h"

#include <lauxlib.h>
#include <lua.h>

bool CasebookScriptWrapper::Adopted() const
{
  // The header writes this value out as -2 in m_objectRef and Adopt, so the two must stay equal.
  return m_objectRef != LUA_NOREF;
}

void CasebookScriptWrapper::CasebookReady(const std::string& zerurizFormName, const std::string& formName)
{
  if (Adopted())
    CallScriptMethod(m_state, m_objectRef, "CasebookReady", {zerurizFormName, formName}, nullptr);
}

void CasebookScriptWrapper::CasebookEventDispatch(int event, const std::string& zerurizFormName,
                                                  const std::string& formName, const std::string& handler)
{
  if (Adopted())
    CallScriptMethod(m_state, m_objectRef, "CasebookEventDispatch", {event, zerurizFormName, formName, handler},
                     nullptr);
}

void CasebookScriptWrapper::FormReady(const std::string& zerurizFormName, const std::string& formName)
{
  if (Adopted())
    CallScriptMethod(m_state, m_objectRef, "FormReady", {zerurizFormName, formName}, nullptr);
}

void CasebookScriptWrapper::FormPrint(const std::string& zerurizFormName, const std::string& formName)
{
  if (Adopted())
    CallScriptMethod(m_state, m_objectRef, "FormPrint", {zerurizFormName, formName}, nullptr);
}

std::string CasebookScriptWrapper::EventHandler(int event, const std::string& zerurizFormName,
                                                const std::string& formName, const std::string& itemName,
                                                const std::string& handler)
{
  // Stays empty, and is returned so, without an adopted object.
  std::string reply;
  if (Adopted())
    CallScriptMethod(m_state, m_objectRef, "EventHandler", {event, zerurizFormName, formName, itemName, handler},
                     &reply);
  return reply;
}

void CasebookScriptWrapper::Exec_SetResultSet(XmlCursor& results)
{
  // No Adopted() check: the table goes to m_state, and m_objectRef plays no part.
  PublishScriptTable(m_state, ReadScriptTable(results), "resultset");
}
