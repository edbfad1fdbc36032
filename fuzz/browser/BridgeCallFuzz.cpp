// Calls that a page posts through the bridge, as the browser's script message handler receives them:
// any text reaches the application object, which decodes it and hands it to the browser's handler.
// A text the decoder drops must leave the handler's state as it was and send nothing.
// The same bytes are also a download's suggested file name from a server: the cleaned name must be one
// plain file name that stays inside the documents folder. And they are a map image's data URL, as is
// the second value of a decoded map image call: what the map view hands on is the text unchanged or
// the data after a leading "data:…;base64," header.

#include "browser/bridge/BridgeCallDecoder.h"
#include "browser/bridge/CCefClientApp.h"
#include "browser/bridge/CCefV8HandlerZarnik.h"
#include "browser/clients/DownloadPath.h"
#include "browser/clients/MapImageData.h"
#include "web/CefBrowser.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {
bool IsPlainFileName(const std::string& name)
{
  if (name.empty() || name.size() > 255 || name == "." || name == "..")
    return false;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F)
      return false;
  }
  return true;
}

bool IsDataOrUnchanged(std::string_view text, const std::string& data)
{
  if (data == text)
    return true;
  if (!text.starts_with("data:") || data.size() >= text.size() || !text.ends_with(data))
    return false;
  const std::string_view header = text.substr(0, text.size() - data.size());
  return header.ends_with(";base64,") && header.find(',') == header.size() - 1;
}

class SilentBrowser : public CefBrowser {
public:
  int GetIdentifier() const override { return 1; }
  std::string GetURL() const override { return "quenda://program/Zarnik/sample.html"; }
  void ExecuteJavaScript(const std::string&, const std::string&, int) override {}
  void EvaluateJavaScript(const std::string&, std::function<void(bool, const std::string&)>) override {}
  void LoadURL(const std::string&) override {}
  void SendProcessMessage(CefProcessMessage) override { ++sent; }

  int sent = 0;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!IsPlainFileName(CleanDownloadFileName(text)))
    __builtin_trap();
  if (!IsDataOrUnchanged(text, MapImageBase64(text)))
    __builtin_trap();
  CCefClientApp& app = CCefClientApp::Get();
  SilentBrowser browser;
  app.OnWebKitInitialized(browser.GetIdentifier());
  const CCefV8HandlerZarnik* handler = app.GetZarnikHandler(browser.GetIdentifier());
  const auto flags = handler->GetEnabledFlags();
  const auto tool = handler->GetCurrentTool();
  std::string reason;
  const auto call = DecodeBridgeCall(text, reason);
  const bool decodes = call.has_value();
  if (decodes && call->arguments.size() >= 2) {
    const std::string& image = call->arguments[1].GetStringValue();
    if (!IsDataOrUnchanged(image, MapImageBase64(image)))
      __builtin_trap();
  }
  app.OnBridgeMessage(browser, text);
  if (!decodes && (browser.sent != 0 || handler->GetEnabledFlags() != flags || handler->GetCurrentTool() != tool))
    __builtin_trap();
  return 0;
}
