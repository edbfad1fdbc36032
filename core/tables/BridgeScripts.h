#pragma once
// Names and script texts of the bridge between the native editor and the web diagram editor page.
//
// Every outside text joined into a script goes in as an escaped string literal (quotes,
// backslashes, line breaks, U+2028/U+2029 and "</" escaped), so diagram text or a tool name can
// never end the literal and run as script. Callers that join the prefixes and suffixes below
// themselves must do the same (EscapeScriptString).

#include <string>
#include <string_view>

// Functions the page calls in the script namespace "zarnik".
inline constexpr std::string_view kBridgeToolbarEnable = "ToolbarEnable";
inline constexpr std::string_view kBridgeToolbarDrawStart = "ToolbarDrawStart";
inline constexpr std::string_view kBridgeToolbarDrawTerminated = "ToolbarDrawTerminated";
inline constexpr std::string_view kBridgeStoreDiagramSuccess = "onStoreDiagramSuccess";
inline constexpr std::string_view kBridgeStoreDiagramError = "onStoreDiagramError";
inline constexpr std::string_view kBridgeLoadCompleted = "loadCompleted";
inline constexpr std::string_view kBridgeDiagramLoadError = "diagramLoadError";
inline constexpr std::string_view kBridgeGetMapImageSuccess = "onGetMapImageSuccess";
// The global function through which the map page hands over its entry functions, and their names.
inline constexpr std::string_view kBridgeRegister = "register";
inline constexpr std::string_view kMapInitFunction = "MapInit";
inline constexpr std::string_view kMapUpdateFunction = "MapUpdate";

// Messages between the page's process and the native side.
inline constexpr std::string_view kBridgeMessageUpdateToolbar = "update_toolbar";
inline constexpr std::string_view kBridgeMessageEditorStore = "editor_store";
inline constexpr std::string_view kBridgeMessageLoadCompleted = "load_completed";
inline constexpr std::string_view kBridgeMessageMapSave = "map_save";
inline constexpr std::string_view kBridgeMessageSetLeafletOptions = "set_leaflat_options";

// Script pieces joined around their arguments.
inline constexpr std::string_view kLoadDiagramPrefix = "zarnik.cef.loadDiagram('";
inline constexpr std::string_view kLoadDiagramSuffix = "')";
inline constexpr std::string_view kStoreDiagramPrefix = "zarnik.cef.storeDiagramToNative(";
inline constexpr std::string_view kStoreDiagramSuffix = ");";
inline constexpr std::string_view kStoreDiagramOptions =
    R"({"image": true, "margin" : 0, "width" : 800, "height" : 800, "includePrefix" : false, "format" : "image/png", "ignoreMapError" : true})";
inline constexpr std::string_view kPublishPrefix =
    R"(require(["dojo/topic","zarnik/zenum"],function(topic,Zenum){topic.publish(Zenum.Topic.)";
inline constexpr std::string_view kPublishSuffix = ");});";
inline constexpr std::string_view kDrawCommandTopic = "cmdDraw,";
inline constexpr std::string_view kRotateSelectionPrefix = "window.zarnik.transactor.selectedShapesRotate(";
inline constexpr std::string_view kRotateSelectionSuffix = ");";

// The text as the inside of a script string literal in single or double quotes.
std::string EscapeScriptString(std::string_view text);

// Loads the diagram text into the editor page.
std::string BuildLoadDiagramScript(std::string_view diagramText);
// Asks the page to hand the diagram back with the fixed store options.
std::string BuildStoreDiagramScript();
// Publishes an editor command topic ("cmdCut"). The topic is a name in the page's script, not a text,
// so only a plain identifier is joined in; any other text gives an empty script.
std::string BuildPublishCommandScript(std::string_view command);
// Starts drawing with the named tool.
std::string BuildDrawCommandScript(std::string_view toolName);
// Rotates the page's selection by the angle; a non-finite angle rotates by 0.
std::string BuildRotateSelectionScript(double angle);
