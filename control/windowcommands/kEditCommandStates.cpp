#include "control/windowcommands/kEditCommandStates.h"

#include "afx/TextUtil.h"
#include "control/windowcommands/ICommandState.h"
#include "control/windows/ISliderElement.h"
#include "control/windows/IWindowDrawing.h"
#include "control/windows/ImageAdjustments.h"
#include "core/base/GlobalUtil.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/StandardCommands.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

struct RuleRange {
  UINT first;
  UINT last;
  kEditCommandStates::Rule rule;
};

using Rule = kEditCommandStates::Rule;

// The command ids of the window's state handlers and their rules, one range a row.
constexpr std::array kRules{
    RuleRange{57634, 57635, Rule::kGeneral},  // copy, cut
    RuleRange{57637, 57637, Rule::kGeneral},  // paste
    RuleRange{57642, 57644, Rule::kGeneral},  // select all, undo, redo
    RuleRange{33019, 33019, Rule::kGeneral},
    RuleRange{33139, 33139, Rule::kGeneral},
    RuleRange{33135, 33135, Rule::kGeneral},
    RuleRange{33350, 33352, Rule::kGeneral},
    RuleRange{33280, 33281, Rule::kGeneral},
    RuleRange{33110, 33110, Rule::kGeneral},
    RuleRange{33112, 33112, Rule::kGeneral},
    RuleRange{33354, 33356, Rule::kGeneral},
    RuleRange{33358, 33359, Rule::kGeneral},
    RuleRange{33361, 33361, Rule::kGeneral},
    RuleRange{33363, 33363, Rule::kGeneral},
    RuleRange{33365, 33367, Rule::kGeneral},
    RuleRange{40809, 40810, Rule::kGeneral},
    RuleRange{40834, 40834, Rule::kGeneral},
    RuleRange{33100, 33100, Rule::kGeneral},
    RuleRange{33001, 33001, Rule::kGeneral},
    RuleRange{32789, 32790, Rule::kGeneral},
    RuleRange{32792, 32792, Rule::kGeneral},
    RuleRange{32820, 32820, Rule::kGeneral},
    RuleRange{32822, 32823, Rule::kGeneral},
    RuleRange{32832, 32833, Rule::kGeneral},
    RuleRange{33261, 33267, Rule::kGeneral},
    RuleRange{33144, 33144, Rule::kGeneral},
    RuleRange{40097, 40097, Rule::kGeneral},
    RuleRange{202, 202, Rule::kGeneral},  // Align menu
    RuleRange{211, 211, Rule::kGeneral},  // Rotate menu
    RuleRange{33150, 33150, Rule::kWithDevice},
    RuleRange{33153, 33153, Rule::kWithDevice},
    RuleRange{33156, 33156, Rule::kWithDevice},
    RuleRange{33148, 33157, Rule::kGeneral},
    RuleRange{33201, 33201, Rule::kAlwaysEnabled},
    RuleRange{33203, 33206, Rule::kAlwaysEnabled},
    RuleRange{33208, 33209, Rule::kAlwaysEnabled},
    RuleRange{33211, 33211, Rule::kAlwaysEnabled},
    RuleRange{33214, 33214, Rule::kAlwaysEnabled},
    RuleRange{33217, 33219, Rule::kAlwaysEnabled},
    RuleRange{33010, 33013, Rule::kAlwaysEnabled},
    RuleRange{33020, 33020, Rule::kAlwaysEnabled},
    RuleRange{33140, 33141, Rule::kAlwaysEnabled},
    RuleRange{33143, 33143, Rule::kAlwaysEnabled},
    RuleRange{33387, 33387, Rule::kAlwaysEnabled},
    RuleRange{33389, 33389, Rule::kAlwaysEnabled},
    RuleRange{40080, 40081, Rule::kAlwaysEnabled},
    RuleRange{40091, 40092, Rule::kAlwaysEnabled},
    RuleRange{33832, 33833, Rule::kDocumentShapes},
    RuleRange{33800, 33899, Rule::kTool},
    RuleRange{33121, 33121, Rule::kShowGrid},
    RuleRange{33134, 33134, Rule::kStatusPane},
    RuleRange{33419, 33419, Rule::kZoomIn},
    RuleRange{33420, 33420, Rule::kZoomOut},
    RuleRange{33423, 33423, Rule::kWithDevice},
    RuleRange{40513, 40515, Rule::kImageSlider},
};

// The drawing's state and text for the command.
void ApplyDrawingState(ICommandState& state, IWindowDrawing& drawing)
{
  const UINT id = state.Qry_Id();
  std::string text;
  const bool enabled = drawing.Qry_CommandState(id, text);
  if (!text.empty()) {
    if (id == Commands::kEditUndo || id == Commands::kEditRedo) {
      text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
      state.SetDescription(text);
    } else {
      state.SetText(text);
    }
  }
  state.Enable(enabled);
}

}  // namespace

kEditCommandStates::Rule kEditCommandStates::RuleFor(UINT command)
{
  // The rows are searched in order, so the named tools' own rows come before the tool range and the
  // image page's rotations before the general range around them.
  for (const RuleRange& range : kRules)
    if (command >= range.first && command <= range.last)
      return range.rule;
  return Rule::kNone;
}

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
    if (facts.gridExists) {
      state.Enable(true);
      state.SetCheck(facts.gridVisible);
    }
    return;
  case Rule::kStatusPane:
    if (drawing != nullptr) {
      state.Enable(true);
      state.SetText(TextUtil::Left(drawing->Qry_MeasurementReadout(context), kReadoutLength));
    }
    return;
  case Rule::kZoomIn:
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
    if (ISliderElement* slider = state.Qry_Slider())
      slider->SetPosition(
          image_adjustments::SliderPosition(state.Qry_Id(), image_adjustments::Qry_ImageAdjustments(drawing)));
    return;
  }
}

void kEditCommandStates::UpdateGeneral(ICommandState& state, UINT routed, IWindowDrawing* drawing)
{
  if (routed == 0)
    return;
  const UINT id = state.Qry_Id();
  if (drawing == nullptr) {
    if (id == Commands::kInsertImage || id == Commands::kInsertDxf)
      state.Enable(false);
    return;
  }
  if (GlobalUtil::IsProtectedModeProcess()) {
    if (id == Commands::kSaveAsImage)
      state.RemoveFromMenu();
    return;
  }
  ApplyDrawingState(state, *drawing);
}

void kEditCommandStates::UpdateTool(ICommandState& state, UINT routed, IWindowDrawing* drawing)
{
  if (drawing == nullptr)
    return;
  const UINT id = state.Qry_Id();
  IWindowDrawing::ActiveTool tool;
  drawing->Qry_ActiveTool(tool);
  const bool current = tool.underWay && tool.command == id;
  switch (id) {
  case 33803:
  case 33807:
  case 33821:
  case 33824:
  case Commands::kLassoExport:
    if (id == Commands::kLassoExport && GlobalUtil::IsProtectedModeProcess()) {
      state.Enable(false);
      return;
    }
    state.SetCheck(current);
    ApplyDrawingState(state, *drawing);
    return;
  case Commands::kStripeEraser:
    UpdateStripeEraser(state, *drawing);
    return;
  case Commands::kLassoZoom:
    state.Enable(true);
    state.SetCheck(current);
    return;
  default:
    state.SetCheck(current);
    UpdateGeneral(state, routed, drawing);
    return;
  }
}

void kEditCommandStates::UpdateStripeEraser(ICommandState& state, IWindowDrawing& drawing)
{
  if (!drawing.Qry_ActiveLayerIsStreetLayer()) {
    state.Enable(false);
    state.SetCheck(false);
    return;
  }
  state.Enable(true);
  state.SetCheck(drawing.Qry_EraserActive());
}
