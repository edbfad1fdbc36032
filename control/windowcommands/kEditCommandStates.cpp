/*
 * Answers which state a menu item, ribbon control or status pane of the edit window gets. RuleFor
 * looks the command id up in an ordered table of id ranges, and Update carries out the rule it
 * finds, from the window's facts, the drawing or both. The general rule and part of the tool rule
 * end in ApplyDrawingState, where the drawing itself decides. The class keeps no state of its own:
 * what a rule does not set stays as the caller had it.
 */
#include "control/windowcommands/kEditCommandStates.h"

#include "afx/TextUtil.h"
#include "control/windowcommands/ICommandState.h"
#include "control/windows/ISliderElement.h"
#include "control/windows/IWindowDrawing.h"
#include "control/windows/ImageAdjustments.h"
#include "core/base/GlobalUtil.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/commands/StandardCommands.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// Both ends belong to the range, so a row for a single command has first equal to last. Ranges may
// overlap; the row that stands earlier wins.
struct RuleRange {
  UINT first;
  UINT last;
  kEditCommandStates::Rule rule;
};

using Rule = kEditCommandStates::Rule;

// The command ids of the window's state handlers and their rules, one range a row.
constexpr std::array kRules{
    RuleRange{Commands::kEditCopy, Commands::kEditCut, Rule::kGeneral},        // copy, cut
    RuleRange{Commands::kEditPaste, Commands::kEditPaste, Rule::kGeneral},     // paste
    RuleRange{Commands::kEditSelectAll, Commands::kEditRedo, Rule::kGeneral},  // select all, undo, redo
    RuleRange{Commands::kCopyDrawing, Commands::kCopyDrawing, Rule::kGeneral},
    RuleRange{Commands::kPasteReplace, Commands::kPasteReplace, Rule::kGeneral},
    RuleRange{Commands::kLayerProperties, Commands::kLayerProperties, Rule::kGeneral},
    RuleRange{Commands::kProperties, Commands::kShowOutlineOnly, Rule::kGeneral},
    RuleRange{Commands::kBringToFront, Commands::kSendToBack, Rule::kGeneral},
    RuleRange{Commands::kFlipHorizontal, Commands::kFlipHorizontal, Rule::kGeneral},
    RuleRange{Commands::kFlipVertical, Commands::kFlipVertical, Rule::kGeneral},
    RuleRange{Commands::kFrontToBack, Commands::kUngroup, Rule::kGeneral},
    RuleRange{Commands::kStripeDotted, Commands::kStripeDashSolid, Rule::kGeneral},
    RuleRange{Commands::kStripeDouble, Commands::kStripeDouble, Rule::kGeneral},
    RuleRange{Commands::kStripeHidden, Commands::kStripeHidden, Rule::kGeneral},
    RuleRange{Commands::kStripeDash, Commands::kStripeSolidDash, Rule::kGeneral},
    RuleRange{Commands::kInsertImage, Commands::kInsertDxf, Rule::kGeneral},
    RuleRange{Commands::kSaveAsTemplate, Commands::kSaveAsTemplate, Rule::kGeneral},
    RuleRange{Commands::kSaveAsImage, Commands::kSaveAsImage, Rule::kGeneral},
    RuleRange{Commands::kSelectionPointer, Commands::kSelectionPointer, Rule::kGeneral},
    RuleRange{Commands::kClearGuid, Commands::kCreateGuid, Rule::kGeneral},
    RuleRange{Commands::kIgnoreInXml, Commands::kIgnoreInXml, Rule::kGeneral},
    RuleRange{Commands::kTagCreateGuid, Commands::kTagCreateGuid, Rule::kGeneral},
    RuleRange{Commands::kTagClearGuid, Commands::kTagIgnoreInXml, Rule::kGeneral},
    RuleRange{Commands::kDontIgnoreInXml, Commands::kTagKeepInXml, Rule::kGeneral},
    RuleRange{Commands::kAlignBottom, Commands::kAlignTop, Rule::kGeneral},
    RuleRange{Commands::kEraseAndStartOver, Commands::kEraseAndStartOver, Rule::kGeneral},
    RuleRange{Commands::kToPolygon, Commands::kToPolygon, Rule::kGeneral},
    RuleRange{Commands::kAlignMenu, Commands::kAlignMenu, Rule::kGeneral},
    RuleRange{Commands::kRotateMenu, Commands::kRotateMenu, Rule::kGeneral},
    RuleRange{Commands::kRotate180, Commands::kRotate180, Rule::kWithDevice},
    RuleRange{Commands::kRotateLeft90, Commands::kRotateLeft90, Rule::kWithDevice},
    RuleRange{Commands::kRotateRight90, Commands::kRotateRight90, Rule::kWithDevice},
    RuleRange{Commands::kFirstRotation, Commands::kLastRotationBand, Rule::kGeneral},
    RuleRange{33201, 33201, Rule::kAlwaysEnabled},
    RuleRange{33203, 33206, Rule::kAlwaysEnabled},
    RuleRange{33208, 33209, Rule::kAlwaysEnabled},
    RuleRange{33211, 33211, Rule::kAlwaysEnabled},
    RuleRange{33214, 33214, Rule::kAlwaysEnabled},
    RuleRange{33217, 33219, Rule::kAlwaysEnabled},
    RuleRange{Commands::kDividerTurnLane, Commands::kDividerWide, Rule::kAlwaysEnabled},
    RuleRange{Commands::kEditMeasurements, Commands::kEditMeasurements, Rule::kAlwaysEnabled},
    RuleRange{Commands::kEditVertex, Commands::kPolygonMergeSegments, Rule::kAlwaysEnabled},
    RuleRange{Commands::kPolygonSplitSegment, Commands::kPolygonSplitSegment, Rule::kAlwaysEnabled},
    RuleRange{Commands::kSmallerText, Commands::kSmallerText, Rule::kAlwaysEnabled},
    RuleRange{Commands::kLargerText, Commands::kLargerText, Rule::kAlwaysEnabled},
    RuleRange{Commands::kSplitSegment, Commands::kMergeSegments, Rule::kAlwaysEnabled},
    RuleRange{Commands::kAddVerticalLine, Commands::kAddHorizontalLine, Rule::kAlwaysEnabled},
    RuleRange{Commands::kBlastCraterTool, Commands::kStarTool, Rule::kDocumentShapes},
    RuleRange{Commands::kFirstTool, Commands::kLastTool, Rule::kTool},
    RuleRange{Commands::kShowGrid, Commands::kShowGrid, Rule::kShowGrid},
    RuleRange{33134, 33134, Rule::kStatusPane},
    RuleRange{Commands::kZoomIn, Commands::kZoomIn, Rule::kZoomIn},
    RuleRange{Commands::kZoomOut, Commands::kZoomOut, Rule::kZoomOut},
    RuleRange{Commands::kZoomActual, Commands::kZoomActual, Rule::kWithDevice},
    RuleRange{Commands::kBrightness, Commands::kMidtones, Rule::kImageSlider},
};

// The drawing's state and text for the command.
void ApplyDrawingState(ICommandState& state, IWindowDrawing& drawing)
{
  const UINT id = state.Qry_Id();
  std::string text;
  // The drawing answers twice: whether the command is enabled, and through text what it is called.
  // An empty text means the item keeps the name it has.
  const bool enabled = drawing.Qry_CommandState(id, text);
  if (!text.empty()) {
    // Undo and redo put their text in the description only and leave the item's own text alone.
    // Every "&" goes, so "&Undo &Move" becomes "Undo Move"; other commands keep theirs.
    if (id == Commands::kEditUndo || id == Commands::kEditRedo) {
      text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
      state.SetDescription(text);
    } else {
      state.SetText(text);
    }
  }
  // This runs with or without a text, so a disabled command can still be named.
  state.Enable(enabled);
}

}  // namespace

// Returns the rule of the first row that holds the command. For example, 33832 lies in the tool
// range 33800 to 33899 too, but its own row comes earlier and gives kDocumentShapes. A new row for
// an id inside a wider range must therefore go above that range.
kEditCommandStates::Rule kEditCommandStates::RuleFor(UINT command)
{
  // The rows are searched in order, so the named tools' own rows come before the tool range and the
  // image page's rotations before the general range around them.
  for (const RuleRange& range : kRules)
    if (command >= range.first && command <= range.last)
      return range.rule;
  return Rule::kNone;
}

// Only the general and tool rules look at routed; the others answer even when it is 0. The drawing
// may be null, which the rules that use it have to allow for, while the rules on facts alone
// answer for an unbound window as well.
void kEditCommandStates::Update(ICommandState& state, UINT routed, IWindowDrawing* drawing, kDrawWndContext& context,
                                const WindowFacts& facts)
{
  switch (RuleFor(state.Qry_Id())) {
  case Rule::kNone:
    return;
  case Rule::kGeneral:
    UpdateGeneral(state, routed, drawing);
    return;
  case Rule::kAlwaysEnabled:
    state.Enable(true);
    return;
  case Rule::kDocumentShapes:
    state.Enable(facts.hasDC && !facts.readOnly);
    return;
  case Rule::kTool:
    UpdateTool(state, routed, drawing);
    return;
  case Rule::kShowGrid:
    // Without a grid window the item is left untouched, neither disabled nor unchecked.
    if (facts.gridExists) {
      state.Enable(true);
      state.SetCheck(facts.gridVisible);
    }
    return;
  case Rule::kStatusPane:
    // An unbound window leaves the pane's last text standing. The readout is cut by characters,
    // not bytes, so a multi-byte character is not split.
    if (drawing != nullptr) {
      state.Enable(true);
      state.SetText(TextUtil::Left(drawing->Qry_MeasurementReadout(context), kReadoutLength));
    }
    return;
  case Rule::kZoomIn:
    // Zooming in ends at one world unit per pixel: 1.5 enables the command, 1.0 disables it.
    state.Enable(facts.hasDC && facts.worldUnitsPerPixel > 1.0);
    return;
  case Rule::kZoomOut:
    state.Enable(facts.hasDC && facts.visibleInsideLimit);
    return;
  case Rule::kWithDevice:
    state.Enable(facts.hasDC);
    return;
  case Rule::kImageSlider:
    state.Enable(facts.hasDC);
    // Enabling applies to whatever element asks; only a slider also has a position to set. Reading
    // it from the image each time keeps the slider in step when the image's values change by other
    // means.
    if (ISliderElement* slider = state.Qry_Slider())
      slider->SetPosition(
          image_adjustments::SliderPosition(state.Qry_Id(), image_adjustments::Qry_ImageAdjustments(drawing)));
    return;
  }
}

// Three cases come before the drawing is asked: no routed command, no drawing, and protected mode.
// Each of them returns, so ApplyDrawingState is reached only for a bound window outside protected
// mode.
void kEditCommandStates::UpdateGeneral(ICommandState& state, UINT routed, IWindowDrawing* drawing)
{
  if (routed == 0)
    return;
  const UINT id = state.Qry_Id();
  if (drawing == nullptr) {
    // The two import commands need a drawing to import into. Other commands keep the state they
    // had.
    if (id == Commands::kInsertImage || id == Commands::kInsertDxf)
      state.Enable(false);
    return;
  }
  // In protected mode the drawing is not asked at all. Saving as an image disappears from the
  // menu, and any other command stays as it is.
  if (GlobalUtil::IsProtectedModeProcess()) {
    if (id == Commands::kSaveAsImage)
      state.RemoveFromMenu();
    return;
  }
  ApplyDrawingState(state, *drawing);
}

// Sets the check mark from the tool under way and then, depending on the id, lets the drawing or a
// fixed rule enable the item. Without a drawing nothing is touched.
void kEditCommandStates::UpdateTool(ICommandState& state, UINT routed, IWindowDrawing* drawing)
{
  if (drawing == nullptr)
    return;
  const UINT id = state.Qry_Id();
  IWindowDrawing::ActiveTool tool;
  drawing->Qry_ActiveTool(tool);
  // Both parts are needed: while 33803 is under way, the item for 33831 stays unchecked because
  // the commands differ.
  const bool current = tool.underWay && tool.command == id;
  switch (id) {
  case Commands::kCalloutTool:
  case Commands::kDimensionTool:
  case Commands::kStreetTool:
  case Commands::kTextBoxTool:
  case Commands::kLassoExport:
    // These five ask the drawing directly, so unlike the default case they answer without a routed
    // command and in protected mode. Lasso export is the exception: protected mode disables it and
    // returns before the check mark is set.
    if (id == Commands::kLassoExport && GlobalUtil::IsProtectedModeProcess()) {
      state.Enable(false);
      return;
    }
    state.SetCheck(current);
    ApplyDrawingState(state, *drawing);
    return;
  // The eraser's check mark follows the layer's eraser and not the tool under way, so current is
  // not used here.
  case Commands::kStripeEraser:
    UpdateStripeEraser(state, *drawing);
    return;
  case Commands::kLassoZoom:
    state.Enable(true);
    state.SetCheck(current);
    return;
  default:
    // The check mark is set first because UpdateGeneral may return early; the mark is then right
    // even if the enabling is left alone.
    state.SetCheck(current);
    UpdateGeneral(state, routed, drawing);
    return;
  }
}

void kEditCommandStates::UpdateStripeEraser(ICommandState& state, IWindowDrawing& drawing)
{
  // Both values are set here too, so a check mark from a street layer does not stay when another
  // layer becomes active.
  if (!drawing.Qry_ActiveLayerIsStreetLayer()) {
    state.Enable(false);
    state.SetCheck(false);
    return;
  }
  state.Enable(true);
  state.SetCheck(drawing.Qry_EraserActive());
}
