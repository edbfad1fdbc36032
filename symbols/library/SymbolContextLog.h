#pragma once
// The source name the symbol context's log records pass the source gate with.

inline constexpr const char* kSymbolContextLogSource = "SymbolContext";
