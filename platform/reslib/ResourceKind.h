#pragma once
// The kinds of resource a language resource library holds, with the byte layout of each. The numbers
// are part of the interface every language's library exports, so they never change.

#include <cstddef>
#include <cstdint>
#include <string_view>

enum class ResourceKind : std::uint32_t {
  String = 1,        // UTF-8 text (the library adds a terminating NUL that the size leaves out)
  Dialog = 2,        // XRC document whose top-level object is named by the resource number
  Menu = 3,          // XRC document whose top-level menu or menu bar is named by the resource number
  Icon = 4,          // PNG
  Cursor = 5,        // hot spot x and y as 16-bit little-endian numbers, then PNG
  Bitmap = 6,        // PNG
  Image = 7,         // PNG (ribbon and toolbar images)
  Accelerators = 8,  // UTF-8 text, one "key<TAB>command number" line per entry, e.g. "Ctrl+Shift+L\t40022"
  Version = 9,       // the version record in the version-resource layout; resource number 1
};

// Resource number of the version record.
inline constexpr std::uint32_t kVersionResourceNumber = 1;

// Bytes ahead of the PNG in a cursor resource.
inline constexpr std::size_t kCursorHeaderSize = 4;

// Lower-case word for messages ("dialog", "string" …); "resource" for a number outside the enumeration.
constexpr std::string_view ResourceKindName(ResourceKind kind)
{
  switch (kind) {
  case ResourceKind::String:
    return "string";
  case ResourceKind::Dialog:
    return "dialog";
  case ResourceKind::Menu:
    return "menu";
  case ResourceKind::Icon:
    return "icon";
  case ResourceKind::Cursor:
    return "cursor";
  case ResourceKind::Bitmap:
    return "bitmap";
  case ResourceKind::Image:
    return "image";
  case ResourceKind::Accelerators:
    return "accelerator table";
  case ResourceKind::Version:
    return "version record";
  }
  return "resource";
}
