#pragma once
// The pose records of an articulated symbol. Each names the part it poses; a rotation turns the part
// (and what hangs below it) about its parent joint, a stretch scales it along the axis from its
// parent joint to its far end. Every record's form starts with a version byte that is written and
// read but not interpreted.

#include "afx/CObject.h"

#include <cstdint>

class kArticEvent : public CObject {
  DECLARE_SERIAL(kArticEvent)

public:
  kArticEvent() = default;
  explicit kArticEvent(std::int32_t part) : part(part) {}

  // A version byte, then the part id (32-bit).
  void Serialize(CArchive& ar) override;

  std::int32_t part = 0;
};

class kArticEvCR : public kArticEvent {
  DECLARE_SERIAL(kArticEvCR)

public:
  kArticEvCR() = default;
  kArticEvCR(std::int32_t part, double angle) : kArticEvent(part), angle(angle) {}

  // A version byte, the kArticEvent form, the angle in radians.
  void Serialize(CArchive& ar) override;

  double angle = 0.0;
};

class kArticEvCS : public kArticEvent {
  DECLARE_SERIAL(kArticEvCS)

public:
  kArticEvCS() = default;
  kArticEvCS(std::int32_t part, double along, double across) : kArticEvent(part), along(along), across(across) {}

  // A version byte, the kArticEvent form, the factor along the axis, the factor across it.
  void Serialize(CArchive& ar) override;

  double along = 1.0;
  double across = 1.0;
};
