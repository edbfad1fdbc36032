/*
 * Runs the property sheet on a preview copy, so the real object stays untouched until OK. Exec_Do
 * takes the before snapshot and passes control to RunSheet, which builds the preview, shows the
 * sheet, copies the edited object back and takes the after snapshot. From then on a filled m_after
 * makes Exec_Do a redo, and both redo and undo go through Restore. The virtual Qry_Save and
 * Exec_Load decide how much a snapshot holds and must be overridden as a pair, since one reads
 * what the other wrote.
 */
#include "drawing/editcommands/kCmdEditStyle.h"

#include "core/language/LoadResString.h"
#include "drawing/commands/ICmdDrawing.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/styles/ksText.h"

#include <algorithm>
#include <utility>

IMPLEMENT_DYNAMIC(kCmdEditStyle, kCmd)
IMPLEMENT_DYNAMIC(kCmdEditShape, kCmdEditStyle)

namespace edit_style {
constexpr const char* kPreviewName = "Drawing1";
constexpr const char* kPreviewLayerName = "Layer1";
// The preview square's side in the drawing's world unit 2 (feet).
constexpr double kSquareFeet = 25.0;
constexpr std::int32_t kFeet = 2;

// A text of blanks only (or none).
bool IsBlank(const std::string& text)
{
  // An empty text counts as blank, because all_of is true for an empty range. Only the space
  // character is tested, so a tab or a line break makes a text non-blank.
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

// The 25-foot square from the origin, in the preview drawing's style.
std::unique_ptr<kShape> PreviewSquare(const kDrawing& preview)
{
  // The side is converted with the preview's own scale, so its logical length follows the scale of
  // the drawing being edited.
  const std::int32_t side = preview.Qry_Scale().UnitsToLogical(kSquareFeet, kFeet);
  auto square = std::make_unique<kCfWrap>(SRect(0, side, side, 0));
  square->SetStyle(preview.Qry_Style());
  return square;
}
}  // namespace edit_style

kCmdEditStyle::kCmdEditStyle(ICmdDrawing* drawing, std::vector<DWORD> path, const std::string& caption,
                             std::vector<UINT> pages, const std::string& description)
    : kCmdEditStyle(drawing, std::move(path), caption, std::move(pages), kTitle, description)
{}

// The derived class comes in here to supply its own description id; the public constructor
// delegates with this class's kTitle.
kCmdEditStyle::kCmdEditStyle(ICmdDrawing* drawing, std::vector<DWORD> path, const std::string& caption,
                             std::vector<UINT> pages, UINT descriptionId, const std::string& description)
    : kCmd(drawing, std::move(path), descriptionId, description), m_caption(caption), m_pages(std::move(pages))
{}

// The given order and any duplicates are kept. For example, {1020, 1022} gives {1025, 1020, 1022},
// {1021, 1025} stays as it is, {7, 1020} gives {1025, 1020}, and an empty list gives {1025}.
std::vector<UINT> kCmdEditStyle::Qry_SheetPages(const std::vector<UINT>& pages)
{
  std::vector<UINT> shown;
  if (std::find(pages.begin(), pages.end(), kGridPage) == pages.end())
    shown.push_back(kGridPage);
  for (const UINT page : pages)
    if (page == kFillPage || page == kLinePage || page == kTextPage || page == kGridPage)
      shown.push_back(page);
  return shown;
}

// The first match wins, so an object that is a kCfWrap gets the border caption whatever its class
// name is.
UINT kCmdEditStyle::Qry_LineCaption(const kShape& object)
{
  if (dynamic_cast<const kCfWrap*>(&object) != nullptr)
    return kBorderCaption;
  if (IsOfClassNamed(object, "kStrt"))
    return kStripesCaption;
  if (IsOfClassNamed(object, "kFrStrp"))
    return kStripeCaption;
  return kLineCaption;
}

GlobalBlock kCmdEditStyle::Qry_Save(kShape& object) const
{
  return object.Qry_Style().Exec_StoreToGlobal();
}

void kCmdEditStyle::Exec_Load(kShape& object, const GlobalBlock& block) const
{
  object.Qry_Style().Exec_LoadFromGlobal(block);
}

void kCmdEditStyle::Ntfy_Cancelled(kDrawWndContext& context, kShape& object) const
{
  Exec_InvalidateShape(context, object);
}

// Invalidates before and after the load, because the old and the new appearance may cover
// different areas. The style is passed to the parts before the second call, so that the area is
// taken from the finished object.
void kCmdEditStyle::Restore(kDrawWndContext& context, kShape& object, const GlobalBlock& block) const
{
  Exec_InvalidateShape(context, object);
  Exec_Load(object, block);
  object.Exec_ApplyStyleToParts();
  Exec_InvalidateShape(context, object);
}

int kCmdEditStyle::Exec_Do(kDrawWndContext& context)
{
  kShape* object = Qry_Shape();
  // A filled after snapshot means that the sheet was already confirmed, so this run is a redo and
  // shows no sheet. After Cancel it is still null, and another run would ask again.
  if (!m_after.IsNull()) {
    if (object == nullptr)
      return 0;
    object->Exec_ResetHandles();
    Restore(context, *object, m_after);
    return 1;
  }
  if (object == nullptr)
    return 0;
  m_before = Qry_Save(*object);
  // Without a before snapshot the edit could not be undone, so the sheet is not shown at all.
  if (m_before.IsNull())
    return 0;
  return RunSheet(context, *object);
}

// Leaves in previewPath the ids that lead to the edited object inside the preview: none for the
// drawing, the layer's id for a layer, the layer's and the shape's ids for a shape. They are read
// from the preview's own objects, as the search after OK runs there and not in the real drawing.
std::unique_ptr<kDrawing> kCmdEditStyle::MakePreview(const kShape& object, std::vector<DWORD>& previewPath) const
{
  auto* real = dynamic_cast<kDrawing*>(Qry_Drawing());
  if (real == nullptr)
    return nullptr;
  auto preview = std::make_unique<kDrawing>(edit_style::kPreviewName, real->Qry_Scale());
  preview->Exec_CopyFrom(*real);
  previewPath.clear();
  // The target is recognised by its address. A drawing or layer gets a sample square, since its
  // style needs something to show on.
  if (&object == real) {
    preview->Exec_AddLayer(edit_style::kPreviewLayerName)->Exec_AddShape(edit_style::PreviewSquare(*preview), false);
    return preview;
  }
  const kLayer* layer = Qry_Layer();
  if (layer == nullptr)
    return nullptr;
  kLayer* previewLayer = preview->Exec_AddLayer(layer->Qry_Name());
  previewLayer->Exec_CopyFrom(*layer);
  previewPath.push_back(previewLayer->Qry_Id());
  if (&object == layer) {
    previewLayer->Exec_AddShape(edit_style::PreviewSquare(*preview), false);
    return preview;
  }
  std::unique_ptr<kShape> clone = object.Clone();
  if (!clone)
    return nullptr;
  clone->SetStyle(preview->Qry_Style());
  previewPath.push_back(previewLayer->Exec_AddShape(std::move(clone), false));
  return preview;
}

int kCmdEditStyle::RunSheet(kDrawWndContext& context, kShape& object)
{
  // The zoom falls back to 1.0 when there is no device context. The sheet request holds only
  // pointers to this local and to the preview, so both must outlive the RunPropertySheet call.
  SDC* dc = Qry_EventDC(&context);
  double textZoom = dc != nullptr ? dc->Qry_TextScaleX() : 1.0;
  object.Exec_ResetHandles();
  PropertySheetRequest sheet;
  std::unique_ptr<kDrawing> preview = MakePreview(object, sheet.previewPath);
  if (!preview)
    return 0;
  sheet.caption = m_caption;
  sheet.pages = Qry_SheetPages(m_pages);
  sheet.lineCaption = Qry_LineCaption(object);
  sheet.preview = preview.get();
  sheet.textZoom = &textZoom;
  if (!RunPropertySheet(sheet)) {
    Ntfy_Cancelled(context, object);
    return 0;
  }
  // Marks the area of the old appearance before the copy changes the object; the call after the
  // copy marks the new one.
  Exec_InvalidateShape(context, object);
  kShape* edited = preview->Qry_FindByIdDeep(sheet.previewPath.data(), 0, static_cast<int>(sheet.previewPath.size()));
  if (edited == nullptr)
    return 0;
  // The figure is assigned only if both sides are kCfWrap objects; otherwise the general copy is
  // used.
  auto* closed = dynamic_cast<kCfWrap*>(&object);
  const auto* closedPreview = dynamic_cast<const kCfWrap*>(edited);
  // The figure goes with the rest before the after snapshot is taken, so that redo brings it back too.
  if (closed != nullptr && closedPreview != nullptr)
    closed->Exec_AssignFrom(*closedPreview);
  else
    object.Exec_CopyFrom(*edited);
  // A shape's path holds two ids, a layer's one and the drawing's none. So a text of blanks is
  // removed from a shape, but stays in the style of a layer or the drawing. This comes before the
  // after snapshot, so redo does not bring the blanks back.
  const bool isShape = Qry_Path().size() > 1;
  const ksText* text = object.Qry_Style().Qry_Text();
  if (isShape && text != nullptr && edit_style::IsBlank(text->Qry_String()))
    object.Qry_Style().Exec_RemoveText();
  object.Exec_ApplyStyleToParts();
  Exec_InvalidateShape(context, object);
  m_after = Qry_Save(object);
  return 1;
}

void kCmdEditStyle::Exec_Undo(kDrawWndContext& context)
{
  kShape* object = Qry_Shape();
  if (object == nullptr)
    return;
  object->Exec_ResetHandles();
  // If no after snapshot exists yet, the present state is saved before the old one overwrites it;
  // otherwise redo would have nothing to load.
  if (m_after.IsNull())
    m_after = Qry_Save(*object);
  if (!m_before.IsNull())
    Restore(context, *object, m_before);
}

// kTitle here is this class's own 7111, which hides the 7110 of the base.
kCmdEditShape::kCmdEditShape(ICmdDrawing* drawing, std::vector<DWORD> path, const std::string& caption,
                             std::vector<UINT> pages, const std::string& description)
    : kCmdEditStyle(drawing, std::move(path), caption, std::move(pages), kTitle, description)
{}

// Saves the whole object, since this sheet may change more than the style; undo then brings back
// the rest as well.
GlobalBlock kCmdEditShape::Qry_Save(kShape& object) const
{
  return SaveObjectToGlobalMem(object);
}

void kCmdEditShape::Exec_Load(kShape& object, const GlobalBlock& block) const
{
  LoadObjectFromGlobalMem(object, block);
}

void kCmdEditShape::Ntfy_Cancelled(kDrawWndContext&, kShape&) const {}
