// The image shape's construction, copying and housekeeping: the constructors of each source, the
// resets, the adjustments and the broadcasts that free memory or rename the attachment link.
#include "images/shape/kImage.h"

#include "afx/TextUtil.h"
#include "core/base/kResult.h"
#include "core/files/FileHelpers.h"
#include "core/language/LoadResString.h"
#include "core/settings/kAppdataPath.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/figures/closed/cfRect.h"
#include "images/conversion/ConvertImageFile.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/shape/ShapeFlags.h"

#include <boost/algorithm/string/replace.hpp>
#include <filesystem>
#include <system_error>

IMPLEMENT_SERIAL(kImage, kCfWrap, SerialSchemaOf("kImage"))

namespace {
constexpr UINT kPictureSaveFailedString = 5181;  // "Save failed - %1"
constexpr UINT kImageUnrecognizedString = 5184;
constexpr UINT kImageUnableToOpenString = 6787;  // "Unable to open %1"
constexpr int kImageModule = 12;
constexpr int kImageSaveFailedLine = 160;
// The temporary PNG of a pasted picture is deleted as soon as it is read.
constexpr std::int64_t kImagePasteFileLifetime = 3600;
constexpr const char* kImageReleaseMemory = "FRIMGMEM";
constexpr const char* kImageGuidsReplaced = "GUIDS_ATTACH_REPLACED";
}  // namespace

kImage::kImage() : m_fileBytes(0x2002, 4096) {}

kImage::kImage(const std::string& path, const SPoint* at, FigureDrawContext* dc, std::string& error) : kImage()
{
  if (!FileExists(path))
    return;
  if (LoadFromPath(path, error)) {
    FitFrameToPixels(at, dc, error);
    SetProperty(kFileProperty, path);
  }
}

kImage::kImage(const std::string& path, const SRect& frame, std::string& error,
               const kImageConversionSettings* settings)
    : kImage()
{
  std::string working = path;
  if (settings != nullptr) {
    std::string converted;
    const kResult result = ConvertImageFile(path, converted, *settings);
    if (!result.m_ok) {
      error = result.m_msgText;
      return;
    }
    working = converted;
  }
  if (!FileExists(working)) {
    error = boost::algorithm::replace_all_copy(LoadResString(kImageUnableToOpenString), "%1", working);
    return;
  }
  if (LoadFromPath(working, error)) {
    Exec_SetFigure(cfRect(frame));
    // The original path, not the converted copy's: that is the file the user chose.
    SetProperty(kFileProperty, path);
  }
}

kImage::kImage(const std::string& path, const SRect& frame) : kImage()
{
  m_typeCode = static_cast<DWORD>(CISImageEx::GuessFileTypeOfFile(path));
  if (m_typeCode != 0) {
    std::string ignored;
    if (ReadFileBytes(path, ignored))
      SetProperty(kFileProperty, path);
  }
  Exec_SetFigure(cfRect(frame));
}

kImage::kImage(const GlobalBlock& dib, FigureDrawContext* dc, std::string& error) : kImage()
{
  kISImageExtended pasted;
  if (pasted.FromDIB(dib) != 0) {
    error = LoadResString(kImageUnrecognizedString);
    return;
  }
  std::string temporary;
  if (!kAppdataPath().CreateTempFileName(temporary, "png", kImagePasteFileLifetime, error))
    return;
  if (pasted.SaveFile(temporary, ImageType::kPng) != 0) {
    error = kResult(false, kPictureSaveFailedString, kImageModule, kImageSaveFailedLine).Arg1(temporary).m_msgText;
  } else {
    const SPoint origin(0, 0);
    if (LoadFromPath(temporary, error))
      FitFrameToPixels(&origin, dc, error);
  }
  std::error_code ignored;
  std::filesystem::remove(temporary, ignored);
}

kImage::kImage(const kImage& other) : kCfWrap(other), m_fileBytes(0x2002, 4096)
{
  Assign(other);
}

kImage::~kImage() = default;

void kImage::Assign(const kImage& other)
{
  if (&other == this)
    return;
  Reset();
  kCfWrap::Exec_AssignFrom(other);
  if (const std::size_t count = other.Qry_ByteCount(); count != 0) {
    m_fileBytes.Write(other.m_fileBytes.Data(), static_cast<UINT>(count));
    m_fileBytes.SeekToBegin();
  }
  m_typeCode = other.m_typeCode;
  m_brightness = other.m_brightness;
  m_contrast = other.m_contrast;
  m_midtones = other.m_midtones;
  m_visibility = other.m_visibility;
}

std::vector<BYTE> kImage::Qry_Bytes() const
{
  const std::size_t count = Qry_ByteCount();
  return count == 0 ? std::vector<BYTE>() : std::vector<BYTE>(m_fileBytes.Data(), m_fileBytes.Data() + count);
}

void kImage::DropBytes()
{
  // Detaching frees the block; the file stays usable, empty.
  m_fileBytes.Detach();
}

void kImage::Reset()
{
  m_brightness = 0;
  m_contrast = 0;
  m_midtones = 0;
  m_visibility = 100;
  m_decodedRotation = 0;
  m_typeCode = 0;
  m_originalDepth = 0;
  m_decoded.Free();
  m_attachmentGuid.clear();
  DropBytes();
  ResetDisplayImage();
}

void kImage::ResetDisplayImage()
{
  m_displayCache = DisplayCache::kNone;
  m_displayCrop = RECT{};
  m_displayOffsetX = 0;
  m_displayOffsetY = 0;
  m_displayWorldWidth = 0;
  m_displayWorldHeight = 0;
  m_displayZoom = 0.0;
  m_display.Free();
}

void kImage::ReleaseImageData()
{
  m_decoded.Free();
  ResetDisplayImage();
  // A self-contained image's bytes could not be read again, so only a linked image lets them go.
  if (!m_attachmentGuid.empty())
    DropBytes();
}

void kImage::SetEffects(short brightness, short contrast, short midtones)
{
  if (brightness == m_brightness && contrast == m_contrast && midtones == m_midtones)
    return;
  m_brightness = brightness;
  m_contrast = contrast;
  m_midtones = midtones;
  ResetDisplayImage();
}

void kImage::SetVisibility(short visibility)
{
  if (visibility == m_visibility)
    return;
  m_visibility = visibility;
  ResetDisplayImage();
}

std::unique_ptr<kShape> kImage::Clone() const
{
  if (Qry_ByteCount() != 0) {
    // A copy with its own bytes may be placed anywhere, so it is not position-locked.
    auto copy = std::make_unique<kImage>(*this);
    copy->SetFlag(1, ShapeFlag::kPositionLocked, false);
    return copy;
  }
  // Without bytes the copy keeps the attachment link, which only the stored form carries.
  return ReadShapeFromGlobalMem(WriteShapeToGlobalMem(*this));
}

void kImage::Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources)
{
  if (TextUtil::EqualsNoCase(key, kImageReleaseMemory)) {
    ReleaseImageData();
    return;
  }
  if (key == kImageGuidsReplaced && !m_attachmentGuid.empty()) {
    if (resources.replacementMap != nullptr)
      if (const auto found = resources.replacementMap->find(m_attachmentGuid); found != resources.replacementMap->end())
        m_attachmentGuid = found->second;
    return;
  }
  kCfWrap::Ntfy_broadcast(key, data, resources);
}
