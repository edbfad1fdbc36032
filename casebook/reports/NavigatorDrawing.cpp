// The navigator's lists as drawings: the forms tree, the drawing icons and the attachment previews,
// one navigation item per entry on one icon layer, carrying what the navigator reads on click, drag
// or context menu.
#include "afx/TextUtil.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/reports/NavigatorShapes.h"
#include "core/globals/GlobalsGdiObjects.h"
#include "core/seams/desktop/SlowProgress.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/iconlayers/kIconLayer.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/RepeatingRowServices.h"
#include "drawing/rows/kEvidLink.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/figures/closed/cfRndRect.h"
#include "geometry/figures/closed/closedFigure.h"
#include "shapes/kinds/kCfTxt.h"
#include "shapes/styles/ksText.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <set>

namespace navigator_drawing {
namespace {

// Navigation item attributes.
constexpr WORD kAttrTarget = 2601;
constexpr WORD kAttrId = 2602;
constexpr WORD kAttrName = 2603;
constexpr WORD kAttrFormId = 2604;
constexpr WORD kAttrFormName = 2605;
constexpr WORD kAttrMenu = 2606;
constexpr WORD kAttrLabel = 2607;
constexpr WORD kAttrFile = 8;
constexpr WORD kAttrDragCursor = 25;
constexpr WORD kAttrMainPart = 81;
constexpr WORD kAttrLinked = 87;
constexpr WORD kAttrPartRole = 94;
// Targets.
constexpr int kTargetForm = 2;
constexpr int kTargetDiagram = 4;
constexpr int kTargetWebDiagram = 16;
constexpr int kTargetNarrative = 32;
constexpr int kTargetAttachment = 64;
// Context menus.
constexpr int kMenuZerurizForm = 2587;
constexpr int kMenuRepeatableForm = 113;
constexpr int kMenuFlaggedForm = 2610;
constexpr int kMenuDiagram = 2609;
constexpr int kMenuCloneRow = 2582;
// Part roles of an attachment preview.
constexpr int kRoleFrame = 1;
constexpr int kRolePicture = 4;
constexpr int kRoleExhibitLabel = 8;
constexpr int kRoleCaption = 32;
// Drawing and item properties.
constexpr WORD kPropPreviewStamp = 83;
constexpr WORD kPropParentForm = 1024;
constexpr DWORD kInactiveForm = 0x4000000;  // flag set 1
constexpr DWORD kFormMenuFlag = 32;         // flag set 2
// The layer's flag set 3: a click on empty space keeps the selection; icons drag as evidence links.
constexpr DWORD kLayerFlags = kIconLayerEx::kFlagKeepSelection;
constexpr DWORD kPictureLayerFlags = kIconLayerEx::kFlagEvidenceLinks | kIconLayerEx::kFlagClearAfterLinkDrag;
constexpr LONG kDefaultFontHeight = -240;
constexpr BYTE kDefaultCharSet = 1;
constexpr BYTE kVertAlignCentre = 2;
constexpr BYTE kHorzAlignCode = 1;
constexpr std::int32_t kTreeStartX = 6;
constexpr std::int32_t kTreeIndent = 3;
constexpr std::int32_t kChildStartX = 9;
constexpr std::int32_t kListX = 3;
constexpr std::int32_t kFirstY = -2;
constexpr COLORREF kGrey = 0x808080;
constexpr COLORREF kLightYellow = 0x99FFFF;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr WORD kSolidFill = 1;
constexpr UINT kStrPreparingThumbnails = 5455;
// Thumbnails slower than this to prepare show their progress.
constexpr DWORD kProgressDelayMs = 500;

using Parts = std::vector<std::unique_ptr<kShape>>;

SRect UnionBounds(const Parts& parts)
{
  SRect all = parts.front()->Qry_Bounds();
  for (const auto& part : parts) {
    const SRect b = part->Qry_Bounds();
    // y grows upwards: the top is the larger value.
    all = SRect(std::min(all.left, b.left), std::max(all.top, b.top), std::max(all.right, b.right),
                std::min(all.bottom, b.bottom));
  }
  return all;
}

void OffsetParts(Parts& parts, const SPoint& delta)
{
  for (auto& part : parts)
    part->Exec_Offset(delta);
}

// A navigation item and the bounds of its parts.
struct Entry {
  std::unique_ptr<kShape> item;
  SRect bounds;
};

// The navigation item of the parts, which take the identifiers 1, 2, ... in their order; attribute 81
// names the main part. No item without parts or without the navigation item class. The bounds are
// the parts' unless given.
Entry MakeItem(Parts parts, const kShape* mainPart, std::optional<SRect> laidOut = std::nullopt)
{
  if (parts.empty() || !GetNavItemMaker())
    return {};
  const SRect bounds = laidOut ? *laidOut : UnionBounds(parts);
  DWORD mainId = 0;
  DWORD id = 0;
  for (auto& part : parts) {
    part->SetId(++id);
    if (part.get() == mainPart)
      mainId = id;
  }
  std::unique_ptr<kShape> item = MakeNavItem(std::move(parts));
  if (item)
    item->SetPropertyInt(kAttrMainPart, static_cast<int>(mainId));
  return {std::move(item), bounds};
}

// A framed text box holding the label in the font, sized to its text.
std::unique_ptr<kCfTxt> TextBox(const ksText& font, const SRect& rect, BYTE horzAlign, BYTE vertAlign,
                                const std::string& label)
{
  ksText text(font);
  text.SetHorzAlign(horzAlign);
  text.SetVertAlign(vertAlign);
  auto box = std::make_unique<kCfTxt>(text, rect, 0.0);
  box->SetAutoSize(1);
  box->SetText(nullptr, {}, label);
  return box;
}

// A tree entry: the connecting lines of its levels, then its label box. Markers: 1 more entries
// follow at that level, 2 the level's last entry, anything else nothing drawn.
Entry TreeEntry(const std::vector<int>& markers, const std::string& label, std::int32_t startX, std::int32_t y,
                std::int32_t h, const ksText& font)
{
  std::int32_t x = startX;
  // The line step e is two fifths of the row height; the elbow sits halfway down the row.
  const std::int32_t e = 2 * h / 5;
  const std::int32_t mid = y - h / 2;
  const std::int32_t bottom = y - h;
  Parts parts;
  const auto addLine = [&](std::vector<SPoint> points) {
    if (auto line = MakeNavigatorLine(points))
      parts.push_back(std::move(line));
  };
  for (std::size_t level = 0; level < markers.size(); ++level) {
    const bool last = level + 1 == markers.size();
    if (!last) {
      // A level above the entry's own carries on its sibling line down the whole row.
      if (markers[level] == 1)
        addLine({SPoint(x, y), SPoint(x, bottom)});
    } else {
      if (markers.size() > 1)
        x += e / 2;
      // The elbow from above into the entry; marker 1 also carries the line on to the next row.
      if (markers[level] == 1)
        addLine({SPoint(x + e, mid), SPoint(x, mid), SPoint(x, y), SPoint(x, bottom)});
      else if (markers[level] == 2)
        addLine({SPoint(x + e, mid), SPoint(x, mid), SPoint(x, y), SPoint(x, mid)});
    }
    x += e / 2 + e;
  }
  auto box = TextBox(font, SRect(x, y, x + 2 * e, y - h), 0, kVertAlignCentre, label);
  // The entry ends at the row's bottom, or lower where the box grew to fit its text; the outlines
  // that widen the shapes' bounds do not count, so that consecutive rows join.
  const SRect frame = box->Qry_Figure()->Qry_BoundingRect();
  const SRect laidOut(startX, y, std::max(x + 2 * e, frame.right), std::min(bottom, frame.bottom));
  const kShape* main = box.get();
  parts.push_back(std::move(box));
  return MakeItem(std::move(parts), main, laidOut);
}

// A drawing icon entry: the picture with its caption 3 units below it, moved to (kListX, y).
Entry IconEntry(const std::string& caption, std::unique_ptr<kShape> picture, std::int32_t y, std::int32_t h,
                const ksText& font)
{
  auto box = TextBox(font, SRect(3, y, h + 3, y + h), 0, kVertAlignCentre, caption);
  // The picture's top left corner to (0, y), then the caption's top to 3 below the picture.
  const SRect pictureBounds = picture->Qry_Bounds();
  picture->Exec_Offset(SPoint(-pictureBounds.left, y - pictureBounds.top));
  const std::int32_t pictureBottom = picture->Qry_Bounds().bottom;
  box->Exec_Offset(SPoint(0, pictureBottom - 3 - box->Qry_Bounds().top));
  const kShape* main = picture.get();
  Parts parts;
  parts.push_back(std::move(picture));
  parts.push_back(std::move(box));
  const SRect all = UnionBounds(parts);
  OffsetParts(parts, SPoint(kListX - all.left, y - all.top));
  return MakeItem(std::move(parts), main);
}

// A rounded rectangle (corner 3) of the bounds with a grey line and the fill colour.
std::unique_ptr<kShape> RoundedBox(const SRect& bounds, COLORREF fill)
{
  const SPoint centre((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
  auto box = std::make_unique<kCfWrap>(
      std::make_unique<cfRndRect>(centre, bounds.right - bounds.left, bounds.top - bounds.bottom, 3, 0.0));
  box->Qry_Style().SetLineColor(kGrey, 0);
  box->Qry_Style().SetFill(fill, kSolidFill, 0);
  return box;
}

// An attachment preview entry: frame, picture, caption and exhibit label, moved to (kListX, y).
Entry AttachmentEntry(const std::string& caption, const std::string& exhibitLabel, std::unique_ptr<kShape> picture,
                      bool linked, std::int32_t y, std::int32_t h, const ksText& font)
{
  Parts parts;
  // The picture first, with its top left corner at (22, y - 18).
  const SRect pictureBounds = picture->Qry_Bounds();
  picture->Exec_Offset(SPoint(22 - pictureBounds.left, y - 18 - pictureBounds.top));
  picture->SetPropertyInt(kAttrPartRole, kRolePicture);
  parts.push_back(std::move(picture));
  auto box = TextBox(font, SRect(22, y, h + 22, y - h), kHorzAlignCode, 0, caption);
  box->SetPropertyInt(kAttrPartRole, kRoleCaption);
  parts.push_back(std::move(box));
  auto label = RoundedBox(SRect(h + 22, y, h + 42, y - 16), kLightYellow);
  label->SetText(nullptr, {}, exhibitLabel);
  label->SetPropertyInt(kAttrPartRole, kRoleExhibitLabel);
  parts.push_back(std::move(label));
  // The frame: every part's bounds widened by 2 at the top, left and bottom, out to x 100.
  const SRect all = UnionBounds(parts);
  auto frame = RoundedBox(SRect(all.left - 2, all.top + 2, 100, all.bottom - 2), kWhite);
  frame->SetPropertyInt(kAttrPartRole, kRoleFrame);
  const kShape* main = frame.get();
  parts.insert(parts.begin(), std::move(frame));
  const SRect placed = UnionBounds(parts);
  OffsetParts(parts, SPoint(kListX - placed.left, y - placed.top));
  Entry entry = MakeItem(std::move(parts), main);
  if (entry.item)
    entry.item->SetPropertyInt(kAttrLinked, linked ? 1 : 0);
  return entry;
}

// Adds the entry to the layer; the next entry starts `gap` below its bottom (-1 to overlap by one).
void AddEntry(kLayer& layer, Entry entry, std::int32_t& y, std::int32_t gap)
{
  if (!entry.item)
    return;
  y = entry.bounds.bottom - gap;
  layer.Exec_AddShape(std::move(entry.item), false);
}

void RemoveId(std::vector<DWORD>& ids, DWORD id)
{
  ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
}

// The tree's view of the casebook.
struct TreeContext {
  kWrkBk& workbook;
  kLayer& layer;
  const ksText& font;
  std::int32_t h;
  bool master;
  bool casebook;
  bool viewOnly;
  int diagramTarget;
};

// The markers of a form by its parent form name: one level when the first preceding form that is not
// a sibling is the parent.
std::vector<int> FormMarkers(const std::vector<kDrawing*>& forms, std::size_t index)
{
  const std::string parent = forms[index]->Qry_Property(kPropParentForm);
  if (parent.empty())
    return {};
  for (std::size_t j = index; j-- > 0;) {
    if (forms[j]->Qry_Property(kPropParentForm) == parent)
      continue;
    if (forms[j]->Qry_Property(kPropZerurizName) != parent)
      return {};
    const bool more = index + 1 < forms.size() && forms[index + 1]->Qry_Property(kPropParentForm) == parent;
    return {more ? 1 : 2};
  }
  return {};
}

int FormMenu(const TreeContext& tree, const kDrawing& form)
{
  if (tree.master)
    return kMenuZerurizForm;
  const int occursMax = form.Qry_PropertyInt(kPropFormOccursMax);
  if (tree.casebook && form.Qry_SceneType() == kDrawing::kSceneForm && (occursMax == 0 || occursMax > 1) &&
      !tree.viewOnly)
    return kMenuRepeatableForm;
  return form.Qry_Flag(kDrawing::kFlagSet, kFormMenuFlag) != 0 ? kMenuFlaggedForm : 0;
}

void SetDrawingAttributes(kShape& entry, int target, const kDrawing& drawing, const std::string& label)
{
  entry.SetPropertyInt(kAttrTarget, target);
  entry.SetPropertyInt(kAttrId, static_cast<int>(drawing.Qry_Id()));
  entry.SetProperty(kAttrName, drawing.GetName());
  entry.SetProperty(kAttrLabel, label);
}

// The entries under a listed form: its narratives and the diagrams its viewports show.
void AddFormChildren(TreeContext& tree, kDrawing& form, const std::vector<int>& markers, std::size_t linkedCount,
                     std::vector<DWORD>& notShown, std::int32_t& y)
{
  kLayer* entryLayer = form.Qry_Layer("Form Entry");
  if (entryLayer == nullptr)
    return;
  std::vector<kShape*> members;
  entryLayer->Qry_Shapes().Qry_AllShapes(members);
  std::vector<kShape*> children;
  std::size_t narratives = 0;
  for (kShape* member : members) {
    if (IsOfClassNamed(*member, "fiRichText")) {
      children.push_back(member);
      ++narratives;
    } else if (IsOfClassNamed(*member, "fiDrView")) {
      children.push_back(member);
    }
  }
  const std::size_t count = linkedCount + narratives;
  std::size_t running = 0;
  for (kShape* child : children) {
    const bool narrative = IsOfClassNamed(*child, "fiRichText");
    kDrawing* shown = narrative ? nullptr : tree.workbook.Qry_DrawingByName(child->Qry_Property(kPropLinkScene));
    if (!narrative && shown == nullptr)
      continue;
    std::vector<int> levels = markers;
    levels.push_back(++running < count ? 1 : 2);
    if (narrative && !child->Qry_Property(kPropLinkItem).empty())
      continue;
    std::string label;
    if (narrative) {
      label = child->Qry_Property(kPropLabel);
      if (label.empty())
        label = child->Qry_Property(kPropName);
    } else {
      label = tree.master ? shown->GetName() : shown->Qry_DisplayLabel();
    }
    Entry entry = TreeEntry(levels, label, kChildStartX, y, tree.h, tree.font);
    if (kShape* item = entry.item.get()) {
      if (narrative) {
        item->SetPropertyInt(kAttrTarget, kTargetNarrative);
        item->SetPropertyInt(kAttrId, static_cast<int>(child->Qry_Id()));
        item->SetProperty(kAttrName, child->Qry_Property(kPropName));
        item->SetProperty(kAttrLabel, label);
      } else {
        SetDrawingAttributes(*item, tree.diagramTarget, *shown, label);
        int menu = 0;
        if (tree.master) {
          menu = kMenuDiagram;
        } else if (tree.casebook && !tree.viewOnly) {
          // A viewport in a repeating row that takes another row can clone its diagram into one.
          kShape* row = RepeatRowAnchor(*child, *entryLayer);
          if (row != nullptr && RepeatingRowCanAddRow(*row))
            menu = kMenuCloneRow;
        }
        item->SetPropertyInt(kAttrMenu, menu);
      }
      item->SetPropertyInt(kAttrFormId, static_cast<int>(form.Qry_Id()));
      item->SetProperty(kAttrFormName, form.GetName());
    }
    if (shown != nullptr)
      RemoveId(notShown, shown->Qry_Id());
    AddEntry(tree.layer, std::move(entry), y, -1);
  }
}

void BuildFormsTree(TreeContext& tree)
{
  std::vector<DWORD> notShown;
  tree.workbook.Qry_DiagramIds(notShown);
  std::vector<kDrawing*> forms;
  tree.workbook.Qry_Forms(forms);
  std::int32_t y = kFirstY;
  for (std::size_t i = 0; i < forms.size(); ++i) {
    kDrawing& form = *forms[i];
    const std::vector<int> markers = FormMarkers(forms, i);
    std::vector<DWORD> linked;
    tree.workbook.Qry_DrViewLinkedIds(form.GetName(), linked);
    if (!tree.master && form.Qry_Flag(1, kInactiveForm) != 0) {
      // An inactive form's diagrams are not shown anywhere.
      for (const DWORD id : linked)
        RemoveId(notShown, id);
      continue;
    }
    const std::string label = tree.master ? form.GetName() : form.Qry_DisplayLabel();
    const std::int32_t x = kTreeStartX + kTreeIndent * static_cast<std::int32_t>(markers.size());
    Entry entry = TreeEntry(markers, label, x, y, tree.h, tree.font);
    if (entry.item) {
      SetDrawingAttributes(*entry.item, kTargetForm, form, label);
      entry.item->SetPropertyInt(kAttrMenu, FormMenu(tree, form));
    }
    AddEntry(tree.layer, std::move(entry), y, -1);
    AddFormChildren(tree, form, markers, linked.size(), notShown, y);
  }
  for (const DWORD id : notShown) {
    kDrawing* diagram = tree.workbook.Qry_DrawingById(id);
    if (diagram == nullptr)
      continue;
    const std::string label = diagram->Qry_Property(kPropIconLabel);
    Entry entry = TreeEntry({}, label, kTreeStartX, y, tree.h, tree.font);
    if (entry.item) {
      SetDrawingAttributes(*entry.item, tree.diagramTarget, *diagram, label);
      entry.item->SetPropertyInt(kAttrMenu, kMenuDiagram);
    }
    AddEntry(tree.layer, std::move(entry), y, -1);
  }
}

void BuildDrawingIcons(kWrkBk& workbook, kLayer& layer, const ksText& font, std::int32_t h)
{
  std::int32_t y = kFirstY;
  for (int i = 0; i < workbook.Qry_DrawingCount(); ++i) {
    kDrawing& drawing = *workbook.Qry_DrawingAt(i);
    if (drawing.Qry_Icon() == nullptr)
      drawing.Exec_MakeIcon();
    std::unique_ptr<kShape> icon = drawing.Qry_IconClone();
    if (!icon)
      continue;
    Entry entry = IconEntry(drawing.GetName(), std::move(icon), y, h, font);
    if (entry.item)
      SetDrawingAttributes(*entry.item, kTargetDiagram, drawing, drawing.GetName());
    AddEntry(layer, std::move(entry), y, h / 3);
  }
}

void BuildAttachmentPreviews(CCasebookDoc& document, kWrkBk& workbook, kLayer& layer, const ksText& font,
                             std::int32_t h)
{
  kAttachColl* attachments = document.GetAttachments();
  if (attachments == nullptr || attachments->IsEmpty())
    return;
  std::set<std::string> linkedGuids;
  {
    std::vector<std::unique_ptr<kEvidLink>> links;
    workbook.Qry_EvidLinks(links);
    for (const auto& link : links)
      linkedGuids.insert(link->Qry_Text());
  }
  std::vector<std::string> photos;
  std::vector<std::string> files;
  attachments->Qry_SortedGuids(kAttachColl::kTypePhoto, photos);
  attachments->Qry_SortedGuids(kAttachColl::kTypeOtherFile, files);
  SlowProgress progress(SlowProgress::Ownerless(kStrPreparingThumbnails), kProgressDelayMs);
  std::int32_t y = kFirstY;
  for (const int type : {kAttachColl::kTypePhoto, kAttachColl::kTypeOtherFile}) {
    for (const std::string& guid : type == kAttachColl::kTypePhoto ? photos : files) {
      progress.Advance(static_cast<int>(photos.size() + files.size()));
      kWrkBk* attachment = nullptr;
      attachments->Qry_ByProperty(kPropGuid, guid, attachment);
      kDrawing* first =
          attachment != nullptr && attachment->Qry_DrawingCount() > 0 ? attachment->Qry_DrawingAt(0) : nullptr;
      if (first == nullptr)
        continue;
      // A preview older than the drawing's last command is made again.
      if (!first->Qry_HasPreview() || first->Qry_PropertyInt(kPropPreviewStamp) != first->Qry_CommandCounter())
        first->Exec_RebuildThumbnail(document);
      std::unique_ptr<kShape> picture = first->Qry_IconClone();
      if (!picture)
        continue;
      Entry entry = AttachmentEntry(first->GetName(), attachments->Qry_ExhibitLabel(guid, false), std::move(picture),
                                    linkedGuids.count(guid) != 0, y, h, font);
      if (kShape* item = entry.item.get()) {
        item->SetPropertyInt(kAttrTarget, kTargetAttachment);
        item->SetProperty(kAttrId, guid);
        item->SetProperty(kAttrName, guid);
        item->SetProperty(kAttrLabel, first->GetName());
        item->SetProperty(kAttrFile, attachment->Qry_Property(kAttrFile));
        item->SetProperty(kAttrDragCursor, type == kAttachColl::kTypePhoto ? "CAMERA" : "ARROW");
      }
      AddEntry(layer, std::move(entry), y, h / 3);
    }
  }
  progress.Finish();
}

}  // namespace
}  // namespace navigator_drawing

std::unique_ptr<kDrawing> CCasebookDoc::BuildNavigatorDrawing(int kind, const LOGFONT* font, std::int32_t rowHeight)
{
  using namespace navigator_drawing;
  LOGFONT face;
  if (font != nullptr) {
    face = *font;
  } else {
    face.lfHeight = kDefaultFontHeight;
    face.lfCharSet = kDefaultCharSet;
    std::strncpy(face.lfFaceName, kGlobalFontFace, LF_FACESIZE - 1);
  }
  const ksText text(face, 0, kVertAlignCentre);
  auto drawing = std::make_unique<kDrawing>("*Icons*", kDgmScale(1, 1, 1.0, 1));
  drawing->Qry_Style().Exec_AddText(text);
  auto owned = std::make_unique<kIconLayerEx>("IconLayer1", nullptr);
  const DWORD flags =
      kind == kNavigatorIcons || kind == kNavigatorAttachments ? kLayerFlags | kPictureLayerFlags : kLayerFlags;
  owned->SetFlag(kLayer::kFlagSet, flags, true);
  kLayer& layer = *drawing->Exec_AppendLayer(std::move(owned));
  auto* workbook = dynamic_cast<kWrkBk*>(GetWrkBk());
  if (workbook == nullptr)
    return drawing;
  switch (kind) {
  case kNavigatorForms: {
    const int docType = GetDocType();
    TreeContext tree{*workbook,
                     layer,
                     text,
                     rowHeight,
                     docType == kDocTypeZeruriz,
                     docType == kDocTypeCasebook,
                     Qry_IsViewOnly(),
                     IniReadInt("WorkbookManager", "UseZarnikDgmEditor", 0) != 0 ? kTargetWebDiagram : kTargetDiagram};
    BuildFormsTree(tree);
    break;
  }
  case kNavigatorIcons:
    BuildDrawingIcons(*workbook, layer, text, rowHeight);
    break;
  case kNavigatorAttachments:
    BuildAttachmentPreviews(*this, *workbook, layer, text, rowHeight);
    break;
  default:
    break;
  }
  return drawing;
}
