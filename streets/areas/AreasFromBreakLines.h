#pragma once
// The intersection areas a street's sorted break lines bound.

#include "streets/areas/kBrkLn.h"

#include <memory>
#include <vector>

class kSCInt;
class olLn;

// In order along the street: a first line that closes (kind 1 or 2) gives an area from the start
// line to it; an opening line gives an area up to the last line of the first run of closing lines
// after it, the scan going on after that run; a last line that opens (kind 1 or 2) gives an area
// from it to the end line.
std::vector<std::unique_ptr<kSCInt>> AreasFromBreakLines(const BreakLines& lines, const olLn& startLine,
                                                         const olLn& endLine);
