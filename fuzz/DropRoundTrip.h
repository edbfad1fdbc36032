#pragma once
// The end of a drop harness: the drop event handed to the shape with a machine that keeps only the
// commands' snapshots; the drop may record at most one step, and the shape after it must store and
// read back byte for byte.

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "afx/GlobalBlock.h"
#include "fuzz/RecordRoundTrip.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/seams/ICmdMachine.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

[[noreturn]] inline void FailDrop(const std::string& what)
{
  std::fputs(what.c_str(), stderr);
  std::abort();
}

// Drops onto the shape and checks the two rules; `what` names the shape in a failure ("a structure").
template <class Shape>
void DropAndCheckRoundTrip(Shape& shape, event_OLEDrag& drop, const char* what)
{
  KeepingMachine machine;
  shape.Ntfy_event(drop, machine);
  if (machine.snapshots.size() > 1)
    FailDrop("a drop recorded more than one step\n");
  const std::vector<BYTE> stored = StoredBytes(shape);
  Shape again;
  {
    CMemFile file(stored.data(), stored.size());
    CArchive ar(&file, CArchive::load);
    again.Serialize(ar);
  }
  if (StoredBytes(again) != stored)
    FailDrop(std::string(what) + " after a drop reads back otherwise\n");
}
