// Payloads other programs may drop on a form layout: the input is the keyword, the first argument,
// the symbol name (the fourth argument) and the point's x and y, one a line. A frame of four ruled
// lines with a divider and a tag is asked whether it takes the payload, previews it while it is
// dragged over and takes it at the drop; none may crash, the drop records at most one step, and the
// layout after the drop stores and reads back the same.

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "core/base/StringHelpers.h"
#include "fuzz/InputLines.h"
#include "fuzz/RecordRoundTrip.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/shape/event_OLEDrag.h"
#include "structures/formlayout/flElement.h"
#include "structures/formlayout/flLine.h"
#include "structures/formlayout/kFormLayout.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
// A machine that keeps the commands' snapshots and nothing else.
class KeepingMachine : public ICmdMachine {
public:
  std::vector<DWORD>& Qry_IdPath() override { return m_path; }
  IDrawing* Qry_Drawing() override { return nullptr; }
  IEditingLayer* Qry_PathLayer() override { return nullptr; }
  void Exec_AddCmd(CmdRequest request) override { snapshots.push_back(std::move(request.snapshot)); }
  std::vector<GlobalBlock> snapshots;

private:
  std::vector<DWORD> m_path;
};

std::unique_ptr<kFormLayout> Frame()
{
  const std::pair<SPoint, SPoint> ends[] = {{SPoint(0, 0), SPoint(4000, 0)},
                                            {SPoint(0, 2000), SPoint(4000, 2000)},
                                            {SPoint(0, 0), SPoint(0, 2000)},
                                            {SPoint(4000, 0), SPoint(4000, 2000)},
                                            {SPoint(1500, 0), SPoint(1500, 2000)}};
  std::vector<std::unique_ptr<kShape>> lines;
  for (const auto& [from, to] : ends)
    lines.push_back(std::make_unique<flLine>(from, to));
  auto layout = std::make_unique<kFormLayout>(lines);
  layout->Qry_Style().SetProfile(10);
  std::vector<kShape*> members;
  layout->Qry_Members().Qry_Lines(members);
  const auto* left = static_cast<flLine*>(members[2]);
  layout->Qry_FormMembers().AddTail(
      std::make_unique<flElement>(static_cast<std::int32_t>(left->Qry_Id()), left->Qry_JoinedLine(), 0.5, 200.0));
  layout->Exec_Recalc();
  return layout;
}

void Fail(const char* what)
{
  std::fputs(what, stderr);
  std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::array<std::string, 5> fields = InputLines<5>(data, size);
  const SPoint point(AtoiClamped(fields[3]), AtoiClamped(fields[4]));
  const std::array<std::string, 5> texts = {fields[1], "", "", fields[2], ""};
  std::unique_ptr<kFormLayout> layout = Frame();
  event_OLEDrag over(nullptr, event_OLEDrag::kDragOver, point, nullptr, fields[0], texts);
  layout->Qry_DropTarget(over);
  std::unique_ptr<kShape> preview(layout->Exec_Drop(over));
  event_OLEDrag drop(nullptr, event_OLEDrag::kDrop, point, nullptr, fields[0], texts);
  KeepingMachine machine;
  layout->Ntfy_event(drop, machine);
  if (machine.snapshots.size() > 1)
    Fail("a drop recorded more than one step\n");
  // The layout after the drop stores and reads back the same.
  const std::vector<BYTE> stored = StoredBytes(*layout);
  kFormLayout again;
  {
    CMemFile file(stored.data(), stored.size());
    CArchive ar(&file, CArchive::load);
    again.Serialize(ar);
  }
  if (StoredBytes(again) != stored)
    Fail("a form layout after a drop reads back otherwise\n");
  return 0;
}
