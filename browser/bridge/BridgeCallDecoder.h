#pragma once
// Reads the text that the injected bridge script posts for each call of a native function: the
// extension, the function's bare name and its arguments in the typed encoding (BridgeInjection.h).
// The text comes from a page, so every count, kind and length is checked and a text that does not
// fit is dropped whole.

#include "web/CefV8Value.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct BridgeCall {
  std::string extension;
  std::string function;
  CefV8ValueList arguments;
};

// Bounds of a call's text; a diagram with its picture fits with room to spare.
inline constexpr std::size_t kMaxBridgeMessageBytes = 256u << 20;
inline constexpr std::size_t kMaxBridgeArguments = 64;
inline constexpr std::size_t kMaxBridgeElements = 4096;
inline constexpr std::size_t kMaxBridgeProperties = 256;

// The call, or nothing with `reason` saying why the text was dropped.
std::optional<BridgeCall> DecodeBridgeCall(std::string_view text, std::string& reason);
