/*
 * Checks where a form preview gets its drawing: from a zeruriz file named by the form group, or
 * from the zeruriz already loaded with a casebook. The fixture writes small files into the forms
 * folder, builds a group from a path and a form name, and passes both to the loader. Some cases
 * expect no drawing, others compare the drawing's name, layer or source property.
 */
#include "exchange/wizard/FormPreview.h"

#include "casebook/tests/ConversionFixture.h"
#include "drawing/formgroups/kFormGroup.h"
#include "drawing/layers/kLayer.h"

#include <gtest/gtest.h>

namespace form_preview_test {
namespace {

using namespace conversion_fixture;

class FormPreviewTest : public ConversionFixture {
protected:
  // The zeruriz "Traffic.brfs" of the forms folder with two forms, the first with a description.
  std::string TrafficZeruriz()
  {
    std::vector<std::unique_ptr<kDrawing>> forms;
    forms.push_back(Drawing("Witness page", kDrawing::kSceneForm, "Witness"));
    // Has to follow the first push directly, because back() refers to the last form added.
    forms.back()->SetProperty(kPropDescription, "Statement of a witness");
    forms.push_back(Drawing("Vehicle page", kDrawing::kSceneForm, "Vehicle"));
    WriteZeruriz("Traffic.brfs", std::move(forms));
    return (m_forms / "Traffic.brfs").string();
  }
  // Only the path and the form name vary between cases. The remaining arguments are fixed fillers.
  static kFormGroup Group(const std::string& path, const std::string& formName)
  {
    return kFormGroup(1, formName, "Witness", "Witness", path, 0, 0, 1, 9999);
  }
};

TEST_F(FormPreviewTest, TheFormIsTakenOutOfTheZerurizFileAndOutlivesIt)
{
  const std::string path = TrafficZeruriz();
  struct Case {
    const char* name;
    std::string path;
    std::string form;
    bool found;
  };
  const Case cases[] = {
      {"the group's first form", path, "Witness page", true},
      {"another form", path, "Vehicle page", true},
      {"a form the zeruriz lacks", path, "Cover page", false},
      {"letter case of the form name counts", path, "witness page", false},
      {"no zeruriz path", "", "Witness page", false},
      {"a zeruriz file that is not there", path + ".gone", "Witness page", false},
  };
  for (const Case& c : cases) {
    // Without a casebook the group's path is the only source. The returned pointer owns the form,
    // so it can be used after the loader has returned.
    const std::unique_ptr<kDrawing> form = case_forms::LoadPreviewForm(Group(c.path, c.form), nullptr);
    // An assertion that stops the test, with the case name added because the loop has no other
    // trace of it.
    ASSERT_EQ(form != nullptr, c.found) << c.name;
    if (form) {
      EXPECT_EQ(form->GetName(), c.form) << c.name;
      // Looking up a layer reaches into the form's content, which a form tied to a released file
      // could not offer.
      EXPECT_NE(form->Qry_Layer("Form Entry"), nullptr) << c.name;
    }
  }
}

TEST_F(FormPreviewTest, AGroupOfTheCasebooksOwnZerurizComesFromTheLoadedZeruriz)
{
  const std::string traffic = TrafficZeruriz();
  std::vector<std::unique_ptr<kDrawing>> other;
  // The same form name as in the other file, so the name alone cannot show which source was used.
  other.push_back(Drawing("Witness page", kDrawing::kSceneForm, "Witness"));
  WriteZeruriz("Highway.brfs", std::move(other));
  CCasebookDoc casebook(std::make_unique<kWrkBk>());
  // Only the file name is stored, while the groups carry full paths, so the loader has to bring
  // the two together.
  casebook.SetDocProperty(CCasebookDoc::kPropFsMasterFile, "Traffic.brfs");
  struct Case {
    const char* name;
    std::string path;
    // The loaded zeruriz's copy names its source form; a form taken out of a file does not.
    std::string source;
  };
  // The second path differs from the first in letter case alone and must still count as the
  // casebook's own. Highway.brfs does not match, so its form has an empty source.
  const Case cases[] = {
      {"the casebook's zeruriz", traffic, "Witness page"},
      {"its path in other letters", (m_forms / "TRAFFIC.BRFS").string(), "Witness page"},
      {"another zeruriz: from its file", (m_forms / "Highway.brfs").string(), ""},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<kDrawing> form = case_forms::LoadPreviewForm(Group(c.path, "Witness page"), &casebook);
    ASSERT_NE(form, nullptr) << c.name;
    EXPECT_EQ(form->Qry_Property(kPropMasterFormName), c.source) << c.name;
  }
}

}  // namespace
}  // namespace form_preview_test
