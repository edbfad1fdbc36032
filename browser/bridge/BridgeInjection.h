#pragma once
// The script injected into the top frame of every browser of the module before a page runs: the
// namespaces `zarnik.cef` and `mapLayer` with their native functions, and the global `register`. Each function posts
// its name and its arguments in a typed encoding (BridgeCallDecoder.h) to the browser's script message handler; that
// channel is one-way, so `zarnik.cef.ToolbarEnable` works out its answer in the page (true when the call is valid and
// names "undo"), and every other function answers nothing.

#include <string>
#include <string_view>

// The extensions the functions belong to; a call names its extension.
inline constexpr std::string_view kZarnikExtension = "v8/zarnik";
inline constexpr std::string_view kMapLayerExtension = "v8/mapLayer";
// The calls of `register`, and the notice every page load posts first: "contextCreated".
inline constexpr std::string_view kRegisterExtension = "register";
inline constexpr std::string_view kContextCreatedCall = "contextCreated";
// The page-side function that calls the registered MapInit and MapUpdate with the map layer options'
// two objects and answers the last result; only the module's script calls it.
inline constexpr std::string_view kApplyMapOptionsFunction = "quendaApplyMapOptions";

// The `zarnik.cef` namespace with its seven functions.
std::string BuildZarnikExtensionScript();
// The `mapLayer` namespace with `onGetMapImageSuccess`.
std::string BuildMapLayerExtensionScript();
// The global `register`, which keeps the page's MapInit and MapUpdate with the `this` of their
// registration, and the function that applies the map layer options to them.
std::string BuildRegisterScript();
// All three, as one script.
std::string BuildBridgeScript();
