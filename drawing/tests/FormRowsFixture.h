#pragma once
// The fixture of tests of a form page's rows: dotted row keys, stand-in rows that are empty while
// they hold no value, the sibling rows the test names, and a count of the entry recalculations.

#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/tests/FormRowFakes.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <set>

// A form page with dotted row keys; rows are 50 high, row n's top at -50 (n - 1).
class FormRowsFixture : public ::testing::Test {
protected:
  static constexpr WORD kPropKey = 508;
  static constexpr WORD kPropFoldMark = 509;
  static constexpr WORD kPropType = 1901;
  static constexpr WORD kPropFoldedHeight = 1905;
  // The stand-in rows are empty while they hold no value here.
  static constexpr WORD kPropRowValue = kFakeValueProperty;

  FormRowsFixture()
  {
    FormRowServices services;
    services.rowIsEmpty = [](kShape& row, const std::vector<kShape*>&, const std::vector<kShape*>&) {
      return row.Qry_Property(kPropRowValue).empty();
    };
    services.hasSiblingRows = [this](kShape& row, const std::vector<kShape*>&) { return siblings.count(&row) > 0; };
    services.layoutRows = [this](kShape&, kLayer&, const std::vector<kShape*>&, const std::vector<kShape*>&, int) {
      ++recalculations;
    };
    m_saved = SetFormRowServices(services);
  }
  ~FormRowsFixture() override { SetFormRowServices(m_saved); }

  kDrawing& Drawing() { return *page.drawing; }
  // A row of the key over (0, top, 100, top - height).
  fiFormRow& Row(const std::string& key, std::int32_t top, std::int32_t height = 50, int type = 0)
  {
    fiFormRow& row = page.Add<fiFormRow>(page.Entry(), SRect(0, top, 100, top - height));
    row.SetProperty(kPropKey, key);
    row.SetPropertyInt(kPropType, type);
    row.Exec_SnapshotProperty();
    return row;
  }
  // A member of the row `key` on the layer, 10 high from the top.
  template <class Kind = fiText>
  Kind& Member(kLayer& layer, const std::string& key, std::int32_t top)
  {
    Kind& member = page.Add<Kind>(layer, SRect(10, top, 20, top - 10));
    member.SetProperty(kPropKey, key);
    member.Exec_SnapshotProperty();
    return member;
  }
  static std::int32_t Top(const kShape& shape) { return shape.Qry_Bounds().top; }

  TempProfile profile;
  FakeRowKeys keys;
  FormPage page;
  std::set<const kShape*> siblings;
  int recalculations = 0;

private:
  FormRowServices m_saved;
};
