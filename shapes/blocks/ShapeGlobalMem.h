#pragma once
// Archives over movable, shareable memory blocks, as undo snapshots and clipboard blocks of shapes
// and collections use them: blocks grown in steps of 256 bytes under archives with 256-byte buffers.

#include "afx/GlobalBlock.h"

#include <functional>

class CArchive;

// What `write` stores, in a new block owned by the caller.
GlobalBlock StoreToGlobalBlock(const std::function<void(CArchive&)>& write);
// Runs `read` over the block's bytes; the block stays the caller's and unchanged.
void LoadFromGlobalBlock(const GlobalBlock& block, const std::function<void(CArchive&)>& read);
