#pragma once
// Fixtures of tests of a form page's dynamic rows: a page laid out top down in bands of 100 (page
// header 1000, initial header 900, row header 800, then the rows, row footer and page footer), and
// with it a zeruriz master page whose form helper clones the row template.

#include "drawing/drawings/kDrawing.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/rows/kFormHelper.h"
#include "drawing/tests/FormRowFakes.h"

#include <gtest/gtest.h>
#include <optional>

// A form page laid out top down in bands of 100: page header 1000, initial header 900, row header
// 800, then the rows, row footer and page footer.
class kFormHelperTest : public ::testing::Test {
protected:
  static SRect Band(std::int32_t top) { return SRect(0, top, 1000, top - 100); }

  // A row region at the top with a text field and (when `button`) an add-row button inside.
  DWORD AddRow(FormPage& on, std::int32_t top, bool button = true)
  {
    const DWORD id = on.AddRegion("DYNROWCONTENT", Band(top));
    on.Add<fiText>(on.Entry(), SRect(10, top - 10, 90, top - 40)).SetProperty(17, "Weight[0]");
    if (button)
      on.Add<fiBtn>(on.Entry(), SRect(10, top - 50, 90, top - 90)).SetProperty(1301, "6");
    on.Add<FakeMember>(on.Lines(), SRect(0, top - 45, 1000, top - 55));
    return id;
  }
  // Three rows at 700, 600 and 500 with the footers under them.
  void ThreeRows()
  {
    for (std::int32_t top : {700, 600, 500})
      AddRow(page, top);
    page.AddRegion("DYNROWFOOTER", Band(400));
    page.AddRegion("DYNPAGEFOOTER", Band(300));
  }
  kFormHelper& Helper() { return *page.drawing->GetFormHelper(); }
  std::vector<kFormRowHelper*> Rows()
  {
    std::vector<kFormRowHelper*> rows;
    Helper().Qry_Rows(rows);
    return rows;
  }
  std::int32_t Top(std::int32_t position) { return Helper().Qry_Block(position)->Qry_Rect().top; }

  FakeFormItemValues values;
  FormPage page;
};

// The master of the zeruriz as the application globals reach it: a page of its own whose form
// helper clones the template.
class kFormHelperAddTest : public kFormHelperTest {
protected:
  kFormHelperAddTest()
  {
    AddRow(master, 5000);
    FormRowServices services;
    services.formItemValueText = [](kShape& item) { return std::optional(item.Qry_Property(kFakeValueProperty)); };
    m_saved = SetFormRowServices(services);
    m_savedSource = InstallRowTemplateSource(
        [this](ICasebookDocument*, const std::string& masterName, const std::string& name, std::int32_t anchor,
               std::vector<std::unique_ptr<kShape>>& lines, std::vector<std::unique_ptr<kShape>>& entries,
               std::unique_ptr<kShape>& region) {
          askedMaster = masterName;
          return master.drawing->GetFormHelper()->Qry_TemplateClone(name, anchor, lines, entries, region);
        });
    page.drawing->SetProperty(1003, "Property Form");
  }
  ~kFormHelperAddTest() override
  {
    InstallRowTemplateSource(m_savedSource);
    SetFormRowServices(m_saved);
  }

  FormPage master;
  std::string askedMaster;

private:
  FormRowServices m_saved;
  RowTemplateSource m_savedSource;
};
