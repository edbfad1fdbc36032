#pragma once
// The drawings of attachments that the casebook document makes when it attaches files: an image page
// around an image shape, and a drawing that wraps a file's bytes. The drawing subsystem installs the
// makers at start-up; until then none is made and nothing is attached.

#include <functional>
#include <memory>
#include <string>

class CBitmap;
class ICasebookDocument;
class IDrawing;
class kDgmScale;
class kShape;
namespace storage {
class Storage;
}

struct AttachmentDrawingServices {
  // A drawing named `name` with the scale whose one layer "Image" holds the image shape: property 82
  // "10", the image pages' default text height, the drawing flag 0x1 cleared, and as its preview the
  // thumbnail when one is given, else the drawing rendered for the document. Null when it cannot be
  // made.
  std::function<std::unique_ptr<IDrawing>(const std::string& name, const kDgmScale& scale,
                                          std::unique_ptr<kShape> image, const CBitmap* thumbnail,
                                          ICasebookDocument& document)>
      makeImageDrawing;
  // A drawing of the scale that wraps the bytes of the file at the path under the name; null with the
  // reason in `error` (which may be empty) when the file cannot be wrapped.
  std::function<std::unique_ptr<IDrawing>(const std::string& name, const std::string& path, const kDgmScale& scale,
                                          std::string& error)>
      wrapFile;
  // The wrapping drawing writes its file into the attachment's storage, which it knows by the GUID
  // from then on; false when that fails.
  std::function<bool(IDrawing& drawing, storage::Storage& storage, const std::string& guid)> writeWrappedFile;
};

// Installs the services and returns the ones they replace.
AttachmentDrawingServices SetAttachmentDrawingServices(AttachmentDrawingServices services);
// The installed services; empty while none are.
AttachmentDrawingServices GetAttachmentDrawingServices();
// The drawing that wraps the file (wrapFile); null, with `error` untouched, while the drawing subsystem
// is not installed.
std::unique_ptr<IDrawing> MakeFileWrappingDrawing(const std::string& name, const std::string& path,
                                                  const kDgmScale& scale, std::string& error);
// Writes a wrapping drawing's file into the storage (writeWrappedFile); false while the drawing subsystem
// is not installed.
bool WriteWrappedFile(IDrawing& drawing, storage::Storage& storage, const std::string& guid);
