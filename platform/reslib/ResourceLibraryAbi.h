#pragma once
// The C interface that every language resource library exports and nothing more. The library is pure
// data: these two lookups are its only code.

#include <cstddef>
#include <cstdint>

// Bytes of resource `number` of `kind` (a ResourceKind value), or null when the library has none;
// `*size` receives the byte count (0 when not found). The bytes live as long as the library is loaded.
using FindResourceFunction = const unsigned char* (*)(std::uint32_t kind, std::uint32_t number, std::size_t* size);

// UTF-8 text of string `number`, NUL-terminated, or null when the library has none; `*length` receives
// the byte count without the NUL.
using LoadStringFunction = const char* (*)(std::uint32_t number, std::size_t* length);

inline constexpr char kFindResourceSymbol[] = "QuendaFindResource";
inline constexpr char kLoadStringSymbol[] = "QuendaLoadString";
