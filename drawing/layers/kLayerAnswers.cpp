// The layer's answers to the shape interface for its members: the command table, the attribute
// panel's lists, flag set 5, the status hint, measurements and the text of a named member.

#include "afx/TextUtil.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/commands/StandardCommands.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/LoadResString.h"
#include "core/seams/desktop/ClipboardServices.h"
#include "core/tables/PropertyTables.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/layers/kLayer.h"
#include "shapes/styles/ksDrawTracker.h"
#include "shapes/styles/ksText.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <utility>

namespace {
// Property 96 stores one whole flag set as decimal text. Qry_Flag decodes it and SetFlag writes it
// back, so both have to keep to the same format.
constexpr WORD kPropertyFlagWord = 96;
constexpr UINT kSymbolStatusString = 6450;
constexpr UINT kNoTextStyleString = 5219;
constexpr UINT kItemNotFoundString = 5220;
constexpr int kLayerModule = 5;

// The rules of the command table, by command id.
enum class Rule { Any, All, Group, Several, Ungroup, PasteReplace, Paste, SelectAll, Always, Tool, Insert, Single };

// Looks the command up row by row, and the first row that lists it wins. A command found in no row
// falls back to Rule::Single, so a newly added command is enabled just for a lone selected member
// until it is entered here.
Rule RuleOf(UINT command)
{
  // Static, so the vectors are built on the first call and not again for each command asked about.
  static const std::pair<Rule, std::vector<UINT>> kRules[] = {
      {Rule::Any,
       {Commands::kRotatePopup, Commands::kRotateMenu, Commands::kClearGuid, Commands::kCreateGuid,
        Commands::kIgnoreInXml, Commands::kDontIgnoreInXml, Commands::kRotateLeftStep, Commands::kRotateRightStep,
        Commands::kRotate180, Commands::kRotateLeft10, Commands::kRotateLeft45, Commands::kRotateLeft90,
        Commands::kRotateRight10, Commands::kRotateRight45, Commands::kRotateRight90}},
      {Rule::All,
       {Commands::kFlipHorizontal, Commands::kFlipVertical, Commands::kBringToFront, Commands::kSendToBack,
        Commands::kEditCopy, Commands::kEditCut}},
      {Rule::Group, {Commands::kAlignMenu, Commands::kGroup}},
      {Rule::Several,
       {Commands::kAlignBottom, Commands::kAlignCenter, Commands::kAlignMiddle, Commands::kAlignLeft,
        Commands::kAlignRight, Commands::kAlignTop}},
      {Rule::Ungroup, {Commands::kUngroup}},
      {Rule::PasteReplace, {Commands::kPasteReplace}},
      {Rule::Paste, {Commands::kEditPaste}},
      {Rule::SelectAll, {Commands::kEditSelectAll}},
      {Rule::Always, {Commands::kSelectionPointer, Commands::kLassoZoom, Commands::kCropTool, Commands::kLassoExport}},
      {Rule::Tool,
       {Commands::kArcTool, Commands::kCalloutTool, Commands::kCircleTool, Commands::kCommandButtonTool,
        Commands::kCrosswalkTool, Commands::kDimensionTool, Commands::kEllipseTool, Commands::kLineTool,
        Commands::kMeasuringTapeTool, Commands::kParkingStallsTool, Commands::kConnectedLinesTool,
        Commands::kClosedShapeTool, Commands::kRectangleTool, Commands::kSquareTool, Commands::kStreetTool,
        Commands::kStripeTool, Commands::kTextBoxTool, Commands::kHighlighterTool}},
      {Rule::Insert, {Commands::kInsertImage, Commands::kInsertDxf}},
  };
  for (const auto& [rule, ids] : kRules)
    if (std::find(ids.begin(), ids.end(), command) != ids.end())
      return rule;
  return Rule::Single;
}

// Turns each pair of flag set and bit into its table row and appends it in the order given; rows
// already in the list stay.
void AppendFlags(std::vector<ShapeFlagRow>& flags, std::initializer_list<std::pair<int, std::uint32_t>> entries)
{
  for (const auto& [flagSet, bit] : entries)
    flags.push_back(FindShapeFlagRow(flagSet, bit));
}

// The program's own clipboard format; 0 before the globals are loaded.
UINT ProgramClipFormat()
{
  const kGlobals* globals = GetCurrentGlobals();
  return globals != nullptr ? globals->GetCmdClipFormat() : 0;
}
}  // namespace

// The sources are tried in a fixed order: the pending shape, the rubber band, then a lone selected
// member.
void kLayer::Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const
{
  // A pending shape ends the search even when its tracker is idle; nothing is written then, and
  // neither the rubber band nor the selection is consulted.
  if (m_pending != nullptr) {
    const ksDrawTracker* tracker = m_pending->Qry_Style().Qry_DrawTracker();
    if (tracker != nullptr && tracker->Qry_IsActive())
      m_pending->Exec_WriteMeasurements(out, scale);
    return;
  }
  if (m_rubberBand != nullptr) {
    m_rubberBand->Exec_WriteMeasurements(out, scale);
    return;
  }
  std::vector<DWORD> selected;
  kShape* member = nullptr;
  // No selection, several selected members or an id that is no longer found all leave the stream
  // untouched.
  if (m_shapes.Qry_SelectedIds(selected) && selected.size() == 1 && m_shapes.Qry_FindById(selected.front(), member))
    member->Exec_WriteMeasurements(out, scale);
}

// The rule from RuleOf decides how the selection is judged. Some rules pass the question on to the
// members, which may fill in the text; the others are answered from the layer's own state and
// leave the text alone.
bool kLayer::Qry_CommandEnabled(UINT command, std::string& text)
{
  std::vector<DWORD> selected;
  m_shapes.Qry_SelectedIds(selected);
  // The selected members that still exist, in selection order.
  std::vector<kShape*> members;
  // The ids and the members found for them are kept apart, because an id without a member is
  // skipped here and the two lists can then differ in length.
  for (DWORD id : selected) {
    kShape* member = nullptr;
    if (m_shapes.Qry_FindById(id, member))
      members.push_back(member);
  }
  // The only selected member when exactly one is selected and it exists.
  kShape* single = selected.size() == 1 && members.size() == 1 ? members.front() : nullptr;

  switch (RuleOf(command)) {
  case Rule::Any:
    // One willing member is enough. With nothing selected any_of gives false, so no separate check
    // for an empty selection is needed.
    return std::any_of(members.begin(), members.end(), [&](kShape* m) { return m->Qry_CommandEnabled(command, text); });
  case Rule::All:
    // all_of is true for an empty range, so without the first test these commands would be enabled
    // with nothing selected.
    return !selected.empty() &&
           std::all_of(members.begin(), members.end(), [&](kShape* m) { return m->Qry_CommandEnabled(command, text); });
  case Rule::Group:
    // none_of is also true for an empty range, hence the first test. A single member is enough
    // here, but one list marker in the selection disables the command.
    return !selected.empty() &&
           std::none_of(members.begin(), members.end(), [](kShape* m) { return IsListMarker(*m); });
  case Rule::Several:
    return selected.size() > 1;
  case Rule::Ungroup:
    return single != nullptr && single->Qry_IsSymbolic();
  case Rule::PasteReplace:
    return !GetClipboardBlock(kClipboardDibFormat).IsNull();
  case Rule::Paste: {
    // An image on the clipboard does not count for a field measurements layer; such a layer can
    // still take the program's own format, which is tested next.
    if (!IsFieldMeasurementsLayer() && !GetClipboardBlock(kClipboardDibFormat).IsNull())
      return true;
    const UINT own = ProgramClipFormat();
    // A format of 0 means that the globals are not loaded, so it is ruled out before the clipboard
    // is asked.
    return own != 0 && !GetClipboardBlock(own).IsNull();
  }
  case Rule::SelectAll:
    return !m_shapes.Qry_Members().empty();
  case Rule::Always:
    return true;
  case Rule::Tool:
    // No other tool can be chosen while a rubber band is being drawn, and a field measurements
    // layer enables none of them.
    if (m_rubberBand != nullptr || IsFieldMeasurementsLayer())
      return false;
    // The text box tool is the only one a "Circuit" layer enables.
    return m_name != "Circuit" || command == Commands::kTextBoxTool;
  case Rule::Insert:
    return m_name != "Image" && m_name != "Field Measurements" && m_rubberBand == nullptr && m_pending == nullptr;
  case Rule::Single:
    // The null test has to come first, since both later tests dereference the member.
    return single != nullptr && !IsListMarker(*single) && single->Qry_CommandEnabled(command, text);
  }
  return false;
}

// Appends to the caller's lists without clearing them. The layer's name picks the extra entries,
// and the string argument is ignored. A layer with another name gets no properties and just the
// three flag rows at the end.
void kLayer::Qry_AttribIds(const std::string&, std::vector<WORD>& properties, std::vector<ShapeFlagRow>& flags) const
{
  if (TextUtil::EqualsNoCase(m_name, "Symbol")) {
    properties.insert(properties.end(), {17,  1,  2,  23, 24, 3,  21, 22, 20,  4,   10,   70,  71,
                                         511, 13, 26, 14, 25, 11, 57, 9,  116, 117, 1901, 1908});
    AppendFlags(flags,
                {{1, 0x4}, {1, 0x8}, {5, 0x4}, {5, 0x1}, {5, 0x2}, {5, 0x10}, {1, 0x400}, {1, 0x100000}, {1, 0x80000}});
  } else if (TextUtil::EqualsNoCase(m_name, "Drag Image")) {
    AppendFlags(flags, {{1, 0x4}});
    properties.push_back(26);
  } else if (TextUtil::EqualsNoCase(m_name, "Streets")) {
    AppendFlags(flags, {{3, 0x1}});
  }
  AppendFlags(flags, {{1, 0x800000}, {1, 0x4000000}, {1, 0x2000}});
}

// Set 5 is worked out from the text of property 96 rather than from stored bits: with the text
// "12", mask 4 gives 4 and mask 1 gives 0. Text that holds no number reads as 0, so no flag is on.
// Other sets go to the base class.
DWORD kLayer::Qry_Flag(int flagSet, DWORD mask) const
{
  if (flagSet != kPropertyFlagSet)
    return kShape::Qry_Flag(flagSet, mask);
  return static_cast<DWORD>(std::strtoul(Qry_Property(kPropertyFlagWord).c_str(), nullptr, 10)) & mask;
}

void kLayer::SetFlag(int flagSet, DWORD mask, bool on)
{
  if (flagSet != kPropertyFlagSet) {
    kShape::SetFlag(flagSet, mask, on);
    return;
  }
  // Reads all 32 bits, because the whole word is written back and the flags outside the mask must
  // survive. With 12 stored, turning mask 4 off gives 12 & ~4 = 8, saved as "8".
  DWORD word = Qry_Flag(kPropertyFlagSet, 0xFFFFFFFF);
  word = on ? (word | mask) : (word & ~mask);
  SetProperty(kPropertyFlagWord, std::to_string(word));
}

// While a shape is pending its own hint is the final answer, even if it has none. Otherwise the
// sole case with a text is a "Symbol" layer with nothing selected.
bool kLayer::Qry_SelectionStatus(std::string& text) const
{
  if (m_pending != nullptr)
    return m_pending->Qry_HintText(text) != 0;
  std::vector<DWORD> selected;
  if (m_name == "Symbol" && !m_shapes.Qry_SelectedIds(selected)) {
    text = LoadResString(kSymbolStatusString);
    return true;
  }
  return false;
}

// The shape is handed out as a plain pointer and the layer remains its owner, so the pointer must
// not be deleted or kept beyond the pending shape's life. When false is returned the three outputs
// are unchanged.
bool kLayer::Qry_PendingShape(UINT& typeNameId, std::int32_t& tool, kShape*& shape) const
{
  if (m_pending == nullptr)
    return false;
  typeNameId = m_pending->Qry_TypeNameId();
  tool = m_pendingTool;
  shape = m_pending.get();
  return true;
}

// Finds the member by its name property and sets the text of its text component. The two failures
// carry different message numbers, both with the item's name and the layer's name as arguments.
kResult kLayer::Exec_SetShapeText(IDrawing* drawing, const std::string& itemName, const std::string& text)
{
  kShape* member = nullptr;
  // An empty name skips the search and is reported as not found; it would otherwise match the
  // first member whose name is empty.
  if (!itemName.empty())
    for (const auto& candidate : m_shapes.Qry_Members())
      if (candidate->Qry_Property(kPropName) == itemName) {
        // With duplicate names the first member in the collection's order is taken.
        member = candidate.get();
        break;
      }
  if (member == nullptr)
    return kResult(false, kItemNotFoundString, kLayerModule, __LINE__).Arg1(itemName).Arg2(m_name);
  // The component is requested with the id path from the layer to the member.
  ksText* component = member->Exec_EnsureTextComponent(drawing, {Qry_Id(), member->Qry_Id()});
  if (component == nullptr)
    return kResult(false, kNoTextStyleString, kLayerModule, __LINE__).Arg1(itemName).Arg2(m_name);
  component->SetText(text);
  return kResult(true, 0, kLayerModule, __LINE__);
}
