// The drawing's queries along shape paths: the objects a path names, the style values an object
// really shows (from the deepest element of its path that sets them), the attribute panel's summary
// and the other queries that walk the layers.

#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/kEvidLink.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/kinds/kMultShapePath.h"
#include "shapes/styles/ksText.h"

#include <algorithm>
#include <cstring>

namespace {
// Used once the walk has passed the drawing itself without an answer, so a colour set on the layer
// or the drawing wins over it.
constexpr COLORREF kDefaultLineColour = 0;
constexpr COLORREF kDefaultFillColour = 0xFFFFFF;
constexpr WORD kDefaultFillType = 1;
// Bold means a weight of exactly 700; a font of weight 600 or 900 is reported as not bold.
constexpr LONG kBoldWeight = 700;
// Bits of the style summary's masks.
constexpr DWORD kSumLineColour = 0x1;
constexpr DWORD kSumProfile = 0x2;
constexpr DWORD kSumLinePattern = 0x4;
constexpr DWORD kSumFillColour = 0x8;
constexpr DWORD kSumFontHeight = 0x10;
constexpr DWORD kSumBold = 0x20;
constexpr DWORD kSumItalic = 0x40;
constexpr DWORD kSumUnderline = 0x80;
// The nine masks are distinct single bits from 0x1 to 0x100, together 0x1FF or 511, the value both
// masks of a summary start from.
constexpr DWORD kSumTextColour = 0x100;

// The length is made signed because the walks count down to and including 0; an unsigned counter
// would wrap there and the loops would not end.
int Depth(const std::vector<DWORD>& path)
{
  return static_cast<int>(path.size());
}

// Asks the objects of the path from the deepest (the whole path) up to the drawing (depth 0) until
// one answers; `inherited` is set once the deepest has not answered. False when none answers.
template <class Ask>
bool WalkUp(kDrawing& drawing, const std::vector<DWORD>& path, bool& inherited, const Ask& ask)
{
  inherited = false;
  for (int depth = Depth(path); depth >= 0; --depth) {
    // For a path {3, 7} the depths are 2, 1 and 0: shape 7, layer 3, the drawing. An element that
    // cannot be found counts as one that did not answer, so the walk goes on and the result is
    // reported as inherited.
    kShape* shape = drawing.Qry_FindById(path.data(), 0, depth);
    if (shape != nullptr && ask(*shape))
      return true;
    inherited = true;
  }
  // By now `inherited` is true, since even an empty path tries depth 0 once; callers therefore
  // treat their own default as an inherited value.
  return false;
}

void MarkInherited(viColor& colour)
{
  // The flag is added with OR so that the colour's other flags survive.
  colour.SetFlags(static_cast<BYTE>(colour.Qry_Flags() | viColor::kFlagInherited));
}

// The font fields of a font record: height, width, escapement, orientation, weight, the style bytes
// and the face name.
void TakeFontFields(LOGFONT& to, const LOGFONT& from)
{
  // Character set, precision, quality and pitch are not copied, so `to` keeps its own; it must be
  // initialised before the call.
  to.lfHeight = from.lfHeight;
  to.lfWidth = from.lfWidth;
  to.lfEscapement = from.lfEscapement;
  to.lfOrientation = from.lfOrientation;
  to.lfWeight = from.lfWeight;
  to.lfItalic = from.lfItalic;
  to.lfUnderline = from.lfUnderline;
  to.lfStrikeOut = from.lfStrikeOut;
  std::memcpy(to.lfFaceName, from.lfFaceName, sizeof to.lfFaceName);
}

// Clears the bit of `mask` when the value differs from the kept one.
template <class T>
void Compare(DWORD& mask, DWORD bit, const T& kept, const T& value)
{
  // Bits are only cleared here, so one differing shape settles the matter whatever the later ones
  // hold.
  if (!(kept == value))
    mask &= ~bit;
}
}  // namespace

kShape* kDrawing::Qry_ShapeByPath(DWORD layerId, DWORD shapeId)
{
  kLayer* layer = Qry_LayerById(layerId);
  kShape* shape = nullptr;
  return layer != nullptr && layer->Qry_Shapes().Qry_FindById(shapeId, shape) ? shape : nullptr;
}

// A shape of a class derived from `kind` is accepted too; null covers both a path that leads
// nowhere and a shape of another class.
kShape* kDrawing::Qry_PathShapeOfClass(const std::vector<DWORD>& path, const CRuntimeClass* kind)
{
  kShape* shape = Qry_FindByPath(path);
  return shape != nullptr && shape->IsKindOf(kind) ? shape : nullptr;
}

// The text is the shape's name. An empty result does not tell a missing shape from one without a
// name.
std::string kDrawing::Qry_ShapeText(const std::vector<DWORD>& path)
{
  const kShape* shape = Qry_FindByPath(path);
  return shape != nullptr ? shape->GetName() : std::string();
}

std::string kDrawing::Qry_PathProperty(const std::vector<DWORD>& path, WORD number)
{
  const kShape* shape = Qry_FindByPath(path);
  return shape != nullptr ? shape->Qry_Property(number) : std::string();
}

// Only a path of exactly layer and shape can be selected here; a deeper path to a shape's inner
// element gives false.
bool kDrawing::Qry_IsPathSelected(const std::vector<DWORD>& path)
{
  return path.size() == 2 && Qry_IsPathSelected(path[0], path[1]);
}

// Found shapes are appended, so what the caller already has in `shapes` stays. Only direct members
// of the layers are tested, not shapes nested inside them, and the pointers remain owned by the
// layers.
void kDrawing::Qry_ShapesOfClass(const CRuntimeClass* kind, std::vector<kShape*>& shapes)
{
  for (const auto& layer : m_layers.Qry_Layers())
    if (const kLayer* asLayer = layer->Qry_AsLayer())
      for (const auto& member : asLayer->Qry_Shapes().Qry_Members())
        if (member->IsKindOf(kind))
          shapes.push_back(member.get());
}

bool kDrawing::Qry_SelectionStatus(std::string& text)
{
  const kLayer* active = Qry_ActiveLayer();
  return active != nullptr && active->Qry_SelectionStatus(text);
}

bool kDrawing::Qry_HasSelection()
{
  // The list is only there because the query needs somewhere to put the ids; the answer is its
  // return value.
  std::vector<DWORD> ids;
  const kLayer* active = Qry_ActiveLayer();
  return active != nullptr && active->Qry_Shapes().Qry_SelectedIds(ids);
}

void kDrawing::Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const
{
  // The active layer is found through the non-const lookup, which changes nothing here.
  if (const kLayer* active = const_cast<kDrawing*>(this)->Qry_ActiveLayer())
    active->Exec_WriteMeasurements(out, scale);
}

// Inheritance is reported through `inherited` alone; unlike the two fill colour queries, this one
// does not flag the colour itself.
void kDrawing::Qry_PathLineColor(viColor& colour, const std::vector<DWORD>& path, bool& inherited)
{
  if (!WalkUp(*this, path, inherited, [&colour](const kShape& s) { return s.Qry_Style().Qry_LineColor(colour); }))
    colour = viColor(kDefaultLineColour);
}

WORD kDrawing::Qry_PathProfile(const std::vector<DWORD>& path, bool& inherited)
{
  WORD profile = 0;
  if (!WalkUp(*this, path, inherited, [&profile](const kShape& s) { return s.Qry_Style().Qry_Profile(profile); }))
    profile = 0;
  return profile;
}

WORD kDrawing::Qry_PathLinePattern(const std::vector<DWORD>& path, bool& inherited)
{
  WORD pattern = 0;
  if (!WalkUp(*this, path, inherited, [&pattern](const kShape& s) { return s.Qry_Style().Qry_LinePattern(pattern); }))
    pattern = 0;
  return pattern;
}

// The colour carries the inherited flag whenever the deepest element did not supply it, which
// includes the white default.
void kDrawing::Qry_PathFillColor(viColor& colour, const std::vector<DWORD>& path, bool& inherited)
{
  if (!WalkUp(*this, path, inherited, [&colour](const kShape& s) { return s.Qry_Style().Qry_FillColor(colour); }))
    colour = viColor(kDefaultFillColour);
  if (inherited)
    MarkInherited(colour);
}

// Without an answer the type is 1, not 0 as for the profile and the line pattern.
WORD kDrawing::Qry_PathFillType(const std::vector<DWORD>& path, bool& inherited)
{
  WORD type = 0;
  if (!WalkUp(*this, path, inherited, [&type](const kShape& s) { return s.Qry_Style().Qry_FillType(type); }))
    type = kDefaultFillType;
  return type;
}

// There is no default pattern colour: when nobody sets one the result is the not-set colour, still
// flagged as inherited.
void kDrawing::Qry_PathFillPatternColor(viColor& colour, const std::vector<DWORD>& path, bool& inherited)
{
  if (!WalkUp(*this, path, inherited,
              [&colour](const kShape& s) { return s.Qry_Style().Qry_FillPatternColor(colour); }))
    colour = viColor(viColor::kNotSet);
  if (inherited)
    MarkInherited(colour);
}

void kDrawing::Qry_TextFont(LOGFONT& font, const std::vector<DWORD>& path, bool& inherited)
{
  InitDefaultLogFont(font);
  // Left uninitialised on purpose of the walk: it is read only after a font query has succeeded
  // and filled it.
  LOGFONT found;
  const auto ask = [&found](const kShape& s) {
    const ksText* text = s.Qry_Style().Qry_Text();
    return text != nullptr && text->Qry_Font(found);
  };
  if (WalkUp(*this, path, inherited, ask))
    TakeFontFields(font, found);
}

// Merges attribute by attribute instead of stopping at the first element that has a text style. If
// a shape sets only its text colour and the layer sets colour and font, `merged` gets the shape's
// colour and the layer's font.
bool kDrawing::Qry_TextStyle(const std::vector<DWORD>& path, ksText& merged)
{
  LOGFONT font;
  InitDefaultLogFont(font);
  merged.SetDefaultFont(font);
  bool any = false;
  for (int depth = Depth(path); depth >= 0; --depth) {
    const kShape* shape = Qry_FindById(path.data(), 0, depth);
    const ksText* text = shape != nullptr ? shape->Qry_Style().Qry_Text() : nullptr;
    if (text == nullptr)
      continue;
    // Having a text style is enough for a true result, even if that style sets none of the
    // attributes.
    any = true;
    viColor colour;
    BYTE align = 0;
    LOGFONT setFont;
    // The include bit tells that a deeper element has already supplied the attribute. This depends
    // on the setter turning the bit on, and on `merged` arriving without bits, as those would
    // block the values found here.
    if (!merged.Qry_IncludeBits(ksText::kIncludeTextColour) && text->Qry_TextColor(colour))
      merged.SetTextColor(colour);
    if (!merged.Qry_IncludeBits(ksText::kIncludeBkColour) && text->Qry_BkColor(colour))
      merged.SetTextBkColor(colour);
    if (!merged.Qry_IncludeBits(ksText::kIncludeHorzAlign) && text->Qry_HorzAlign(align))
      merged.SetHorzAlign(align);
    if (!merged.Qry_IncludeBits(ksText::kIncludeVertAlign) && text->Qry_VertAlign(align))
      merged.SetVertAlign(align);
    if (!merged.Qry_IncludeBits(ksText::kIncludeFont) && text->Qry_Font(setFont))
      merged.SetFont(setFont);
    // The string, break mode and margin belong to the addressed element and are not inherited; if
    // it has no text style, they stay as they were in `merged`.
    if (depth == Depth(path)) {
      merged.SetText(text->Qry_String());
      merged.SetBreakMode(text->Qry_BreakMode());
      merged.SetMargin(text->Qry_Margin());
    }
  }
  return any;
}

// A bit of `uniform` stays set while all shapes found agree on the value; a bit of `own` stays set
// while none of them sets the value itself. Without a usable first path or layer, both remain 511
// and the other fields are not touched.
void kDrawing::Qry_StyleSummary(const kMultShapePath& paths, StyleSummary& summary)
{
  summary.uniform = 511;
  summary.own = 511;
  const kMultShapePath::Path* first = paths.Qry_FirstPath();
  if (first == nullptr || first->empty())
    return;
  // The first path decides the layer for the whole summary, so the paths are expected to share it.
  kShape* layerShape = Qry_FindById(first->data(), 0, 1);
  kLayer* layer = layerShape != nullptr ? layerShape->Qry_AsLayer() : nullptr;
  if (layer == nullptr)
    return;

  // The layer's values stand in for what a shape does not set itself.
  const std::vector<DWORD> layerPath{layer->Qry_Id()};
  // The path queries require this argument, but its value is not used in the summary.
  bool inherited = false;
  StyleSummary fallback;
  Qry_PathLineColor(fallback.lineColour, layerPath, inherited);
  fallback.profile = Qry_PathProfile(layerPath, inherited);
  fallback.linePattern = Qry_PathLinePattern(layerPath, inherited);
  Qry_PathFillColor(fallback.fillColour, layerPath, inherited);
  LOGFONT fallbackFont;
  Qry_TextFont(fallbackFont, layerPath, inherited);
  ksText layerText;
  Qry_TextStyle(layerPath, layerText);
  layerText.Qry_TextColor(fallback.textColour);
  fallback.fontHeight = fallbackFont.lfHeight;
  fallback.bold = fallbackFont.lfWeight == kBoldWeight;
  fallback.italic = fallbackFont.lfItalic != 0;
  fallback.underline = fallbackFont.lfUnderline != 0;
  // The masks are copied first because the whole-structure assignment below would otherwise
  // overwrite them with those of `fallback`. If no shape is found, the layer's values are the
  // result.
  fallback.uniform = summary.uniform;
  fallback.own = summary.own;
  summary = fallback;

  bool firstShape = true;
  for (std::size_t i = 0; i < paths.Qry_Count(); ++i) {
    const kMultShapePath::Path& path = *paths.Qry_Path(i);
    // The search starts at index 1, behind the layer id. A path shorter than two names no shape;
    // it is skipped, as is one that finds nothing, and neither counts as the first shape.
    kShape* shape = path.size() >= 2 ? layer->Qry_FindByIdDeep(path.data(), 1, Depth(path)) : nullptr;
    if (shape == nullptr)
      continue;
    // Each shape starts afresh from the layer's values, so a query that finds nothing set leaves
    // the layer's value to be compared.
    StyleSummary values = fallback;
    const kStyle& style = shape->Qry_Style();
    if (style.Qry_LineColor(values.lineColour))
      summary.own &= ~kSumLineColour;
    if (style.Qry_Profile(values.profile))
      summary.own &= ~kSumProfile;
    if (style.Qry_LinePattern(values.linePattern))
      summary.own &= ~kSumLinePattern;
    if (style.Qry_FillColor(values.fillColour))
      summary.own &= ~kSumFillColour;
    const ksText* text = style.Qry_Text();
    LOGFONT font;
    if (text != nullptr && text->Qry_Font(font)) {
      // A font is set as a whole, so its four bits go together: 511 without 0xF0 leaves 271.
      summary.own &= ~(kSumFontHeight | kSumBold | kSumItalic | kSumUnderline);
      values.fontHeight = font.lfHeight;
      values.bold = font.lfWeight == kBoldWeight;
      values.italic = font.lfItalic != 0;
      values.underline = font.lfUnderline != 0;
    }
    if (text != nullptr && text->Qry_TextColor(values.textColour))
      summary.own &= ~kSumTextColour;
    if (firstShape) {
      // The masks are carried over before the assignment, so the bits of `own` this shape has just
      // cleared stay cleared.
      values.uniform = summary.uniform;
      values.own = summary.own;
      summary = values;
      firstShape = false;
      continue;
    }
    // Later shapes only clear the bits where they differ; the outputs keep the first shape's values.
    Compare(summary.uniform, kSumLineColour, summary.lineColour, values.lineColour);
    Compare(summary.uniform, kSumProfile, summary.profile, values.profile);
    Compare(summary.uniform, kSumLinePattern, summary.linePattern, values.linePattern);
    Compare(summary.uniform, kSumFillColour, summary.fillColour, values.fillColour);
    // If two shapes differ in font height alone, 511 loses 0x10 and `uniform` ends as 495.
    Compare(summary.uniform, kSumFontHeight, summary.fontHeight, values.fontHeight);
    Compare(summary.uniform, kSumBold, summary.bold, values.bold);
    Compare(summary.uniform, kSumItalic, summary.italic, values.italic);
    Compare(summary.uniform, kSumUnderline, summary.underline, values.underline);
    Compare(summary.uniform, kSumTextColour, summary.textColour, values.textColour);
  }
}

std::string kDrawing::Qry_DisplayLabel() const
{
  std::string label = Qry_Property(kPropLabel);
  if (label.empty())
    label = Qry_Property(kPropZerurizName);
  return label.empty() ? m_name : label;
}

void kDrawing::Exec_CollectDependents(const kShape& shape, std::vector<std::vector<DWORD>>& paths)
{
  for (const auto& layer : m_layers.Qry_Layers()) {
    const kLayer* asLayer = layer->Qry_AsLayer();
    if (asLayer == nullptr)
      continue;
    // The list is new for each layer, so that every hit is paired with the id of the layer it came
    // from.
    std::vector<kShape*> over;
    asLayer->Qry_ShapesOver(shape, 0.0, over);
    for (const kShape* member : over)
      if (member != &shape)
        paths.push_back({asLayer->Qry_Id(), member->Qry_Id()});
  }
}

void kDrawing::Qry_EvidenceLinks(std::vector<std::unique_ptr<kEvidLink>>& links)
{
  for (const auto& layer : m_layers.Qry_Layers())
    if (const kLayer* asLayer = layer->Qry_AsLayer())
      asLayer->Qry_EvidLinks(static_cast<int>(Qry_Id()), links);
}

// A name with at most one bar gets the drawing's label, or its name when the label is empty, as a
// further part: "A|B" becomes "A|B|Plan", while "A|B|C" stays as it is.
int kDrawing::Qry_MatchCount(kSearchRequest& request, const std::string& name)
{
  std::string qualified = name;
  if (std::count(name.begin(), name.end(), '|') <= 1) {
    const std::string label = Qry_Property(kPropLabel);
    qualified += "|" + (label.empty() ? m_name : label);
  }
  // In a form only the "Form Entry" layer is counted; without that layer there are no matches.
  if (Qry_SceneType() == kSceneForm) {
    const kLayer* formEntry = Qry_Layer("Form Entry");
    return formEntry != nullptr ? formEntry->Qry_Shapes().Qry_MatchCount(request, qualified) : 0;
  }
  int matches = 0;
  for (const auto& layer : m_layers.Qry_Layers())
    if (const kLayer* asLayer = layer->Qry_AsLayer())
      matches += asLayer->Qry_Shapes().Qry_MatchCount(request, qualified);
  return matches;
}

bool kDrawing::Qry_MatchName(kSearchRequest& request, const std::string& name)
{
  // The full count is run, without stopping at the first match, so `request` goes through the same
  // layers as in a count.
  return Qry_MatchCount(request, name) != 0;
}
