#pragma once
// The native side of the web diagram editor page's `zarnik.cef` functions: it keeps the page's toolbar
// state (the enabled editor commands and the active drawing tool) and reports every change as
// "update_toolbar", and it carries the page's answers about loading and storing diagrams to the
// browser's client ("load_completed", "editor_store"). One per browser, kept across the page's
// reloads. Messages go through the browser of the current call (CefV8Context).

#include "web/CefV8Handler.h"
#include "web/CefV8Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class CCefV8HandlerZarnik : public CefV8Handler {
public:
  // The bit of an editor command ("undo" 0x1 … "editProperties" 0x4000); 0 for any other name.
  // Names compare exactly.
  static std::uint32_t CommandFlag(std::string_view name);
  // The number of a drawing tool ("street" 1 … "zoomToSelectRectangle" 17); 0 for any other name.
  static std::int32_t ToolNumber(std::string_view name);

  bool Execute(const std::string& name, const CefV8Value& object, const CefV8ValueList& arguments, CefV8Value& retval,
               std::string& exception) override;

  // Sets or clears the commands that `value` names (one name or an array of names; other elements
  // are skipped) and reports the state. The answer is true when "undo" was among them; nothing when
  // `value` names no command list, which changes nothing.
  std::optional<CefV8Value> UpdateFlags(const CefV8Value& value, bool enable);
  // Makes the named tool current (no value: no tool) and reports the state; false for a value that is
  // not a name, which changes nothing.
  bool SetChecked(const CefV8Value* value);
  void SendToolbarState() const;

  std::uint32_t GetEnabledFlags() const { return m_enabledFlags; }
  std::int32_t GetCurrentTool() const { return m_currentTool; }

private:
  std::uint32_t m_enabledFlags = 0;
  std::int32_t m_currentTool = 0;
};

// "editor_store": success at 0, then the string values of the error (1), the diagram (2) and its
// picture (3), each only when given.
void SendEditorStore(bool success, const CefV8Value* error, const CefV8Value* diagram, const CefV8Value* image);
// "load_completed" without arguments.
void SendLoadCompleted();
