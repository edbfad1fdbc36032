// The drawing's archive record in every schema from 0 to 9, and the repairs made after loading.

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CFile.h"
#include "afx/CMemFile.h"
#include "core/base/Log.h"
#include "core/base/SerializeByte.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/drawings/kPrtSettingsDrawing.h"
#include "drawing/layers/kLayer.h"
#include "shapes/shape/ShapeFlags.h"

#include <cstdint>
#include <vector>
#include <zlib.h>

namespace {
constexpr WORD kPropOldDisplayMode = 1023;
// Schemas in which the record changed.
constexpr BYTE kFirstPackedSchema = 5;
constexpr BYTE kFirstFlagsSchema = 7;
constexpr BYTE kFirstCounterSchema = 8;
// The largest block a schema 5 record may claim to inflate to.
constexpr std::uint32_t kLargestInnerBlock = 256u * 1024u * 1024u;
constexpr UINT kInnerArchiveBuffer = 4096;

// Print settings of old records are read as an object and dropped.
void SkipPrintSettingsObject(CArchive& ar)
{
  ar.ReadOwnedObject(kPrtSettingsDrawing::GetThisClass());
}

void SkipPrintSettingsRecord(CArchive& ar)
{
  kPrtSettingsDrawing settings;
  settings.Serialize(ar);
}

std::string LinkFileExtension()
{
  // Before the globals are loaded they hold no extension yet; the link files' own is meant.
  const kGlobals* globals = GetCurrentGlobals();
  const std::string extension = globals ? globals->GetLinkTableExt() : std::string();
  return extension.empty() ? std::string(".bres") : extension;
}
}  // namespace

void kDrawing::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    StoreRecord(ar);
    return;
  }
  BYTE schema = SerializeByte(ar, kSchema);
  if (schema > kSchema)
    schema = kSchema;
  LoadRecord(ar, schema);
  const CFile* file = ar.GetFile();
  ApplyLoadRepairs(file != nullptr ? file->GetFilePath() : std::string());
}

void kDrawing::SerializeContents(CArchive& ar)
{
  m_layers.Serialize(ar);
  if (ar.IsStoring())
    ar << m_activeLayer;
  else
    ar >> m_activeLayer;
  m_scale.Serialize(ar);
}

void kDrawing::StoreRecord(CArchive& ar)
{
  // The icon carries the symbol layer's properties into lists and palettes.
  if (m_icon != nullptr)
    if (const kLayer* symbol = Qry_Layer("Symbol"))
      m_icon->CopyProperties(*symbol);
  SerializeByte(ar, kSchema);
  ar << static_cast<BYTE>(m_flags != 0 ? 1 : 0);
  if (m_flags != 0)
    ar << m_flags;
  kShape::Serialize(ar);
  ar << static_cast<std::int32_t>(m_history.Qry_ChangeCount());
  ar << m_name;
  ar.WriteObject(m_icon.get());
  SerializeContents(ar);
}

void kDrawing::LoadRecord(CArchive& ar, BYTE schema)
{
  m_flags = 0;
  m_icon.reset();
  if (schema >= kFirstFlagsSchema) {
    BYTE present = 0;
    ar >> present;
    if (present == 1)
      ar >> m_flags;
  }
  kShape::Serialize(ar);
  if (schema < kFirstPackedSchema) {
    SerializeContents(ar);
    ar >> m_name;
    if (schema == 4)
      SkipPrintSettingsObject(ar);
    else if (schema >= 2)
      SkipPrintSettingsRecord(ar);
    m_activeLayer = 0;
    return;
  }
  if (schema >= kFirstCounterSchema) {
    std::int32_t counter = 0;
    ar >> counter;
    m_history.SetChangeCount(counter);
  }
  ar >> m_name;
  m_icon = ReadOwned<kShape>(ar);
  if (schema == kFirstPackedSchema) {
    LoadPackedBlock(ar);
    return;
  }
  if (schema < kSchema)
    SkipPrintSettingsObject(ar);
  SerializeContents(ar);
}

void kDrawing::LoadPackedBlock(CArchive& ar)
{
  m_layers.Exec_Clear();
  m_activeLayer = 0;
  std::uint32_t full = 0;
  std::uint32_t stored = 0;
  ar >> full >> stored;
  if (full == 0 || stored == 0)
    return;
  if (full == stored) {
    SkipPrintSettingsObject(ar);
    SerializeContents(ar);
    return;
  }
  // Both sizes come from the file: the compressed bytes must all be there, and the block they
  // inflate to must stay within a sane size, before anything is allocated for them.
  if (full > kLargestInnerBlock)
    throw CArchiveException(CArchiveException::genericException);
  ar.RequireBytes(stored);
  std::vector<BYTE> packed(stored);
  ar.ReadExact(packed.data(), stored);
  std::vector<BYTE> inner(full);
  uLongf inflated = full;
  if (uncompress(inner.data(), &inflated, packed.data(), stored) != Z_OK) {
    // The file stays readable, but the loss of the layers is recorded.
    if (Log::Instance().IsLevelEnabled(kLogError))
      LogStatement(kLogError, "void kDrawing::Serialize(CArchive&)", "drawing.cpp", __LINE__).Stream()
          << "The layers of drawing \"" << m_name << "\" do not inflate (uncompressed size " << full
          << ", compressed size " << stored << "); the drawing is loaded without them";
    return;
  }
  CMemFile file(inner.data(), inflated);
  CArchive innerArchive(&file, CArchive::load, kInnerArchiveBuffer);
  innerArchive.m_pDocument = ar.m_pDocument;
  SkipPrintSettingsObject(innerArchive);
  SerializeContents(innerArchive);
  innerArchive.Close();
}

void kDrawing::ApplyLoadRepairs(const std::string& fileName)
{
  // 1. The scene type, settled from the file and the layers when it is missing.
  if (Qry_Property(kPropSceneType).empty()) {
    int type = kSceneSite;
    if (fileName.find(LinkFileExtension()) != std::string::npos)
      type = kSceneSymbol;
    else if (Qry_Layer("Form Entry") != nullptr)
      type = kSceneForm;
    else if (Qry_Layer("Person") != nullptr)
      type = kScenePerson;
    else if (Qry_Layer("Symbol") != nullptr)
      type = kSceneSymbol;
    else if (Qry_Layer("Circuit") != nullptr)
      type = kSceneCircuit;
    else if (Qry_Layer("Vehicle") != nullptr || Qry_Layer("Milveh") != nullptr)
      type = kSceneVehicle;
    SetPropertyInt(kPropSceneType, type);
  }
  if (Qry_SceneType() != kSceneForm)
    return;

  // 2. A form page keeps its plain shapes on a "Form Lines" layer at the head.
  if (Qry_Layer("Form Lines") == nullptr) {
    auto lines = std::make_unique<kLayer>("Form Lines");
    if (kLayer* entry = Qry_Layer("Form Entry"))
      lines->Exec_TakeShapesFrom(*entry);
    kLayer* added = lines.get();
    m_layers.AddHead(std::move(lines));
    added->SetStyle(Qry_Style());
  }

  // 3. The old display mode becomes the editor and print flags.
  const std::string mode = Qry_Property(kPropOldDisplayMode);
  if (!mode.empty()) {
    const int value = Qry_PropertyInt(kPropOldDisplayMode);
    if (value == 10) {
      SetFlag(1, ShapeFlag::kHideInFrmEditor, false);
      SetFlag(1, ShapeFlag::kSuppressPrint, true);
    } else if (value == 20) {
      SetFlag(1, ShapeFlag::kHideInFrmEditor, true);
      SetFlag(1, ShapeFlag::kSuppressPrint, false);
    }
    SetProperty(kPropOldDisplayMode, {});
  }
}
