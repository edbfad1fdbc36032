#pragma once
// The program's own drag record: seven texts at fixed places of a 1384-byte block, offered under the
// drag record format ("Rich Text Format", kGlobals::GetRtfClipFormat): what palette icons and
// symbols offer and the drawing windows' drop targets read. Texts are UTF-8 here and Windows-1252 in
// the block, each cut to its field and zero-filled behind; a text as long as its field has no
// terminating zero.

#include "afx/GlobalBlock.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

struct DragRecord {
  static constexpr std::size_t kSize = 1384;

  // What a drag asks the drawing to do, for example "ADDLINE", "LINKEV" or "*dimline".
  std::string keyword;
  std::string value1;
  // The resource name of the cursor shown while dragging; also value 5 of a "LINKEV" drop.
  std::string cursorName;
  std::string value2;
  std::string value3;
  std::string value4;
  std::string value6;

  // A new zero-filled block of kSize bytes holding the texts.
  GlobalBlock Write() const;
  // Each text up to its first zero byte or its field's end, whichever comes first. No record for a
  // block of any size but kSize: other programs offer blocks of their own under that format name.
  static std::optional<DragRecord> Read(const GlobalBlock& block);
};

// The resource number a cursor's resource name stands for: "#2443" or "2443"; 0 for any other name,
// as resources here are found by number only.
std::uint32_t CursorNumberOfName(const std::string& name);
