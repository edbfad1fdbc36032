#pragma once
// What a drag offers a drop target: blocks under clipboard format numbers. A format may be offered
// before its bytes can be read (a null block); readers then take it as unreadable.

#include "afx/GlobalBlock.h"
#include "afx/WinTypes.h"

#include <map>

class DragData {
public:
  void Offer(UINT format, GlobalBlock block = {}) { m_blocks[format] = std::move(block); }
  bool Has(UINT format) const { return format != 0 && m_blocks.count(format) != 0; }
  // Null when the format is not offered or its bytes are not at hand.
  GlobalBlock Qry_Block(UINT format) const
  {
    const auto found = m_blocks.find(format);
    return found != m_blocks.end() ? found->second : GlobalBlock();
  }

private:
  std::map<UINT, GlobalBlock> m_blocks;
};

// The formats the drawing windows' drags use: the shape format carries a symbol casebook, the drag
// record format a DragRecord.
struct DragFormats {
  UINT shape = 0;
  UINT record = 0;

  // Those the application globals registered; zeros without globals.
  static DragFormats Current();
};

// The second format a drag offers its block under, so that drop targets reading either name take
// it: the shape format's block also goes under the globals' document format ("ZQT156_Doc"), a drag
// record also under their command format ("ZQT156_Cmd"). 0 for any other format and without globals.
UINT DragAliasFormat(UINT format, const DragFormats& formats);
