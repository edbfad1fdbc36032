#pragma once
// What the evidence view does with pictures: a picture on the clipboard becomes a new attachment, and
// the shown photograph is saved as its original bytes or with its annotations.

#include "images/shape/kImage.h"

#include <functional>
#include <string>

class ICasebookDocument;
class kDrawing;

namespace evidence_view {

// The frame's way of attaching the file at the path (message 1775).
using AttachFile = std::function<void(const std::string& path)>;

// The clipboard's packed bitmap, read through the validated reader, goes as a temporary JPEG file to
// `attach` and the file is deleted afterwards. False, attaching nothing, when the clipboard offers no
// readable picture or the file cannot be written; failures show nothing.
bool Exec_PasteAttachment(const AttachFile& attach);

// The save windows of the two ways of saving a photograph.
struct PictureSaveWindows {
  ImageSaveWindow original;
  AnnotatedExportWindow annotated;
};

// The photograph of the image page: the first image shape of its layer "Image"; null without one.
kImage* Qry_PagePicture(kDrawing& page);
// Saves the page's photograph, its original bytes or the picture with the page's annotations over
// it; a photograph without a name takes the page's first. False when there is none or nothing was
// written.
bool Exec_SaveImage(kDrawing& page, ICasebookDocument* document, bool original, const PictureSaveWindows& windows);

}  // namespace evidence_view
