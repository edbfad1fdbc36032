#pragma once
// The native side of the map page's functions. `register` takes the page's entry functions MapInit and
// MapUpdate; the map layer options ("set_leaflat_options") then reach the page by calling MapInit with
// the layer settings and MapUpdate with the centre and the maximum zoom. `mapLayer.onGetMapImageSuccess`
// delivers a rendered map image as "map_save". One instance serves each browser's `mapLayer` functions;
// a new one serves `register` at every page load, so options reach only the newest page.
//
// The page's functions themselves stay in the page: the injected script keeps them, with the `this` of
// their registration, and this object keeps what was registered and decides whether they are called.

#include "web/CefBrowser.h"
#include "web/CefListValue.h"
#include "web/CefV8Handler.h"
#include "web/CefV8Value.h"

#include <functional>
#include <string>
#include <string_view>

class CCefV8HandlerMap : public CefV8Handler {
public:
  // The page's answer to applied options: true when the last function called returned the boolean true.
  using AppliedCallback = std::function<void(bool result)>;

  bool Execute(const std::string& name, const CefV8Value& object, const CefV8ValueList& arguments, CefV8Value& retval,
               std::string& exception) override;

  // Calls MapInit and then MapUpdate of the page in `browser` with the objects built from the options
  // list; `applied` receives the page's answer later. False, calling nothing (logged), unless both
  // functions were registered.
  bool ApplyLayerOptions(CefBrowser& browser, const CefListValue& options, AppliedCallback applied = {});

  bool HasInitFunction() const { return m_initHeld; }
  bool HasUpdateFunction() const { return m_updateHeld; }

private:
  // The page registered the function; the page keeps it with its `this`.
  bool m_initHeld = false;
  bool m_updateHeld = false;
};

// The object MapInit receives, as JSON: server, service, layers, format, version, minZoom, maxZoom and
// attribution, in that order, from positions 0, 1, 6, 7, 8, 3, 4 and 5 of the options list.
std::string BuildMapInitObject(const CefListValue& options);
// The object MapUpdate receives, as JSON: "center", the two numbers of the list at position 2 (a
// number that is not finite becomes null), then "maxZoom" from position 4.
std::string BuildMapUpdateObject(const CefListValue& options);
// The script that hands both objects to the page's functions and answers the last one's result.
std::string BuildApplyMapOptionsScript(const CefListValue& options);

// "map_save": true at position 0, position 1 unset, the string values of the two values at 2 and 3.
void SendMapSave(const CefV8Value& first, const CefV8Value& second);
