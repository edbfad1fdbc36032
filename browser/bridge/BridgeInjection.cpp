#include "browser/bridge/BridgeInjection.h"

#include "core/tables/BridgeScripts.h"

#include <array>

namespace {
// Posts a call as {"x": extension, "f": name, "a": [value, ...]}; a value is {"k": kind, "s": its
// String()} with "b" for a boolean, "n" for a finite number, "fn" for a function's name, "e" for an array's elements
// and "p" for an object's own properties (a String object's characters left out), those one level deep. The page's
// later changes to the handler or to JSON do not reach it: both are taken at injection.
constexpr std::string_view kPostCall =
    "  var quendaBridge = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.quendaBridge;"
    "  var quendaStringify = JSON.stringify;"
    "  function quendaKind(v) {"
    "    if (v === null) return 'null';"
    "    if (Array.isArray(v)) return 'array';"
    "    var t = typeof v;"
    "    return t === 'string' || t === 'number' || t === 'boolean' || t === 'function' || t === 'undefined' ? t : "
    "'object';"
    "  }"
    "  function quendaShallow(v) {"
    "    var e = {k: quendaKind(v), s: ''};"
    "    try { e.s = String(v); } catch (x) {}"
    "    if (e.k === 'boolean') e.b = v;"
    "    if (e.k === 'number' && isFinite(v)) e.n = v;"
    "    if (e.k === 'function') { try { e.fn = String(v.name); } catch (x) {} }"
    "    return e;"
    "  }"
    "  function quendaEncode(v) {"
    "    var e = quendaShallow(v);"
    "    if (e.k === 'array') {"
    "      e.e = [];"
    "      for (var i = 0; i < v.length && i < 4096; i++) e.e.push(quendaShallow(v[i]));"
    "    } else if (e.k === 'object') {"
    "      e.p = {};"
    "      var keys = [];"
    "      try { keys = Object.keys(v); } catch (x) {}"
    "      var count = 0;"
    "      for (var j = 0; j < keys.length && count < 256; j++) {"
    "        if (v instanceof String && /^[0-9]+$/.test(keys[j])) continue;"
    "        e.p[keys[j]] = quendaShallow(v[keys[j]]);"
    "        count++;"
    "      }"
    "    }"
    "    return e;"
    "  }"
    "  function quendaCall(extension, name, args) {"
    "    var list = [];"
    "    for (var i = 0; i < args.length && i < 64; i++) list.push(quendaEncode(args[i]));"
    "    if (quendaBridge) quendaBridge.postMessage(quendaStringify({x: extension, f: name, a: list}));"
    "  }";

// What the native side of ToolbarEnable answers: true when the last argument is a boolean and the
// first names "undo", alone or in an array.
constexpr std::string_view kNamesUndo =
    "  function quendaNamesUndo(args) {"
    "    if (args.length === 0 || typeof args[args.length - 1] !== 'boolean') return false;"
    "    var first = args[0];"
    "    if (typeof first === 'string') return first === 'undo';"
    "    if (!Array.isArray(first)) return false;"
    "    for (var i = 0; i < first.length; i++) if (first[i] === 'undo') return true;"
    "    return false;"
    "  }";

constexpr std::array<std::string_view, 7> kZarnikFunctions = {
    kBridgeToolbarEnable,     kBridgeToolbarDrawStart, kBridgeToolbarDrawTerminated, kBridgeStoreDiagramSuccess,
    kBridgeStoreDiagramError, kBridgeLoadCompleted,    kBridgeDiagramLoadError,
};

std::string Declaration(std::string_view target, std::string_view extension, std::string_view name)
{
  std::string script = "  " + std::string(target) + std::string(name) + " = function() {    quendaCall('" +
                       std::string(extension) + "', '" + std::string(name) + "', arguments);    return ";
  script += name == kBridgeToolbarEnable ? "quendaNamesUndo(arguments)" : "undefined";
  return script + ";  };";
}
}  // namespace

std::string BuildZarnikExtensionScript()
{
  std::string script = "var zarnik;if (!zarnik)  zarnik = {};if(!zarnik.cef)  zarnik.cef = {};(function() {";
  script += kPostCall;
  script += kNamesUndo;
  for (std::string_view name : kZarnikFunctions)
    script += Declaration("zarnik.cef.", kZarnikExtension, name);
  return script + "})();";
}

std::string BuildMapLayerExtensionScript()
{
  std::string script = "var mapLayer;if (!mapLayer)  mapLayer = {};(function() {";
  script += kPostCall;
  script += Declaration("mapLayer.", kMapLayerExtension, kBridgeGetMapImageSuccess);
  return script + "})();";
}

std::string BuildRegisterScript()
{
  std::string script = "(function() {";
  script += kPostCall;
  // The page's functions stay here, each with the `this` of its registration; the native side decides,
  // from the call it receives, whether the options reach them. The page's later changes to
  // Reflect.apply do not reach the calls.
  script +=
      "  var quendaHeld = {};"
      "  var quendaApply = Reflect.apply;"
      "  window.register = function(f) {"
      "    if (arguments.length === 1 && typeof f === 'function' && (f.name === '";
  script += kMapInitFunction;
  script += "' || f.name === '";
  script += kMapUpdateFunction;
  script +=
      "')) quendaHeld[f.name] = {f: f, self: this};"
      "    quendaCall('";
  script += kRegisterExtension;
  script += "', '";
  script += kBridgeRegister;
  script +=
      "', arguments);"
      "  };"
      "  function quendaCallHeld(name, object) {"
      "    var held = quendaHeld[name];"
      "    if (!held) return undefined;"
      "    try { return quendaApply(held.f, held.self, [object]) === true; } catch (x) { return false; }"
      "  }"
      "  Object.defineProperty(window, '";
  script += kApplyMapOptionsFunction;
  script +=
      "', {value: function(init, update) {"
      "    var result = true;"
      "    var first = quendaCallHeld('";
  script += kMapInitFunction;
  script +=
      "', init);"
      "    if (first !== undefined) result = first;"
      "    var last = quendaCallHeld('";
  script += kMapUpdateFunction;
  script +=
      "', update);"
      "    if (last !== undefined) result = last;"
      "    return result;"
      "  }});"
      // Every page load starts with no functions registered.
      "  quendaCall('";
  script += kRegisterExtension;
  script += "', '";
  script += kContextCreatedCall;
  script += "', []);";
  return script + "})();";
}

std::string BuildBridgeScript()
{
  return BuildZarnikExtensionScript() + BuildMapLayerExtensionScript() + BuildRegisterScript();
}
