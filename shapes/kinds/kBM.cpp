// The bitmap shape's data and answers: construction, copying, the picture written from a packed
// bitmap and checked before use, the archive form, the thumbnail stream, paint and input.
#include "shapes/kinds/kBM.h"

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CFile.h"
#include "core/commands/DrawingCommands.h"
#include "core/display/DibHelpers.h"
#include "core/seams/model/CheckBoxBitmaps.h"
#include "core/tables/PropertyTables.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/closed/closedFigure.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/shape/CmdRequest.h"
#include "shapes/shape/ShapeFlags.h"
#include "storage/Storage.h"
#include "storage/Stream.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

IMPLEMENT_SERIAL(kBM, kCfWrap, SerialSchemaOf("kBM"))

namespace {
constexpr UINT kBmTypeName = 5021;
constexpr UINT kBmPropertiesTitle = 5816;
constexpr UINT kBmSettingsPage = 1025;
constexpr WORD kBmBitmapFileType = 0x4D42;
constexpr std::size_t kBmInfoHeaderSize = 40;
constexpr const char* kBmDefaultStreamName = "Thumbnail";

// Copies with memcpy because header fields need not be aligned. There is no range check here, so
// the caller must test the size first.
template <typename T>
T BmReadAt(std::span<const BYTE> bytes, std::size_t offset)
{
  T value{};
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}

// Overwrites existing bytes and does not grow the vector, so the header space has to be allocated
// beforehand.
template <typename T>
void BmWriteAt(std::vector<BYTE>& bytes, std::size_t offset, T value)
{
  std::memcpy(bytes.data() + offset, &value, sizeof(T));
}
}  // namespace

kBM::kBM() = default;

// Takes the bytes from the start of the file until a read returns 0, without checking them;
// Qry_PackedDib does that when the picture is drawn. The figure stays as large as rect.
kBM::kBM(const SRect& rect, CFile& source) : kCfWrap(rect)
{
  source.SeekToBegin();
  BYTE buffer[4096];
  for (UINT read = source.Read(buffer, sizeof(buffer)); read != 0; read = source.Read(buffer, sizeof(buffer)))
    m_picture.insert(m_picture.end(), buffer, buffer + read);
}

// With a usable bitmap only the centre of rect survives, since SetDIB sizes the figure by the
// pixels.
kBM::kBM(const SRect& rect, const GlobalBlock& dib) : kCfWrap(rect)
{
  if (dib)
    SetDIB(dib);
}

kBM::kBM(const GlobalBlock& dib) : kCfWrap(SPoint(0, 0), 10, 10)
{
  if (dib)
    SetDIB(dib);
}

// The picture is not in the base class, so it has to be copied here; the stream path is left empty
// as in any assignment.
kBM::kBM(const kBM& other) : kCfWrap(other)
{
  Exec_AssignFrom(other);
}

kBM::~kBM() = default;

void kBM::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar << kSchema;
    kCfWrap::Serialize(ar);
    // The bytes go into the archive only while no stream holds them. With a stream path set, the
    // size is written as 0 and LoadThumbnail has to fetch the picture later.
    const bool inline_ = m_streamPath.empty() && !m_picture.empty();
    ar << static_cast<DWORD>(inline_ ? m_picture.size() : 0);
    if (inline_)
      ar.Write(m_picture.data(), static_cast<UINT>(m_picture.size()));
    ar << m_streamPath;
    return;
  }
  BYTE schema = 0;
  ar >> schema;
  kCfWrap::Serialize(ar);
  m_picture.clear();
  DWORD size = 0;
  ar >> size;
  // Comes before the resize, so that the length read from the archive is tested before it decides
  // an allocation.
  ar.RequireBytes(size);
  m_picture.resize(size);
  ar.ReadExact(m_picture.data(), size);
  // Records below schema 2 end without a path; reading one would take bytes that belong to
  // whatever follows.
  m_streamPath = schema >= 2 ? ar.ReadCString() : std::string();
}

void kBM::Exec_AssignFrom(const kBM& other)
{
  kCfWrap::Exec_AssignFrom(other);
  m_picture = other.m_picture;
  // The copy holds its own bytes, so it must archive them inline and not point to the other
  // object's stream.
  m_streamPath.clear();
}

// A block that fails CheckDib, or has a core header, leaves both picture and figure as they were.
void kBM::SetDIB(const GlobalBlock& dib)
{
  const std::span<const BYTE> packed(dib.Data(), dib.Size());
  const std::optional<DibLayout> layout = CheckDib(packed);
  if (!layout || layout->coreHeader)
    return;
  // Must be read before the figure is replaced. A 200 by 100 bitmap ends up 200 wide and 100 high
  // around this centre.
  const SRect before = Qry_Bounds();
  // Step 2: the file header in front of the whole packed bitmap.
  m_picture.assign(kFileHeaderSize, 0);
  BmWriteAt<WORD>(m_picture, 0, kBmBitmapFileType);
  BmWriteAt<DWORD>(m_picture, 2, static_cast<DWORD>(packed.size() + kFileHeaderSize));
  // Offset of the pixel rows: with 256 colours and the 14-byte file header, 1024 + 14 + 40 = 1078.
  BmWriteAt<DWORD>(m_picture, 10, static_cast<DWORD>(DibNumColors(packed) * 4 + kFileHeaderSize + kBmInfoHeaderSize));
  m_picture.insert(m_picture.end(), packed.begin(), packed.end());
  // Step 3: one world unit per pixel, the height negated, then back to the old centre.
  Exec_AdoptFigure(
      std::make_unique<cfRect>(SPoint(layout->width / 2, layout->height / 2), layout->width, -layout->height, 0.0));
  Exec_MoveTo(before.Qry_Center());
}

// Returns header, colour table and rows in one gapless block, or an empty block if the picture
// fails a check.
GlobalBlock kBM::Qry_PackedDib() const
{
  const std::span<const BYTE> file(m_picture);
  if (file.size() <= kFileHeaderSize || BmReadAt<WORD>(file, 0) != kBmBitmapFileType)
    return {};
  const std::span<const BYTE> packed = file.subspan(kFileHeaderSize);
  const std::optional<DibLayout> layout = CheckDib(packed);
  if (!layout || layout->coreHeader || layout->headerSize != kBmInfoHeaderSize)
    return {};
  // The rows lie where the file header points, after the colour table and within the picture.
  const std::uint64_t offBits = BmReadAt<DWORD>(file, 10);
  // For a 40-byte header without colour table this is 54. The sums are made in 64 bits, so large
  // values from the file cannot wrap round.
  const std::uint64_t tableEnd = kFileHeaderSize + std::uint64_t{layout->bitsOffset};
  if (offBits < tableEnd || offBits + layout->bitsSize > file.size())
    return {};
  GlobalBlock block(packed.data(), layout->bitsOffset + layout->bitsSize);
  // The constructor copied the bytes right after the colour table. If offBits leaves a gap there,
  // those are not the rows, so the real ones are written over them.
  std::memcpy(block.Data() + layout->bitsOffset, file.data() + offBits, layout->bitsSize);
  return block;
}

int kBM::SaveThumbnail(storage::Storage& storage, const std::string& streamPath, std::string streamName)
{
  if (streamName.empty())
    streamName = kBmDefaultStreamName;
  if (m_picture.empty())
    return 0;
  std::unique_ptr<storage::Stream> stream;
  if (storage.CreateStream(streamName, storage::CreateDisposition::Replace, stream) != storage::Status::Ok)
    return 0;
  if (stream->SetSize(m_picture.size()) != storage::Status::Ok ||
      stream->Write(m_picture.data(), m_picture.size()) != storage::Status::Ok)
    return 0;
  // Set only after the whole picture is written, because a path makes Serialize leave the bytes
  // out.
  m_streamPath = streamPath;
  SetProperty(kStreamNameProperty, streamName);
  return 0;
}

// The path only tells that the picture lives in a stream; the stream is opened by the name
// property. On failure the current picture stays.
void kBM::LoadThumbnail(storage::Storage& storage)
{
  const std::string name = Qry_Property(kStreamNameProperty);
  if (m_streamPath.empty() || name.empty())
    return;
  std::unique_ptr<storage::Stream> stream;
  if (storage.OpenStream(name, storage::Access::Read, stream) != storage::Status::Ok)
    return;
  std::vector<std::uint8_t> bytes;
  if (stream->ReadToEnd(bytes) == storage::Status::Ok)
    m_picture.assign(bytes.begin(), bytes.end());
}

void kBM::SerializeThumbnail(CArchive& ar)
{
  if (ar.IsStoring()) {
    if (!m_picture.empty())
      ar.Write(m_picture.data(), static_cast<UINT>(m_picture.size()));
    return;
  }
  // The stream holds the picture alone, so its length is what remains to be read.
  const ULONGLONG size = ar.BytesRemaining();
  // CArchive::Read takes a UINT count, so a longer stream is not read in part but ignored.
  if (size == 0 || size > std::numeric_limits<UINT>::max())
    return;
  std::vector<BYTE> picture(static_cast<std::size_t>(size));
  // A short read drops the buffer and keeps the old picture.
  if (ar.Read(picture.data(), static_cast<UINT>(size)) == size)
    m_picture = std::move(picture);
}

std::unique_ptr<kShape> kBM::Clone() const
{
  return std::make_unique<kBM>(*this);
}

std::unique_ptr<kShape> kBM::Qry_CloneStyled(const kStyle& style, const SMatrix& matrix) const
{
  return kShape::Qry_CloneStyled(style, matrix);
}

UINT kBM::Qry_TypeNameId() const
{
  return kBmTypeName;
}

UINT kBM::Qry_ContextMenuId() const
{
  return kMenu;
}

// Draw stretches the bitmap into an upright bounding rectangle, so turning is refused, the handle
// is hidden and both rotate methods do nothing.
bool kBM::Qry_RotateEnabled() const
{
  return false;
}

bool kBM::Qry_HasRotateHandle() const
{
  return false;
}

void kBM::Exec_Rotate(double) {}

void kBM::Exec_RotateAround(double, const SPoint&) {}

// The whole area counts as a hit, not just the outline; the distance argument is ignored.
bool kBM::Qry_IsNear(const SPoint& point, double) const
{
  return Qry_Figure() != nullptr && Qry_Figure()->Qry_Contains(point);
}

std::string kBM::Qry_Measurements(const std::string&) const
{
  const SRect r = Qry_Figure() != nullptr ? Qry_Figure()->Qry_BoundingRect() : SRect();
  char text[64];
  // Top 80 and bottom 20 give _height_=60; widening before subtracting avoids overflow at extreme
  // coordinates.
  std::snprintf(text, sizeof(text), "_height_=%lld;_width_=%lld",
                static_cast<long long>(std::int64_t{r.top} - r.bottom),
                static_cast<long long>(std::int64_t{r.right} - r.left));
  return text;
}

void kBM::Qry_AttribIds(const std::string& layerName, std::vector<WORD>& properties,
                        std::vector<ShapeFlagRow>& flags) const
{
  kCfWrap::Qry_AttribIds(layerName, properties, flags);
  // Adds the flag that Draw tests for the frame to those of the base class.
  for (const ShapeFlagRow& row : ShapeFlagTable())
    if (row.flagSet == 1 && row.name == "IconBorderDraw")
      flags.push_back(row);
}

void kBM::Draw(SDC& dc)
{
  if (Qry_Figure() == nullptr)
    return;
  const SRect r = Qry_Figure()->Qry_BoundingRect();
  // The picture is checked again at each draw; an unusable one is skipped, yet the frame can still
  // appear.
  if (const GlobalBlock dib = Qry_PackedDib())
    dc.Exec_StretchDIB(r, {dib.Data(), dib.Size()});
  if (Qry_Flag(1, ShapeFlag::kIconBorderDraw) != 0)
    dc.Exec_DrawBitmapFrame(r);
}

void kBM::Draw_Handles(SDC& dc)
{
  // Draw does not call the base class, so the wrapped figure's own drawing takes place here.
  kCfWrap::Draw(dc);
}

void kBM::Ntfy_event(event_cmd& event, ICmdMachine& machine)
{
  if (event.command == Commands::kPasteReplace) {
    Exec_PasteReplace(event, machine);
    return;
  }
  if (event.command != Commands::kProperties) {
    Exec_CmdEvent(event, machine);
    return;
  }
  // Properties go through the machine as a style edit limited to the bitmap page.
  CmdRequest request = machine.MakeRequest("kCmdEditStyle", kBmPropertiesTitle);
  request.pages = {kBmSettingsPage};
  machine.Exec_AddCmd(std::move(request));
}

void kBM::Ntfy_event(event_mouse& event, ICmdMachine& machine)
{
  // Only the right button's release is handled here: it asks the window context for the menu and
  // adds no command.
  if (event.kind != event_mouse::kRightUp) {
    Exec_MouseEvent(event, machine);
    return;
  }
  if (event.context != nullptr)
    event.context->SetContextMenu(static_cast<int>(kMenu), event.point);
}

// Installs the function that makes a shape from a bitmap file. It yields null when the file cannot
// be opened or read as a bitmap; otherwise the shape has its own copy of the bytes, so file and
// block may go.
void RegisterBitmapShapeLoader()
{
  SetBitmapShapeLoader([](const std::string& path) -> std::shared_ptr<kBM> {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
      return nullptr;
    const GlobalBlock dib = ReadDibFile(file);
    if (!dib)
      return nullptr;
    return std::make_shared<kBM>(dib);
  });
}
