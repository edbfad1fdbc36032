#pragma once
// Curb returns on two straight streets crossing at right angles: street A along x, street B along y,
// both two lanes of 100, so their curb lines lie 100 off the axes and cross at (100, 100).

#include "core/language/LoadResString.h"
#include "drawing/layers/kLayer.h"
#include "streets/curbs/kCrbRet.h"
#include "streets/street/tests/StreetTestSupport.h"

#include <gtest/gtest.h>
#include <memory>

class CurbCornerFixture : public ::testing::Test {
protected:
  void SetUp() override
  {
    m_strings = SetStringSource([](UINT number) -> std::string {
      switch (number) {
      case 5037:
        return "Arc Radius:";
      case 5038:
        return "Curb Return Setbacks:";
      case 5046:
        return " & ";
      default:
        return {};
      }
    });
    m_streetA = AddStreet(SPoint(-2000, 0), SPoint(2000, 0));
    m_streetB = AddStreet(SPoint(0, -2000), SPoint(0, 2000));
    m_curbA = CurbAt(*m_streetA, [](const SPoint& start) { return start.y == 100; });
    m_curbB = CurbAt(*m_streetB, [](const SPoint& start) { return start.x == 100; });
  }

  void TearDown() override { SetStringSource(m_strings); }

  kStrt* AddStreet(const SPoint& start, const SPoint& end)
  {
    auto street = std::make_unique<kStrt>(start, end, kFeet, 2, 100, 0, 50);
    kStrt* added = street.get();
    m_layer.Exec_AddShape(std::move(street), false);
    return added;
  }

  // The edge stripe of the street whose main line starts where the test says.
  template <class Test>
  static kSCStrp* CurbAt(const kStrt& street, Test test)
  {
    kSCStrp* first = nullptr;
    kSCStrp* last = nullptr;
    if (!street.Qry_Components().Qry_EdgeStripes(first, last))
      return nullptr;
    return test(first->Qry_Main().Qry_Start()) ? first : last;
  }

  // The corner north-east of the crossing with the setbacks along A and B; side order as given.
  std::unique_ptr<kCrbRet> Corner(double setbackA, double setbackB, bool aFirst = true, WORD profile = 20)
  {
    auto corner = std::make_unique<kCrbRet>();
    corner->Qry_Style().SetLineColor(0x000000, 0);
    corner->Qry_Style().SetProfile(profile);
    // Both curb lines run toward growing coordinates and meet 2100 from their starts.
    const double crossing = 2100.0;
    if (aFirst)
      corner->Exec_CreateFromCrossing(SPoint(100, 100), m_streetA->Qry_Id(), *m_curbA, crossing, crossing + setbackA,
                                      setbackA, m_streetB->Qry_Id(), *m_curbB, crossing, crossing + setbackB, setbackB);
    else
      corner->Exec_CreateFromCrossing(SPoint(100, 100), m_streetB->Qry_Id(), *m_curbB, crossing, crossing + setbackB,
                                      setbackB, m_streetA->Qry_Id(), *m_curbA, crossing, crossing + setbackA, setbackA);
    return corner;
  }

  StringSource m_strings;
  kLayer m_layer{"Streets"};
  kStrt* m_streetA = nullptr;
  kStrt* m_streetB = nullptr;
  kSCStrp* m_curbA = nullptr;
  kSCStrp* m_curbB = nullptr;
};
