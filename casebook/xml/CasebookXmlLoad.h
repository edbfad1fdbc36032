#pragma once
// What the builders of casebooks from implicit casebook XML share.

#include <functional>

class CCasebookDoc;
class XmlCursor;
struct kBroadcastResources;

namespace casebookxmlload {

// The attachments of the root's "attachmentList" (after "FormGroupList") attached to the new casebook,
// each under a new GUID; when an image's annotation drawing was rebuilt under its new GUID, the
// workbook hears "GUIDS_ATTACH_REPLACED" with the old to new map. Nothing without the drawing model's
// attachment collection or the element.
void LoadAttachmentsFromXml(XmlCursor& xml, CCasebookDoc& document, kBroadcastResources& resources,
                            const std::function<void()>& elementRead);

}  // namespace casebookxmlload
