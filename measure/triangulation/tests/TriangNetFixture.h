#pragma once
// The net most triangulation tests start from: reference points A at (0, 0) and B at (1000, 0) ten
// metres apart at a scale of 100 logical units a metre, the letters string installed, an empty
// profile.

#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/tests/RecordingDrawingWindow.h"
#include "geometry/kDgmScale.h"
#include "measure/triangulation/kTriangNet.h"
#include "shapes/dc/SDC.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace triang_net_fixture {
// One metre is 100 logical units.
inline const kDgmScale kCentimetres(kDgmScale::kPageCentimetre, kDgmScale::kMetre, 100.0, 100);
inline const std::string kLetters = "A|B|C|D|E|F|G|H|I|J|K|L|M|N|O|P|Q|R|S|T|U|V|W|X|Y|Z";

// A drawing window at the net's scale that records what it is asked to repaint.
struct RecordingWindowContext {
  int Refreshes() const
  {
    return static_cast<int>(std::count_if(window.calls.begin(), window.calls.end(),
                                          [](const std::string& call) { return call.starts_with("Refresh"); }));
  }

  CBitmap bitmap{64, 64, 32};
  CDC device = CDC::ForBitmap(bitmap, 96);
  SDC dc{&device, kCentimetres, false};
  RecordingDrawingWindow window;
  kDrawWndContext context{&window, &dc};
};

class TriangNetTest : public ::testing::Test {
protected:
  TriangNetTest()
  {
    m_strings.Set(5841, kLetters);
    m_net = std::make_unique<kTriangNet>(std::make_unique<kRefPt>(SPoint(0, 0)), kCentimetres);
    m_net->AddRefPoint(std::make_unique<kRefPt>(SPoint(1000, 0)));
    std::vector<DWORD> ids;
    m_net->Qry_RefPtIds(ids);
    m_a = ids.at(0);
    m_b = ids.at(1);
  }
  // A marker measured from A and B, on the shaded side when asked; the net keeps it.
  kMarkerTrPt& AddMarker(double fromA, double fromB, bool shaded = false, const std::string& name = "1")
  {
    return AddMarkerTo(*m_net, m_a, fromA, m_b, fromB, shaded, name);
  }
  static kMarkerTrPt& AddMarkerTo(kTriangNet& net, DWORD first, double fromFirst, DWORD second, double fromSecond,
                                  bool shaded, const std::string& name, const std::string& description = "")
  {
    auto marker = std::make_unique<kMarkerTrPt>(first, fromFirst, second, fromSecond, name, description);
    marker->SetFlag(kMarkerTrPt::kFlagSet, kMarkerTrPt::kShaded, shaded);
    kMarkerTrPt& kept = *marker;
    net.AddMarker(std::move(marker));
    return kept;
  }

  TempProfile m_profile;
  FakeStringTable m_strings;
  std::unique_ptr<kTriangNet> m_net;
  DWORD m_a = 0;
  DWORD m_b = 0;
};
}  // namespace triang_net_fixture
