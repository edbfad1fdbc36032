/*
 * Carries out menu commands that change the symbol library or open a symbol's metadata. List
 * commands go through a table to the symbol manager's filters, and group removal goes to its
 * dictionary. Both answer with the kind of change, from which the browser chooses its refresh.
 */
#include "symbols/browser/SymbolBrowserCommands.h"

#include "core/base/Log.h"
#include "core/files/FileUtil.h"
#include "shell/OpenWithUserProgram.h"
#include "symbols/files/SymbolFilterType.h"
#include "symbols/library/CSymbolContext.h"
#include "symbols/manager/CSymbolMgr.h"
#include "symbols/paths/SymbolUtil.h"
#include "symbols/records/CSymbol.h"
#include "symbols/records/CSymbolInfo.h"

#include <cstdlib>
#include <filesystem>

namespace SymbolBrowserCommands {
namespace {

constexpr char kLogSource[] = "SymbolDialog";

struct ListCommand {
  unsigned command;
  SymbolUtil::SymbolFilterOperation operation;
  SymbolUtil::SymbolFilterType type;
  SymbolChangeKind kind;
};

// One row per list command. The edit and group-removal commands have no row, so ApplyListCommand
// answers nothing for them.
constexpr ListCommand kListCommands[] = {
    {kAddFavorite, SymbolUtil::kFilterAdd, SymbolUtil::kFilterFavorites, SymbolChangeKind::kFavoriteAdded},
    {kRemoveFavorite, SymbolUtil::kFilterRemove, SymbolUtil::kFilterFavorites, SymbolChangeKind::kFavoriteRemoved},
    {kAddHidden, SymbolUtil::kFilterAdd, SymbolUtil::kFilterHidden, SymbolChangeKind::kHiddenAdded},
    {kRemoveHidden, SymbolUtil::kFilterRemove, SymbolUtil::kFilterHidden, SymbolChangeKind::kHiddenRemoved},
    {kAddExcluded, SymbolUtil::kFilterAdd, SymbolUtil::kFilterExcluded, SymbolChangeKind::kExcludedAdded},
    {kRemoveExcluded, SymbolUtil::kFilterRemove, SymbolUtil::kFilterExcluded, SymbolChangeKind::kExcludedRemoved},
};

}  // namespace

std::optional<SymbolChangeKind> ApplyListCommand(CSymbolMgr& symbols, unsigned command,
                                                 const std::shared_ptr<CSymbolInfo>& selected)
{
  if (!selected)
    return std::nullopt;
  for (const ListCommand& entry : kListCommands)
    if (entry.command == command) {
      symbols.UpdateFilter(selected, entry.operation, entry.type);
      return entry.kind;
    }
  return std::nullopt;
}

std::string MetadataEditName(const CSymbolInfo& symbol)
{
  const std::shared_ptr<CSymbol>& record = symbol.GetSymbol();
  // A symbol without a record gets an empty stem here and falls through to the leaf name.
  std::string name = record ? FileUtil::GetFileStem(record->GetMetadata()) : std::string();
  if (!name.empty())
    return name;
  name = SymbolUtil::MakeFileName(symbol.GetLeafName());
  const std::string file = symbol.GetSymbolName();
  if (file.size() > 8) {
    // "Car123.kvds" has 11 characters, so the three from position 3 are "123" and the name gains
    // "_123". "Car000.kvds" reads as zero and adds nothing.
    const std::string number = file.substr(file.size() - 8, 3);
    if (std::strtol(number.c_str(), nullptr, 10) != 0)
      name += "_" + number;
  }
  return name;
}

bool EditMetadata(const CSymbolMgr& symbols, const CSymbolInfo& symbol)
{
  const std::string folder = symbols.GetContext()->GetMetadataEditFolder();
  // With an empty folder this path would be relative to the current directory, so the check below
  // refuses that case as well.
  const std::string path =
      (std::filesystem::path(folder) / "Metadata" / "Composite" / (MetadataEditName(symbol) + ".xml")).string();
  // The name comes from the catalogue: it must not lead out of the edit folder.
  if (folder.empty() || !FileUtil::IsBelowFolder(folder, path)) {
    QLOG_SRC(kLogError, kLogSource) << "Metadata file outside the edit folder refused: " << path;
    return false;
  }
  return OpenWithUserProgram(path);
}

SymbolChangeKind RemoveGroup(CSymbolMgr& symbols, const std::string& nodePath)
{
  symbols.GetDictionary().RemoveSymbolsUnderDomain(nodePath);
  // The answer is the same whether or not the path held any symbols.
  return SymbolChangeKind::kGroupRemoved;
}

}  // namespace SymbolBrowserCommands
