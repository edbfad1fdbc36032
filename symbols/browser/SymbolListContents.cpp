/*
 * Builds the list for the selected group and explains its entries. Fill writes two vectors in
 * step, the items for display and the symbols behind them, and the index-based methods rely on
 * equal positions in both. A picture comes from the symbol's cached index when there is one,
 * otherwise from the canonical or compound file through CachePicture, which stores the result in
 * the symbol for the next fill.
 */
#include "symbols/browser/SymbolListContents.h"

#include "casebook/storage/DocumentLoading.h"
#include "core/base/Log.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/SymbolTips.h"
#include "core/settings/ProfileAccess.h"
#include "drawing/workbook/kWrkBk.h"
#include "storage/Storage.h"
#include "symbols/browser/SymbolListOrder.h"
#include "symbols/browser/SymbolPictures.h"
#include "symbols/documents/SymbolDocuments.h"
#include "symbols/files/CSymbolConfig.h"
#include "symbols/library/CSymbolContext.h"
#include "symbols/manager/CSymbolMgr.h"
#include "symbols/records/CSymbolInfo.h"

#include <boost/algorithm/string/trim.hpp>
#include <cctype>
#include <cstdlib>

namespace {

constexpr char kSymbolListLogSource[] = "SymbolListCtrl";
constexpr char kIncrementType[] = "increment";

bool ListRunsRightToLeft()
{
  const kGlobals* globals = GetCurrentGlobals();
  return globals != nullptr && globals->IsLayoutRTL();
}

}  // namespace

SymbolListContents::SymbolListContents(CSymbolMgr& symbols) : m_symbols(symbols) {}

std::shared_ptr<CSymbolInfo> SymbolListContents::GetSymbolAt(int index) const
{
  return index >= 0 && static_cast<std::size_t>(index) < m_listed.size() ? m_listed[static_cast<std::size_t>(index)]
                                                                         : nullptr;
}

void SymbolListContents::RemoveAt(int index)
{
  if (index < 0 || static_cast<std::size_t>(index) >= m_listed.size())
    return;
  // Both vectors lose the same position; erasing from one alone would pair later labels with the
  // wrong symbols.
  m_listed.erase(m_listed.begin() + index);
  m_items.erase(m_items.begin() + index);
}

bool SymbolListContents::Fill(const ISymbolTreeBuilder& tree, const SymbolTreeItemMap& map)
{
  m_listed.clear();
  m_items.clear();
  std::vector<std::shared_ptr<CSymbolInfo>> symbols;
  m_symbols.GetTreeItemSymbols(tree, map, symbols);
  // Tree labels are padded with a space on each side, hence the trim. Sorting before the loop
  // fixes the order of the items as well.
  OrderSymbolsForGroup(boost::algorithm::trim_copy(tree.GetItemText(tree.GetCaretItem())), symbols);

  // One read-only opening of the compound data file serves every picture of the fill.
  std::string error;
  const std::unique_ptr<storage::Storage> dataFile =
      OpenCompoundFile(m_symbols.GetContext()->GetSymbolDataFilePath(), error);
  bool numberedLabel = false;
  for (const std::shared_ptr<CSymbolInfo>& symbol : symbols) {
    std::string leaf = symbol->GetLeafName();
    if (leaf.empty())
      continue;
    // Index 0 means not read yet. A symbol whose reading fails keeps 0 and is tried again at the
    // next fill, but still gets its list item.
    int image = static_cast<int>(symbol->GetImageIndex());
    if (image == 0)
      image = GetSymbolBitmapFromFile(dataFile.get(), *symbol);
    if (image <= 0)
      QLOG_SRC(kLogError, kSymbolListLogSource) << "Error obtaining image for: " << symbol->GetSymbolPath();
    m_items.push_back(Item{std::move(leaf), image});
    m_listed.push_back(symbol);
    if (symbol->GetType() == kIncrementType)
      numberedLabel = true;
  }
  return numberedLabel;
}

int SymbolListContents::GetSymbolBitmapFromFile(storage::Storage* dataFile, CSymbolInfo& symbol)
{
  const std::shared_ptr<CSymbolConfig> config = m_symbols.GetConfig();
  int image = -1;
  // Canonical wins when both settings are on; with neither on, no file is read and -1 stays. A
  // result of -1 leads to the other source, while an index of 0 is accepted.
  if (config->GetDictReadsCanonical()) {
    image = GetSymbolBitmapFromCanonicalSymbolDataFile(symbol);
    if (image == -1)
      image = GetSymbolBitmapFromCompoundSymbolDataFile(dataFile, symbol);
  } else if (config->GetDictReadsComposite()) {
    image = GetSymbolBitmapFromCompoundSymbolDataFile(dataFile, symbol);
    if (image == -1)
      image = GetSymbolBitmapFromCanonicalSymbolDataFile(symbol);
  }
  if (image == -1)
    QLOG_SRC(kLogError, kSymbolListLogSource) << "Unable to load bitmap for symbol: " << symbol.GetSymbolPath();
  return image;
}

int SymbolListContents::GetSymbolBitmapFromCompoundSymbolDataFile(storage::Storage* dataFile, CSymbolInfo& symbol)
{
  if (symbol.GetSymbolPath().empty() || dataFile == nullptr)
    return -1;
  std::string error;
  return CachePicture(DiagramUtil::GetSymbolWorkbook(m_symbols, symbol, error, dataFile), symbol);
}

int SymbolListContents::GetSymbolBitmapFromCanonicalSymbolDataFile(CSymbolInfo& symbol)
{
  const std::string path = m_symbols.GetCanonicalSymbolFilePath(symbol);
  if (path.empty())
    return -1;
  std::string error;
  std::unique_ptr<CObject> object = LoadWorkbookFromFile(path, error);
  if (!error.empty())
    QLOG_SRC(kLogError, kSymbolListLogSource) << "Error message returned from LoadWorkbookFromFile: " << error;
  std::shared_ptr<kWrkBk> workbook;
  // Ownership passes to the shared pointer when the cast succeeds, with the release first so that
  // there is never a second owner. An object of another class stays in the unique pointer and is
  // destroyed there, and CachePicture answers -1 for the null workbook.
  if (auto* loaded = dynamic_cast<kWrkBk*>(object.get())) {
    object.release();
    workbook.reset(loaded);
  }
  return CachePicture(workbook, symbol);
}

int SymbolListContents::CachePicture(const std::shared_ptr<kWrkBk>& workbook, CSymbolInfo& symbol)
{
  if (!workbook)
    return -1;
  const int index = AddWorkbookPicture(*workbook, symbol.GetSymbolPath(), m_symbols.GetDictionary().GetPictures(),
                                       ListRunsRightToLeft());
  // Index 0 is returned but not stored, since in the symbol it means that no picture was read.
  if (index > 0)
    symbol.SetImageIndex(static_cast<std::uint32_t>(index));
  return index;
}

std::string SymbolListContents::GetToolTipText(int item, const LabelCut& labelCut) const
{
  const std::shared_ptr<CSymbolInfo> symbol = GetSymbolAt(item);
  if (!symbol)
    return {};
  const std::string leaf = symbol->GetLeafName();
  // Without a labelCut function the name is left out. A cut "Arrow" described as "Points right"
  // gives "Arrow: Points right", an uncut one just "Points right".
  const std::string name = labelCut && labelCut(leaf) ? leaf : std::string();
  std::string description = symbol->GetDescription();
  // The first character decides and atoi reads the leading number, so "12 x" asks for tip 12. The
  // cast is needed because isdigit is undefined for negative char values.
  if (!description.empty() && std::isdigit(static_cast<unsigned char>(description.front())) != 0)
    description = CommonSymbolTip(std::atoi(description.c_str()));
  std::string text = name;
  if (!name.empty() && !description.empty())
    text += ": ";
  text += description;
  if (m_symbols.GetConfig()->GetDeveloperMode()) {
    if (!text.empty())
      text += "\n\n";
    text += symbol->ToString();
  }
  return text;
}

std::string SymbolListContents::GetShownToolTip(int item, const LabelCut& labelCut) const
{
  if (IniReadInt("Symbols", "Tooltips", 1) == 0)
    return {};
  // The cut comes last, so the name, description and developer record share the limit.
  std::string text = GetToolTipText(item, labelCut);
  if (text.size() > kMaxToolTip)
    text.resize(kMaxToolTip);
  return text;
}
