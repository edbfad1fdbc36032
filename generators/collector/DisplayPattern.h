#pragma once
// The display filter of the word-processor generator: which items and photographs a run shows.

#include <string_view>

namespace generators {

// True for the pattern "*" exactly, which a run without a display pattern hands over and which stands
// for everything; else false for an empty text; else whether the pattern matches anywhere in the text
// without regard to case. A pattern the engine rejects fails as FirstMatch does.
bool MatchDisplayPattern(std::string_view pattern, std::string_view text);

}  // namespace generators
