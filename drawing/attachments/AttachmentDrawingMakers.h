#pragma once
// The drawings the casebook document makes when it attaches files (core/seams/model/AttachmentDrawings.h).

#include <memory>
#include <string>

class CBitmap;
class ICasebookDocument;
class kDgmScale;
class kDrawing;
class kShape;

// The image page of an attached picture: named `name`, at the scale, scene type 10 with the image
// pages' text height, drawing flag 0x1 cleared, the image alone on layer "Image"; its icon is the
// thumbnail when one is given (24 bits), else the drawing rendered.
std::unique_ptr<kDrawing> MakeAttachmentImageDrawing(const std::string& name, const kDgmScale& scale,
                                                     std::unique_ptr<kShape> image, const CBitmap* thumbnail,
                                                     ICasebookDocument& document);

// Installs the makers for the casebook document: the image page above, and for any other file a
// kStrmWrapDrawing that stores its bytes in the attachment's storage under the attachment's GUID.
void InstallAttachmentDrawings();
