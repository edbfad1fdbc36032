// The evidence link in casebook XML: the picture with its metadata form in the Save-as-XML export,
// and the linked attachment's GUID in the implicit casebook XML.
#include "casebook/attachments/AttachmentImageFiles.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/xml/SaveAsXmlOptions.h"
#include "casebook/xml/SaveAsXmlSections.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/rows/FormItemXml.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/pictures/fiEvidLink.h"
#include "markup/XmlCursor.h"

#include <optional>
#include <string>
#include <vector>

namespace {
// Storing and loading share this name; after a change, XML written earlier would load without
// setting the link.
constexpr const char* kGuidElement = "imageGuid";
}  // namespace

// Each lookup that fails returns before xml.Enter(), so an item with no GUID, no matching
// attachment or no image leaves the cursor where it was.
void fiEvidLink::Exec_StoreXmlExport(XmlCursor& xml, ICasebookDocument* document, kDrawing&,
                                     const std::string& basePath, XmlPathWriteState& state)
{
  auto* casebook = dynamic_cast<CCasebookDoc*>(document);
  kAttachColl* attachments = casebook != nullptr ? casebook->GetAttachments() : nullptr;
  const std::string guid = Qry_Property(kPropLinkEvidGuid);
  kWrkBk* attachment = nullptr;
  if (attachments == nullptr || guid.empty() || !attachments->Qry_ByProperty(kPropAttachmentGuid, guid, attachment))
    return;
  kDrawing* imagePage = nullptr;
  kShape* image = AttachmentImage(attachment, &imagePage);
  if (image == nullptr)
    return;
  const bool asFiles = SaveAsXmlOptions::ImageFileDelivery(state.contentSelection);
  const std::optional<save_as_xml::ImageOutput> output =
      save_as_xml::RenderAttachedImage(*image, *casebook, imagePage, asFiles);
  if (!output)
    return;
  // The metadata items write their own values, as they do at their own paths.
  auto writeValue = [&](kShape& item, kDrawing& page, const std::string& name, XmlCursor& at) {
    if (!at.AddElement(name))
      return false;
    // An item that is not a formItem still gets its element, just without a value, and counts as
    // written.
    if (auto* metadataItem = dynamic_cast<formItem*>(&item))
      metadataItem->Exec_StoreXmlExport(at, document, page, basePath, state);
    return true;
  };
  // Enter and Leave must stay paired: a return between them would leave the caller's cursor one
  // level too deep.
  xml.Enter();
  save_as_xml::WriteImageContent(*casebook, *attachment, *image, guid, *output, xml, asFiles, state.errors,
                                 "ImageMetadata", writeValue);
  xml.Leave();
}

void fiEvidLink::CasebookStoreXmlImplicit(XmlCursor& xml, kParentResources&)
{
  // An unlinked item stores an empty GUID, which clears the link on loading, whereas a missing
  // element keeps it.
  if (FormItemXml::AddItemElement(xml, *this))
    xml.AddChild(kGuidElement, Qry_Property(kPropLinkEvidGuid));
}

void fiEvidLink::CasebookLoadXmlImplicit(XmlCursor& xml, kParentResources&)
{
  // The search runs forward from the current child, so it has to restart at the first one.
  xml.ResetChild();
  if (!xml.FindChild(kGuidElement))
    return;
  SetProperty(kPropLinkEvidGuid, xml.ChildData());
  // Draw_Cached compares only the drawing's command counter, not the GUID: if the old and new
  // photographs both stood at 3, the old picture would stay on screen.
  Exec_DropImageCache();
}
