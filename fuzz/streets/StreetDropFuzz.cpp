// Payloads other programs may drop on a street: the input is the keyword, the first and second
// argument and the point's x and y, one a line. A street of two lanes with shoulders, in a window
// of one unit a pixel, previews the payload while it is dragged over and takes it at the drop;
// neither may crash, the drop records at most one snapshot, the snapshot gives the street back as
// it was, and the street after the drop stores and reads back the same.

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "core/base/StringHelpers.h"
#include "fuzz/InputLines.h"
#include "fuzz/RecordRoundTrip.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/seams/SymbolMakerServices.h"
#include "streets/street/kStrt.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
// A machine that keeps the commands' kinds and snapshots.
class KeepingMachine : public ICmdMachine {
public:
  std::vector<DWORD>& Qry_IdPath() override { return m_path; }
  IDrawing* Qry_Drawing() override { return nullptr; }
  IEditingLayer* Qry_PathLayer() override { return nullptr; }
  void Exec_AddCmd(CmdRequest request) override
  {
    if (request.snapshot)
      snapshots.push_back({request.kind, std::move(request.snapshot)});
  }
  std::vector<std::pair<std::string, GlobalBlock>> snapshots;

private:
  std::vector<DWORD> m_path{1, 7};
};

std::vector<BYTE> ReadBack(const std::vector<BYTE>& stored)
{
  kStrt again;
  CMemFile file(const_cast<BYTE*>(stored.data()), stored.size());
  CArchive ar(&file, CArchive::load);
  again.Serialize(ar);
  return StoredBytes(again);
}

void Fail(const char* what)
{
  std::fputs(what, stderr);
  std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  // A group preview that keeps nothing of its members.
  SetSymbolMakerServices({[](std::vector<std::unique_ptr<kShape>>) { return std::make_unique<kShape>(); }});
  static CBitmap bitmap(64, 64, 32);
  static CDC device = CDC::ForBitmap(bitmap, 96);
  const kDgmScale feet(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100);
  SDC dc(&device, feet, false);
  kDrawWndContext context(nullptr, &dc);

  const std::array<std::string, 5> fields = InputLines<5>(data, size);
  const SPoint point(AtoiClamped(fields[3]), AtoiClamped(fields[4]));
  kStrt street(SPoint(0, 0), SPoint(1000, 0), feet, 2, 100, 1, 50);
  street.SetId(7);
  // As a stored street reads back: loading names its class and surface.
  LoadObjectFromGlobalMem(street, SaveObjectToGlobalMem(street));
  const std::vector<BYTE> before = StoredBytes(street);

  event_OLEDrag over(&context, event_OLEDrag::kDragOver, point, nullptr, fields[0], {fields[1], fields[2], "", "", ""});
  if (street.Qry_DropTarget(over) != nullptr)
    std::unique_ptr<kShape> preview(street.Exec_Drop(over));
  event_OLEDrag drop(&context, event_OLEDrag::kDrop, point, nullptr, fields[0], {fields[1], fields[2], "", "", ""});
  KeepingMachine machine;
  street.Ntfy_event(drop, machine);
  if (machine.snapshots.size() > 1)
    Fail("a drop recorded more than one snapshot\n");
  // A whole-street snapshot gives the street back as it was.
  if (!machine.snapshots.empty() && machine.snapshots.front().first == "kCmdMorphShape") {
    kStrt undone;
    LoadObjectFromGlobalMem(undone, machine.snapshots.front().second);
    if (StoredBytes(undone) != before)
      Fail("a drop's snapshot gives another street back\n");
  }
  const std::vector<BYTE> stored = StoredBytes(street);
  if (ReadBack(stored) != stored)
    Fail("a street after a drop reads back otherwise\n");
  return 0;
}
