// The crop tool's area command on an image shape: the chosen part of the adjusted picture becomes a
// new attachment, goes to the clipboard, or replaces the picture as one undoable step.
#include "afx/MessageBox.h"
#include "core/app/CAppCommon.h"
#include "core/language/LoadResString.h"
#include "core/seams/desktop/ClipboardServices.h"
#include "core/seams/desktop/IEditorFrame.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/settings/kAppdataPath.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "images/shape/kImage.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/shape/CmdRequest.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace {

constexpr UINT kCropImageString = 5190;    // "Crop Image"
constexpr UINT kOnClipboardString = 5189;  // "Image has been placed on the clipboard"
// The crop file lives only as long as the command that reads it.
constexpr std::int64_t kCropFileLifetime = 60;

// The part of the picture under the world area, origin at the frame's top-left corner, each edge
// truncated toward zero and held inside the picture.
RECT PixelRect(const SRect& area, const SRect& frame, int pixelWidth, int pixelHeight)
{
  const double width = frame.Width();
  const double height = frame.Height();
  const auto across = [&](std::int64_t offset) { return static_cast<int>(offset / width * pixelWidth); };
  const auto down = [&](std::int64_t offset) { return static_cast<int>(offset / height * pixelHeight); };
  RECT pixels;
  pixels.left = std::max(0, across(std::int64_t{area.left} - frame.left));
  pixels.top = std::max(0, down(std::int64_t{frame.top} - area.top));
  pixels.right = std::min(pixelWidth - 1, across(std::int64_t{area.right} - frame.left));
  pixels.bottom = std::min(pixelHeight - 1, down(std::int64_t{frame.top} - area.bottom));
  return pixels;
}

// Deletes the file when it goes out of scope, whichever way the command ends.
struct TemporaryFile {
  std::string path;
  ~TemporaryFile()
  {
    std::error_code ignored;
    if (!path.empty())
      std::filesystem::remove(path, ignored);
  }
};

}  // namespace

bool kImage::ApplyAreaCommand(ICasebookDocument* document, kDrawWndContext& context, ICmdMachine& machine,
                              const SRect& area, int destination)
{
  // 1. Only the part of the area over the photograph counts.
  const SRect frame = Qry_Figure() != nullptr ? Qry_Figure()->Qry_BoundingRect() : Qry_Bounds();
  const SRect part(std::max(area.left, frame.left), std::min(area.top, frame.top), std::min(area.right, frame.right),
                   std::max(area.bottom, frame.bottom));
  if (part.Width() <= 0 || part.Height() <= 0)
    return false;
  // 2. The adjusted picture.
  std::string error;
  if (!LoadFromDocument(document, error) || !m_decoded.HasPixels())
    return false;
  kISImageExtended copy;
  if (copy.CopyFrom(m_decoded) != 0 || (copy.GetDepth() != 24 && copy.ConvertTo24Bit() != 0))
    return false;
  ApplyEffects(copy);
  ApplyVisibility(copy);
  // 3. Cropped to the pixels under the area.
  const RECT pixels = PixelRect(part, frame, copy.GetWidth(), copy.GetHeight());
  if (pixels.right - pixels.left <= 0 || pixels.bottom - pixels.top <= 0 || copy.Crop(pixels) != 0)
    return false;

  if (destination == kCropToClipboard) {
    ClipboardContent content;
    content.dib = copy.ToDIB();
    if (content.dib.IsNull() || !SetClipboardContent(content))
      return false;
    if (IsMessageDisplayOn())
      AfxMessageBox(LoadResString(kOnClipboardString), MB_OK);
    return true;
  }
  if (destination != kCropToAttachment && destination != kCropInPlace)
    return false;
  // 4. The part as a file of the image's own type.
  std::string name;
  std::string extension;
  GetExportName(name, extension);
  TemporaryFile file;
  if (!kAppdataPath().CreateTempFileName(file.path, extension, kCropFileLifetime, error) ||
      copy.SaveFile(file.path, Qry_TypeCode()) != 0)
    return false;
  if (destination == kCropToAttachment) {
    // Message 1775: the frame attaches the file to its casebook.
    const CAppCommon* app = GetAppCommon();
    if (IEditorFrame* editorFrame = app != nullptr ? app->GetActiveFrame() : nullptr)
      editorFrame->Exec_AttachFile(file.path);
    return true;
  }
  kImage cropped(file.path, part, error, nullptr);
  if (!error.empty())
    return false;
  CmdRequest request = machine.MakeRequest("kCmdMorphShape", kCropImageString);
  request.snapshot = SaveObjectToGlobalMem(*this);
  request.description = LoadResString(kCropImageString);
  machine.Exec_AddCmd(std::move(request));
  context.InvalidateWorldRect(Qry_Bounds());
  Assign(cropped);
  context.InvalidateWorldRect(Qry_Bounds());
  return true;
}
