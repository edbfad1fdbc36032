#pragma once
// The display filter of the word-processor generator: which items and photographs a run shows.

#include <cstdint>
#include <string_view>
#include <vector>

namespace generators {

// True for the pattern "*" exactly, which a run without a display pattern hands over and which stands
// for everything; else false for an empty text; else whether the pattern matches anywhere in the text
// without regard to case. A pattern the engine rejects fails as FirstMatch does.
bool MatchDisplayPattern(std::string_view pattern, std::string_view text);

// Where the pattern matches, case ignored and every match taken: element 0 is -1 for an empty text or
// no match, else 0, followed by each match's start in characters (a UTF-8 sequence counts one). A
// rejected pattern fails as FirstMatch does; more matches than 16-bit numbers hold fail with kOverflow.
std::vector<std::int16_t> GetMatchPositions(std::string_view pattern, std::string_view text);

// The same starts in bytes, for cutting the text at them.
std::vector<std::size_t> MatchOffsets(std::string_view pattern, std::string_view text);

}  // namespace generators
