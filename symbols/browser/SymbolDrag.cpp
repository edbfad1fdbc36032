/*
 * Turns a library symbol into something a drawing can use: a block to drag or a command to run.
 * Both entry points go through Open, which walks from document to workbook, first drawing and
 * layer, and both take a found layer as success because it is reached last. Prepare changes the
 * opened layer before serialising it, so the stamps have to come first; QuickCommandOf only reads.
 */
#include "symbols/browser/SymbolDrag.h"

#include "afx/TextUtil.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/storage/FlatCasebookBlock.h"
#include "core/base/Log.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/StripePatternCommands.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "symbols/documents/SymbolDocuments.h"
#include "symbols/records/CSymbolInfo.h"

#include <memory>
#include <utility>

namespace SymbolDrag {
namespace {

constexpr char kLogSource[] = "SymbolDialog";
constexpr char kSymbolLayer[] = "Symbol";
constexpr char kCommandType[] = "command";

// The symbol's document down to its layer "Symbol"; the steps after the first missing one stay null.
struct OpenedSymbol {
  // The raw pointers below are reached through this document, so keep it alive for as long as they
  // are used.
  std::shared_ptr<CCasebookDoc> document;
  // Where the document was read from, or the reader's text when it was not.
  std::string path;
  std::string error;
  kWrkBk* workbook = nullptr;
  kDrawing* drawing = nullptr;
  kLayer* layer = nullptr;
};

OpenedSymbol Open(const CSymbolMgr& symbols, const CSymbolInfo& info)
{
  OpenedSymbol opened;
  opened.document = DiagramUtil::GetSymbolDocument(symbols, info, opened.path, opened.error, nullptr);
  if (!opened.document)
    return opened;
  // The cast gives null both for no workbook and for an object of another class, so one test
  // covers both.
  opened.workbook = dynamic_cast<kWrkBk*>(opened.document->GetWrkBk());
  if (opened.workbook == nullptr)
    return opened;
  opened.drawing = opened.workbook->Qry_DrawingAt(0);
  if (opened.drawing == nullptr)
    return opened;
  opened.layer = opened.drawing->Qry_Layer(kSymbolLayer);
  return opened;
}

// Logs the first step of the drag that found nothing; false when there is one.
bool Complete(const OpenedSymbol& opened, const std::string& symbolPath)
{
  // The tests follow the order of Open, so the earliest gap is logged and not the nulls that
  // result from it.
  if (!opened.document)
    QLOG_SRC(kLogError, kLogSource) << "Unable to create CCasebookDoc for symbol: " << symbolPath
                                    << " Error message: " << opened.error;
  else if (opened.workbook == nullptr)
    QLOG_SRC(kLogError, kLogSource) << "Unable to obtain workbook for symbol: " << symbolPath;
  else if (opened.drawing == nullptr)
    QLOG_SRC(kLogError, kLogSource) << "Unable to obtain drawing for symbol: " << symbolPath;
  else if (opened.layer == nullptr)
    QLOG_SRC(kLogError, kLogSource) << "Unable to obtain layer for symbol: " << symbolPath;
  return opened.layer != nullptr;
}

}  // namespace

DragRecord CommandRecord(const kShape& layer, const CSymbolInfo& info, const std::string& drawingName)
{
  DragRecord record;
  record.keyword = layer.Qry_Property(kPropCmd);
  record.value1 = layer.Qry_Property(kPropSubCmd);
  record.cursorName = layer.Qry_Property(kPropDragCursor);
  record.value2 = info.GetSymbolText();
  // S1 is a fallback: a symbol text of "A" wins over an S1 of "B".
  if (record.value2.empty())
    record.value2 = layer.Qry_Property(kPropS1);
  record.value3 = layer.Qry_Property(kPropS2);
  record.value4 = info.GetSymbolPath();
  record.value6 = drawingName;
  return record;
}

Offer Prepare(const CSymbolMgr& symbols, const CSymbolInfo& info)
{
  Offer offer;
  const OpenedSymbol opened = Open(symbols, info);
  if (!Complete(opened, info.GetSymbolPath()))
    return offer;
  // Set before anything is written, so it stays true even when the block or the command turns out
  // to be missing.
  offer.layerFound = true;
  kLayer& layer = *opened.layer;
  // These travel with the serialised document to the drop.
  layer.SetProperty(kPropSymbolPath, info.GetSymbolPath());
  layer.SetPropertyInt(kPropResizeDelta, static_cast<int>(info.GetResizeDelta()));
  layer.SetPropertyInt(kPropUnitLabel, static_cast<int>(info.GetUnitLabel()));
  layer.SetProperty(kPropFileName, info.GetSymbolName());
  if (info.GetType() != kCommandType) {
    offer.block = WriteCasebookBlock(*opened.document);
    // The kind moves off kNothing once there is a block, so a caller that sees kDocument or
    // kRecord has data to offer.
    if (offer.block)
      offer.kind = Offer::Kind::kDocument;
    return offer;
  }
  if (layer.Qry_Property(kPropCmd).empty()) {
    QLOG_SRC(kLogError, kLogSource) << "Unable to obtain command string for symbol cmd: " << info.GetSymbolPath();
    return offer;
  }
  offer.block = CommandRecord(layer, info, opened.drawing->GetName()).Write();
  if (offer.block)
    offer.kind = Offer::Kind::kRecord;
  return offer;
}

std::optional<QuickCommand> QuickCommandOf(const CSymbolMgr& symbols, const CSymbolInfo& info)
{
  const OpenedSymbol opened = Open(symbols, info);
  // A missing document is logged here, while a missing workbook, drawing or layer ends silently.
  // No return is needed, because the layer is then null too and the next test leaves.
  if (!opened.document)
    QLOG_SRC(kLogError, kLogSource) << "Unable to create CCasebookDoc from symbol: " << info.GetSymbolPath();
  if (opened.layer == nullptr)
    return std::nullopt;
  const kLayer& layer = *opened.layer;
  QuickCommand quick;
  // The pattern test comes first, so a SETPATTERN symbol never reaches its paint mode, even when
  // its keyword gives no command.
  if (TextUtil::EqualsNoCase(layer.Qry_Property(kPropCmd), "SETPATTERN")) {
    quick.command = Commands::StripePatternCommand(layer.Qry_Property(kPropSubCmd));
    if (quick.command == 0)
      return std::nullopt;
    return quick;
  }
  const std::string mode = layer.Qry_Property(kPropDCMode);
  if (TextUtil::EqualsNoCase(mode, "LPaint")) {
    quick.command = Commands::kLsymbPaint;
    quick.texts[0] = info.GetSymbolPath();
  } else if (TextUtil::EqualsNoCase(mode, "SPaint") || TextUtil::EqualsNoCase(mode, "PPaint")) {
    quick.command = TextUtil::EqualsNoCase(mode, "SPaint") ? Commands::kShapePaint : Commands::kPatternPaint;
    // Shape and pattern paint get the place the document was read from plus the leaf, so path "P"
    // and leaf "Dots" give "P\Dots"; LPaint gets the symbol's library path instead.
    quick.texts[0] = opened.path + "\\" + info.GetLeafName();
  } else {
    return std::nullopt;
  }
  return quick;
}

}  // namespace SymbolDrag
