// The drawing tools of a layer: arming a tool makes the not yet placed shape of its kind with its
// settings from app.ini and keeps it as the pending shape; arming the same tool again switches it
// off. After every command the [Attachments] tool defaults may be applied to the pending shape.

#include "afx/TextUtil.h"
#include "core/app/CAppCommon.h"
#include "core/base/Log.h"
#include "core/commands/DrawingCommands.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/seams/libraries/ISymbolMgr.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/ToolShapeServices.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/closed/cfCrossWalk.h"
#include "geometry/figures/closed/cfEllip.h"
#include "geometry/figures/closed/cfPolyg.h"
#include "geometry/figures/closed/cfRectCrop.h"
#include "geometry/figures/closed/cfRectLasso.h"
#include "geometry/figures/closed/cfSq.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "geometry/kDgmScale.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/kinds/kCfTxt.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/kinds/kCmdBtn.h"
#include "shapes/kinds/kLasso.h"
#include "shapes/kinds/kRSect.h"
#include "shapes/seams/DiscardingMachine.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/styles/ksText.h"

#include <array>
#include <functional>
#include <string>
#include <utility>

namespace layer_tools {

// Edit state bits of the pending shape (the layer's mouse handling reads them).
constexpr DWORD kZoomRectangle = 0x1;
// MakeCrop sets this bit, and the mouse handling then passes the finished bounds to the image tool
// instead of adding the shape.
constexpr DWORD kImageToolRectangle = 0x200;
// Flag set 5 of a closed-figure shape: the crosswalk snaps to the street border.
constexpr DWORD kCrosswalkFlag = 0x10;
// Flag set 4 of a line shape: the dimension line, the highlighter.
constexpr DWORD kDimensionFlag = 0x8;
constexpr DWORD kHighlighterFlag = 0x10;
// Flag set 1: not printed.
constexpr DWORD kSuppressPrint = 0x2000;
// Holds texts[0] of the crop command on the pending rectangle, so it is still there when the
// rectangle is finished.
constexpr WORD kPropImageTool = 11001;
constexpr WORD kPropImageLayerMark = 4;
constexpr const char* kImageLayerMark = "8404992";

// Placeholder geometry; the mouse gives the new shape its real geometry.
constexpr std::int32_t kPlaceholder = 5;
constexpr std::int32_t kStarSquareSide = 1000;
constexpr int kStarPoints = 5;
constexpr std::int32_t kCraterSide = 500;
constexpr double kCraterToolDepth = 2500.0;
// In a LOGFONT a negative height asks for the character height, a positive one for the cell
// height.
constexpr std::int32_t kCraterFontHeight = -400;
constexpr LONG kCraterFontWeight = 700;

// Everything a tool's maker reads: the layer, the event, the machine and the drawing around them.
struct ToolSetup {
  // The references point at objects of the running command, so a setup is built for one arming and
  // must not be stored. `drawing` may be null; `scale` is usable even then.
  kLayer& layer;
  event_cmd& event;
  ICmdMachine& machine;
  kDrawWndContext& context;
  kDrawing* drawing;
  const kDgmScale& scale;
};

using ToolMaker = std::function<std::unique_ptr<kShape>(ToolSetup& setup)>;

// What switches an armed tool off: the noted type-name id, the noted pending tool, or nothing.
enum class OffWhen { TypeName, PendingTool, Never };

// The type names of the two document shapes, strings numbered as their tools' commands.
constexpr UINT kBlastCraterTypeString = 33832;
constexpr UINT kStarTypeString = 33833;

// One tool of the table. `offValue` is read according to `offWhen`: as a type-name id, as a
// command id, or not at all. `make` may return null, which arms nothing, and it is empty for the
// callout, which Exec_ArmTool builds by another route.
struct ToolRow {
  UINT id;
  OffWhen offWhen;
  UINT offValue;
  bool deselect;
  UINT recordedTool;  // 0: the command id
  ToolMaker make;
};

// Reads a length from the settings in the drawing's scale. `text` is the default written with its
// unit and `fallback` the default as a plain number.
std::int32_t Length(const ToolSetup& setup, const char* section, const char* key, const char* text, int fallback)
{
  return setup.scale.GetLengthSetting(section, key, text, fallback);
}

// The window's hit tolerance (3 device pixels, 12 in touch-screen mode) in world units, truncated.
std::int32_t HitTolerance(ToolSetup& setup)
{
  // The cast drops the fraction, so 12.7 becomes 12.
  return static_cast<std::int32_t>(setup.context.Qry_HitTolerance());
}

// The wrapper takes over the figure; nothing else keeps a pointer to it.
std::unique_ptr<kShape> Closed(std::unique_ptr<closedFigure> figure)
{
  return std::make_unique<kCfWrap>(std::move(figure));
}

std::unique_ptr<kShape> Line(std::unique_ptr<outlineFigure> figure)
{
  return MakeToolLine(std::move(figure));
}

std::unique_ptr<olPolyArc> PolyArc()
{
  SPointArray points;
  points.Add(SPoint(0, 0));
  points.Add(SPoint(kPlaceholder, 0));
  return std::make_unique<olPolyArc>(points);
}

// Passes null through, so a maker can hand over a failed shape without testing it. The line width
// is narrowed to 16 bits when it is stored.
std::unique_ptr<kShape> WithProfile(std::unique_ptr<kShape> shape, std::int32_t profile)
{
  if (shape)
    shape->Qry_Style().SetProfile(static_cast<WORD>(profile));
  return shape;
}

std::unique_ptr<kShape> MakeCrosswalk(ToolSetup& setup)
{
  // The distance across the walk belongs to the figure, while CrossWalkLineWidth below is the
  // thickness of its lines. Both fallbacks count 10 units to the inch: 5 ft is 600 and 8 in is 80.
  const std::int32_t width = Length(setup, "StreetDefaults", "CrossWalkWidth", "5 ft", 600);
  auto shape = Closed(std::make_unique<cfCrossWalk>(olLn(SPoint(0, 0), SPoint(kPlaceholder, 0)), width));
  shape->Qry_Style().SetProfile(static_cast<WORD>(Length(setup, "StreetDefaults", "CrossWalkLineWidth", "8 in", 80)));
  shape->SetFlag(kCfWrap::kFlagSet, kCrosswalkFlag, true);
  return shape;
}

std::unique_ptr<kShape> MakeDimensionLine(ToolSetup& setup)
{
  // The drawing itself makes its dimension lines, so without one the tool is not armed.
  if (setup.drawing == nullptr)
    return nullptr;
  std::unique_ptr<kShape> line = setup.drawing->Qry_NewDimensionLine(setup.layer.Qry_Id());
  if (line)
    line->SetFlag(4, kDimensionFlag, true);
  return line;
}

std::unique_ptr<kShape> MakeParking(ToolSetup& setup)
{
  // Stall width and length go into the shape's geometry, and the stripe width becomes its line
  // width. At 120 units to the foot, 8.5 ft is 1020 and 18 ft is 2160.
  const std::int32_t width = Length(setup, "StreetDefaults", "ParkingStallWidth", "8.5 ft", 1020);
  const std::int32_t length = Length(setup, "StreetDefaults", "ParkingStallLength", "18 ft", 2160);
  return WithProfile(MakeToolParking(SPoint(0, 0), SPoint(kPlaceholder, 0), width, length),
                     Length(setup, "StreetDefaults", "StripeWidth", "4 in", 5));
}

std::unique_ptr<kShape> MakeStreet(ToolSetup& setup)
{
  // Any non-zero UseShoulders turns the shoulders on. Their width is read and passed on in either
  // case.
  return MakeToolStreet(IniReadInt("StreetDefaults", "NumberOfTravelLanes", 2),
                        Length(setup, "StreetDefaults", "TravelLaneWidth", "10 ft", 1200),
                        IniReadInt("StreetDefaults", "UseShoulders", 1) != 0,
                        Length(setup, "StreetDefaults", "ShoulderWidth", "4 ft", 480));
}

std::unique_ptr<kShape> MakeStripe(ToolSetup& setup)
{
  return WithProfile(MakeToolStripe(PolyArc()), Length(setup, "StreetDefaults", "StripeWidth", "4 in", 5));
}

std::unique_ptr<kShape> MakeHighlighter(ToolSetup& setup)
{
  std::unique_ptr<kShape> line = Line(PolyArc());
  if (!line)
    return nullptr;
  line->SetFlag(4, kHighlighterFlag, true);
  // As a COLORREF, 0xFFFF has full red and green and no blue, which is yellow.
  line->Qry_Style().SetLineColor(0xFFFF, 0);
  // Six device pixels (24 in touch-screen mode): twice the window's hit tolerance.
  line->Qry_Style().SetProfile(static_cast<WORD>(2.0 * setup.context.Qry_HitTolerance()));
  return line;
}

std::unique_ptr<kShape> MakeStructure(ToolSetup& setup)
{
  return WithProfile(MakeToolStructure(), Length(setup, "StructDefaults", "WallWidth", "6 in", 5));
}

std::unique_ptr<kShape> MakeCrop(ToolSetup& setup)
{
  // Starts as an empty rectangle that the mouse fills. The bit is OR-ed in so that the other edit
  // state bits are kept.
  auto shape = Closed(std::make_unique<cfRectCrop>(SRect()));
  shape->SetEditState(shape->Qry_EditState() | kImageToolRectangle);
  shape->SetProperty(kPropImageTool, setup.event.texts[0]);
  return shape;
}

std::unique_ptr<kShape> MakeLassoZoom(ToolSetup&)
{
  // The zoom bit makes the mouse handling use the bounds for a zoom and then discard the shape.
  auto shape = Closed(std::make_unique<cfRectLasso>(SRect()));
  shape->SetEditState(shape->Qry_EditState() | kZoomRectangle);
  return shape;
}

// The lasso's line width by the drawing's scene type; the window's hit tolerance for other types and
// as every read's fallback.
std::int32_t LassoWidth(ToolSetup& setup)
{
  // Computed first because it is both the answer for unlisted scene types and the fallback of each
  // read. Without a drawing the type is 0, which ends in the default case.
  const std::int32_t fallback = HitTolerance(setup);
  const int sceneType = setup.drawing != nullptr ? setup.drawing->Qry_SceneType() : 0;
  switch (sceneType) {
  case 1:
  case 4:
    return Length(setup, "LassoOutput", "LineWidth_Form", ".1 in", fallback);
  case 2:
    return Length(setup, "LassoOutput", "LineWidth_Person", ".5 in", fallback);
  case 3:
    return Length(setup, "LassoOutput", "LineWidth_Form", "2 in", fallback);
  case 5:
    return Length(setup, "LassoOutput", "LineWidth_Vehicle", ".5 in", fallback);
  default:
    return fallback;
  }
}

std::unique_ptr<kShape> MakeLassoExport(ToolSetup& setup)
{
  // The outline has no fill, so the drawing stays visible inside it, and it is flagged so that it
  // is not printed. 0xFF0000 as a COLORREF is blue.
  auto lasso = std::make_unique<kLasso>(std::make_unique<cfRect>(SRect()));
  kStyle& style = lasso->Qry_Style();
  style.SetLinePattern(1);
  style.SetLineColor(0xFF0000, 0);
  style.ClearFill();
  lasso->SetFlag(1, kSuppressPrint, true);
  style.SetProfile(static_cast<WORD>(LassoWidth(setup)));
  return lasso;
}

std::unique_ptr<kShape> MakeCrater(ToolSetup& setup)
{
  std::unique_ptr<kShape> crater = MakeToolCrater(SRect(0, kCraterSide, kCraterSide, 0), kCraterToolDepth);
  if (!crater)
    return nullptr;
  // The text and font calls address the shape by the ids above it; the path consists of this layer
  // alone.
  const std::vector<DWORD> path = {setup.layer.Qry_Id()};
  crater->SetText(setup.drawing, path, "*");
  if (ksText* text = crater->Qry_Style().Qry_Text()) {
    text->SetTextColor(viColor(static_cast<COLORREF>(IniReadInt("Colors", "CraterToolText", 0xFFFF))));
    // The font starts zeroed and is then filled from the drawing if there is one. Weight and
    // height are set after that, as the drawing's values would otherwise replace them.
    LOGFONT font{};
    bool inherited = false;
    if (setup.drawing != nullptr)
      setup.drawing->Qry_TextFont(font, path, inherited);
    font.lfWeight = kCraterFontWeight;
    font.lfHeight = kCraterFontHeight;
    text->SetFont(font);
  }
  return crater;
}

std::unique_ptr<kShape> MakeStar(ToolSetup&)
{
  // The square serves only as the mould: the star is derived from it, wrapped as a closed shape
  // and then turned into a symbol. A null at either step means that no tool is armed.
  const cfSq square(SPoint(0, 0), kStarSquareSide, 0.0);
  std::unique_ptr<closedFigure> star = square.Qry_Star(kStarPoints);
  if (!star)
    return nullptr;
  std::unique_ptr<kShape> symbol = MakeSymbolOf(Closed(std::move(star)));
  if (symbol)
    symbol->SetProperty(kPropDragCursor, "PREDRAWSTAR");
  return symbol;
}

std::unique_ptr<kShape> MakeArea(ToolSetup&)
{
  auto area = std::make_unique<kRSect>(std::make_unique<cfPolyg>());
  area->Qry_Style().SetFill(0xF0CAA6, 106, 0);
  area->Qry_Style().SetFillPatternColor(static_cast<COLORREF>(-1), 0);
  return area;
}

const std::vector<ToolRow>& ToolTable()
{
  using O = OffWhen;
  // Built on the first call and kept for the whole program, so pointers to its rows stay valid.
  // The makers hold no state and get everything from the setup, so one table serves all layers.
  // Rows with equal off values switch each other off: connected lines and highlighter both carry
  // 5423.
  static const std::vector<ToolRow> table = {
      {Commands::kArcTool, O::TypeName, 5018, true, 0,
       [](ToolSetup&) {
         return Line(std::make_unique<olArc>(SPoint(0, 0), SPoint(kPlaceholder, 0), false, SPoint(0, 0)));
       }},
      {Commands::kCalloutTool, O::PendingTool, Commands::kCalloutTool, true, 0, nullptr},
      {Commands::kCircleTool, O::TypeName, 5035, true, 0,
       [](ToolSetup&) { return Closed(std::make_unique<cfCirc>(SPoint(0, 0), kPlaceholder)); }},
      {Commands::kCommandButtonTool, O::Never, 0, true, 0,
       [](ToolSetup&) -> std::unique_ptr<kShape> { return std::make_unique<kCmdBtn>(SRect()); }},
      {Commands::kCrosswalkTool, O::TypeName, 5036, true, 0, MakeCrosswalk},
      {Commands::kDimensionTool, O::PendingTool, Commands::kDimensionTool, true, 0, MakeDimensionLine},
      {Commands::kEllipseTool, O::TypeName, 5128, true, 0,
       [](ToolSetup&) { return Closed(std::make_unique<cfEllip>(SPoint(0, 0), kPlaceholder, kPlaceholder)); }},
      {Commands::kLassoZoom, O::TypeName, 5217, false, 0, MakeLassoZoom},
      {Commands::kLineTool, O::TypeName, 5385, true, 0,
       [](ToolSetup&) { return Line(std::make_unique<olLn>(SPoint(0, 0), SPoint(kPlaceholder, 0))); }},
      {Commands::kMeasuringTapeTool, O::TypeName, 5398, true, 0,
       [](ToolSetup&) { return MakeToolTape(SPoint(0, 0), SPoint(kPlaceholder, 0)); }},
      {Commands::kParkingStallsTool, O::TypeName, 5420, true, 0, MakeParking},
      {Commands::kConnectedLinesTool, O::TypeName, 5423, true, 0, [](ToolSetup&) { return Line(PolyArc()); }},
      {Commands::kClosedShapeTool, O::TypeName, 5428, true, 0,
       [](ToolSetup&) { return Closed(std::make_unique<cfPolyg>()); }},
      {Commands::kRectangleTool, O::TypeName, 5466, true, 0,
       [](ToolSetup&) { return Closed(std::make_unique<cfRect>(SRect())); }},
      {Commands::kSquareTool, O::TypeName, 5566, true, 0,
       [](ToolSetup&) { return Closed(std::make_unique<cfSq>(SPoint(0, 0), kPlaceholder, 0.0)); }},
      {Commands::kStreetTool, O::TypeName, 5603, true, 0, MakeStreet},
      {Commands::kStripeTool, O::TypeName, 5171, true, 0, MakeStripe},
      {Commands::kTextBoxTool, O::TypeName, 5611, true, 0,
       [](ToolSetup&) -> std::unique_ptr<kShape> { return std::make_unique<kCfTxt>(SRect()); }},
      {Commands::kHighlighterTool, O::TypeName, 5423, true, Commands::kConnectedLinesTool, MakeHighlighter},
      {Commands::kShapePaint, O::TypeName, 5026, true, 0, MakeStructure},
      {Commands::kCropTool, O::TypeName, 5191, true, 0, MakeCrop},
      {Commands::kLassoExport, O::TypeName, 5221, false, 0, MakeLassoExport},
      {Commands::kBlastCraterTool, O::TypeName, kBlastCraterTypeString, true, 0, MakeCrater},
      {Commands::kStarTool, O::TypeName, kStarTypeString, true, 0, MakeStar},
      {Commands::kPatternPaint, O::TypeName, 5027, true, Commands::kClosedShapeTool, MakeArea},
  };
  return table;
}

// Returns null for a command that is no tool of the table. Ids are expected to be unique, as the
// first match wins.
const ToolRow* FindTool(UINT id)
{
  for (const ToolRow& row : ToolTable())
    if (row.id == id)
      return &row;
  return nullptr;
}

// The colour integer of the key from [Attachments].
COLORREF AttachmentColour(const std::string& key, int fallback)
{
  return static_cast<COLORREF>(IniReadInt("Attachments", key, fallback));
}

// The setting is in twips, 1440 to the inch, and the drawing's scale turns it into logical units
// before it is narrowed to a WORD.
WORD TwipsProfile(const kDgmScale& scale, const std::string& key, int fallback)
{
  return static_cast<WORD>(scale.TwipsToLogical(IniReadInt("Attachments", key, fallback)));
}
}  // namespace layer_tools

bool kLayer::IsToolCommand(UINT command)
{
  // Symbol painting has no row in the table because Exec_PaintSymbol arms it, so it is tested
  // separately.
  return command == Commands::kLsymbPaint || layer_tools::FindTool(command) != nullptr;
}

// A snapshot by value of what is pending, so it can still be compared after the shape itself has
// been cleared. With nothing pending, hadPending keeps its initial value and the other notes mean
// nothing.
kLayer::PendingNotes kLayer::Qry_PendingNotes() const
{
  PendingNotes notes;
  if (m_pending) {
    notes.hadPending = true;
    notes.typeNameId = m_pending->Qry_TypeNameId();
    notes.tool = m_pendingTool;
  }
  return notes;
}

// Arms the tool of the command, or only switches it off when the notes show that the same tool was
// pending. An unknown command returns before anything is changed.
void kLayer::Exec_ArmTool(event_cmd& event, ICmdMachine& machine, const PendingNotes& notes)
{
  using namespace layer_tools;
  if (event.command == Commands::kLsymbPaint) {
    Exec_PaintSymbol(event, machine);
    return;
  }
  const ToolRow* row = FindTool(event.command);
  if (row == nullptr)
    return;
  if (m_pending) {
    // The old shape goes whichever tool comes next; the notes then decide whether a new one
    // follows. With a line pending, noted as 5385, the line tool stops here with nothing armed,
    // while the circle tool, whose value is 5035, goes on.
    Exec_ClearPendingShape();
    const UINT noted = row->offWhen == OffWhen::PendingTool ? static_cast<UINT>(notes.tool) : notes.typeNameId;
    if (notes.hadPending && row->offWhen != OffWhen::Never && noted == row->offValue)
      return;
  }
  kDrawWndContext none;
  kDrawWndContext& context = event.context != nullptr ? *event.context : none;
  // Rows with false, the two lassos, keep the current selection while they are armed.
  if (row->deselect)
    m_shapes.Exec_DeselectAll(context);
  auto* drawing = dynamic_cast<kDrawing*>(machine.Qry_Drawing());
  // Needed as a named local, since the setup refers to a scale for as long as the maker runs.
  const kDgmScale fallbackScale;
  ToolSetup setup{*this, event, machine, context, drawing, drawing != nullptr ? drawing->Qry_Scale() : fallbackScale};
  // The callout row must not reach make(): its function is empty, and calling an empty
  // std::function throws.
  std::unique_ptr<kShape> shape =
      row->id == Commands::kCalloutTool ? Qry_NewCallout(setup.context, machine) : row->make(setup);
  if (!shape)
    return;
  // Highlighter and pattern paint are recorded under connected lines and closed shape; the other
  // rows are recorded under their own id.
  Exec_SetPendingShape(std::move(shape),
                       static_cast<std::int32_t>(row->recordedTool != 0 ? row->recordedTool : row->id));
}

// Builds a callout that already has its text. The text is set by an event addressed by id, so the
// shape joins the layer for a moment and is taken out again, with ownership going to the caller.
std::unique_ptr<kShape> kLayer::Qry_NewCallout(kDrawWndContext& context, ICmdMachine& machine)
{
  using namespace layer_tools;
  std::unique_ptr<kShape> callout = MakeToolCallout(std::make_unique<olLn>(SPoint(0, 0), SPoint(kPlaceholder, 0)));
  if (!callout)
    return nullptr;
  auto* drawing = dynamic_cast<kDrawing*>(machine.Qry_Drawing());
  SetToolCalloutFlag(*callout, 1);
  std::int32_t size = ToolCalloutSize(*callout);
  // A callout without a size takes the drawing's hit tolerance. If there is no drawing either, the
  // size and the line width derived from it stay 0.
  if (size == 0 && drawing != nullptr) {
    size = drawing->Qry_HitTolerance();
    SetToolCalloutSize(*callout, size);
  }
  // Ownership moves to the layer on the next line, but the shape stays at the same address, so
  // this reference holds until the shape is removed and returned.
  kShape& shape = *callout;
  const DWORD id = Exec_AddShape(std::move(callout), false);
  shape.Qry_Style().SetLineColor(255, 0);
  // Integer division: a size of 60 gives a line width of 12, and a size below 5 gives 0.
  shape.Qry_Style().SetProfile(static_cast<WORD>(size / 5));
  // The text event runs against this scratch machine and not the caller's, so preparing an
  // unplaced shape leaves no command there.
  DiscardingMachine scratch(machine.Qry_Drawing(), this, {Qry_Id()});
  event_shapeAttrib text(&context, "SETTEXT", "", "(new note)", "", 0, 0, 0);
  shape.Dispatch({id}, text, scratch);
  return Exec_RemoveShape(id);
}

void kLayer::Exec_ApplyToolDefaults(event_cmd& event, ICmdMachine& machine)
{
  using namespace layer_tools;
  if (!m_pending)
    return;
  kShape& pending = *m_pending;
  // The styling applies only when texts[0] is "1"; the image layer's mark at the end does not
  // depend on it.
  if (event.texts[0] == "1") {
    // The type name is the first part of each settings key, so a shape of type "symbol" reads
    // symbol_ColorLine and symbol_LinewidthTwips.
    const std::string type = pending.Qry_TypeName();
    auto* drawing = dynamic_cast<kDrawing*>(machine.Qry_Drawing());
    const kDgmScale fallbackScale;
    const kDgmScale& scale = drawing != nullptr ? drawing->Qry_Scale() : fallbackScale;
    kStyle& style = pending.Qry_Style();
    viColor line;
    // Yellow is set only where the style has no line colour yet; a colour chosen by the tool's
    // maker is kept at this point.
    if (!style.Qry_LineColor(line))
      style.SetLineColor(0xFFFF, 0);
    // Defaults in twips: 15 for line shapes, 40 for the crater tool, 30 for the rest. The line
    // test comes first, so the type name is compared only for other shapes.
    int twips = 30;
    if (pending.Qry_AsLnWrap() != nullptr)
      twips = 15;
    else if (TextUtil::EqualsNoCase(type, "crater tool"))
      twips = 40;
    style.SetProfile(TwipsProfile(scale, type + "_LinewidthTwips", twips));
    if (IsToolCallout(pending)) {
      if (ksText* text = style.Qry_Text())
        text->SetTextColor(viColor(AttachmentColour(type + "_ColorText", 0)));
      style.SetLineColor(AttachmentColour(type + "_ColorLine", 255), 0);
      style.SetFill(AttachmentColour(type + "_ColorFill", 0xFFFFFF), 1, 0);
    }
    if (TextUtil::EqualsNoCase(type, "symbol")) {
      style.SetLineColor(AttachmentColour(type + "_ColorLine", 0), 0);
      style.SetFill(AttachmentColour(type + "_ColorFill", 0xFFFFFF), 1, 0);
      // Reads the same key again with 30 as its default, so a symbol that is a line shape does not
      // keep the 15 chosen above.
      style.SetProfile(TwipsProfile(scale, type + "_LinewidthTwips", 30));
    }
  }
  if (TextUtil::EqualsNoCase(m_name, "Image"))
    pending.SetProperty(kPropImageLayerMark, kImageLayerMark);
}

// Arms the symbol named by texts[0] by opening its document and making a shape from the first
// drawing in it. Each failure returns before the selection or the pending shape is touched, so the
// earlier state remains.
void kLayer::Exec_PaintSymbol(event_cmd& event, ICmdMachine& machine)
{
  using namespace layer_tools;
  static constexpr char kSignature[] = "void kLayer::Exec_PaintSymbol(event_cmd&, ICmdMachine&)";
  static constexpr char kLogSource[] = "Layers";
  const CAppCommon* app = GetAppCommon();
  const ISymbolMgr* symbols = app != nullptr ? app->GetSymbolMgr() : nullptr;
  std::string name;
  if (symbols == nullptr || !symbols->Qry_SymbolName(event.texts[0], name)) {
    if (Log::Instance().ShouldLog(kLogError, kLogSource))
      LogStatement(kLogError, kSignature, kLogSource, __LINE__).Stream()
          << "Error processing ID_LSYMB_PAINT cmd - SymbolInfo object invalid";
    return;
  }
  // This shared pointer has to stay in scope, as the workbook and drawing pointers below are taken
  // from the document it holds.
  std::shared_ptr<ICasebookDocument> document;
  std::string error;
  if (!symbols->Qry_SymbolDocument(event.texts[0], document, error) || !document) {
    if (Log::Instance().ShouldLog(kLogError, kLogSource))
      LogStatement(kLogError, kSignature, kLogSource, __LINE__).Stream()
          << "Error processing ID_LSYMB_PAINT cmd - Error message: " << error;
    return;
  }
  auto* workbook = dynamic_cast<kWrkBk*>(document->GetWrkBk());
  kDrawing* symbolDrawing = workbook != nullptr ? workbook->Qry_DrawingAt(0) : nullptr;
  auto* drawing = dynamic_cast<kDrawing*>(machine.Qry_Drawing());
  // Both drawings are required: the symbol's as the source and the target's for the scale.
  if (symbolDrawing == nullptr || drawing == nullptr)
    return;
  // Name and scale are put on the symbol's drawing before the shape is made from it, with the
  // target's scale used for both calls.
  symbolDrawing->SetProperty(kPropFile, name);
  symbolDrawing->Exec_SetScale(drawing->Qry_Scale());
  std::unique_ptr<kShape> shape = symbolDrawing->Exec_MakeSymbol(drawing->Qry_Scale());
  if (!shape)
    return;
  // A symbol that is a line gets the two-point placeholder path in place of its own figure, and
  // the mouse then gives it its real course.
  if (shape->Qry_AsLnWrap() != nullptr)
    SetToolLineFigure(*shape, PolyArc());
  kDrawWndContext none;
  m_shapes.Exec_DeselectAll(event.context != nullptr ? *event.context : none);
  // There is no switch-off test here: painting again replaces the pending shape, since the same
  // command can carry another symbol.
  Exec_SetPendingShape(std::move(shape), static_cast<std::int32_t>(Commands::kLsymbPaint));
}
