#include "images/ui/tools/ImageCropTools.h"

#include "control/windows/IWindowDrawing.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/WindowMessages.h"
#include "shapes/shape/kShape.h"

namespace {

// The integer property of the crop tool's pending shape that names the destination.
constexpr WORD kDestinationProperty = 11001;

}  // namespace

ImageCropTools::ImageCropTools(IWindowDrawing& drawing, TargetId owner) : m_drawing(drawing), m_owner(owner) {}

void ImageCropTools::Ntfy_Destination(CropDestination destination)
{
  m_destination = destination;
  if (!Cropping())
    return;
  // The crop under way is the active layer's pending shape; its area command reads the destination.
  kShape* pending = m_drawing.Qry_PendingShape();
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
