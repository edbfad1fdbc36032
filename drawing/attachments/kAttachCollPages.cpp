// The attachment pages of the output, the classification read from an image's metadata form, the
// thumbnail list of the photographs and the photo frame size of the zeruriz's photo page.

#include "afx/TextUtil.h"
#include "core/base/StringHelpers.h"
#include "core/files/FileUtil.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/seams/casebook/CasebookFormBuilder.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/seams/model/IDrawing.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/ShapeProperties.h"
#include "core/tables/ZerurizCache.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/iconlayers/kIconLayer.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "drawing/wrapped/kStrmWrapDrawing.h"
#include "gdi/dc/GdiConstants.h"
#include "gdi/objects/CFont.h"
#include "markup/XmlCursor.h"
#include "shapes/styles/ksText.h"

#include <algorithm>
#include <cstdlib>

namespace attach_coll_pages {
constexpr const char* kPhotoPageForm = "Photo Page";
constexpr const char* kIndexForm = "Other Attachments";
constexpr const char* kImageMetadata = "Image Metadata";
constexpr const char* kEntryLayer = "Form Entry";
constexpr std::uint16_t kPropComboCode = 68;
constexpr std::uint16_t kPropComboText = 69;
constexpr std::uint16_t kPropIconStamp = 83;
constexpr int kTwipsPerPoint = 20;
constexpr int kDefaultNamePoints = 7;
// Layer flags of the thumbnail layer: a click on empty space keeps the selection, and icons are
// dragged as evidence links.
constexpr DWORD kKeepSelection = 2;
constexpr DWORD kDragEvidenceLinks = 4;

// An "Item" of the attachment index.
struct IndexItem {
  std::string name;
  std::string type;
  std::string size;
};

// The last component of the path; the whole text when it does not split.
std::string FileName(const std::string& path)
{
  std::vector<std::string> parts;
  FileUtil::SplitPath(path, parts);
  return parts.empty() ? path : parts.back();
}

// Adds the element holding the text as its "value" child, with "datatype" "fiText".
void AddTextValue(XmlCursor& xml, const char* element, const std::string& text)
{
  xml.AddElement(element);
  xml.SetAttribute("datatype", "fiText");
  xml.AddChild("value", text);
}

// Starts the XML handed to the form builder: the form element and its "AllForm" element, which the
// builder reads as the form's content, as it reads a stored form.
void StartFormXml(XmlCursor& xml, const char* formElement)
{
  xml.AddElement(formElement);
  xml.Enter();
  xml.AddElement("AllForm");
  xml.Enter();
}

// The form of that name filled from the XML by the casebook's form builder; null without a builder,
// the form, or when the builder gives no drawing of this model.
std::unique_ptr<kDrawing> BuildForm(ICasebookDocument& document, const std::string& formName, XmlCursor& xml)
{
  std::unique_ptr<IDrawing> made = BuildCasebookForm(document, formName, xml);
  auto* form = dynamic_cast<kDrawing*>(made.get());
  if (form == nullptr)
    return nullptr;
  made.release();
  return std::unique_ptr<kDrawing>(form);
}

// The label font of the thumbnails: [Fonts] SymbolNameHeight points as a negative (character)
// height in twips, [Fonts] SymbolNameTypeFace or the globals' face, the default character set.
LOGFONT ThumbLabelFont()
{
  const int height = -std::abs(IniReadInt("Fonts", "SymbolNameHeight", kDefaultNamePoints)) * kTwipsPerPoint;
  const kGlobals* globals = GetCurrentGlobals();
  const std::string face =
      IniReadString("Fonts", "SymbolNameTypeFace", globals ? globals->GetGdiObjects().typeFaceShapes : std::string());
  // CreateFont cuts the face to its field, keeping the terminating zero.
  CFont font;
  font.CreateFont(height, 0, 0, 0, FW_DONTCARE, false, false, false, face);
  return font.GetLogFont();
}
}  // namespace attach_coll_pages

kDrawing* kAttachColl::Qry_AttachmentDrawing(const std::string& guid, const std::string& drawingName) const
{
  kWrkBk* attachment = nullptr;
  if (!Qry_ByProperty(kPropGuid, guid, attachment))
    return nullptr;
  return attachment->Qry_DrawingByName(drawingName);
}

void kAttachColl::Exec_BuildPhotoPage(ICasebookDocument& document, std::vector<std::unique_ptr<kDrawing>>& pages)
{
  std::vector<std::string> guids;
  Qry_SortedGuids(kTypePhoto, guids);
  if (guids.empty())
    return;
  XmlCursor xml;
  attach_coll_pages::StartFormXml(xml, "PhotoPage");
  xml.AddElement("ImageBody");
  xml.Enter();
  for (const std::string& guid : guids) {
    xml.AddElement("Image");
    xml.Enter();
    xml.AddElement("Viewport");
    xml.SetAttribute("datatype", "fiEvidLink");
    xml.AddChild("imageGuid", guid);
    xml.Leave();
  }
  std::unique_ptr<kDrawing> page = attach_coll_pages::BuildForm(document, attach_coll_pages::kPhotoPageForm, xml);
  if (!page)
    return;
  page->SetEditState(page->Qry_EditState() | kPhotoPageState);
  pages.push_back(std::move(page));
}

void kAttachColl::Exec_BuildAttachmentIndex(ICasebookDocument& document, std::vector<std::unique_ptr<kDrawing>>& pages)
{
  std::vector<std::string> guids;
  Qry_SortedGuids(kTypeOtherFile, guids);
  std::vector<attach_coll_pages::IndexItem> items;
  for (const std::string& guid : guids) {
    kWrkBk* attachment = nullptr;
    if (!Qry_ByProperty(kPropGuid, guid, attachment))
      continue;
    const kStrmWrapDrawing* wrapped = nullptr;
    for (int i = 0; wrapped == nullptr && i < attachment->Qry_DrawingCount(); ++i)
      wrapped = dynamic_cast<const kStrmWrapDrawing*>(attachment->Qry_DrawingAt(i));
    if (wrapped == nullptr)
      continue;
    attach_coll_pages::IndexItem item;
    item.name = attach_coll_pages::FileName(wrapped->Qry_SourcePath());
    if (item.name.empty())
      continue;
    item.type = wrapped->Qry_Property(kStrmWrapDrawing::kPropFileType);
    item.size = wrapped->Qry_Property(kStrmWrapDrawing::kPropFileSize);
    // After every name that is not greater, so equal names keep display order.
    const auto place = std::find_if(items.begin(), items.end(), [&item](const attach_coll_pages::IndexItem& other) {
      return TextUtil::CompareNoCase(other.name, item.name) > 0;
    });
    items.insert(place, std::move(item));
  }
  if (items.empty())
    return;
  XmlCursor xml;
  attach_coll_pages::StartFormXml(xml, "OtherAttachments");
  xml.AddElement("AttachmentIndex");
  xml.Enter();
  for (const attach_coll_pages::IndexItem& item : items) {
    xml.AddElement("Item");
    xml.Enter();
    attach_coll_pages::AddTextValue(xml, "FileName", item.name);
    attach_coll_pages::AddTextValue(xml, "FileType", item.type);
    attach_coll_pages::AddTextValue(xml, "FileSize", item.size);
    xml.Leave();
  }
  if (std::unique_ptr<kDrawing> page = attach_coll_pages::BuildForm(document, attach_coll_pages::kIndexForm, xml))
    pages.push_back(std::move(page));
}

int kAttachColl::Qry_ImageClassification(const std::string& guid, std::string& editTable, std::string& code,
                                         std::string& text) const
{
  kDrawing* form = Qry_AttachmentDrawing(guid, attach_coll_pages::kImageMetadata);
  kLayer* entry = form ? form->Qry_Layer(attach_coll_pages::kEntryLayer) : nullptr;
  if (entry == nullptr)
    return 0;
  for (const auto& member : entry->Qry_Shapes().Qry_Members()) {
    if (!IsOfClassNamed(*member, "fiCombo") || member->Qry_Property(kPropClassTargetRow).empty())
      continue;
    editTable = member->Qry_Property(kPropEditTable);
    code = member->Qry_Property(attach_coll_pages::kPropComboCode);
    text = member->Qry_Property(attach_coll_pages::kPropComboText);
    return 1;
  }
  return 0;
}

std::unique_ptr<kDrawing> kAttachColl::Qry_ThumbList(ICasebookDocument& document, std::int32_t labelWidth)
{
  const LOGFONT font = attach_coll_pages::ThumbLabelFont();
  // The label height: [Fonts] SymbolsNameHeight points in logical units of a pixel scale.
  const kDgmScale pixels(kDgmScale::kPagePixel, kDgmScale::kPixel, 1.0, 1);
  const SIZE labelSize{labelWidth, pixels.TwipsToLogical(
                                       IniReadInt("Fonts", "SymbolsNameHeight", attach_coll_pages::kDefaultNamePoints) *
                                       attach_coll_pages::kTwipsPerPoint)};
  // Set through the setters, so that the icons' labels take them.
  ksText textStyle;
  textStyle.SetFont(font);
  textStyle.SetHorzAlign(1);
  textStyle.SetVertAlign(0);
  textStyle.SetTextColor(viColor(RGB(0, 0, 0)));

  auto thumbs = std::make_unique<kDrawing>("*Icons*", pixels);
  auto layer = std::make_unique<kIconLayerEx>("IconLayer1");
  layer->SetFlag(kLayer::kFlagSet, attach_coll_pages::kKeepSelection | attach_coll_pages::kDragEvidenceLinks, true);
  kLayer* icons = thumbs->Exec_AppendLayer(std::move(layer));

  std::vector<std::string> guids;
  Qry_SortedGuids(kTypePhoto, guids);
  for (const std::string& guid : guids) {
    kWrkBk* attachment = nullptr;
    kDrawing* picture = Qry_ByProperty(kPropGuid, guid, attachment) ? attachment->Qry_DrawingAt(0) : nullptr;
    if (picture == nullptr)
      continue;
    // An icon stamped with the history's change count still shows the picture as it is.
    const kShape* icon = picture->Qry_Icon();
    if (icon == nullptr ||
        AtoiClamped(icon->Qry_Property(attach_coll_pages::kPropIconStamp)) != picture->Qry_History().Qry_ChangeCount())
      picture->Exec_MakeIconFromImage(document);
    std::unique_ptr<kShape> thumb = picture->Qry_IconShape(picture->GetName(), labelSize, textStyle);
    if (!thumb)
      continue;
    thumb->SetProperty(kPropFile, attachment->Qry_Property(kPropFile));
    thumb->SetProperty(kPropGuid, attachment->Qry_Property(kPropGuid));
    icons->Exec_AddShape(std::move(thumb), false);
  }
  return thumbs;
}

kDrawing* kAttachColl::Exec_BuildThumbList(ICasebookDocument& document, std::int32_t labelWidth)
{
  std::unique_ptr<kDrawing> thumbs = Qry_ThumbList(document, labelWidth);
  if (!thumbs)
    return nullptr;
  while (kDrawing* old = m_transient->Qry_DrawingByName(kThumbListName))
    if (!m_transient->Exec_DetachDrawing(old->Qry_Id()))
      break;
  thumbs->Exec_SetName(kThumbListName);
  return m_transient->Exec_AppendDrawing(std::move(thumbs));
}

int kAttachColl::Qry_PhotoPageImageSize(ICasebookDocument& document, double& width, double& height)
{
  kGlobals* globals = GetCurrentGlobals();
  const ZerurizCache::ZerurizPtr zeruriz = globals ? globals->GetZerurizCache().Qry_ZerurizForDoc(document) : nullptr;
  auto* forms = zeruriz ? dynamic_cast<kWrkBk*>(zeruriz->GetWrkBk()) : nullptr;
  kDrawing* page = forms ? forms->Qry_DrawingByName(attach_coll_pages::kPhotoPageForm) : nullptr;
  if (page == nullptr)
    return 0;
  std::vector<kShape*> links;
  page->Qry_EvidLinks(links);
  if (links.empty())
    return 0;
  const SRect bounds = links.front()->Qry_Bounds();
  const kDgmScale& scale = page->Qry_Scale();
  // World y grows upwards: the height is top less bottom.
  width = scale.LogicalToUnits(static_cast<double>(std::int64_t{bounds.right} - bounds.left), kDgmScale::kInch);
  height = scale.LogicalToUnits(static_cast<double>(std::int64_t{bounds.top} - bounds.bottom), kDgmScale::kInch);
  return 1;
}
