#pragma once
// The source name the symbol library manager's log records pass the source gate with.

inline constexpr const char* kSymbolMgrLogSource = "SymbolMgr";
