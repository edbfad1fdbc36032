#pragma once
// BLOCK definitions as the shapes INSERT entities copy: each block item carries its base point, and
// every INSERT places a copy of it with its scale and rotation.

#include "exchange/dxf/DxfRecord.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class SPoint;
class kShape;

// The block items by block name.
using DxfBlockMap = std::unordered_map<std::string, std::unique_ptr<kShape>>;

// Shape properties holding a block item's base point, in logical units, as decimal text.
constexpr WORD kDxfBaseXProperty = 502;
constexpr WORD kDxfBaseYProperty = 503;

// The item of a block's shapes, which it takes over: the one shape, or a symbol of them all, with the
// base point in its properties. On a block whose layer is known, the members coloured by their own
// colour number give up their line component so that the copies show the colour the INSERT gives
// them. A block colour number (group 62 of the BLOCK record) becomes the item's line colour.
std::unique_ptr<kShape> MakeDxfBlockItem(std::vector<std::unique_ptr<kShape>>& shapes, const SPoint& base,
                                         bool layerKnown, const CDxfPair* colour);

// INSERT: a copy of the block named by group 2, scaled by group 41 (divided by the divisor, so that
// the block, read undivided, comes to the scale of the reduced coordinates), turned by group 50 about
// its base point, and moved so that the base point lands on the insertion point (10, 20). Null when
// no block has the name.
std::unique_ptr<kShape> MakeDxfInsert(const DxfRecord& record, double divisor, const DxfBlockMap& blocks);
