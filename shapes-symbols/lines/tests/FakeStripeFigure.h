/*
 * Lets a test see which pattern operations a stripe shape asks of its figure, without needing the
 * real stripe. A test owns the log and builds the scoped installer on it; stripes made through the
 * installed maker are then fakes that append one text entry per pattern change, in call order,
 * while the profile itself is held by olWrap. Every fake points at that one log, so the log must
 * outlive both the installer and the figures.
 */
#pragma once
// A stripe figure for the free stripe's tests: a wrapper of the profile that records the pattern
// operations asked of it into a shared log, keeps a dash and gap it reports as the real stripe does,
// and a pattern count. Installing the maker for a test puts the previous one back at its end.

#include "geometry/figures/outline/IStripeFigure.h"
#include "geometry/figures/outline/olWrap.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace stripe_fixtures {
using StripeLog = std::vector<std::string>;

class FakeStripeFigure : public olWrap, public IStripeFigure {
public:
  FakeStripeFigure(std::unique_ptr<outlineFigure> base, StripeLog& log) : olWrap(std::move(base)), m_log(&log) {}
  // A copy carries over dash, gap and count and shares the log, so calls on a clone are recorded
  // among the original's.
  FakeStripeFigure(const FakeStripeFigure& other)
      : olWrap(other), dash(other.dash), gap(other.gap), count(other.count), m_log(other.m_log)
  {}

  std::unique_ptr<kFigure> Clone() const override { return std::make_unique<FakeStripeFigure>(*this); }

  void SetBase(std::unique_ptr<outlineFigure> figure) override
  {
    // A null figure leaves the present profile in place, but the call is still logged.
    if (figure)
      olWrap::SetFigure(std::move(figure));
    Log("base");
  }
  const outlineFigure* Qry_Base() const override { return Qry_Inner(); }
  void RebuildEdges() override { Log("edges"); }
  std::size_t Qry_PatternCount() const override { return static_cast<std::size_t>(count); }
  void SetPatternCount(int n) override
  {
    // The stored count is at least 1 while the entry shows the number as passed: 0 stores 1 and
    // logs "count 0". A test can thus tell whether the caller had already raised it.
    count = n < 1 ? 1 : n;
    Log("count " + std::to_string(n));
  }
  void CyclePattern(int index, const kDgmScale&) override { Log("cycle " + std::to_string(index)); }
  void SetPatternByName(std::string_view keyword, const SPoint& point, const kDgmScale&) override
  {
    Log("name " + std::string(keyword) + " " + Text(point));
  }
  void SetPatternKindAt(WORD kind, const SPoint& point, const kDgmScale&) override
  {
    Log("kind " + std::to_string(kind) + " " + Text(point));
  }
  void SplitPatternAt(const SPoint& point) override { Log("split " + Text(point)); }
  void IsolatePatternAt(const SPoint& point, std::int16_t width) override
  {
    Log("isolate " + Text(point) + " " + std::to_string(width));
  }
  void SetDashLength(double length) override
  {
    // The cast drops the fraction, and the entry shows the stored value: 99.9 becomes "dash 99".
    dash = static_cast<int>(length);
    Log("dash " + std::to_string(dash));
  }
  void SetGapLength(double length) override
  {
    gap = static_cast<int>(length);
    Log("gap " + std::to_string(gap));
  }
  void ApplyPatternToRange(const SPoint&, const SPoint&, WORD, const kDgmScale&) override { Log("range"); }
  void MovePatternBoundary(int index, const SPoint&, const SPoint&) override
  {
    Log("boundary " + std::to_string(index));
  }
  WORD Qry_KindAtPoint(const SPoint&) const override { return 1; }
  std::string Qry_DashGapText() const override
  {
    return "_dash_=" + std::to_string(dash) + "; _gap_=" + std::to_string(gap);
  }
  bool HasVisiblePattern() const override { return true; }
  // Answers false without writing to the two output arguments.
  bool Qry_BoundaryAt(const SPoint&, int&, int&) const override { return false; }
  void Qry_BoundaryHandles(const FigureDrawContext&, HandleList&) const override {}
  void DrawBoundaryHandle(FigureDrawContext&, int) const override {}

  int dash = 100;
  int gap = 50;
  int count = 1;

private:
  static std::string Text(const SPoint& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
  // Const, because it changes only the vector behind the pointer and not the figure.
  void Log(const std::string& entry) const { m_log->push_back(entry); }

  // Not owned.
  StripeLog* m_log;
};

// Installs the fake's maker for its lifetime; the figures log into `log`.
class ScopedFakeStripes {
public:
  // Keeps the set that SetStripeFigures hands back, for the destructor. The maker captures the log
  // by reference and gives null for a null base.
  explicit ScopedFakeStripes(StripeLog& log)
      : m_previous(SetStripeFigures({[&log](std::unique_ptr<outlineFigure> base) -> std::unique_ptr<outlineFigure> {
          return base ? std::make_unique<FakeStripeFigure>(std::move(base), log) : nullptr;
        }}))
  {}
  ~ScopedFakeStripes() { SetStripeFigures(m_previous); }
  // A copy would put the previous maker back a second time, so copying is ruled out.
  ScopedFakeStripes(const ScopedFakeStripes&) = delete;
  ScopedFakeStripes& operator=(const ScopedFakeStripes&) = delete;

private:
  StripeFigures m_previous;
};
}  // namespace stripe_fixtures
