#include "images/ui/tools/ImageCropTools.h"

#include "control/windows/IWindowDrawing.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/WindowMessages.h"
#include "shapes/shape/kShape.h"

#include <utility>

namespace {

// The integer property of the crop tool's pending shape that names the destination.
constexpr WORD kDestinationProperty = 11001;

}  // namespace

ImageCropTools::ImageCropTools(IWindowDrawing& drawing, TargetId owner, PendingShape pending)
    : m_drawing(drawing), m_owner(owner), m_pending(std::move(pending))
{}

void ImageCropTools::Ntfy_Destination(CropDestination destination)
{
  m_destination = destination;
  if (!Cropping() || !m_pending)
    return;
  kShape* pending = m_pending();
  if (pending != nullptr)
    pending->SetPropertyInt(kDestinationProperty, static_cast<int>(destination));
}

void ImageCropTools::Ntfy_CropClicked()
{
  if (Cropping()) {
    EndCrop();
    return;
  }
  m_checked = true;
  PostMessage(m_owner, Messages::kCommandWithParameter, Commands::kCropTool, static_cast<LPARAM>(m_destination));
}

void ImageCropTools::Ntfy_Hidden()
{
  if (Cropping())
    EndCrop();
}

bool ImageCropTools::Cropping() const
{
  IWindowDrawing::ActiveTool tool;
  return m_drawing.Qry_ActiveTool(tool) && tool.command == Commands::kCropTool;
}

void ImageCropTools::EndCrop()
{
  m_checked = false;
  PostMessage(m_owner, Messages::kCommandWithParameter, Commands::kSelectionPointer, 0);
}
