#pragma once
// What the core and the shape model ask of a casebook's script manager: tables that the casebook's
// scripts build, and the handlers that shapes name for script events.

#include <memory>
#include <string>

class IFormItem;
class IShape;
struct kParentResources;

class IDocScripts {
public:
  virtual ~IDocScripts() = default;
  // The XML of the table the scripts' "GetTable" function builds for the name (a root holding ITEM
  // elements with a CODE attribute and the display text); empty when the scripts build none.
  virtual std::string GetTableXml(IFormItem* askingItem, const std::string& tableName) = 0;
  // Runs the handler that `item` names for the event, with a form context shared with the scripts;
  // the handler's reply, empty while another event is being handled.
  virtual std::string Exec_ScriptEvent(int eventNumber, std::shared_ptr<kParentResources> resources, IShape& item,
                                       const std::string& handlerName) = 0;
  // Runs the item's "validate" handler (event 3) with a form context; 1 means valid. A manager
  // without validation answers valid.
  virtual int Qry_ValidateItem(std::shared_ptr<kParentResources>, IShape&, const std::string&) { return 1; }
  // Sends the casebook event of that name ("FormReady") to the scripts with the form context; a call that
  // arrives while an event is being handled is ignored, as by a manager whose scripts handle none.
  virtual void Exec_SendEvent(const std::string&, std::shared_ptr<kParentResources>) {}
  // Runs the scripts of the page the resources name, in the scripts' sandbox, as the page is
  // prepared for output; a manager whose scripts have none for the page does nothing.
  virtual void Exec_RunPageScripts(std::shared_ptr<kParentResources>) {}
  // Opens the scripts' folder with the desktop when it exists; a manager without one does nothing.
  virtual void Exec_OpenScriptFolder() {}
  // Opens the debug copy of the scripts with the desktop's editor when it reads; a manager without one
  // does nothing.
  virtual void Exec_EditDebugScript() {}
};
