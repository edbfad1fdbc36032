// Drawings' records: layer lists, drawings of every schema, wrapped-file drawings and workbooks.

#include "afx/CArchive.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/drawings/kPrtSettingsDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "drawing/workbook/kWrkBkColl.h"
#include "drawing/wrapped/kStrmWrapDrawing.h"
#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"
#include "geometry/kDgmScale.h"
#include "shapes/collections/kLayerColl.h"
#include "shapes/collections/kShapeColl.h"
#include "shapes/shape/kShape.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>
#include <zlib.h>

namespace seeds {

namespace {

std::uint32_t Uint32At(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// A list's stored form around the body: packed with zlib's default level, or inline.
std::vector<std::uint8_t> PackedList(const std::vector<std::uint8_t>& body)
{
  std::vector<std::uint8_t> packed(compressBound(body.size()));
  uLongf length = packed.size();
  if (compress(packed.data(), &length, body.data(), body.size()) != Z_OK)
    throw std::runtime_error("cannot pack a layer list body");
  const auto full = static_cast<std::uint32_t>(body.size());
  const auto stored = static_cast<std::uint32_t>(length);
  return Archived([&](CArchive& ar) {
    ar << std::uint8_t{2} << full << stored;
    ar.Write(packed.data(), stored);
  });
}

std::vector<std::uint8_t> InlineList(const std::vector<std::uint8_t>& body)
{
  const auto full = static_cast<std::uint32_t>(body.size());
  return Archived([&](CArchive& ar) {
    ar << std::uint8_t{2} << full << full;
    ar.Write(body.data(), full);
  });
}

// Lists that read without an error yet are not whole, from the packed list's body: its member count
// lowered under its members, the body followed by bytes of no member, and inline, a raised count that
// reads past the body.
void DamagedLayerListSeeds(const std::vector<std::uint8_t>& packed)
{
  const std::uint32_t full = Uint32At(packed, 1);
  const std::uint32_t stored = Uint32At(packed, 5);
  std::vector<std::uint8_t> body(full);
  uLongf expanded = full;
  if (uncompress(body.data(), &expanded, packed.data() + 9, stored) != Z_OK || expanded != full)
    throw std::runtime_error("cannot expand the packed layer list seed");
  std::vector<std::uint8_t> lowered = body;
  lowered[0] -= 1;
  Put("layer_list", "packed-count-lowered", PackedList(lowered));
  std::vector<std::uint8_t> trailing = body;
  trailing.insert(trailing.end(), {0x01, 0x02, 0x03});
  Put("layer_list", "packed-trailing-bytes", PackedList(trailing));
  std::vector<std::uint8_t> raised = body;
  raised[0] += 1;
  Put("layer_list", "inline-count-raised", InlineList(raised));
}

void LayerListSeeds()
{
  kLayerColl empty;
  Put("layer_list", "empty", Archived([&](CArchive& ar) { empty.Serialize(ar); }));
  // Enough alike shapes that the body packs; then the same list in the older form without lengths.
  kLayerColl packed;
  for (int i = 0; i < 12; ++i) {
    auto layer = std::make_unique<kShape>();
    layer->SetProperty(17, "Layer of shapes");
    packed.AddTail(std::move(layer));
  }
  Put("layer_list", "packed", Archived([&](CArchive& ar) { packed.Serialize(ar); }));
  kShapeColl older;
  older.AddTail(std::make_unique<kShape>());
  Put("layer_list", "schema1", Archived([&](CArchive& ar) { older.Serialize(ar); }));
  DamagedLayerListSeeds(Archived([&](CArchive& ar) { packed.Serialize(ar); }));
}

// The wrapped-file drawing: bytes in the record (schema 2 and 1) and bytes in a storage.
void WrappedFileDrawingSeeds()
{
  kStrmWrapDrawing drawing;
  drawing.Exec_SetName("Attached");
  const auto record = [&](std::uint8_t schema, const std::string& content, const std::string& storageName) {
    return Archived([&](CArchive& ar) {
      ar << schema;
      drawing.kDrawing::Serialize(ar);
      ar << std::string("C:\\cases\\notes.txt") << static_cast<std::uint32_t>(content.size());
      ar.Write(content.data(), static_cast<UINT>(content.size()));
      if (schema >= 2)
        ar << storageName;
    });
  };
  Put("wrapped_file_drawing", "in-memory", record(2, "meeting notes", ""));
  Put("wrapped_file_drawing", "schema1", record(1, "old notes", ""));
  Put("wrapped_file_drawing", "in-storage", record(2, "", "5A3F0000-0000-0000-0000-000000000001"));
}

void DrawingRecordSeeds()
{
  kDrawing drawing("Site", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 20.0, 762));
  drawing.SetProperty(82, "3");
  drawing.Exec_AddLayer("Symbols")->Exec_AddShape(std::make_unique<kShape>(), true);
  drawing.Exec_AddLayer("Field Measurements");
  drawing.SetFlag(kDrawing::kFlagSet, 8, true);
  Put("drawing_record", "schema9", Archived([&](CArchive& ar) { drawing.Serialize(ar); }));

  // Schema 5: the base record, the name, no icon, then both sizes and the compressed print settings
  // and contents.
  const std::vector<std::uint8_t> inner = Archived([&](CArchive& ar) {
    const kPrtSettingsDrawing settings;
    ar.WriteObject(&settings);
    drawing.SerializeContents(ar);
  });
  uLongf packedLength = compressBound(static_cast<uLong>(inner.size()));
  std::vector<std::uint8_t> packed(packedLength);
  compress(packed.data(), &packedLength, inner.data(), static_cast<uLong>(inner.size()));
  packed.resize(packedLength);
  Put("drawing_record", "schema5", Archived([&](CArchive& ar) {
        ar << std::uint8_t{5};
        drawing.kShape::Serialize(ar);
        ar << std::string("Old") << std::uint16_t{0};
        ar << static_cast<std::uint32_t>(inner.size()) << static_cast<std::uint32_t>(packed.size());
        ar.Write(packed.data(), static_cast<UINT>(packed.size()));
      }));

  // Schema 3: contents before the name, the print settings in line.
  Put("drawing_record", "schema3", Archived([&](CArchive& ar) {
        ar << std::uint8_t{3};
        drawing.kShape::Serialize(ar);
        drawing.SerializeContents(ar);
        ar << std::string("Older");
        kPrtSettingsDrawing settings;
        settings.Serialize(ar);
      }));
}

// The first byte chooses: bit 0 a workbook (else a collection), bit 1 a zeruriz file name.
void WorkbookSeeds()
{
  const auto withChoice = [](std::uint8_t choice, std::vector<std::uint8_t> bytes) {
    bytes.insert(bytes.begin(), choice);
    return bytes;
  };
  auto workbook = std::make_unique<kWrkBk>();
  auto form = std::make_unique<kDrawing>("Form", kDgmScale());
  form->SetProperty(82, "1");
  form->SetProperty(1014, "10");
  form->SetProperty(77, "Group");
  form->Exec_AddLayer("Form Entry");
  workbook->Exec_AppendDrawing(std::move(form));
  for (const char* name : {"Scene 1", "Scene 2"}) {
    auto scene = std::make_unique<kDrawing>(name, kDgmScale());
    scene->SetProperty(82, "3");
    scene->SetProperty(1001, "Form");
    scene->SetProperty(1002, "prefix:View");
    workbook->Exec_AppendDrawing(std::move(scene));
  }
  workbook->SetProperty(19, "Group");
  std::vector<std::uint8_t> stored = Archived([&](CArchive& ar) { workbook->Serialize(ar); });
  Put("workbook", "schema5", withChoice(1, stored));
  stored[0] = 4;
  Put("workbook", "schema4", withChoice(1, stored));
  Put("workbook", "schema4zeruriz", withChoice(3, stored));

  kWrkBkColl collection;
  collection.AddTail(std::move(workbook));
  collection.AddTail(std::make_unique<kWrkBk>());
  std::vector<std::uint8_t> list = Archived([&](CArchive& ar) { collection.Serialize(ar); });
  Put("workbook", "collection3", withChoice(0, list));
  list[0] = 2;
  for (const std::uint8_t byte : {2, 0, 7, 0, 0, 0, 9, 0, 0, 0})
    list.push_back(byte);
  Put("workbook", "collection2", withChoice(0, list));
}

}  // namespace

void WriteDrawingSeeds()
{
  LayerListSeeds();
  DrawingRecordSeeds();
  WrappedFileDrawingSeeds();
  WorkbookSeeds();
}

}  // namespace seeds
