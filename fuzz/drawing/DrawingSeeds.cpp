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
#include <string>
#include <utility>
#include <vector>
#include <zlib.h>

namespace seeds {

namespace {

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
