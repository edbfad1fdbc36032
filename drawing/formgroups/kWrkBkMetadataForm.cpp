/*
 * Builds the metadata form of an attachment workbook and appends it as a further drawing. The
 * scene type property decides between the image form and the general attachment form, a document
 * property names the master, and a copy of that master is filled on its "Form Entry" layer. Image
 * details come from the workbook and the picture's EXIF GPS data, the file type from the file name
 * and an edit table. Nothing is appended when the document, the form name or the copy is absent.
 */
#include "afx/TextUtil.h"
#include "core/base/GlobalUtil.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/tables/DocProperties.h"
#include "core/tables/EditTableCache.h"
#include "core/tables/ShapeProperties.h"
#include "core/tables/kEditTable.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/rows/ZerurizRowSource.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes/seams/ImageShapeServices.h"

#include <cstdlib>

namespace wrkbk_metadata_form {
// Document properties naming the metadata forms.
constexpr std::uint16_t kDocPropImageMetadata = 16;
// Workbook properties of the attachment.
constexpr int kKindImage = 10;
constexpr const char* kEntryLayer = "Form Entry";
constexpr const char* kMimeTable = "MimeType";

// The extension of the file name without its dot, trimmed; empty without one.
std::string Extension(const std::string& file)
{
  const std::size_t dot = file.rfind('.');
  const std::size_t folder = file.find_last_of("\\/");
  // A dot before the last separator belongs to a folder, so "a.b/photo" has no extension while
  // "a.b/photo.jpg" gives "jpg".
  if (dot == std::string::npos || (folder != std::string::npos && folder > dot))
    return {};
  return TextUtil::Trim(file.substr(dot + 1));
}

// The MIME type the "MimeType" edit table gives the extension; empty without the table or the code.
std::string MimeType(const std::string& extension)
{
  kGlobals* globals = GetCurrentGlobals();
  EditTableCache::TablePtr table;
  if (globals == nullptr || !globals->GetEditTableCache().LoadEditTable(kMimeTable, table).m_ok || !table)
    return {};
  return table->Qry_TextForCode(extension);
}

// The item's text when the value is not empty.
void SetItem(kDrawing& form, const std::string& item, const std::string& value)
{
  // An empty value leaves the text that the master form already holds in the item.
  if (!value.empty())
    form.Exec_SetLayerShapeText(kEntryLayer, item, value);
}
}  // namespace wrkbk_metadata_form

kDrawing* kWrkBk::Exec_CreateMetadataForm(ICasebookDocument* document)
{
  if (document == nullptr)
    return nullptr;
  // An empty or non-numeric scene type reads as 0 and so selects the attachment form.
  const bool image = std::atoi(Qry_Property(kPropSceneType).c_str()) == wrkbk_metadata_form::kKindImage;
  const std::string formName =
      document->GetDocProperty(image ? wrkbk_metadata_form::kDocPropImageMetadata : kDocPropFsAttachMetadata);
  if (formName.empty())
    return nullptr;
  std::unique_ptr<kDrawing> form = ZerurizFormCopy(*document, formName);
  if (!form)
    return nullptr;
  form->Exec_SetName(image ? "Image Metadata" : "Attachment Metadata");

  if (image && Qry_DrawingCount() > 0) {
    wrkbk_metadata_form::SetItem(*form, "Description", Qry_Property(kPropDescription));
    kDrawing* page = nullptr;
    kShape* picture = nullptr;
    ImageGpsTexts gps;
    // The GPS read dereferences the picture, so it must come after the page lookup has succeeded.
    if (Qry_ImagePage(page, picture) && ReadImageExifGps(*picture, gps)) {
      wrkbk_metadata_form::SetItem(*form, "Image_Latitude", gps.latitude);
      wrkbk_metadata_form::SetItem(*form, "Image_Longitude", gps.longitude);
      wrkbk_metadata_form::SetItem(*form, "Image_Altitude", gps.altitude);
      wrkbk_metadata_form::SetItem(*form, "Image_CameraDir", gps.cameraDirection);
    }
  }
  const std::string extension = GlobalUtil::ToLowerCopy(wrkbk_metadata_form::Extension(Qry_Property(kPropFile)));
  if (!extension.empty()) {
    // Written without the empty check of SetItem, so an extension missing from the table puts an
    // empty text in the item.
    form->Exec_SetLayerShapeText(wrkbk_metadata_form::kEntryLayer, "Attachment_MimeType",
                                 wrkbk_metadata_form::MimeType(extension));
    form->Exec_SetLayerShapeText(wrkbk_metadata_form::kEntryLayer, "Attachment_FileExt", extension);
  }
  // Ownership passes to the workbook here; the form must be complete before this point, as the
  // local pointer is empty afterwards.
  return Exec_AppendDrawing(std::move(form));
}
