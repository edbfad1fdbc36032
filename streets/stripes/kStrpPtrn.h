#pragma once
// One traffic stripe pattern: what is painted along a stretch of a stripe (nothing, one solid line,
// a dashed line, two lines, dots, a jagged line) from a fraction of the stripe's length on, with its
// dash and gap lengths and the phase of its first dash. Lengths are logical units of the drawing's
// scale; new patterns take them from the street defaults of the settings.

#include "afx/CObject.h"
#include "afx/WinTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

class kDgmScale;

class kStrpPtrn : public CObject {
  DECLARE_SERIAL(kStrpPtrn)

public:
  enum Kind : WORD {
    INVISIBLE = 0,
    SINGLESOLID = 1,
    DASH = 2,
    DOUBLESOLID = 3,
    DASHSOLID = 4,
    SOLIDDASH = 5,
    CIRCLE = 6,
    IRREGULAR = 7,
    DOUBLEDASH = 8,
  };
  static constexpr BYTE kVersion = 2;
  // The width of a record written before widths were stored.
  static constexpr std::int16_t kOldRecordWidth = 20;

  // The default pattern: SINGLESOLID at 0, width 0, dash 100, gap 50, phase a full dash.
  kStrpPtrn() = default;
  // Start, kind and mergeable 1, then Init for the kind and scale.
  kStrpPtrn(double start, WORD kind, const kDgmScale& scale);
  kStrpPtrn(double start, WORD kind, std::int16_t width, double dash, double gap, double dashLeft, double gapLeft,
            BYTE mergeable);
  kStrpPtrn(const kStrpPtrn&) = default;
  kStrpPtrn& operator=(const kStrpPtrn&) = default;

  // Kind, width, lengths and phase anew for the kind: the width from InnerStripeGap, dash and gap
  // from DashLength and GapLength (IrregularGap for the gap of IRREGULAR), none for kinds 0, 1, 3
  // and above 8; the phase a full dash. Start and mergeable stay.
  void Init(WORD kind, const kDgmScale& scale);
  // Version byte 2, start, kind, width, and the four lengths for kinds other than 0, 1 and 3.
  // Reading takes version 1 (width 20) as well; mergeable is 1 after reading.
  void Serialize(CArchive& ar) override;
  std::unique_ptr<kStrpPtrn> Clone() const { return std::make_unique<kStrpPtrn>(*this); }
  // Width rounded, the four lengths multiplied; the start stays.
  void Scale(double factor);
  // The dash, and the first dash too when the phase starts with one.
  void SetDashLength(double dash);
  // The gap, and the first gap too when the phase starts with one.
  void SetGapLength(double gap);

  double Qry_Start() const { return m_start; }
  WORD Qry_Kind() const { return m_kind; }
  std::int16_t Qry_Width() const { return m_width; }
  double Qry_Dash() const { return m_dash; }
  double Qry_Gap() const { return m_gap; }
  double Qry_DashLeft() const { return m_dashLeft; }
  double Qry_GapLeft() const { return m_gapLeft; }
  BYTE Qry_Mergeable() const { return m_mergeable; }
  void SetStart(double start) { m_start = start; }
  void SetKind(WORD kind) { m_kind = kind; }
  void SetWidth(std::int16_t width) { m_width = width; }
  void SetDashLeft(double dashLeft) { m_dashLeft = dashLeft; }
  void SetGapLeft(double gapLeft) { m_gapLeft = gapLeft; }
  void SetMergeable(BYTE mergeable) { m_mergeable = mergeable; }

  // DOUBLESOLID, DASHSOLID, SOLIDDASH and DOUBLEDASH: the kinds painted on two edge lines.
  static bool IsDoubleKind(WORD kind);
  // The kind that follows in the cycle SINGLESOLID, DOUBLESOLID, DASH, DASHSOLID, SOLIDDASH,
  // DOUBLEDASH, CIRCLE, INVISIBLE; IRREGULAR and unknown kinds lead to SINGLESOLID.
  static WORD NextKind(WORD kind);
  // A new pattern of the next kind at this pattern's start, initialised for the scale.
  std::unique_ptr<kStrpPtrn> Qry_NextPattern(const kDgmScale& scale) const;
  // The kind a command keyword names, compared exactly ("DASH" is 2, "dash" nothing); CIRCLE has none.
  static std::optional<WORD> KindFromKeyword(std::string_view keyword);

private:
  double m_start = 0.0;
  WORD m_kind = SINGLESOLID;
  std::int16_t m_width = 0;
  double m_dash = 100.0;
  double m_gap = 50.0;
  double m_dashLeft = 100.0;
  double m_gapLeft = 0.0;
  BYTE m_mergeable = 1;
};
