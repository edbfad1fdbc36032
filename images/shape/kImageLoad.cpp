// The image shape's loading and decoding: the bytes read from a file or a casebook attachment, the
// pixels decoded from them on demand and turned with the frame, and the EXIF position of the bytes.
#include "afx/CFile.h"
#include "afx/CFileException.h"
#include "core/files/FileHelpers.h"
#include "core/language/LoadResString.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/closed/closedFigure.h"
#include "geometry/figures/dc/FigureDrawContext.h"
#include "images/conversion/GpsTextUnits.h"
#include "images/shape/kImage.h"
#include "imaging/ExifReader.h"
#include "imaging/ImageMemorySource.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <span>
#include <utility>

namespace {
constexpr UINT kImageUnsupportedString = 5185;  // "File format is not supported"
constexpr UINT kImageNotInitializedString = 5186;
constexpr UINT kPictureOpenErrorString = 5187;  // "Image file open error"
constexpr UINT kImageUnrecognizedFormatString = 5184;
constexpr std::size_t kImageMaxSystemMessage = 255;

// The frame's turn in whole degrees: rounded to the nearest, an exact half toward zero, 360 as 0. A
// turn no 16-bit value holds counts as none, which turns no pixels either.
short FrameDegrees(double radians)
{
  // Step 1: radians to degrees.
  const double degrees = radians * 180.0 / std::numbers::pi;
  if (!std::isfinite(degrees))
    return 0;
  // Step 2: nearest whole degree; std::round takes halves away from zero, so an exact half is cut.
  double whole = std::round(degrees);
  if (std::abs(degrees - std::trunc(degrees)) == 0.5)
    whole = std::trunc(degrees);
  if (whole < std::numeric_limits<short>::min() || whole > std::numeric_limits<short>::max())
    return 0;
  // Step 3: a full turn is no turn.
  const short rounded = static_cast<short>(whole);
  return rounded == 360 ? 0 : rounded;
}
}  // namespace

bool kImage::ReadFileBytes(const std::string& path, std::string& error)
{
  CFile file;
  CFileException failure(CFileException::none);
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone, &failure)) {
    error =
        LoadResString(kPictureOpenErrorString) + " - " + std::string(failure.what()).substr(0, kImageMaxSystemMessage);
    return false;
  }
  std::string copyError;
  if (!CopyFileContents(file, m_fileBytes, &copyError)) {
    DropBytes();
    error = LoadResString(kPictureOpenErrorString) + " - " + copyError;
    return false;
  }
  return true;
}

bool kImage::LoadFromPath(const std::string& path, std::string& error)
{
  DropBytes();
  m_decoded.Free();
  ResetDisplayImage();
  m_decodedRotation = 0;
  error.clear();
  m_typeCode = static_cast<DWORD>(CISImageEx::GuessFileTypeOfFile(path));
  if (m_typeCode == 0) {
    error = LoadResString(kImageUnrecognizedFormatString) + "  (" + path + ")";
    return false;
  }
  if (!ReadFileBytes(path, error))
    return false;
  // Set before decoding, so the picture keeps its origin when its bytes do not decode.
  SetProperty(kFileProperty, path);
  Decode(0, error);
  return error.empty();
}

bool kImage::LoadFromFile(CFile& source, int typeCode, const SRect& frame, std::string& error)
{
  Reset();
  std::string copyError;
  if (!CopyFileContents(source, m_fileBytes, &copyError)) {
    DropBytes();
    error = copyError;
    return false;
  }
  m_typeCode = static_cast<DWORD>(typeCode);
  if (!Decode(0, error))
    return false;
  Exec_SetFigure(cfRect(frame));
  return true;
}

bool kImage::FitFrameToPixels(const SPoint* at, FigureDrawContext* dc, std::string& error)
{
  if (m_decoded.GetWidth() == 0 && !Decode(0, error)) {
    if (at != nullptr)
      Exec_MoveTo(*at);
    return false;
  }
  if (const int width = m_decoded.GetWidth(); width > 0) {
    const int height = m_decoded.GetHeight();
    // One device pixel of the context per image pixel; y grows downwards on the device, upwards in
    // the world.
    const RECT device{0, 0, width, height};
    const SRect world = dc != nullptr ? dc->DeviceToWorld(device) : SRect(0, height, width, 0);
    Exec_SetFigure(cfRect(world));
  }
  if (at != nullptr)
    Exec_MoveTo(*at);
  return error.empty();
}

bool kImage::Decode(short rotation, std::string& error)
{
  SIZE full{};
  const bool decoded = DecodeInto(m_decoded, rotation, SIZE{}, m_originalDepth, full, error);
  // A picture without a type or bytes leaves the pixels and their turn as they were.
  if (m_typeCode != 0 && Qry_ByteCount() != 0)
    m_decodedRotation = rotation;
  return decoded;
}

bool kImage::DecodeInto(kISImageExtended& target, short rotation, SIZE atLeast, int& depth, SIZE& full,
                        std::string& error)
{
  error.clear();
  if (m_typeCode == 0) {
    error = LoadResString(kImageNotInitializedString);
    return false;
  }
  if (Qry_ByteCount() == 0) {
    error = LoadResString(kImageNotInitializedString) + " (2)";
    return false;
  }
  // The block leaves the memory file for the decoder and comes back unchanged: nothing is copied.
  GlobalBlock block = m_fileBytes.Detach();
  target.Free();
  {
    ImageMemorySource source(std::span<const BYTE>(block.Data(), block.Size()));
    const int type = static_cast<int>(m_typeCode);
    if (const int code = target.LoadFromSource(type, source, atLeast); code == kUnsupportedFormat) {
      error = LoadResString(kImageUnsupportedString) + " (" + std::to_string(type) + ")";
    } else if (code != 0) {
      error = GetImageErrorText(code);
    } else {
      depth = target.GetDepth();
      full = target.GetReadFullSize();
      if (depth != 24)
        if (const int converted = target.ConvertTo24Bit(); converted != 0)
          error = GetImageErrorText(converted);
    }
  }
  m_fileBytes.Attach(std::move(block));
  // The pixels turn against the frame's turn, so that they show upright in the turned frame.
  if (target.HasPixels()) {
    if (rotation == 90)
      target.Rotate90(270);
    else if (rotation == 180)
      target.Rotate90(180);
    else if (rotation == 270)
      target.Rotate90(90);
    if (rotation == 90 || rotation == 270)
      std::swap(full.cx, full.cy);
  }
  return error.empty();
}

short kImage::FrameTurn() const
{
  const closedFigure* frame = Qry_Figure();
  return FrameDegrees(frame != nullptr ? frame->Qry_Rotation() : 0.0);
}

bool kImage::EnsureDecoded(std::string& error)
{
  if (Qry_ByteCount() == 0) {
    error = LoadResString(kImageNotInitializedString);
    return false;
  }
  const short degrees = FrameTurn();
  if (m_decoded.GetWidth() != 0 && m_decodedRotation == degrees)
    return true;
  ResetDisplayImage();
  return Decode(degrees, error);
}

bool kImage::EnsureBytes(ICasebookDocument* document, std::string& error)
{
  if (Qry_ByteCount() == 0 && !m_attachmentGuid.empty()) {
    std::string streamName = Qry_Property(kStreamNameProperty);
    if (streamName.empty())
      streamName = kDefaultStreamName;
    if (document == nullptr) {
      error = "Unable to open linked attachment stream for " + m_attachmentGuid;
      return false;
    }
    if (!document->Attachments_OpenLinked(m_attachmentGuid, streamName, m_fileBytes, error)) {
      DropBytes();
      return false;
    }
    m_fileBytes.SeekToBegin();
  }
  return true;
}

bool kImage::LoadFromDocument(ICasebookDocument* document, std::string& error)
{
  return EnsureBytes(document, error) && EnsureDecoded(error);
}

bool kImage::GetImageSize(ICasebookDocument* document, SIZE& size, std::string& error)
{
  if (!LoadFromDocument(document, error))
    return false;
  size = SIZE{m_decoded.GetWidth(), m_decoded.GetHeight()};
  return true;
}

bool kImage::ReadExifLocation(std::string& latitude, std::string& longitude, std::string& altitude,
                              std::string& direction) const
{
  const std::size_t count = Qry_ByteCount();
  if (count == 0)
    return false;
  ImageMemorySource source(std::span<const BYTE>(m_fileBytes.Data(), count));
  std::string time;
  ExifReadGpsInfo(latitude, longitude, altitude, time, direction, source, LoadGpsTextUnits());
  return true;
}
