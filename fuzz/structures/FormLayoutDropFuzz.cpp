// Payloads other programs may drop on a form layout: the input is the keyword, the first argument,
// the symbol name (the fourth argument) and the point's x and y, one a line. A frame of four ruled
// lines with a divider and a tag is asked whether it takes the payload, previews it while it is
// dragged over and takes it at the drop; none may crash, the drop records at most one step, and the
// layout after the drop stores and reads back the same.

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "core/base/StringHelpers.h"
#include "fuzz/DropRoundTrip.h"
#include "fuzz/InputLines.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/seams/ICmdMachine.h"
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
  DropAndCheckRoundTrip(*layout, drop, "a form layout");
  return 0;
}
