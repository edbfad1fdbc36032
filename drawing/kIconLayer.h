#pragma once
// The layers of icon palettes: the plain layer's model, archive and shapes under a class of their own.
// kIconLayer's icons carry their own data (a file or a command); kIconLayerEx's icons may stand for
// the drawings of a workbook it knows, the icon at position i for drawing i.
//
// Record of both: schema byte 1, then the kLayer record.

#include "drawing/kLayer.h"

class kWrkBk;

class kIconLayer : public kLayer {
  DECLARE_SERIAL(kIconLayer)

public:
  static constexpr BYTE kSchema = 1;

  using kLayer::kLayer;

  void Serialize(CArchive& ar) override;
  // A kIconLayer copied with the layer's assignment.
  std::unique_ptr<kShape> Clone() const override;
};

class kIconLayerEx : public kLayer {
  DECLARE_SERIAL(kIconLayerEx)

public:
  static constexpr BYTE kSchema = 1;

  using kLayer::kLayer;
  // The workbook is neither copied nor assigned: a copy knows none, an assigned layer keeps its own.
  kIconLayerEx(const kIconLayerEx& other);
  kIconLayerEx& operator=(const kIconLayerEx& other);

  void Serialize(CArchive& ar) override;
  // A kIconLayerEx copied with the layer's assignment, knowing no workbook.
  std::unique_ptr<kShape> Clone() const override;

  // Not owned and not stored; null when the icons are not drawings.
  kWrkBk* Qry_Workbook() const { return m_workbook; }
  void SetWorkbook(kWrkBk* workbook) { m_workbook = workbook; }

private:
  kWrkBk* m_workbook = nullptr;
};
