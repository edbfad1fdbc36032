#include "exchange/dxf/CDxfImporter.h"

#include "core/base/Log.h"
#include "core/language/LoadResString.h"
#include "core/language/MessageTexts.h"
#include "core/seams/desktop/IProgressDialog.h"
#include "exchange/dxf/DxfCoordinateDivisor.h"
#include "exchange/dxf/DxfEntityShapes.h"
#include "exchange/dxf/DxfPairReader.h"
#include "exchange/dxf/DxfPointMarker.h"
#include "exchange/dxf/DxfTextShape.h"
#include "exchange/dxf/DxfVertices.h"
#include "geometry/SPoint.h"
#include "geometry/SPointArray.h"
#include "geometry/SRect.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/kinds/kCfTxt.h"
#include "shapes/styles/kStyle.h"
#include "shapes/styles/ksText.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace {

constexpr UINT kOpenErrorString = 6350;     // "Error opening DXF file (%1)"
constexpr UINT kNoShapesString = 6351;      // "No shapes found in DXF file."
constexpr UINT kFormatErrorString = 33132;  // "Import: Format error reading DXF file"
constexpr UINT kDamagedLineString = 61830;  // "Import: Format error reading DXF file (line %1)"
constexpr UINT kTooLargeString = 61831;     // "The DXF drawing is too large to import: it makes more than %1 shapes."
constexpr UINT kProgressCaption = 5454;     // "Importing..."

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

// Moves the shape so that the top-left corner of its bounds lies on the point (the shapes' own move
// places the centre).
void MoveTopLeftTo(kShape& shape, const SPoint& point)
{
  const SRect bounds = shape.Qry_Bounds();
  shape.Exec_Offset(SPoint(SaturateCoordinate(std::int64_t{point.x} - bounds.left),
                           SaturateCoordinate(std::int64_t{point.y} - bounds.top)));
}

// A file asking for more shapes than the importer makes.
class DxfTooManyShapes : public std::runtime_error {
public:
  DxfTooManyShapes() : std::runtime_error("too many DXF shapes") {}
};

// The sum, held just past the limit: deep nesting multiplies past any integer.
std::uint64_t AddCapped(std::uint64_t sum, std::uint64_t add, std::uint64_t limit)
{
  return std::min(sum + std::min(add, limit + 1), limit + 1);
}

// A polyline's vertices, which lie in its object coordinate system, in world coordinates.
SPointArray ObjectVertices(const DxfRecord& record, SPointArray vertices)
{
  if (IsMirroredExtrusion(record)) {
    for (SPoint& vertex : vertices)
      vertex = MirroredPoint(vertex);
  }
  return vertices;
}

int ProgressIndex(std::size_t index)
{
  return static_cast<int>(std::min<std::size_t>(index, INT_MAX));
}

}  // namespace

CDxfImporter::CDxfImporter(std::uint64_t maxShapes) : m_textStyle(MakeTextStyleTemplate()), m_maxShapes(maxShapes) {}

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
  m_units = DxfUnitsOf(scale);
  m_importTexts = DxfTextsImported();
  m_pairs = SplitDxfPairs(text, &m_units, m_lines);
  std::string().swap(text);

  std::unique_ptr<kRSymb> result;
  const bool isDxf = !m_pairs.empty() && m_pairs.front().GetCode() == 0 && m_pairs.front().GetValue() == "SECTION";
  if (!isDxf) {
    errorText = LoadResString(kFormatErrorString);
  } else {
    try {
      if (m_lines.badCode != 0)
        throw DxfDamagedFile(m_lines.badCode);
      // Blocks inserting earlier blocks multiply: what the file asks for is counted before any copy
      // is made.
      if (CountPlannedShapes() > m_maxShapes)
        throw DxfTooManyShapes();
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
      // The file's pairs have done their work before the symbol makes its world copy of the shapes.
      FreeFileContents();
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
    } catch (const DxfTooManyShapes&) {
      QLOG(kLogError) << "DXF file " << path << " makes more than " << m_maxShapes << " shapes";
      errorText = FormatNumberedMessage(kTooLargeString, {std::to_string(m_maxShapes)});
      result.reset();
    } catch (const DxfDamagedFile& damage) {
      QLOG(kLogError) << "DXF file " << path << " is damaged at line " << damage.Line();
      errorText = FormatNumberedMessage(kDamagedLineString, {std::to_string(damage.Line())});
      result.reset();
    }
  }
  FreeFileContents();
  if (result) {
    MoveTopLeftTo(*result, SPoint(0, 0));
    result->Qry_Style().ClearFill();
  }
  return result;
}

void CDxfImporter::GatherGroup(std::size_t start, DxfRecord& record, int stopCode) const
{
  GatherDxfGroup(m_pairs, start, record, stopCode);
}

void CDxfImporter::ReadHeader(const kDgmScale& scale)
{
  m_pointMarker = MakeDxfPointMarker(ReadDxfPointStyle(m_pairs), scale);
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
  DxfRecord record;
  std::vector<std::unique_ptr<kShape>> shapes;
  for (std::size_t index = 0; index < m_pairs.size(); ++index) {
    const CDxfPair& pair = m_pairs[index];
    if (pair.GetCode() != 0 || pair.GetValue() != "BLOCK")
      continue;
    GatherGroup(index + 1, record, 0);
    const std::string name = GroupText(record, 2);
    const bool layerKnown = FindGroup(record, 8) && m_layers.count(GroupText(record, 8)) != 0;
    const SPoint base(GroupLogical(record, 10, 0.0), GroupLogical(record, 20, 0.0));
    const CDxfPair* colour = FindGroup(record, 62);
    // A block is converted where it stands, without divisor or progress: an INSERT in it finds only
    // the blocks before it. The scan goes on after the block's end.
    const std::size_t end = ReadEntities(index + 1, "ENDBLK", shapes, 0);
    if (!shapes.empty() && !name.empty())
      m_blocks.insert_or_assign(name, MakeDxfBlockItem(shapes, base, layerKnown, colour));
    index = end;
  }
}

std::uint64_t CDxfImporter::CountPlannedShapes() const
{
  // Every entity the walk could convert makes one shape, and an INSERT what its block holds; blocks
  // count as ReadBlocks stores them, each seeing only the blocks before it.
  std::unordered_map<std::string_view, std::uint64_t> blockShapes;
  DxfRecord record;
  const auto countList = [&](std::size_t start, std::string_view endMarker, std::size_t& end) {
    std::uint64_t count = 0;
    for (end = start; end < m_pairs.size(); ++end) {
      const CDxfPair& pair = m_pairs[end];
      if (pair.GetCode() != 0)
        continue;
      if (pair.GetValue() == endMarker)
        break;
      switch (EntityKindOf(pair.GetValue())) {
      case DxfEntityKind::kOther:
        break;
      case DxfEntityKind::kInsert: {
        GatherGroup(end + 1, record, 0);
        const CDxfPair* name = FindGroup(record, 2);
        const auto block = name ? blockShapes.find(name->GetValue()) : blockShapes.end();
        if (block != blockShapes.end())
          count = AddCapped(count, block->second, m_maxShapes);
        break;
      }
      default:
        count = AddCapped(count, 1, m_maxShapes);
        break;
      }
    }
    return count;
  };
  std::uint64_t total = 0;
  std::size_t end = 0;
  for (std::size_t index = 0; index < m_pairs.size(); ++index) {
    if (m_pairs[index].GetCode() != 0 || m_pairs[index].GetValue() != "BLOCK")
      continue;
    GatherGroup(index + 1, record, 0);
    const CDxfPair* name = FindGroup(record, 2);
    const std::uint64_t count = countList(index + 1, "ENDBLK", end);
    if (count != 0 && name && !name->GetValue().empty())
      blockShapes.insert_or_assign(name->GetValue(), count);
    total = AddCapped(total, count, m_maxShapes);
    index = end;
  }
  const auto section = std::find_if(m_pairs.begin(), m_pairs.end(), [](const CDxfPair& pair) {
    return pair.GetCode() == 2 && pair.GetValue() == "ENTITIES";
  });
  if (section != m_pairs.end())
    total = AddCapped(total, countList(static_cast<std::size_t>(section - m_pairs.begin()) + 1, "ENDSEC", end),
                      m_maxShapes);
  return total;
}

std::size_t CDxfImporter::FindEndMarker(std::size_t start, std::string_view endMarker) const
{
  for (std::size_t index = start; index < m_pairs.size(); ++index) {
    if (m_pairs[index].GetCode() == 0 && m_pairs[index].GetValue() == endMarker)
      return index;
  }
  return m_pairs.empty() ? 0 : m_pairs.size() - 1;
}

std::size_t CDxfImporter::ReadEntities(std::size_t start, std::string_view endMarker,
                                       std::vector<std::unique_ptr<kShape>>& shapes, int showProgress)
{
  shapes.clear();
  // Only a walk with progress divides; 0 divides nothing.
  double divisor = 0.0;
  std::unique_ptr<IProgressDialog> progress;
  if (showProgress) {
    const std::size_t end = FindEndMarker(start, endMarker);
    divisor = DxfCoordinateDivisor(m_pairs, start, end);
    if (const OwnerlessProgressDialogMaker make = g_ownerlessProgressDialog.Get())
      progress = make(kProgressCaption);
    if (progress) {
      progress->SetRange(ProgressIndex(start), ProgressIndex(end));
      progress->SetStep(1);
    }
  }
  DxfRecord record;
  for (std::size_t index = start; index < m_pairs.size(); ++index) {
    // The step pumps the dialog's messages; its Cancel does not stop the import.
    if (progress)
      progress->StepIt();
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
    ApplyEntityColour(*shape, record, pair.GetValue() == "INSERT");
    shapes.push_back(std::move(shape));
  }
  // A list without its end marker in a file that does not end with EOF was cut off where it ends; a
  // whole file that merely lacks the marker reads to its end.
  const bool whole = !m_pairs.empty() && m_pairs.back().GetCode() == 0 && m_pairs.back().GetValue() == "EOF";
  if (!whole)
    throw DxfDamagedFile(m_lines.count);
  return m_pairs.size() - 1;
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
    return nullptr;
  case DxfEntityKind::kPoint:
    if (m_pointMarker) {
      shape = m_pointMarker->Clone();
      // The marker hangs below and to the right of the point, not centred on it.
      MoveTopLeftTo(*shape, SPoint(GroupLogical(record, 10, divisor), GroupLogical(record, 20, divisor)));
    }
    return shape;
  case DxfEntityKind::kText:
    return m_importTexts ? MakeDxfText(record, divisor, m_textStyle->Qry_Style()) : nullptr;
  case DxfEntityKind::kInsert:
    return MakeDxfInsert(record, divisor, m_blocks);
  case DxfEntityKind::kLine:
    return MakeDxfLine(record, divisor);
  case DxfEntityKind::kArc:
    return MakeDxfArc(record, divisor);
  case DxfEntityKind::kCircle:
    return MakeDxfCircle(record, divisor);
  case DxfEntityKind::kEllipse:
    return MakeDxfEllipse(record, divisor);
  case DxfEntityKind::kLwPolyline:
    shape = MakeDxfPolyline(ObjectVertices(record, CollectLwPolylineVertices(m_pairs, index + 1, divisor)),
                            GroupInt(record, 70, 0));
    width = FindGroup(record, 43) ? FindGroup(record, 43) : FindGroup(record, 40);
    break;
  case DxfEntityKind::kPolyline:
    shape = MakeDxfPolyline(ObjectVertices(record, CollectPolylineVertices(m_pairs, index + 1, endMarker, divisor)),
                            GroupInt(record, 70, 0));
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

void CDxfImporter::ApplyEntityColour(kShape& shape, const DxfRecord& record, bool isInsert) const
{
  bool coloured = false;
  COLORREF colour = 0;
  viColor copyColour;
  // An INSERT's copy that has a line colour of its own keeps it against the layer's.
  const bool keepsLine = isInsert && shape.Qry_Style().Qry_LineColor(copyColour);
  const CDxfPair* layerName = keepsLine ? nullptr : FindGroup(record, 8);
  if (layerName) {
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
  if (!coloured)
    return;
  if (dynamic_cast<kCfTxt*>(&shape)) {
    if (ksText* text = shape.Qry_Style().Qry_Text())
      text->SetTextColor(viColor(colour));
  } else {
    shape.Qry_Style().SetLineColor(colour, 0);
  }
}

void CDxfImporter::FreeFileContents()
{
  std::vector<CDxfPair>().swap(m_pairs);
  m_layers.clear();
  m_blocks.clear();
  m_lines = DxfTextLines();
}
