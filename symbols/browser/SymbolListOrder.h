#pragma once
// The order in which the browser's list shows the symbols of a group, chosen by the group's label.

#include <memory>
#include <string>
#include <vector>

class CSymbolInfo;

// Sorts stably: a label holding "Frequently Used" by use count, the most used first; "My Favorites" by
// leaf name; "Recently Used" by last use, the latest first; "Search Results" by search rank, sort
// weight and leaf name; any other by sort weight and leaf name. The captions are the resource
// library's (8898, 8896, 8897, 8902), tried in that order.
void OrderSymbolsForGroup(const std::string& groupLabel, std::vector<std::shared_ptr<CSymbolInfo>>& symbols);
