// The drawing command prompt's typed maintenance commands.
#include "afx/TextUtil.h"
#include "core/settings/FolderMacros.h"
#include "drawing/drawings/ConsoleReplies.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "geometry/figures/input/kDrawWndContext.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace drawing_typed_commands {
constexpr std::string_view kDuplicate = "dup=";
constexpr std::string_view kAddLayer = "addlayer:";
constexpr std::string_view kInsertLayer = "inslayer:";
constexpr std::string_view kDeleteLayer = "dellayer:";
constexpr const char* kLayerAdded = " Layer added, save, close and re-open drawing";
constexpr const char* kLayerDeleted = " Layer deleted, save, close and re-open drawing";
constexpr const char* kScaleConverted = "Scale converted, save, close and re-open drawing";
constexpr const char* kIconCreated = "Icon was created.";
constexpr const char* kIconCopied = "Icon was copied to the clipboard.";
constexpr const char* kIconPasted = "Icon pasted from the clipboard.";
// The properties whose trailing "1" a duplicate numbers on: Name, Label, LinkIntermed.
constexpr WORD kNumberedProperties[] = {17, 18, 93};
// The scale "cvtScale" converts to: 1 inch on paper is 1 foot, 1000 logical units to the foot.
constexpr double kConvertedRatio = 1.0;
constexpr std::int16_t kConvertedResolution = 1000;

// The length test comes first, so a text shorter than the keyword never matches. Case is ignored:
// "DUP=3" has the prefix "dup=".
bool HasPrefix(const std::string& text, std::string_view keyword)
{
  return text.size() >= keyword.size() && TextUtil::EqualsNoCase(text.substr(0, keyword.size()), keyword);
}

// Call only after HasPrefix has accepted the same keyword, since substr throws when the text is
// shorter than the offset.
std::string Argument(const std::string& text, std::string_view keyword)
{
  return TextUtil::Trim(text.substr(keyword.size()));
}

// A copy's text for copy `index` (from 0): a value ending in "1" ends in index + 2 instead.
void NumberCopy(const kShape& original, kShape& copy, int index)
{
  // Values are read from the original and written to the copy, so numbers do not build on an
  // earlier copy. "Unit 1" becomes "Unit 2" for index 0 and "Unit 3" for index 1; a value with
  // another ending stays as cloned.
  for (WORD number : kNumberedProperties) {
    std::string value = original.Qry_Property(number);
    if (value.empty() || value.back() != '1')
      continue;
    value.pop_back();
    copy.SetProperty(number, value + std::to_string(index + 2));
  }
}
}  // namespace drawing_typed_commands

// The tests stand one after another without else, and a text that fits none of them does nothing.
// Commands with an argument match by prefix, the others must match as a whole. The document is
// marked as edited only by commands that change the drawing.
void kDrawing::Exec_TypedCommand(kDrawWndContext& context, const std::string& text)
{
  using namespace drawing_typed_commands;
  // The offset stays inside the text because HasPrefix has been checked first. A missing or
  // unreadable number gives 0 from atoi, which Exec_DuplicateSelection refuses, so the document is
  // then not marked.
  if (HasPrefix(text, kDuplicate) && Exec_DuplicateSelection(std::atoi(text.c_str() + kDuplicate.size())))
    MarkContextDocumentEdited(context);
  if (HasPrefix(text, kAddLayer)) {
    const std::string name = Argument(text, kAddLayer);
    Exec_AddLayer(name);
    MarkContextDocumentEdited(context);
    ShowConsoleReply(name + kLayerAdded);
  }
  if (HasPrefix(text, kInsertLayer)) {
    const std::string name = Argument(text, kInsertLayer);
    Exec_AddLayerFirst(name);
    MarkContextDocumentEdited(context);
    ShowConsoleReply(name + kLayerAdded);
  }
  if (HasPrefix(text, kDeleteLayer)) {
    const std::string name = Argument(text, kDeleteLayer);
    // A result of 0 leaves the document unmarked and gives no reply.
    if (Exec_DeleteLayer(name) != 0) {
      MarkContextDocumentEdited(context);
      ShowConsoleReply(name + kLayerDeleted);
    }
  }
  // Replaces the scale outright with the fixed one; the command takes no argument.
  if (TextUtil::EqualsNoCase(text, "cvtScale")) {
    Exec_SetScale(kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, kConvertedRatio, kConvertedResolution));
    MarkContextDocumentEdited(context);
    ShowConsoleReply(kScaleConverted);
  }
  if (TextUtil::EqualsNoCase(text, "?Scale"))
    ShowConsoleReply(m_scale.Qry_Description());
  // One "name=value" line per folder symbol, sent as a single reply; with no symbols there is no
  // reply at all.
  if (TextUtil::EqualsNoCase(text, "?Settings")) {
    std::string lines;
    for (const auto& [name, value] : FolderSymbols())
      lines += name + "=" + value + "\r\n";
    if (!lines.empty())
      ShowConsoleReply(lines);
  }
  // The icon is made only after the text has matched, and a failed attempt stays silent.
  if (TextUtil::EqualsNoCase(text, "iconmake") && Exec_MakeIcon()) {
    MarkContextDocumentEdited(context);
    ShowConsoleReply(kIconCreated);
  }
  // Copying leaves the drawing as it is, so the document is not marked as edited.
  if (TextUtil::EqualsNoCase(text, "iconcopy") && Exec_CopyIconToClipboard())
    ShowConsoleReply(kIconCopied);
  if (TextUtil::EqualsNoCase(text, "iconpaste") && Exec_PasteIcon()) {
    MarkContextDocumentEdited(context);
    ShowConsoleReply(kIconPasted);
  }
}

// Returns true only if at least one copy was added, which the caller uses to decide on marking the
// document. The selected shape serves as a frame: what lies over it is copied, on every layer of
// the drawing and not just on the frame's own.
bool kDrawing::Exec_DuplicateSelection(int count)
{
  using namespace drawing_typed_commands;
  if (count <= 0)
    return false;
  std::vector<DWORD> path;
  // The selection is turned into a path of ids and then into a shape; if either step fails nothing
  // is copied.
  kShape* frame = Qry_CollectIds(path) ? Qry_FindByPath(path) : nullptr;
  if (frame == nullptr)
    return false;
  // The frame's height in 64 bits; each copy i moves down by (i + 1) heights.
  const std::int64_t height = std::int64_t{frame->Qry_Bounds().top} - frame->Qry_Bounds().bottom;
  bool added = false;
  for (const auto& member : m_layers.Qry_Layers()) {
    kLayer* layer = member->Qry_AsLayer();
    if (layer == nullptr)
      continue;
    // The originals are gathered once per layer, before any copy is added. Gathering inside the
    // loop could pick up earlier copies and duplicate them again.
    std::vector<kShape*> inside;
    layer->Qry_ShapesOver(*frame, 0.0, inside);
    for (int index = 0; index < count; ++index) {
      // With a frame from top 500 to bottom 200 the height is 300, so a count of 2 gives offsets
      // of -300 and -600. Negative is down, as world y grows upwards.
      const auto dy = static_cast<std::int32_t>(-height * (index + 1));
      for (const kShape* original : inside) {
        std::unique_ptr<kShape> copy = original->Clone();
        // A shape that yields no clone is skipped and the rest are still copied.
        if (!copy)
          continue;
        copy->Exec_Offset(SPoint(0, dy));
        NumberCopy(*original, *copy, index);
        layer->Exec_AddShape(std::move(copy), false);
        added = true;
      }
    }
  }
  return added;
}
