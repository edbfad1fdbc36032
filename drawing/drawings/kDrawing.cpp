/*
 * Implements a drawing as a shape that owns an ordered collection of layers and carries a scale,
 * flags, form dependencies and an icon. A drawing made for a scene type gets its layers and scale
 * from a template and is then conformed; assignment replaces the content and recalculates the
 * street intersections. The active layer is kept as an id, with 0 for none, and looked up when
 * needed, so code that removes layers must reset it. The form index and form helper are made on
 * first request and refer back to the drawing.
 */
#include "drawing/drawings/kDrawing.h"

#include "afx/WinRecords.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/LoadResString.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/SerialClassTable.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/commands/kCmdMachine.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/StreetLayerServices.h"
#include "drawing/rows/kFormHelper.h"
#include "drawing/rows/kFormIndex.h"
#include "shapes/dc/LogFontRecord.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

IMPLEMENT_SERIAL(kDrawing, kShape, SerialSchemaOf("kDrawing"))

namespace {
// The default text style of a new drawing.
constexpr LONG kDefaultFontHeight = -200;
constexpr BYTE kDefaultCharSet = 1;
constexpr COLORREF kBlack = 0;
constexpr COLORREF kNoBackground = 0xFFFFFFFF;
constexpr std::int16_t kTextMargin = 3;
// "Drawing", the start of a new drawing's name.
constexpr UINT kDefaultNameString = 127;

struct SceneTemplate {
  // Layers are added at the tail in this order, so the first name becomes the first layer.
  std::vector<const char*> layers;
  kDgmScale scale;
};

// The layers and scale a scene type starts with; any type other than 1, 2, 4 and 5 is a site.
SceneTemplate TemplateFor(int sceneType)
{
  // Without globals both factors are 0 and go into the vehicle and site scales; the form, person
  // and circuit scales use fixed numbers.
  const kGlobals* globals = GetCurrentGlobals();
  const auto luPerFoot = static_cast<std::int16_t>(globals ? globals->GetLuPerFoot() : 0);
  const auto luPerMeter = static_cast<std::int16_t>(globals ? globals->GetLuPerMeter() : 0);
  switch (sceneType) {
  case kDrawing::kSceneForm:
    return {{"Form Lines", "Form Entry"}, kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 14400)};
  case kDrawing::kScenePerson:
    return {{"Person", "Labels"}, kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 1.0, 3810)};
  case kDrawing::kSceneCircuit:
    return {{"Circuit"}, kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 14400)};
  case kDrawing::kSceneVehicle:
    return {{"Milveh", "MilvehLabels"}, kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 20.0, luPerFoot)};
  default:
    break;
  }
  // Only a site follows the unit setting, with metres on a page centimetre for 1 and feet on a
  // page inch otherwise; a vehicle drawing uses feet either way.
  const bool metric = GetUnitTypeSetting() == 1;
  return {{"Streets", "Symbols", "Field Measurements"},
          metric ? kDgmScale(kDgmScale::kPageCentimetre, kDgmScale::kMetre, 2.5, luPerMeter)
                 : kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 20.0, luPerFoot)};
}

// Passes null through, so lookup results can go in untested; the caller tests the outcome instead.
kLayer* AsLayer(kShape* shape)
{
  return shape != nullptr ? shape->Qry_AsLayer() : nullptr;
}
}  // namespace

kDrawing::kDrawing() = default;

kDrawing::kDrawing(const std::string& name, const kDgmScale& scale) : m_name(name), m_scale(scale)
{
  SetDefaultStyle();
}

// The bases are default constructed and the assignment does all the copying, so both ways of
// copying follow the same rules.
kDrawing::kDrawing(const kDrawing& other) : kShape(), ICmdDrawing(), ILayerName()
{
  *this = other;
}

kDrawing::~kDrawing()
{
  // Runs before the members are destroyed, so the layers go while the rest of the drawing still
  // exists.
  m_layers.Exec_Clear();
}

void kDrawing::SetDefaultStyle()
{
  kStyle& style = Qry_Style();
  style.SetLinePattern(0);
  style.SetProfile(0);
  style.SetLineColor(COLORREF{0}, std::int16_t{0});
  style.SetFill(COLORREF{0xFFFFFF}, WORD{1}, std::int16_t{0});
  style.SetFillPatternColor(COLORREF{0}, std::int16_t{0});
  style.SetBkMode(1);
  style.SetRop2(13);

  LOGFONT font{};
  font.lfHeight = kDefaultFontHeight;
  font.lfCharSet = kDefaultCharSet;
  const kGlobals* globals = GetCurrentGlobals();
  const std::string defaultFace = globals ? globals->GetGdiObjects().typeFaceShapes : "Arial";
  // The settings entry comes first, then the globals' typeface; Arial is the default only when
  // there are no globals.
  SetLogFontFace(font, IniReadString("Fonts", "TextTypeFace", defaultFace));
  style.SetTextStyle(font, 1, 1, viColor(kBlack), viColor(kNoBackground), kTextMargin);
  // Takes m_scale, so the scale must be set before this method runs, and follows SetTextStyle,
  // whose font carries the fixed starting height.
  Exec_SetTextHeightText(IniReadString("Fonts", "TextHeight", "18 in"), m_scale);
}

kDrawing& kDrawing::operator=(const kDrawing& other)
{
  // Without this test the clearing below would empty the source as well.
  if (&other == this)
    return *this;
  // Reset before the layers go, so that the id never names a removed layer; the copy starts
  // without an active layer.
  m_activeLayer = 0;
  m_layers.Exec_Clear();
  m_name = other.m_name;
  // A packed list is copied packed; an expanded one layer by layer with the identifiers.
  m_layers = other.m_layers;
  m_activeLayer = 0;
  // The other drawing's history is not taken over; the copy starts with an empty one.
  m_history.Exec_Clear();
  m_scale = other.m_scale;
  Exec_CopyFrom(other);
  // The recalculation works on the copied layers with m_scale, so it has to follow both.
  const StreetOptions options{{"legacyIsect", "true"}};
  for (const auto& layer : m_layers.Qry_Layers())
    if (kLayer* asLayer = AsLayer(layer.get()))
      RecalcStreetIntersections(*asLayer, m_scale, options);
  m_icon.reset();
  if (other.m_icon != nullptr)
    m_icon = other.m_icon->Clone();
  m_flags = other.m_flags;
  // A copy belongs to no form group.
  SetProperty(kPropFormGroupId, {});
  SetProperty(kPropFormGroupName, {});
  return *this;
}

std::unique_ptr<kShape> kDrawing::Clone() const
{
  return std::make_unique<kDrawing>(*this);
}

std::unique_ptr<kDrawing> kDrawing::CreateForSceneType(int sceneType)
{
  const SceneTemplate scene = TemplateFor(sceneType);
  // An unknown type is stored as kSceneSite, in step with the site template that the default case
  // of TemplateFor picks for it.
  const int storedType =
      (sceneType == kSceneForm || sceneType == kScenePerson || sceneType == kSceneCircuit || sceneType == kSceneVehicle)
          ? sceneType
          : kSceneSite;
  const kGlobals* globals = GetCurrentGlobals();
  // The globals hold string 127 once they are loaded; before that it comes from the library.
  std::string base = globals ? globals->GetDefaultDrawingName() : std::string();
  if (base.empty())
    base = LoadResString(kDefaultNameString);
  // With the base "Drawing" the name becomes "Drawing 1"; the number is fixed.
  auto drawing = std::make_unique<kDrawing>(base + " 1", scene.scale);
  drawing->SetPropertyInt(kPropSceneType, storedType);
  for (const char* layer : scene.layers)
    drawing->Exec_AddLayer(layer);
  // The whole conformance: it settles the scene type from the layers and conforms the stripes.
  drawing->Exec_Conform(drawing->GetName(), 0);
  return drawing;
}

// --- Name, flags, scene type ---

void kDrawing::Exec_SetName(const std::string& name)
{
  m_name = name;
  // Only the length and the dashes count: 36 characters with 4 dashes leave 32, which marks the
  // name as a GUID. Any other name clears the flag.
  const bool guid = name.size() == 36 && name.size() - std::count(name.begin(), name.end(), '-') == 32;
  SetFlag(kFlagSet, kNameIsGuid, guid);
}

int kDrawing::Qry_FlagSet(DWORD*& word)
{
  // Hands out the address of m_flags, so the caller works on the drawing's own bits; the return
  // value tells which flag set they belong to.
  word = &m_flags;
  return kFlagSet;
}

int kDrawing::Qry_SceneType() const
{
  return Qry_PropertyInt(kPropSceneType);
}

// --- Layers ---

kLayer* kDrawing::AddLayer(const std::string& name, bool atHead)
{
  std::unique_ptr<kLayer> layer = MakeLayerNamed(name, m_scale);
  layer->Qry_Style().Assign(Qry_Style());
  // Taken before the move, since the collection owns the layer afterwards.
  kLayer* added = layer.get();
  if (atHead)
    m_layers.AddHead(std::move(layer));
  else
    m_layers.AddTail(std::move(layer));
  return added;
}

kLayer* kDrawing::Exec_AddLayer(const std::string& name)
{
  return AddLayer(name, false);
}

kLayer* kDrawing::Exec_AddLayerFirst(const std::string& name)
{
  return AddLayer(name, true);
}

kLayer* kDrawing::Exec_AppendLayer(std::unique_ptr<kLayer> layer)
{
  if (layer == nullptr)
    return nullptr;
  kLayer* added = layer.get();
  m_layers.AddTail(std::move(layer));
  // Replaces the style the layer came with by the drawing's.
  added->SetStyle(Qry_Style());
  return added;
}

int kDrawing::Exec_DeleteLayer(const std::string& name)
{
  kLayer* layer = Qry_Layer(name);
  if (layer == nullptr)
    return 0;
  // The active id is cleared before the detach, after which the layer pointer must no longer be
  // used.
  if (layer->Qry_Id() == m_activeLayer)
    m_activeLayer = 0;
  m_layers.Exec_Detach(layer->Qry_Id());
  return 1;
}

void kDrawing::Exec_RemoveAllLayers()
{
  m_activeLayer = 0;
  m_layers.Exec_Clear();
}

void kDrawing::Qry_LayerNames(std::vector<std::string>& names)
{
  names.clear();
  for (const auto& layer : m_layers.Qry_Layers())
    names.push_back(::GetLayerName(*layer));
}

kLayer* kDrawing::Qry_Layer(const std::string& name)
{
  kShape* layer = nullptr;
  return m_layers.LookupByName(name, layer) ? AsLayer(layer) : nullptr;
}

kLayer* kDrawing::Qry_LayerById(DWORD id)
{
  kShape* layer = nullptr;
  return m_layers.Lookup(id, layer) ? AsLayer(layer) : nullptr;
}

bool kDrawing::Qry_FirstLayer(kLayer*& layer)
{
  const auto& layers = m_layers.Qry_Layers();
  // Only the front entry is considered; if it is not a layer the result is false, whatever follows
  // it.
  layer = layers.empty() ? nullptr : AsLayer(layers.front().get());
  return layer != nullptr;
}

bool kDrawing::Qry_FieldMeasurementsLayer(kLayer*& layer)
{
  layer = Qry_Layer("Field Measurements");
  return layer != nullptr;
}

bool kDrawing::Qry_FormEntryLayerId(DWORD& id)
{
  const kLayer* layer = Qry_Layer("Form Entry");
  if (layer == nullptr)
    return false;
  id = layer->Qry_Id();
  return true;
}

// The unnamed number has no effect; of several shapes with the name, the first one collected is
// returned.
kShape* kDrawing::Qry_NamedShapeOnLayer(const std::string& layerName, int, const std::string& shapeName)
{
  kLayer* layer = Qry_Layer(layerName);
  if (layer == nullptr)
    return nullptr;
  std::vector<kShape*> shapes;
  layer->Qry_Shapes().Qry_ShapesByProperty(kPropName, shapeName, shapes);
  return shapes.empty() ? nullptr : shapes.front();
}

kShape* kDrawing::Qry_FormItemByProperty(const CRuntimeClass* kind, WORD number, const std::string& text)
{
  const kLayer* layer = Qry_Layer("Form Entry");
  return layer ? layer->Qry_ItemByProperty(kind, number, text) : nullptr;
}

// An id that no longer finds a layer gives null just as 0 does, so callers need a single test.
kLayer* kDrawing::Qry_ActiveLayer()
{
  return m_activeLayer != 0 ? Qry_LayerById(m_activeLayer) : nullptr;
}

// The old layer is notified before m_activeLayer changes and the new one after, so during each
// notice the active layer is the one addressed. Activating the layer that is already active sends
// it both notices; without a context only the id changes.
void kDrawing::Activate(kLayer& layer, kDrawWndContext* context)
{
  if (kLayer* active = Qry_ActiveLayer(); active != nullptr && context != nullptr)
    active->Ntfy_deactivate(*context);
  m_activeLayer = layer.Qry_Id();
  if (context != nullptr)
    layer.Ntfy_activate(this, *context);
}

int kDrawing::Exec_ActivateLayer(const std::string& name, kDrawWndContext& context)
{
  kLayer* layer = Qry_Layer(name);
  if (layer == nullptr)
    return 0;
  Activate(*layer, &context);
  return 1;
}

// Changes the id without the notices that the overload with a context sends; an unknown name keeps
// the current active layer.
void kDrawing::Exec_ActivateLayer(const std::string& name)
{
  if (kLayer* layer = Qry_Layer(name))
    m_activeLayer = layer->Qry_Id();
}

int kDrawing::Exec_ActivateLayerAt(int index, kDrawWndContext& context)
{
  // The active layer is left even when the index turns out bad.
  if (kLayer* active = Qry_ActiveLayer())
    active->Ntfy_deactivate(context);
  const auto& layers = m_layers.Qry_Layers();
  if (index < 0 || static_cast<std::size_t>(index) >= layers.size())
    return 0;
  kLayer* layer = AsLayer(layers[static_cast<std::size_t>(index)].get());
  if (layer == nullptr)
    return 0;
  m_activeLayer = layer->Qry_Id();
  layer->Ntfy_activate(this, context);
  return 1;
}

std::string kDrawing::Qry_ActiveLayerName() const
{
  kShape* layer = nullptr;
  // The cast is needed because Lookup is not const; an id that finds no layer gives an empty name,
  // as 0 does.
  if (m_activeLayer == 0 || !const_cast<kLayerColl&>(m_layers).Lookup(m_activeLayer, layer))
    return {};
  return ::GetLayerName(*layer);
}

// Takes ownership in either case: when no layer has the name, the shape is destroyed on return.
void kDrawing::Exec_AddShapeToLayer(const std::string& name, std::unique_ptr<kShape> shape)
{
  if (kLayer* layer = Qry_Layer(name))
    layer->Exec_AddShape(std::move(shape), false);
}

void kDrawing::Exec_AddShapesToLayer(std::vector<std::unique_ptr<kShape>> shapes, const std::string& name)
{
  if (kLayer* layer = Qry_Layer(name))
    layer->Exec_AddShapes(std::move(shapes));
}

// --- Dependencies and form index ---

void kDrawing::Exec_AddDependency(const kDep& dependency)
{
  // Keeps the records unique and in order of first addition. Both ids must match for a duplicate,
  // so {5, 1} and {5, 2} both stay.
  if (std::find(m_dependencies.begin(), m_dependencies.end(), dependency) == m_dependencies.end())
    m_dependencies.push_back(dependency);
}

void kDrawing::Exec_RemoveAllDependencies()
{
  m_dependencies.clear();
}

// Callers share ownership of the index, so one that keeps it can hold it longer than the drawing
// lives.
std::shared_ptr<kFormIndex> kDrawing::Qry_FormIndex()
{
  if (m_formIndex == nullptr)
    m_formIndex = std::make_shared<kFormIndex>(this);
  return m_formIndex;
}

// The drawing keeps ownership of the helper, so callers must not delete the pointer or use it
// after the drawing is gone.
kFormHelper* kDrawing::GetFormHelper()
{
  if (m_formHelper == nullptr)
    m_formHelper = std::make_unique<kFormHelper>(*this);
  return m_formHelper.get();
}

// --- ICmdDrawing ---

IDrawing* kDrawing::Qry_CoreDrawing()
{
  return this;
}

IEditingLayer* kDrawing::Qry_EditingLayer(DWORD id)
{
  return Qry_LayerById(id);
}

GlobalBlock kDrawing::SaveToGlobalMem()
{
  return SaveObjectToGlobalMem(*this);
}

void kDrawing::LoadFromGlobalMem(const GlobalBlock& block)
{
  LoadObjectFromGlobalMem(*this, block);
}

// Follows the same order as the overload by name but reports no result; null is ignored, and the
// caller must not use the pointer afterwards.
void kDrawing::Exec_DeleteLayer(kShape* layer)
{
  if (layer == nullptr)
    return;
  if (layer->Qry_Id() == m_activeLayer)
    m_activeLayer = 0;
  m_layers.Exec_Detach(layer->Qry_Id());
}
