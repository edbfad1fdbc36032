#pragma once
// The source name the symbol dictionary's log records pass the source gate with.

inline constexpr const char* kSymbolDictionaryLogSource = "SymbolDictionary";
