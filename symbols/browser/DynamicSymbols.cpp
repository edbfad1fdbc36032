/*
 * Turns text entries of the open casebook into label symbols in the dictionary. LoadDynamicSymbols
 * clears the earlier labels, works out how long a leaf name may be, and runs MakeLabels once per
 * list. MakeLabels copies a template for each entry, renames the copy and inserts it beside the
 * template.
 */
#include "symbols/browser/DynamicSymbols.h"

#include "core/app/CEditorInstance.h"
#include "core/base/Log.h"
#include "core/settings/ProfileAccess.h"
#include "symbols/files/SymbolFilterType.h"
#include "symbols/manager/CSymbolMgr.h"
#include "symbols/records/CSymbol.h"
#include "symbols/records/CSymbolInfo.h"

#include <boost/algorithm/string/trim.hpp>
#include <memory>
#include <string>
#include <vector>

namespace DynamicSymbols {
namespace {

constexpr char kLogSource[] = "SymbolDialog";

// One kind of dynamic label: the casebook list it comes from and the template it copies.
struct LabelKind {
  const char* list;
  const char* templateFile;
  bool favorite;
};

// Cuts before trimming, so a cut that ends on a blank leaves none behind: "Main Street" cut to 5
// gives "Main". Leading blanks count towards the length.
std::string TrimmedPrefix(const std::string& text, std::size_t length)
{
  return boost::algorithm::trim_copy(text.substr(0, length));
}

// The path without its last level.
std::string WithoutLeaf(const std::string& path)
{
  const std::size_t slash = path.rfind('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

void MakeLabels(CSymbolMgr& symbols, const CEditorInstance& editor, const LabelKind& kind, std::size_t width)
{
  std::vector<std::string> entries;
  editor.GetDocPropList(kind.list, entries);
  // An empty list leaves before the template is looked up, so a missing template is logged only
  // when there are labels to make.
  if (entries.empty())
    return;
  CSymbolDictionary& dictionary = symbols.GetDictionary();
  const std::shared_ptr<CSymbolInfo> model = dictionary.FindSymbolInfoByName(kind.templateFile);
  if (!model) {
    QLOG_SRC(kLogError, kLogSource) << "Unable to obtain symbol template for dynamic stree label for: "
                                    << kind.templateFile;
    return;
  }
  const std::string folder = WithoutLeaf(model->GetSymbolPath());
  for (const std::string& entry : entries) {
    // Each entry needs its own object, since the dictionary is handed a shared pointer to it.
    auto label = std::make_shared<CSymbolInfo>();
    model->CloneInto(*label);
    label->SetDynamic(true);
    // The path takes the short cut and the text the long one: at width 20, an entry of 30
    // characters has a 20-character leaf and its full text.
    label->SetSymbolPath(folder + "\\" + TrimmedPrefix(entry, width));
    label->SetRingOnly(false);
    label->GetSymbol()->SetSymbolText(TrimmedPrefix(entry, kMaxLabelText));
    label->GetSymbol()->SetSortWeight(0);
    dictionary.InsertSymbolInfo(label);
    if (kind.favorite) {
      symbols.UpdateFilter(label, SymbolUtil::kFilterAdd, SymbolUtil::kFilterFavorites);
      label->SetFavorite(true);
    }
  }
}

}  // namespace

void LoadDynamicSymbols(CSymbolMgr& symbols, const CEditorInstance* editor)
{
  // Runs before the editor is checked, so labels of an earlier casebook go even when there is no
  // editor now.
  symbols.GetDictionary().RemoveDynamicSymbols();
  const std::string fit = IniReadString("Symbols", "MaxFitText", "");
  // Only the length of the setting counts, not its content: 12 characters give a width of 24.
  const std::size_t width = fit.empty() ? 20 : 2 * fit.size();
  if (editor == nullptr)
    return;
  MakeLabels(symbols, *editor, LabelKind{"STREET", kStreetTemplate, false}, width);
  MakeLabels(symbols, *editor, LabelKind{"UNIT", kVehicleTemplate, true}, width);
}

}  // namespace DynamicSymbols
