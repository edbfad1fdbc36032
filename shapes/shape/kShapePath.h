#pragma once
// The identifier path of one object: drawing, layer, shape and element identifiers, by which
// commands, messages and lookups name it. 0 stands for a level that the path does not reach.

#include "afx/WinTypes.h"

#include <vector>

class CArchive;

class kShapePath {
public:
  static constexpr BYTE kSchema = 1;

  kShapePath() = default;
  kShapePath(DWORD drawing, DWORD layer, DWORD shape, DWORD element);
  // The drawing's identifier, then the layer, shape and element identifiers from the first three
  // entries of a command machine's path, 0 where the path is shorter.
  kShapePath(DWORD drawing, const std::vector<DWORD>& machinePath);

  // All four identifiers equal.
  friend bool operator==(const kShapePath&, const kShapePath&) = default;

  // Schema byte 1, then drawing, layer, shape and element as 32-bit values. The schema byte is read
  // back without a check.
  void Serialize(CArchive& ar);

  // The four identifiers carried by value in a posted message's parameters (drawing and layer in the
  // high and low halves of wParam, shape and element in those of lParam), so that the receiver reads
  // them even when the sender is gone by then.
  void ToMessage(WPARAM& wParam, LPARAM& lParam) const;
  static kShapePath FromMessage(WPARAM wParam, LPARAM lParam);

  DWORD drawing = 0;
  DWORD layer = 0;
  DWORD shape = 0;
  DWORD element = 0;
};
