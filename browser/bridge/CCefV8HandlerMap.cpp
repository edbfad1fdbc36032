/*
 * Serves the map page in both directions: it takes the calls the page posted and writes the native
 * layer options as a script for the page to run. Execute either passes a map image on as a process
 * message or notes that MapInit or MapUpdate was registered. The functions themselves stay in the
 * page, so this side keeps just two flags. ApplyLayerOptions needs both flags set before it sends
 * the script made from the two JSON objects.
 */
#include "browser/bridge/CCefV8HandlerMap.h"

#include "browser/bridge/BridgeInjection.h"
#include "core/base/Log.h"
#include "core/tables/BridgeScripts.h"
#include "web/CefV8Context.h"

#include <cmath>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <utility>

namespace {
// Positions of the options list.
enum OptionPosition : std::size_t {
  // Both builders read the list by these numbers, so changing one puts a different option under
  // the same JSON key.
  kServer = 0,
  kService = 1,
  kCentre = 2,
  kMinZoom = 3,
  kMaxZoom = 4,
  kAttribution = 5,
  kLayers = 6,
  kFormat = 7,
  kVersion = 8,
};

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

void WriteText(JsonWriter& writer, const char* key, const std::string& text)
{
  writer.Key(key);
  // With the size passed, a zero character inside the text is escaped instead of ending it.
  writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
}

void WriteInteger(JsonWriter& writer, const char* key, int value)
{
  writer.Key(key);
  writer.Int(value);
}

// JSON has no form for a number that is not finite.
void WriteNumber(JsonWriter& writer, double value)
{
  // By default rapidjson's Double writes nothing for NaN or infinity, which would leave the centre
  // one element short; null keeps both positions.
  if (std::isfinite(value))
    writer.Double(value);
  else
    writer.Null();
}
}  // namespace

bool CCefV8HandlerMap::Execute(const std::string& name, const CefV8Value&, const CefV8ValueList& arguments, CefV8Value&,
                               std::string&)
{
  if (name == kBridgeGetMapImageSuccess) {
    // The page owes two values; a call with fewer carries no image to hand on.
    if (arguments.size() < 2) {
      QLOG(kLogError) << "Dropped a map image call with " << arguments.size() << " of its two arguments";
      return false;
    }
    // Arguments after the second are ignored.
    SendMapSave(arguments[0], arguments[1]);
    return true;
  }
  if (name == kBridgeRegister) {
    // The page script keeps a function under the same condition, one argument that is a function,
    // so these flags match what the page holds. A refused call leaves them unchanged.
    if (arguments.size() != 1 || !arguments.front().IsFunction())
      return false;
    const std::string& functionName = arguments.front().GetFunctionName();
    // A function of another name is accepted and left alone.
    if (functionName == kMapInitFunction)
      m_initHeld = true;
    else if (functionName == kMapUpdateFunction)
      m_updateHeld = true;
    return true;
  }
  return false;
}

bool CCefV8HandlerMap::ApplyLayerOptions(CefBrowser& browser, const CefListValue& options, AppliedCallback applied)
{
  // The page-side function skips a missing function and calls the other, so this check is what
  // stops options from being applied by half. `applied` is not called here.
  if (!m_initHeld || !m_updateHeld) {
    QLOG(kLogError) << "Dropped the map layer options of browser " << browser.GetIdentifier()
                    << ": the page has not registered MapInit and MapUpdate";
    return false;
  }
  // The page answers with the result of MapUpdate when both are held: MapInit returning false and
  // MapUpdate returning true gives "true".
  browser.EvaluateJavaScript(BuildApplyMapOptionsScript(options),
                             [applied = std::move(applied)](bool ok, const std::string& result) {
                               // A script that threw answers nothing; that is not the boolean true.
                               if (applied)
                                 applied(ok && result == "true");
                             });
  // Means the script was handed over; whether the page accepted the options is known only through
  // `applied`.
  return true;
}

// The centre is left out here, as it travels in the update object; the maximum zoom goes into
// both.
std::string BuildMapInitObject(const CefListValue& options)
{
  rapidjson::StringBuffer buffer;
  JsonWriter writer(buffer);
  writer.StartObject();
  WriteText(writer, "server", options.GetString(kServer));
  WriteText(writer, "service", options.GetString(kService));
  WriteText(writer, "layers", options.GetString(kLayers));
  WriteText(writer, "format", options.GetString(kFormat));
  WriteText(writer, "version", options.GetString(kVersion));
  WriteInteger(writer, "minZoom", options.GetInt(kMinZoom));
  WriteInteger(writer, "maxZoom", options.GetInt(kMaxZoom));
  WriteText(writer, "attribution", options.GetString(kAttribution));
  writer.EndObject();
  return buffer.GetString();
}

std::string BuildMapUpdateObject(const CefListValue& options)
{
  // The centre is a list inside the list, and its order is kept: 52.5 and 13.4 with a maximum zoom
  // of 18 give {"center":[52.5,13.4],"maxZoom":18}.
  const CefListValue centre = options.GetList(kCentre);
  rapidjson::StringBuffer buffer;
  JsonWriter writer(buffer);
  writer.StartObject();
  writer.Key("center");
  writer.StartArray();
  WriteNumber(writer, centre.GetDouble(0));
  WriteNumber(writer, centre.GetDouble(1));
  writer.EndArray();
  WriteInteger(writer, "maxZoom", options.GetInt(kMaxZoom));
  writer.EndObject();
  return buffer.GetString();
}

std::string BuildApplyMapOptionsScript(const CefListValue& options)
{
  // JSON is a script literal: the texts inside are escaped and cannot end it.
  return std::string(kApplyMapOptionsFunction) + "(" + BuildMapInitObject(options) + "," +
         BuildMapUpdateObject(options) + ");";
}

void SendMapSave(const CefV8Value& first, const CefV8Value& second)
{
  CefProcessMessage message{std::string(kBridgeMessageMapSave), {}};
  // Position 1 is left unset, so the receiver has to take the two texts from positions 2 and 3.
  message.arguments.SetBool(0, true);
  message.arguments.SetString(2, first.GetStringValue());
  message.arguments.SetString(3, second.GetStringValue());
  // Without a current browser the message is dropped silently, so this works only inside the scope
  // that OnBridgeMessage opens.
  if (CefBrowser* browser = CefV8Context::GetCurrentBrowser())
    browser->SendProcessMessage(std::move(message));
}
