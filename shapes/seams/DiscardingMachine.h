#pragma once
// A command machine that keeps no command: a handler runs a step whose undo record another command
// already holds (a callout's text set in place, a structure member ending its drag inside the
// structure's own record).

#include "shapes/seams/ICmdMachine.h"

#include <utility>
#include <vector>

class DiscardingMachine : public ICmdMachine {
public:
  DiscardingMachine(IDrawing* drawing, IEditingLayer* layer, std::vector<DWORD> path)
      : m_drawing(drawing), m_layer(layer), m_path(std::move(path))
  {}
  std::vector<DWORD>& Qry_IdPath() override { return m_path; }
  IDrawing* Qry_Drawing() override { return m_drawing; }
  IEditingLayer* Qry_PathLayer() override { return m_layer; }
  void Exec_AddCmd(CmdRequest) override {}

private:
  IDrawing* m_drawing;
  IEditingLayer* m_layer;
  std::vector<DWORD> m_path;
};
