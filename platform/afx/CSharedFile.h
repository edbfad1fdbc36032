#pragma once
// A memory file whose finished contents are handed on as a shareable block (undo snapshots,
// clipboard blocks): write it, then Detach the block.

#include "afx/CMemFile.h"

#include <utility>

class CSharedFile : public CMemFile {
public:
  // `allocFlags` names the kind of block wanted; every block here is movable and shareable, so it has
  // no effect.
  explicit CSharedFile(UINT allocFlags = 0x2002, UINT growBytes = 4096) : CMemFile(growBytes)
  {
    static_cast<void>(allocFlags);
  }

  // Reads or rewrites `block` in place, from its start.
  void SetHandle(GlobalBlock block) { Attach(std::move(block)); }
};
