#pragma once
// The symbol the symbol library holds under a key, as a shape made at a drawing's scale: the tag or
// inline element a compound shape takes from a dropped library entry.

#include <memory>
#include <string>

class kDgmScale;
class kShape;

// The library's symbol under the key, made at the scale; null when the library has no such symbol
// or its drawing makes none.
std::unique_ptr<kShape> LibrarySymbol(const std::string& key, const kDgmScale& scale);
