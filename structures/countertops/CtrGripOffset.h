#pragma once
// How far a grabbed countertop grip stands from the centre-line point it stands for, kept in the
// drag tracker's working values while the grip is dragged.

#include "shapes/styles/ksDragTracker.h"

#include <algorithm>
#include <array>
#include <bit>

inline void SetCtrGripOffset(ksDragTracker& tracker, double offset)
{
  const auto bytes = std::bit_cast<std::array<BYTE, sizeof(double)>>(offset);
  std::copy(bytes.begin(), bytes.end(), tracker.WorkingValues().begin());
}

inline double Qry_CtrGripOffset(ksDragTracker& tracker)
{
  std::array<BYTE, sizeof(double)> bytes{};
  std::copy_n(tracker.WorkingValues().begin(), bytes.size(), bytes.begin());
  return std::bit_cast<double>(bytes);
}
