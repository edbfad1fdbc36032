#include "exchange/dxf/CDxfImporter.h"

#include "core/base/Log.h"
#include "core/language/LoadResString.h"
#include "core/language/MessageTexts.h"
#include "exchange/dxf/DxfEntityShapes.h"
#include "exchange/dxf/DxfPairReader.h"
#include "exchange/dxf/DxfVertices.h"
#include "geometry/SPoint.h"
#include "geometry/SRect.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/styles/kStyle.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

constexpr UINT kOpenErrorString = 6350;     // "Error opening DXF file (%1)"
constexpr UINT kNoShapesString = 6351;      // "No shapes found in DXF file."
constexpr UINT kFormatErrorString = 33132;  // "Import: Format error reading DXF file"

// The imported symbol's text style: 7 points, the first five bytes of the default face, left and
// top-aligned black text on no background, and no line profile.
constexpr LONG kTextHeight = -140;
constexpr std::size_t kFaceBytes = 5;
constexpr BYTE kTextHorzAlign = 0;
constexpr BYTE kTextVertAlign = 1;
constexpr COLORREF kBlack = 0;
// The colour number a LAYER record without one has in DXF: white, which imports black.
constexpr int kDefaultLayerColour = 7;
// The longest part of an outside value a log record quotes.
constexpr std::size_t kLoggedValueBytes = 40;

enum class DxfEntityKind {
  kOther,
  kPoint,
  kText,
  kLine,
  kArc,
  kCircle,
  kEllipse,
  kPolyline,
  kLwPolyline,
  kInsert,
};

// Entity names compare exactly, with case: "line" is no entity.
DxfEntityKind EntityKindOf(std::string_view name)
{
  static const std::map<std::string_view, DxfEntityKind> kinds = {
      {"POINT", DxfEntityKind::kPoint},       {"TEXT", DxfEntityKind::kText},
      {"LINE", DxfEntityKind::kLine},         {"ARC", DxfEntityKind::kArc},
      {"CIRCLE", DxfEntityKind::kCircle},     {"ELLIPSE", DxfEntityKind::kEllipse},
      {"POLYLINE", DxfEntityKind::kPolyline}, {"LWPOLYLINE", DxfEntityKind::kLwPolyline},
      {"INSERT", DxfEntityKind::kInsert},
  };
  const auto it = kinds.find(name);
  return it == kinds.end() ? DxfEntityKind::kOther : it->second;
}

// The first bytes of the face, cut back to a whole UTF-8 character.
std::string FaceStart(const char* face)
{
  std::string start(face, std::min(std::strlen(face), kFaceBytes));
  if (start.size() == kFaceBytes && std::strlen(face) > kFaceBytes) {
    std::size_t cut = start.size();
    while (cut > 0 && (static_cast<unsigned char>(face[cut]) & 0xC0) == 0x80)
      --cut;
    start.resize(cut);
  }
  return start;
}

std::unique_ptr<kRSymb> MakeTextStyleTemplate()
{
  auto symbol =
      std::make_unique<kRSymb>(std::make_unique<kLnWrap>(SPoint(0, 0), SPoint(100, 100), false, SPoint(0, 0)));
  LOGFONT font;
  InitDefaultLogFont(font);
  font.lfHeight = kTextHeight;
  SetLogFontFace(font, FaceStart(font.lfFaceName));
  symbol->Qry_Style().SetTextStyle(font, kTextHorzAlign, kTextVertAlign, viColor(kBlack),
                                   viColor(viColor::kTransparent), 0);
  symbol->Qry_Style().SetProfile(0);
  return symbol;
}

std::string QuotedForLog(const std::string& value)
{
  return value.size() > kLoggedValueBytes ? value.substr(0, kLoggedValueBytes) + "..." : value;
}

}  // namespace

CDxfImporter::CDxfImporter() : m_textStyle(MakeTextStyleTemplate()) {}

CDxfImporter::~CDxfImporter() = default;

std::unique_ptr<kRSymb> CDxfImporter::Import(const std::string& path, const kDgmScale& scale, int showProgress,
                                             std::string& errorText)
{
  errorText.clear();
  std::string text;
  const DxfFileRead read = ReadDxfFileText(path, text);
  switch (read) {
  case DxfFileRead::kCannotOpen:
    errorText = FormatNumberedMessage(kOpenErrorString, {path});
    return nullptr;
  case DxfFileRead::kTooLarge:
    QLOG(kLogError) << "DXF file " << path << " is larger than " << kMaxDxfFileBytes << " bytes";
    errorText = LoadResString(kFormatErrorString);
    return nullptr;
  case DxfFileRead::kRead:
    break;
  }
  m_pairs = SplitDxfPairs(text, &scale);
  text.clear();

  std::unique_ptr<kRSymb> result;
  const bool isDxf = !m_pairs.empty() && m_pairs.front().GetCode() == 0 && m_pairs.front().GetValue() == "SECTION";
  if (!isDxf) {
    errorText = LoadResString(kFormatErrorString);
  } else {
    try {
      ReadHeader(scale);
      ReadLayers();
      ReadBlocks();
      // Only the first ENTITIES section is read.
      const auto section = std::find_if(m_pairs.begin(), m_pairs.end(), [](const CDxfPair& pair) {
        return pair.GetCode() == 2 && pair.GetValue() == "ENTITIES";
      });
      std::vector<std::unique_ptr<kShape>> shapes;
      if (section != m_pairs.end())
        ReadEntities(static_cast<std::size_t>(section - m_pairs.begin()) + 1, "ENDSEC", shapes, showProgress);
      if (!shapes.empty()) {
        result = std::make_unique<kRSymb>(shapes);
        result->Exec_CopyFrom(*m_textStyle);
      } else {
        errorText = LoadResString(kNoShapesString);
      }
    } catch (const DxfValueOutOfRange& error) {
      QLOG(kLogError) << "DXF group " << error.Code() << " value \"" << QuotedForLog(error.Value())
                      << "\" lies outside the drawing's coordinate range";
      errorText = LoadResString(kFormatErrorString);
      result.reset();
    }
  }
  FreeFileContents();
  if (result) {
    // The top-left corner of the bounds onto the origin (the shapes' own move places the centre).
    const SRect bounds = result->Qry_Bounds();
    result->Exec_Offset(
        SPoint(SaturateCoordinate(-std::int64_t{bounds.left}), SaturateCoordinate(-std::int64_t{bounds.top})));
    result->Qry_Style().ClearFill();
  }
  return result;
}

void CDxfImporter::GatherGroup(std::size_t start, DxfRecord& record, int stopCode) const
{
  GatherDxfGroup(m_pairs, start, record, stopCode);
}

void CDxfImporter::ReadHeader(const kDgmScale&)
{
  // The HEADER variables serve the POINT markers, which come with the point and text entities.
}

void CDxfImporter::ReadLayers()
{
  DxfRecord record;
  for (std::size_t index = 0; index < m_pairs.size(); ++index) {
    const CDxfPair& pair = m_pairs[index];
    if (pair.GetCode() != 0 || pair.GetValue() != "LAYER")
      continue;
    GatherGroup(index + 1, record, 0);
    // A later record of the same name takes the entry.
    m_layers.insert_or_assign(GroupText(record, 2),
                              CDxfLayer(GroupInt(record, 62, kDefaultLayerColour), GroupText(record, 6)));
  }
}

void CDxfImporter::ReadBlocks()
{
  // The BLOCK definitions serve INSERT, which comes with the block entities; the map stays empty.
}

std::size_t CDxfImporter::ReadEntities(std::size_t start, std::string_view endMarker,
                                       std::vector<std::unique_ptr<kShape>>& shapes, [[maybe_unused]] int showProgress)
{
  shapes.clear();
  // The walk shows no progress yet, so nothing is divided.
  const double divisor = 0.0;
  DxfRecord record;
  for (std::size_t index = start; index < m_pairs.size(); ++index) {
    const CDxfPair& pair = m_pairs[index];
    if (pair.GetCode() != 0)
      continue;
    if (pair.GetValue() == endMarker)
      return index;
    // The walk goes on with the pair after the entity's code-0 pair: a POLYLINE's VERTEX and SEQEND
    // records come again and are passed by.
    std::unique_ptr<kShape> shape = ConvertEntity(index, endMarker, divisor, record);
    if (!shape)
      continue;
    ApplyEntityColour(*shape, record);
    shapes.push_back(std::move(shape));
  }
  return m_pairs.empty() ? 0 : m_pairs.size() - 1;
}

std::unique_ptr<kShape> CDxfImporter::ConvertEntity(std::size_t index, std::string_view endMarker, double divisor,
                                                    DxfRecord& record) const
{
  const DxfEntityKind kind = EntityKindOf(m_pairs[index].GetValue());
  GatherGroup(index + 1, record, 0);
  std::unique_ptr<kShape> shape;
  const CDxfPair* width = nullptr;
  switch (kind) {
  case DxfEntityKind::kOther:
  // POINT markers, TEXT and block INSERTs come with the point, text and block entities.
  case DxfEntityKind::kPoint:
  case DxfEntityKind::kText:
  case DxfEntityKind::kInsert:
    return nullptr;
  case DxfEntityKind::kLine:
    return MakeDxfLine(record, divisor);
  case DxfEntityKind::kArc:
    return MakeDxfArc(record, divisor);
  case DxfEntityKind::kCircle:
    return MakeDxfCircle(record, divisor);
  case DxfEntityKind::kEllipse:
    return MakeDxfEllipse(record, divisor);
  case DxfEntityKind::kLwPolyline:
    shape = MakeDxfPolyline(CollectLwPolylineVertices(m_pairs, index + 1, divisor), GroupInt(record, 70, 0));
    width = FindGroup(record, 43) ? FindGroup(record, 43) : FindGroup(record, 40);
    break;
  case DxfEntityKind::kPolyline:
    shape = MakeDxfPolyline(CollectPolylineVertices(m_pairs, index + 1, endMarker, divisor), GroupInt(record, 70, 0));
    width = FindGroup(record, 40);
    break;
  }
  if (shape && width) {
    const int profile = width->ToLogicalReduced(divisor);
    if (profile != -1)
      shape->Qry_Style().SetProfile(static_cast<WORD>(profile));
  }
  return shape;
}

void CDxfImporter::ApplyEntityColour(kShape& shape, const DxfRecord& record) const
{
  bool coloured = false;
  COLORREF colour = 0;
  if (const CDxfPair* layerName = FindGroup(record, 8)) {
    const auto layer = m_layers.find(layerName->GetValue());
    if (layer != m_layers.end()) {
      colour = layer->second.GetColor();
      coloured = true;
    }
  }
  if (const CDxfPair* number = FindGroup(record, 62)) {
    colour = number->GetColor();
    coloured = true;
    shape.SetEditState(shape.Qry_EditState() | kOwnColourMark);
  }
  if (coloured)
    shape.Qry_Style().SetLineColor(colour, 0);
}

void CDxfImporter::FreeFileContents()
{
  m_pairs.clear();
  m_layers.clear();
  m_blocks.clear();
}
