#pragma once
// The orders in which the symbol browser lists and the catalogue writers sort symbols: each a strict
// less-than over shared catalogue entries. The browser sorts with them stably, so entries that no
// order tells apart keep the catalogue's order.

#include <memory>

class CSymbolInfo;
using SymbolInfoPtr = std::shared_ptr<CSymbolInfo>;

// The symbol's sort weight, then the leaf name.
bool SymbolWeightNameLess(const SymbolInfoPtr& a, const SymbolInfoPtr& b);
// The leaf name.
bool SymbolNameLess(const SymbolInfoPtr& a, const SymbolInfoPtr& b);
// The most used first.
bool SymbolUseCountGreater(const SymbolInfoPtr& a, const SymbolInfoPtr& b);
// The latest used first.
bool SymbolLastUseGreater(const SymbolInfoPtr& a, const SymbolInfoPtr& b);
// The best search rank first, then the sort weight, then the leaf name.
bool SymbolSearchRankLess(const SymbolInfoPtr& a, const SymbolInfoPtr& b);
// The levels, leaf included, over the shorter path and without the collection: the first that
// differs decides; false when none does.
bool SymbolDomainNameLess(const SymbolInfoPtr& a, const SymbolInfoPtr& b);
// The group sort weights, a shorter list that starts the other first, then SymbolDomainNameLess.
bool SymbolDomainWeightLess(const SymbolInfoPtr& a, const SymbolInfoPtr& b);
// The catalogue tree: the group sort weights over the shorter list, then the levels above the leaf
// over the shorter path and without the collection, then SymbolWeightNameLess. Symbols of different
// collections interleave by application, diagram, layer and groups.
bool SymbolTreeLess(const SymbolInfoPtr& a, const SymbolInfoPtr& b);
