// The closed-figure shape's data: construction, copying, figure replacement, the archive and contents
// forms, and the answers it takes from its figure.
#include "shapes/kinds/kCfWrap.h"

#include "afx/CArchive.h"
#include "afx/TextUtil.h"
#include "core/base/SerializeByte.h"
#include "core/commands/DrawingCommands.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/LoadResString.h"
#include "core/tables/PropertyTables.h"
#include "core/tables/SerialClassTable.h"
#include "core/tables/ShapeProperties.h"
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/closed/closedFigure.h"
#include "geometry/figures/figure/FigureShapeFactory.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/FillXmlServices.h"
#include "shapes/shape/ShapeFlagWord.h"
#include "shapes/styles/ksDragTracker.h"
#include "shapes/styles/ksFill.h"

#include <cstdlib>
#include <string_view>

IMPLEMENT_SERIAL(kCfWrap, kShape, SerialSchemaOf("kCfWrap"))

namespace {
constexpr UINT kPropertyDialog = 1163;
// The shape names the region of a form page in which repeating form rows are laid out.
constexpr std::string_view kDynamicRowContent = "DYNROWCONTENT";
// The crosswalk's type-name text.
constexpr std::string_view kCrosswalkKind = "crwalk";

// Null in gives null out. The result can also be null when the clone fails, which is why callers
// test it before replacing a figure.
std::unique_ptr<closedFigure> CloneFigure(const closedFigure* figure)
{
  return figure != nullptr ? DowncastFigure<closedFigure>(figure->Clone()) : nullptr;
}

}  // namespace

kCfWrap::kCfWrap() = default;

kCfWrap::kCfWrap(const SPoint& centre, std::int32_t width, std::int32_t height)
    : m_figure(std::make_unique<cfRect>(centre, width, height, 0.0))
{}

kCfWrap::kCfWrap(const cfRect& rect) : m_figure(std::make_unique<cfRect>(rect)) {}

kCfWrap::kCfWrap(const SRect& rect) : m_figure(std::make_unique<cfRect>(rect)) {}

kCfWrap::kCfWrap(std::unique_ptr<closedFigure> figure) : m_figure(std::move(figure)) {}

// Inside this constructor the object is still only a kCfWrap, so members of derived classes are
// not copied here. A derived copy constructor has to take its own, as kCfTxt does with its auto
// size.
kCfWrap::kCfWrap(const kCfWrap& other) : m_figure(CloneFigure(other.m_figure.get()))
{
  kCfWrap::Exec_CopyFrom(other);
}

// The figure goes first, then the rotation handle point, then the kShape part.
kCfWrap::~kCfWrap()
{
  m_figure.reset();
  m_rotationHandle.reset();
}

// Storing and loading handle the same sequence: schema byte, closed flags, kShape part, figure. A
// change to the sequence needs a new schema number and a branch for the older ones.
void kCfWrap::Serialize(CArchive& ar)
{
  const BYTE schema = SerializeByte(ar, kSchema);
  if (ar.IsStoring()) {
    ArchiveShapeFlags(ar, m_closedFlags, true);
    kShape::Serialize(ar);
    ar.WriteObject(m_figure.get());
    return;
  }

  // The last argument tells whether the archive holds a flags item, which is so from schema 2 on.
  ArchiveShapeFlags(ar, m_closedFlags, schema >= 2);
  kShape::Serialize(ar);
  // The old figure is released before the read, so a read that throws leaves the shape without a
  // figure, not with a stale one.
  m_figure.reset();
  m_figure = ReadOwned<closedFigure>(ar);
  Exec_ResetHandles();
  // Crosswalks of older files snapped to the street borders without a flag.
  if (schema < 3 && Qry_FigureKind() == kCrosswalkKind)
    m_closedFlags |= kSnapToStreetBdr;
}

// Carries only the figure and the fill, without a schema byte, so both directions must keep
// exactly this order.
void kCfWrap::SerializeContents(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar.WriteObject(m_figure.get());
    std::string text;
    if (const ksFill* fill = Qry_Style().Qry_Fill())
      text = FillToXml(*fill);
    ar << text;
    return;
  }
  m_figure.reset();
  m_figure = ReadOwned<closedFigure>(ar);
  Exec_ResetHandles();
  // The text is read even when the style has no fill to receive it; otherwise the archive would
  // stand at the wrong place for whatever follows.
  const std::string text = ar.ReadCString();
  if (ksFill* fill = Qry_Style().Qry_Fill(); fill != nullptr && !text.empty())
    FillFromXml(*fill, text);
}

// The clone is made before the old figure is released, so the rectangle passed in may be the
// shape's own.
void kCfWrap::Exec_SetFigure(const cfRect& rect)
{
  if (std::unique_ptr<closedFigure> clone = CloneFigure(&rect))
    m_figure = std::move(clone);
  Exec_ResetHandles();
}

void kCfWrap::Exec_AdoptFigure(std::unique_ptr<closedFigure> figure)
{
  if (figure)
    m_figure = std::move(figure);
  // The handles are dropped even when the figure was null and nothing changed, which costs no more
  // than a rebuild of the cache.
  Exec_ResetHandles();
}

// Assigning from a shape without a figure gives a null clone, so the present figure stays. The
// base copy is called directly, which passes by the layer defaults of this class's Exec_CopyFrom.
void kCfWrap::Exec_AssignFrom(const kCfWrap& other)
{
  kShape::Exec_CopyFrom(other);
  if (std::unique_ptr<closedFigure> clone = CloneFigure(other.m_figure.get()))
    m_figure = std::move(clone);
  Exec_ResetHandles();
}

bool kCfWrap::Qry_InteriorHit() const
{
  const kStyle& style = Qry_Style();
  if (!style.Qry_FlagBits(kStyle::kFlagNoFill))
    return true;
  viColor line;
  // The colour is looked at only after the style has reported one. A style without a line colour
  // counts as not transparent, so an unfilled shape is then not hit by its inside.
  const bool transparentLine = style.Qry_LineColor(line) && line.Qry_RGB() == viColor::kTransparent;
  return transparentLine && style.Qry_Text() == nullptr;
}

bool kCfWrap::Qry_HasRotateHandle() const
{
  return m_figure && m_figure->Qry_HasRotationHandle() != 0;
}

std::unique_ptr<kShape> kCfWrap::Clone() const
{
  return std::make_unique<kCfWrap>(*this);
}

void kCfWrap::Exec_CopyFrom(const kShape& other)
{
  kShape::Exec_CopyFrom(other);
  // A property text of "5" sets kTextFitToRect and kTextConstrain (1 + 4). Text that does not
  // begin with a number gives 0 and so clears the flags.
  if (other.Qry_IsLayer())
    m_closedFlags = static_cast<DWORD>(std::atoi(other.Qry_Property(kLayerClosedFlagsProperty).c_str()));
}

// Hands out the address of the flag word itself, so a caller that writes through it changes this
// shape directly.
int kCfWrap::Qry_FlagSet(DWORD*& word)
{
  word = &m_closedFlags;
  return kFlagSet;
}

void kCfWrap::Exec_ResetHandles()
{
  m_rotationHandle.reset();
  kShape::Exec_ResetHandles();
}

UINT kCfWrap::Qry_TypeNameId() const
{
  return m_figure ? m_figure->Qry_NameId() : 0;
}

// With an id of 0 the caller's text is left untouched, so the returned id tells whether the text
// was set.
UINT kCfWrap::Qry_HintText(std::string& text) const
{
  const UINT id = m_figure ? m_figure->Qry_HintTextId() : 0;
  if (id != 0)
    text = LoadResString(id);
  return id;
}

int kCfWrap::Qry_MoveCursor() const
{
  return m_figure ? m_figure->Qry_Cursor() : kShape::Qry_MoveCursor();
}

std::string kCfWrap::Qry_FigureKind() const
{
  return m_figure ? m_figure->Qry_TypeName() : std::string();
}

SPoint kCfWrap::Qry_Center() const
{
  return m_figure ? m_figure->Qry_Center() : SPoint();
}

bool kCfWrap::Qry_RotateEnabled() const
{
  return m_figure && m_figure->Qry_CanRotate() != 0;
}

bool kCfWrap::Qry_IsSymbolic() const
{
  return dynamic_cast<const cfRect*>(m_figure.get()) != nullptr;
}

void kCfWrap::Ntfy_figureChanged(CObject* command, CObject* layer)
{
  if (m_figure)
    m_figure->Ntfy_CommandDone(command, layer, this);
}

SRect kCfWrap::Qry_Bounds() const
{
  if (!m_figure)
    return SRect();
  SRect bounds = m_figure->Qry_BoundingRect();
  // Half the line's width, rounded down, and one more unit, on every side.
  const std::int32_t margin = Qry_Style().Qry_LineProfile() / 2 + 1;
  bounds.Inflate(margin, margin);
  return bounds;
}

// Creation is tested before the drag tracker, so a shape being drawn shows its creation readout
// even if its style has a tracker.
void kCfWrap::Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const
{
  if (!m_figure)
    return;
  if (Qry_IsCreating()) {
    m_figure->Exec_WriteCreationMeasurements(out, scale);
    return;
  }
  if (const ksDragTracker* drag = Qry_Style().Qry_DragTracker()) {
    const std::int32_t kind = drag->Qry_DragKind();
    // These two modes belong to the whole shape and name no handle of the figure, so the figure
    // gets zeros instead of a kind and index.
    if (kind == kMoveDrag || kind == kRotateDrag)
      m_figure->Exec_WriteMeasurements(out, scale, 0, 0);
    else
      m_figure->Exec_WriteMeasurements(out, scale, kind, drag->Qry_HandleIndex());
    return;
  }
  m_figure->Exec_WriteMeasurements(out, scale);
}

std::string kCfWrap::Qry_Measurements(const std::string&) const
{
  if (!m_figure)
    return {};
  return m_figure->Qry_Measurements(0, static_cast<std::int16_t>(Qry_Style().Qry_LineProfile()));
}

bool kCfWrap::Qry_HasText() const
{
  return true;
}

bool kCfWrap::Qry_HasSymbolText() const
{
  return true;
}

UINT kCfWrap::Qry_PropertyDialogId() const
{
  return kPropertyDialog;
}

kCfWrap* kCfWrap::Qry_AsCfWrap()
{
  return this;
}

// Without current globals the ordinary closed-shape menu is used.
UINT kCfWrap::Qry_ContextMenuId() const
{
  const kGlobals* globals = GetCurrentGlobals();
  return globals != nullptr && globals->IsSymbolEditMode() ? kSymbolEditMenu : kMenu;
}

void kCfWrap::Qry_TextPropertyIds(std::vector<WORD>& ids) const
{
  kShape::Qry_TextPropertyIds(ids);
  if (!GetName().empty())
    ids.push_back(kPropShapeText);
}

void kCfWrap::Qry_AttribIds(const std::string& layerName, std::vector<WORD>& properties,
                            std::vector<ShapeFlagRow>& flags) const
{
  // The base fills both lists first and this class only appends, so the base's entries keep their
  // places at the front.
  kShape::Qry_AttribIds(layerName, properties, flags);
  if (TextUtil::EqualsNoCase(Qry_Property(kPropName), kDynamicRowContent))
    properties.insert(properties.end(), {11005, 11003, 11004});
  // The layer name must match in exact case, unlike the shape name above, which is compared
  // without regard to case.
  if (layerName == "Symbol") {
    flags.push_back(ShapeFlagRowOf(1, "TextNoRotate"));
    flags.push_back(ShapeFlagRowOf(1, "TextInvertOK"));
  }
  flags.push_back(ShapeFlagRowOf(kFlagSet, "TextConstrain"));
  flags.push_back(ShapeFlagRowOf(kFlagSet, "TextFitToRect"));
  flags.push_back(ShapeFlagRowOf(kFlagSet, "TextFitVertical"));
  flags.push_back(ShapeFlagRowOf(1, "SymmetricDrag"));
  if (dynamic_cast<const cfCirc*>(m_figure.get()) != nullptr)
    flags.push_back(ShapeFlagRowOf(kFlagSet, "TextBlastRadius"));
  if (Qry_FigureKind() == kCrosswalkKind)
    flags.push_back(ShapeFlagRowOf(kFlagSet, "SnapToStreetBdr"));
}

// The polygon answer comes from actually running the conversion, so it agrees with what the figure
// can do at that moment but costs a full conversion for each query.
bool kCfWrap::Qry_CommandEnabled(UINT command, std::string& text)
{
  switch (command) {
  case Commands::kToPolygon:
    // The trial polygon is dropped at once.
    return m_figure && m_figure->ToPolygon() != nullptr;
  case Commands::kPolygonMergeSegments:
  case Commands::kPolygonSplitSegment:
  case Commands::kUngroup:
    return true;
  default:
    return kShape::Qry_CommandEnabled(command, text);
  }
}

// Three conditions must hold: the figure is a circle, its class property is not "tag" in any case,
// and the blast radius flag is clear, since a radius line needs one radius for the whole figure.
bool kCfWrap::Qry_CircleMayBecomeEllipse() const
{
  constexpr WORD kClassProperty = 21;
  if (dynamic_cast<const cfCirc*>(m_figure.get()) == nullptr)
    return false;
  return !TextUtil::EqualsNoCase(Qry_Property(kClassProperty), "tag") && (m_closedFlags & kTextBlastRadius) == 0;
}

void RegisterClosedFigureShape()
{
  // A COLORREF keeps blue in its high byte and red in its low one, so this value is cyan, not
  // yellow.
  constexpr COLORREF kMarkerColour = 0xFFFF00;
  ClosedShapeMakers factory;
  // A null figure gives a null object, so these makers never produce a closed-figure shape without
  // a figure.
  factory.closedShape = [](std::unique_ptr<closedFigure> figure) -> std::unique_ptr<CObject> {
    return figure ? std::make_unique<kCfWrap>(std::move(figure)) : nullptr;
  };
  factory.pointMarker = [](std::unique_ptr<closedFigure> figure) -> std::unique_ptr<CObject> {
    if (!figure)
      return nullptr;
    auto marker = std::make_unique<kCfWrap>(std::move(figure));
    // The marker's look is set here, before the object is handed over as a plain CObject, through
    // which the style can no longer be reached directly.
    marker->Qry_Style().SetProfile(0);
    marker->Qry_Style().SetLineColor(kMarkerColour, 0);
    return marker;
  };
  InstallClosedShapeMakers(std::move(factory));
}
