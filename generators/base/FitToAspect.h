#pragma once
// A box shrunk in one direction to an aspect (width / height), staying centred in that direction.

#include <cstdint>

namespace generators {

// Nothing changes for a box without area or of the aspect already. Every result is rounded half to
// even, the halving included (a left of 10 + 0.5 stays 10, 11 + 0.5 becomes 12).
void FitToAspect(std::int32_t& left, std::int32_t& top, std::int32_t& width, std::int32_t& height, double aspect);

}  // namespace generators
