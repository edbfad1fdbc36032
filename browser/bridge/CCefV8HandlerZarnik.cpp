/*
 * Turns the editor page's named calls into toolbar state changes and into messages for the
 * browser's client. Execute picks a branch by exact function name. The toolbar branches go through
 * UpdateFlags or SetChecked, which store the new value first and then send the whole state; the
 * store and load branches send without keeping anything. Whatever is sent leaves through
 * SendToBrowser, which asks the current V8 context for the browser.
 */
#include "browser/bridge/CCefV8HandlerZarnik.h"

#include "core/base/Log.h"
#include "core/tables/BridgeScripts.h"
#include "web/CefBrowser.h"
#include "web/CefV8Context.h"

#include <array>
#include <utility>

namespace {
// One separate bit per command, so a set of them fits in one mask and each can be set or cleared
// alone: undo 0x1 with copy 0x8 gives 9. The array size is written out and has to grow with a new
// row.
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 15> kCommandFlags = {{
    {"undo", 0x1},
    {"redo", 0x2},
    {"cut", 0x4},
    {"copy", 0x8},
    {"paste", 0x10},
    {"textSmaller", 0x20},
    {"textLarger", 0x40},
    {"gridlines", 0x80},
    {"group", 0x100},
    {"ungroup", 0x200},
    {"bringToFront", 0x400},
    {"sendToBack", 0x800},
    {"flipVertical", 0x1000},
    {"flipHorizontal", 0x2000},
    {"editProperties", 0x4000},
}};

// Only one tool is active at a time, so these are plain numbers, not bits. They start at 1 because
// 0 stands for no tool.
constexpr std::array<std::pair<std::string_view, std::int32_t>, 17> kToolNumbers = {{
    {"street", 1},
    {"crosswalk", 2},
    {"parkingStalls", 3},
    {"dimensionLine", 4},
    {"freeStripe", 5},
    {"closedPolyArc", 6},
    {"stripeEraser", 7},
    {"line", 8},
    {"arc", 9},
    {"polyArc", 10},
    {"square", 11},
    {"rect", 12},
    {"circle", 13},
    {"ellipse", 14},
    {"callout", 15},
    {"textBox", 16},
    {"zoomToSelectRectangle", 17},
}};

// The error text a store answer without its argument carries, so that a waiting store ends at once.
constexpr const char* kMissingArgument = "missing argument";

// Without a current browser the message is dropped silently, while a state change made before the
// call stays.
void SendToBrowser(CefProcessMessage message)
{
  if (CefBrowser* browser = CefV8Context::GetCurrentBrowser())
    browser->SendProcessMessage(std::move(message));
}
}  // namespace

std::uint32_t CCefV8HandlerZarnik::CommandFlag(std::string_view name)
{
  for (const auto& [command, flag] : kCommandFlags)
    if (command == name)
      return flag;
  // Zero adds no bit to a mask, so an unknown name among known ones does no harm in UpdateFlags.
  return 0;
}

std::int32_t CCefV8HandlerZarnik::ToolNumber(std::string_view name)
{
  for (const auto& [tool, number] : kToolNumbers)
    if (tool == name)
      return number;
  // The same value as no tool: an unknown name therefore clears the current tool in SetChecked.
  return 0;
}

bool CCefV8HandlerZarnik::Execute(const std::string& name, const CefV8Value&, const CefV8ValueList& arguments,
                                  CefV8Value& retval, std::string&)
{
  if (name == kBridgeToolbarEnable) {
    if (arguments.empty()) {
      QLOG(kLogError) << "Toolbar enable call from js, with no arguments";
      return false;
    }
    // With one argument it is both the command list and the flag; arguments between are ignored.
    const CefV8Value& toEnable = arguments.back();
    // The flag is checked before the list is read. A single boolean passes here and is then
    // refused by UpdateFlags, as it is neither a string nor an array.
    if (!toEnable.IsBool()) {
      QLOG(kLogError) << "Toolbar enable call from js, without toEnable as a bool";
      return false;
    }
    const auto answer = UpdateFlags(arguments.front(), toEnable.GetBoolValue());
    if (!answer)
      return false;
    retval = *answer;
    return true;
  }
  if (name == kBridgeToolbarDrawStart) {
    if (arguments.empty()) {
      QLOG(kLogError) << "On draw call from js, with no arguments";
      return false;
    }
    return SetChecked(&arguments.front());
  }
  if (name == kBridgeToolbarDrawTerminated) {
    // A null value cannot be refused, so the result needs no check.
    SetChecked(nullptr);
    return true;
  }
  if (name == kBridgeStoreDiagramSuccess) {
    if (arguments.empty()) {
      // Success without a diagram is reported as a failed store, yet the call itself counts as
      // handled.
      const CefV8Value error = CefV8Value::CreateString(kMissingArgument);
      SendEditorStore(false, &error, nullptr, nullptr);
      return true;
    }
    const CefV8Value& diagram = arguments.front();
    // Asking first leaves position 3 out of the message when the value has no picture, as with a
    // plain string.
    const bool hasImage = diagram.HasValue("image");
    SendEditorStore(true, nullptr, &diagram, hasImage ? &diagram.GetValue("image") : nullptr);
    return true;
  }
  if (name == kBridgeStoreDiagramError) {
    // Declared outside the conditional because its address must stay valid until SendEditorStore
    // returns.
    const CefV8Value missing = CefV8Value::CreateString(kMissingArgument);
    SendEditorStore(false, arguments.empty() ? &missing : &arguments.front(), nullptr, nullptr);
    return true;
  }
  if (name == kBridgeLoadCompleted) {
    SendLoadCompleted();
    return true;
  }
  // A load error is accepted without any effect; every other name that gets here is reported as
  // not handled.
  return name == kBridgeDiagramLoadError;
}

std::optional<CefV8Value> CCefV8HandlerZarnik::UpdateFlags(const CefV8Value& value, bool enable)
{
  // The names are gathered before the state is touched, so one call sends one message however many
  // names it has.
  std::uint32_t bits = 0;
  if (value.IsArray()) {
    for (std::size_t i = 0; i < value.GetArrayLength(); ++i)
      if (const CefV8Value& element = value.GetValue(i); element.IsString())
        bits |= CommandFlag(element.GetStringValue());
  } else if (value.IsString()) {
    bits = CommandFlag(value.GetStringValue());
  } else {
    QLOG(kLogError) << "Toolbar enable call from JS, without a string or array to enable";
    return std::nullopt;
  }
  if (enable)
    m_enabledFlags |= bits;
  else
    m_enabledFlags &= ~bits;
  // Sent even when the mask did not change, as after a list of unknown names.
  SendToolbarState();
  // Tests the names passed in, not the resulting mask, so disabling "undo" also answers true.
  return CefV8Value::CreateBool((bits & CommandFlag("undo")) != 0);
}

bool CCefV8HandlerZarnik::SetChecked(const CefV8Value* value)
{
  if (value && !value->IsString()) {
    QLOG(kLogError) << "Ondraw call with non string argument";
    return false;
  }
  m_currentTool = value ? ToolNumber(value->GetStringValue()) : 0;
  SendToolbarState();
  return true;
}

void CCefV8HandlerZarnik::SendToolbarState() const
{
  CefProcessMessage message{std::string(kBridgeMessageUpdateToolbar), {}};
  // The highest flag is 0x4000, so the mask stays at or below 0x7FFF and fits an int.
  message.arguments.SetInt(0, static_cast<int>(m_enabledFlags));
  message.arguments.SetInt(1, m_currentTool);
  SendToBrowser(std::move(message));
}

void SendEditorStore(bool success, const CefV8Value* error, const CefV8Value* diagram, const CefV8Value* image)
{
  CefProcessMessage message{std::string(kBridgeMessageEditorStore), {}};
  message.arguments.SetBool(0, success);
  if (error)
    message.arguments.SetString(1, error->GetStringValue());
  // Positions are fixed: a diagram without an error still goes to 2 and leaves 1 unset.
  if (diagram)
    message.arguments.SetString(2, diagram->GetStringValue());
  if (image)
    message.arguments.SetString(3, image->GetStringValue());
  SendToBrowser(std::move(message));
}

void SendLoadCompleted()
{
  SendToBrowser(CefProcessMessage{std::string(kBridgeMessageLoadCompleted), {}});
}
