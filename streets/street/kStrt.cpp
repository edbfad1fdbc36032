// The street's construction, layout, stored form, surface and lane width.

#include "streets/street/kStrt.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/kDgmScale.h"
#include "streets/components/kSCLane.h"
#include "streets/components/kSCName.h"
#include "streets/components/kSCShldr.h"
#include "streets/components/kSCStrp.h"
#include "streets/stripes/kStrpPtrn.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

// Builds a street from an axis figure and an ordered list of components, and keeps what is derived
// from them in step. Exec_Layout is the centre: it walks the list, gives each component an offset
// from the axis, then refreshes the end lines, name label and bounds. Building from two points,
// copying, changing the lane width and loading the axis alone end in it, while a full load keeps
// the stored geometry and recomputes only the bounds. The surface lives in a property and is
// worked out from the edge stripes and line colour when that property holds no known value.
IMPLEMENT_SERIAL(kStrt, kShape, SerialSchemaOf("kStrt"))

namespace {
constexpr const char* kStreetSection = "StreetDefaults";
constexpr COLORREF kGravelLine = 0xC0C0C0;
constexpr COLORREF kGravelFill = 0xF0F0F0;
// COLORREF holds blue, green and red from high to low, so this is red FF, green CC, blue 66: a
// light orange, not a blue.
constexpr COLORREF kDirtColour = 0x66CCFF;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr WORD kSolidFill = 1;
constexpr WORD kDirtFill = 114;

std::unique_ptr<outlineFigure> DefaultAxis()
{
  return std::make_unique<olLn>(SPoint(0, 0), SPoint(100, 100));
}

// A stripe along the segment carrying one pattern of the kind for the scale.
std::unique_ptr<kSCStrp> PatternedStripe(const SPoint& start, const SPoint& end, WORD kind, const kDgmScale& scale)
{
  auto stripe = std::make_unique<kSCStrp>(start, end);
  stripe->Qry_Main().SetSinglePattern(kStrpPtrn(0.0, kind, scale));
  return stripe;
}
}  // namespace

kStrt::kStrt() : m_axis(DefaultAxis()) {}

kStrt::kStrt(const SPoint& start, const SPoint& end, const kDgmScale& scale, int lanes, std::int32_t laneWidth,
             int shoulders, std::int32_t shoulderWidth)
    : m_axis(std::make_unique<olArc>(start, end, std::uint8_t{0}, SPoint(0, 0))), m_laneWidth(laneWidth)
{
  // Zero or fewer lanes still give one. Two lanes with shoulders make nine components: stripe,
  // shoulder, stripe, lane, dashed stripe, lane, solid stripe, shoulder, stripe.
  const int count = std::max(lanes, 1);
  m_components.AddTail(std::make_unique<kSCStrp>(start, end));
  if (shoulders != 0) {
    m_components.AddTail(std::make_unique<kSCShldr>(shoulderWidth));
    m_components.AddTail(std::make_unique<kSCStrp>(start, end));
  }
  for (int i = 0; i < count; ++i) {
    m_components.AddTail(std::make_unique<kSCLane>(laneWidth, BYTE{0}));
    const WORD kind = i < count - 1 ? kStrpPtrn::DASH : kStrpPtrn::SINGLESOLID;
    m_components.AddTail(PatternedStripe(start, end, kind, scale));
  }
  if (shoulders != 0) {
    m_components.AddTail(std::make_unique<kSCShldr>(shoulderWidth));
    m_components.AddTail(std::make_unique<kSCStrp>(start, end));
  }
  const int stripeWidth = scale.GetLengthSetting(kStreetSection, "StripeWidth", "4 in", 5);
  // The clamp keeps the cast to WORD from wrapping: a setting of -1 becomes 0, not 65535.
  Qry_Style().SetProfile(static_cast<WORD>(std::clamp(stripeWidth, 0, 0xFFFF)));
  Exec_Layout();
}

kStrt::kStrt(const kStrt& other)
    : kShape(),
      ICrossedStreet(),
      IStreet(),
      m_axis(other.m_axis),
      m_components(other.m_components),
      m_startCap(other.m_startCap),
      m_endCap(other.m_endCap),
      m_laneWidth(other.m_laneWidth)
{
  // The kShape base was default-constructed above, so its share is brought over here. The bounds
  // are not copied; the layout computes them from the copied axis and components.
  Exec_CopyFrom(other);
  Exec_Layout();
}

kStrt::~kStrt() = default;

const outlineFigure* kStrt::Qry_Axis() const
{
  return m_axis.Qry_Inner();
}

// Components, end lines and bounds still follow the former axis afterwards, so the caller has to
// run Exec_Layout once its changes are done.
void kStrt::SetAxis(std::unique_ptr<outlineFigure> figure)
{
  m_axis.SetFigure(std::move(figure));
}

std::int32_t kStrt::Qry_TotalWidth() const
{
  return m_components.Qry_TotalWidth();
}

bool kStrt::Qry_EdgeStripeComponents(kSCStrp*& first, kSCStrp*& last) const
{
  return m_components.Qry_EdgeStripes(first, last);
}

// On false both outputs are left untouched. On success they point at figures owned by the stripes,
// so they must not outlive a change to the component list.
bool kStrt::Qry_EdgeStripes(const outlineFigure*& first, const outlineFigure*& last) const
{
  kSCStrp* a = nullptr;
  kSCStrp* b = nullptr;
  if (!Qry_EdgeStripeComponents(a, b))
    return false;
  first = &a->Qry_Main();
  last = &b->Qry_Main();
  return true;
}

void kStrt::Exec_Layout()
{
  // Step 1: the first component's outer border lies at half the total width (truncated).
  std::int64_t offset = Qry_TotalWidth() / 2;
  kSCStrp* first = nullptr;
  kSCStrp* last = nullptr;
  for (const auto& member : m_components.Qry_Members()) {
    auto* component = dynamic_cast<kStComp*>(member.get());
    if (component == nullptr)
      continue;
    // Step 2: each component at its own middle, offset - w / 2 (truncated), then the next border.
    const std::int64_t width = component->Qry_Width();
    // With a total of 201 and widths 100 and 101, the offset starts at 100. The first component
    // sits at 100 - 50 = 50, the border moves to 0, and the second sits at 0 - 50 = -50.
    component->SetGeometry(m_axis, SaturateCoordinate(offset - width / 2));
    offset -= width;
    // Step 3: the first and last stripe become the edges.
    if (auto* stripe = dynamic_cast<kSCStrp*>(component)) {
      if (first == nullptr)
        first = stripe;
      else
        last = stripe;
    }
  }
  // With fewer than two stripes, last stays null and the end lines keep their earlier values.
  if (first != nullptr && last != nullptr) {
    m_startCap = olLn(first->Qry_Main().Qry_Start(), last->Qry_Main().Qry_Start());
    m_endCap = olLn(first->Qry_Main().Qry_End(), last->Qry_Main().Qry_End());
  }
  // Step 4: the name label beside the street.
  if (kSCName* label = m_components.Qry_NameComponent())
    label->Exec_Place(m_axis, Qry_NameClearance());
  // Steps 5 and 6.
  RecomputeWorldBounds();
  // The cached redraw rectangle describes the geometry before this layout, so it is dropped.
  m_drawBounds.SetNull();
}

void kStrt::RecomputeWorldBounds()
{
  m_worldBounds = UnionWorldRect(m_components.Qry_Bounds(), m_axis.Qry_BoundingRect());
}

// Storing and loading share one sequence, so the order of these calls is the record format.
void kStrt::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  kShape::Serialize(ar);
  m_axis.Serialize(ar);
  // A record without an axis figure gets the default one, so no operation meets a missing axis.
  if (!ar.IsStoring() && m_axis.Qry_Inner() == nullptr)
    m_axis.SetFigure(DefaultAxis());
  m_components.Serialize(ar);
  m_startCap.Serialize(ar);
  m_endCap.Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_laneWidth;
    return;
  }
  ar >> m_laneWidth;
  RecomputeWorldBounds();
  m_drawBounds.SetNull();
  // An empty property makes Qry_Surface judge by the edge stripes, so this has to come after the
  // components are loaded.
  if (Qry_Property(kPropSurface).empty())
    SetPropertyInt(kPropSurface, Qry_Surface());
  SetProperty(kPropClass, "Street");
}

// The components keep their widths and order; a load only lays them out along the new axis.
void kStrt::SerializeContents(CArchive& ar)
{
  m_axis.Serialize(ar);
  if (ar.IsStoring())
    return;
  if (m_axis.Qry_Inner() == nullptr)
    m_axis.SetFigure(DefaultAxis());
  Exec_Layout();
}

bool kStrt::Qry_HasIrregularEdges() const
{
  kSCStrp* first = nullptr;
  kSCStrp* last = nullptr;
  if (!Qry_EdgeStripeComponents(first, last))
    return false;
  const auto irregular = [](const kSCStrp& stripe) {
    const kSPArray& patterns = stripe.Qry_Main().Qry_UserPatterns();
    return patterns.GetSize() > 0 && patterns.GetAt(0).Qry_Kind() == kStrpPtrn::IRREGULAR;
  };
  return irregular(*first) && irregular(*last);
}

int kStrt::Qry_Surface() const
{
  // atoi gives 0 for empty or non-numeric text, which matches no surface, so the answer is then
  // derived below.
  const int stored = std::atoi(Qry_Property(kPropSurface).c_str());
  if (stored == kPaved || stored == kGravel || stored == kDirt)
    return stored;
  if (!Qry_HasIrregularEdges())
    return kPaved;
  viColor line;
  // SetSurface gives gravel this line colour and irregular edges, so the derived answer agrees
  // with it even when the property is lost.
  if (Qry_Style().Qry_LineColor(line) && (line.Qry_RGB() == kGravelLine || line.Qry_RGB() == kGravelFill))
    return kGravel;
  return kDirt;
}

void kStrt::SetSurface(int kind, const kDgmScale& scale)
{
  kSCStrp* first = nullptr;
  kSCStrp* last = nullptr;
  std::vector<kSCStrp*> inner;
  if (m_components.Qry_InnerStripes(first, last, inner)) {
    kStrpPtrn edge;
    kStyle& style = Qry_Style();
    // Shared by gravel and dirt: sets the stripe width from the given key, hides the inner stripes
    // and makes the edge pattern irregular.
    const auto unpaved = [&](const char* widthKey) {
      const int width = scale.GetLengthSetting(kStreetSection, widthKey, "3 in", 190);
      style.SetProfile(static_cast<WORD>(std::clamp(width, 0, 0xFFFF)));
      for (kSCStrp* stripe : inner)
        stripe->Qry_Main().SetSinglePattern(kStrpPtrn(0.0, kStrpPtrn::INVISIBLE, scale));
      edge.Init(kStrpPtrn::IRREGULAR, scale);
    };
    switch (kind) {
    case kPaved:
      style.SetFill(kWhite, kSolidFill, 0);
      style.SetLineColor(0, 0);
      break;
    case kGravel:
      style.SetFill(kGravelFill, kSolidFill, 0);
      style.SetLineColor(kGravelLine, 0);
      unpaved("GravelStripeWidth");
      break;
    case kDirt:
      style.SetFill(kDirtColour, kDirtFill, 0);
      style.SetFillPatternColor(kWhite, 0);
      style.SetLineColor(kDirtColour, 0);
      unpaved("DirtStripeWidth");
      break;
    default:
      break;
    }
    // For paved and unknown kinds, edge is still in its default-constructed state here.
    first->Qry_Main().SetSinglePattern(edge);
    last->Qry_Main().SetSinglePattern(edge);
  }
  SetPropertyInt(kPropSurface, kind);
}

// An unchanged default returns early, so lanes given their own width keep it. Going from 100 to
// 120 with two travel lanes at 100 and a bike lane adds 40 to the total, which moves the outer
// border by 20.
void kStrt::SetDefaultLaneWidth(std::int32_t width)
{
  if (width == m_laneWidth)
    return;
  m_laneWidth = width;
  for (kSCLane* lane : m_components.Qry_Lanes())
    if (lane->Qry_BikeLane() == 0)
      lane->SetWidth(width);
  Exec_Layout();
}

kStComp* kStrt::Qry_SelectedComponent() const
{
  std::vector<DWORD> ids;
  // front() relies on Qry_SelectedIds returning true only when it has filled in at least one id.
  return m_components.Qry_SelectedIds(ids) ? m_components.Qry_ComponentById(ids.front()) : nullptr;
}

std::string kStrt::Qry_NameText() const
{
  const kSCName* label = m_components.Qry_NameComponent();
  return label != nullptr ? label->Qry_Text() : std::string();
}

// Exec_Layout passes this to the name label when placing it, after the components have their
// offsets.
double kStrt::Qry_NameClearance() const
{
  return Qry_LayoutNameClearance(*this);
}
