#pragma once
// The casebook's script object as the system sees it. Scripts derive a Lua class from it
// ("class 'CasebookLuaScript' (CasebookScript)") and override some of its five callbacks; the system
// calls the callbacks through its system calls, each with the current form (and item) set for the
// call's duration only. The scripts call its eight services on their own object: they select forms and
// items with selector documents (an XML document whose root holds "formfilter" and "itemfilter"), read
// properties and flags into the Lua global "resultset" and change items.
//
// The callbacks here are the defaults (nothing, or the empty text); CasebookScriptWrapper calls the
// Lua class's own. Their failures propagate as luabind::error or luabind::cast_failed; the system
// calls catch and log them per call (ScriptCalls.h).

#include "afx/WinTypes.h"
#include "drawing/rows/CasebookItemData.h"

#include <memory>
#include <string>
#include <vector>

class CCasebookDoc;
class CDocScriptMgr;
class XmlCursor;
class kDrawing;
class kShape;
struct kParentResources;

using FormList = std::vector<std::shared_ptr<kParentResources>>;

class CasebookScript {
public:
  // The page properties the callbacks name forms by.
  static constexpr WORD kPropName = 17;
  static constexpr WORD kPropNameInZeruriz = 1003;
  // Script event numbers.
  static constexpr int kEventCbManagement = 101;
  // The page flag that hides a form in the form editor (set 1), which re-lays out the navigator.
  static constexpr DWORD kHideInFrmEditor = 0x4000000;

  // The name a script passes to the constructor is not kept.
  explicit CasebookScript(const std::string& name = {});
  virtual ~CasebookScript() = default;
  CasebookScript(const CasebookScript&) = delete;
  CasebookScript& operator=(const CasebookScript&) = delete;

  // The callbacks. Form names are the page's property 1003 ("Name in Zeruriz") and 17 (Name),
  // sanitised (ScriptTexts::SanitizeFormName).
  virtual void CasebookReady(const std::string& zerurizFormName, const std::string& formName);
  virtual void CasebookEventDispatch(int event, const std::string& zerurizFormName, const std::string& formName,
                                     const std::string& handler);
  virtual void FormReady(const std::string& zerurizFormName, const std::string& formName);
  virtual void FormPrint(const std::string& zerurizFormName, const std::string& formName);
  virtual std::string EventHandler(int event, const std::string& zerurizFormName, const std::string& formName,
                                   const std::string& itemName, const std::string& handler);

  // The services. Each selects first (Qry_Select); "repaint" invalidates an item of the current form in
  // its window, "marked" sets the document's modified flag.
  // Sets the handler of the event in the handler map of each selected item of the current form (the page
  // itself may be one); nothing outside a callback.
  virtual void EventRegister(const std::string& selector, int event, const std::string& handler);
  // "resultset" becomes an array of tables {formname, formguid, formitem, result}; the result of an
  // unchecked check box is empty. Property 0 gives an empty "resultset".
  virtual void CasebookItemGetProperty(const std::string& selector, unsigned property);
  // The same with result the Lua boolean of the flag ("set,mask"); a set of 0 gives an empty
  // "resultset".
  virtual void CasebookItemGetFlag(const std::string& selector, const std::string& flag);
  // Items whose property differs get the value (an empty one removes it), repainted and marked.
  virtual void CasebookItemSetProperty(const std::string& selector, unsigned property, const std::string& value);
  // Items whose flag differs get it, repainted and marked; HideInFrmEditor on a form page also
  // refreshes the frame's navigator.
  virtual void CasebookItemSetFlag(const std::string& selector, const std::string& flag, bool on);
  // Text items only (the selector's item type forced to "text"): a different text is set, repainted,
  // marked.
  virtual void CasebookItemSetTextValue(const std::string& selector, const std::string& text);
  // Combo items only (type "combo"): the code is set from the script, repainted, marked.
  virtual void CasebookItemSetCombo(const std::string& selector, const std::string& code);
  // Form items empty their value, other items with a text get the empty text; repainted, marked.
  virtual void CasebookItemEmpty(const std::string& selector);

  // Given by the manager when the object becomes the casebook's script object.
  void SetOwners(CCasebookDoc* document, CDocScriptMgr* manager);
  CCasebookDoc* Qry_Document() const { return m_document; }
  CDocScriptMgr* Qry_Manager() const { return m_manager; }
  const std::shared_ptr<kParentResources>& Qry_CurrentForm() const { return m_currentForm; }
  DWORD Qry_CurrentItemId() const { return m_currentItemId; }

  // The system calls; each catches and logs the callbacks' failures. The two loops go on with the next
  // form after a failure.
  void Exec_CasebookReadyAll();
  // Only forms whose page has a handler for event 101.
  void Exec_CasebookManagementAll();
  void Exec_FormReady(const std::shared_ptr<kParentResources>& form);
  void Exec_FormPrint(const std::shared_ptr<kParentResources>& form);
  // The handler's reply; empty after a failure.
  std::string Exec_DispatchEvent(int event, const std::shared_ptr<kParentResources>& form, DWORD itemId,
                                 const std::string& itemName, const std::string& handler);

  // The selection of a selector text; empty, with the reason in `error`, when it is not well-formed.
  CasebookSelection Qry_Select(const std::string& selector, std::string& error);
  // The forms "formfilter" chooses, then with "itemfilter" the items the item selector engine chooses
  // on each (the current item counting on the current form only), without it the pages themselves.
  void Qry_SelectXml(XmlCursor& selector, CasebookSelection& selection, std::string& error);
  FormList Qry_SelectForms(XmlCursor& selector);
  // Keeps the forms before ("<"), up to ("<="), after (">") or from (">=") the current form, then the
  // `limit` nearest (limit > 0): the last ones for scans beginning with "<", the first ones for an
  // empty scan, "*" or scans beginning with ">".
  void Exec_ApplyScan(FormList& forms, const std::string& scan, int limit) const;

protected:
  // Publishes the query's result as the global "resultset".
  virtual void Exec_SetResultSet(XmlCursor& results);

private:
  // Sets the current form and item for the call and puts back what was there before, also when the
  // call throws: a delivery nested in a callback leaves the outer callback's context as it was.
  template <class Call>
  void InCallback(const std::shared_ptr<kParentResources>& form, DWORD itemId, Call&& call);
  // The selection of the selector with "/*/itemfilter/type" set to the kind word.
  CasebookSelection Qry_SelectOfType(const std::string& selector, const char* type);
  void Ntfy_ItemChanged(kShape& item);
  void Exec_MarkModified();
  void Exec_PostFormRelayout();
  bool IsCurrentForm(const kParentResources& form) const;

  CCasebookDoc* m_document = nullptr;
  CDocScriptMgr* m_manager = nullptr;
  std::shared_ptr<kParentResources> m_currentForm;
  DWORD m_currentItemId = 0;
};
