/*
 * Holds the attachment drawing functions in a file-local slot. Wrapping a file and writing the
 * wrapped file have forwarders here; makeImageDrawing has none, so its callers fetch the set and
 * must test that member themselves.
 */
#include "core/seams/model/AttachmentDrawings.h"

#include "core/seams/model/IDrawing.h"
#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<AttachmentDrawingServices> gAttachmentDrawings;
}  // namespace

AttachmentDrawingServices SetAttachmentDrawingServices(AttachmentDrawingServices services)
{
  return gAttachmentDrawings.Exchange(std::move(services));
}

AttachmentDrawingServices GetAttachmentDrawingServices()
{
  return gAttachmentDrawings.Get();
}

std::unique_ptr<IDrawing> MakeFileWrappingDrawing(const std::string& name, const std::string& path,
                                                  const kDgmScale& scale, std::string& error)
{
  const AttachmentDrawingServices services = gAttachmentDrawings.Get();
  // Without wrapFile, text already in `error` stays there, so callers that show it should clear it
  // first.
  return services.wrapFile ? services.wrapFile(name, path, scale, error) : nullptr;
}

bool WriteWrappedFile(IDrawing& drawing, storage::Storage& storage, const std::string& guid)
{
  const AttachmentDrawingServices services = gAttachmentDrawings.Get();
  return services.writeWrappedFile && services.writeWrappedFile(drawing, storage, guid);
}
