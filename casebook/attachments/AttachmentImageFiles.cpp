/*
 * Gives attachment code three helpers: finding the picture in an attachment's workbook, choosing a
 * file extension for an image type, and naming a temporary file. They share no state, but an
 * extension from the second can be passed to the third.
 */
#include "casebook/attachments/AttachmentImageFiles.h"

#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/settings/kAppdataPath.h"
#include "drawing/workbook/kWrkBk.h"
#include "imaging/CISImageEx.h"

#include <cstdint>
#include <map>

namespace attachment_image_files {
// The medium lifetime when no globals are registered.
constexpr std::int64_t kDefaultFileLifetime = 14400;
}  // namespace attachment_image_files

// Null when the attachment is null, is not a kWrkBk or has no image page; the caller's page
// pointer is then left as it was.
kShape* AttachmentImage(IWorkbook* attachment, kDrawing** page)
{
  auto* workbook = dynamic_cast<kWrkBk*>(attachment);
  kDrawing* imagePage = nullptr;
  kShape* image = nullptr;
  if (!workbook || !workbook->Qry_ImagePage(imagePage, image))
    return nullptr;
  if (page)
    *page = imagePage;
  return image;
}

// Variants of a format share its extension, so kPng, kPng8 and kPng1 all give "png". An unlisted
// type gives an empty string.
std::string ImageTypeExtension(int type)
{
  static const std::map<int, std::string> kExtensions = {
      {ImageType::kJpeg, "jpg"},  {ImageType::kJpegGray, "jpg"}, {ImageType::kPng, "png"},
      {ImageType::kPng8, "png"},  {ImageType::kPng1, "png"},     {ImageType::kBmp, "bmp"},
      {ImageType::kBmp8, "bmp"},  {ImageType::kBmp1, "bmp"},     {ImageType::kPcx, "pcx"},
      {ImageType::kPcx8, "pcx"},  {ImageType::kTiff, "tif"},     {ImageType::kTiff8, "tif"},
      {ImageType::kTiff1, "tif"}, {ImageType::kTarga, "tga"},    {ImageType::kTarga8, "tga"},
      {ImageType::kGif, "gif"},   {ImageType::kPsd, "psd"},      {ImageType::kPsd8, "psd"}};
  const auto found = kExtensions.find(type);
  return found == kExtensions.end() ? std::string() : found->second;
}

std::optional<std::string> MediumLifetimeTempFile(const std::string& extension, std::string& error)
{
  const kGlobals* globals = GetCurrentGlobals();
  // The lifetime is asked for on each call, so the default applies only while no globals are
  // registered.
  const std::int64_t lifetime =
      globals ? globals->GetTempFileLifetime(kLifetimeHours) : attachment_image_files::kDefaultFileLifetime;
  std::string path;
  if (!kAppdataPath().CreateTempFileName(path, extension, lifetime, error))
    return std::nullopt;
  return path;
}

// For callers that need no reason: a failure still shows as an empty optional, but its text is
// dropped.
std::optional<std::string> MediumLifetimeTempFile(const std::string& extension)
{
  std::string error;
  return MediumLifetimeTempFile(extension, error);
}
