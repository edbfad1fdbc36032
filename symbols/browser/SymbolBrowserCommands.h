#pragma once
// The commands of the symbol browser's context menus that change the library: the user-list entries
// of the picture list, the metadata file opened for editing, and the removal of a group.

#include "symbols/browser/SymbolBrowserViews.h"

#include <memory>
#include <optional>
#include <string>

class CSymbolInfo;
class CSymbolMgr;

namespace SymbolBrowserCommands {

// Command numbers of the menus.
inline constexpr unsigned kAddFavorite = 8865;
inline constexpr unsigned kRemoveFavorite = 8866;
inline constexpr unsigned kAddHidden = 8867;
inline constexpr unsigned kRemoveHidden = 8868;
inline constexpr unsigned kAddExcluded = 8869;
inline constexpr unsigned kRemoveExcluded = 8870;
inline constexpr unsigned kEditMetadata = 8871;
inline constexpr unsigned kRemoveGroup = 8874;

// Runs a user-list command (8865 to 8870) on the selected symbol: the change the browser then
// refreshes for. Nothing for another command or without a symbol.
std::optional<SymbolChangeKind> ApplyListCommand(CSymbolMgr& symbols, unsigned command,
                                                 const std::shared_ptr<CSymbolInfo>& selected);

// The name of the symbol's metadata file: the stem of its Metadata, else its leaf name made fit for a
// file name, followed by "_" and the three characters that begin eight before the end of its file
// name when the file name is longer than eight and they read as a non-zero number.
std::string MetadataEditName(const CSymbolInfo& symbol);
// Opens <metadata edit folder>/Metadata/Composite/<name>.xml with the user's program. A path that
// would leave that folder is refused (logged). Whether a program was started.
bool EditMetadata(const CSymbolMgr& symbols, const CSymbolInfo& symbol);

// Removes the symbols under the node path from the dictionary.
SymbolChangeKind RemoveGroup(CSymbolMgr& symbols, const std::string& nodePath);

}  // namespace SymbolBrowserCommands
