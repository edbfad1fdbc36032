/*
 * Checks how kWrkBk builds a metadata form for an attachment and how it describes that form as a
 * schema. The fixture prepares a fake casebook whose embedded master holds two forms, a type table
 * in a temporary program folder and a fake reader for image positions. Tests change the
 * attachment, the casebook properties or the position, call Exec_CreateMetadataForm and compare
 * the texts left in the form's items. The last test passes the master directly to
 * WriteXsdMetadataForm and compares the XML written.
 */
#include "core/testing/TempGlobals.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/FormRowFakes.h"
#include "drawing/tests/WorkbookFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "markup/XmlCursor.h"
#include "shapes/seams/ImageShapeServices.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XmlLayout.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace wrkbk_metadata_form_test {
namespace {
// The order counts: the forms receive their items in this sequence, and the schema test expects
// the elements in the same sequence.
const std::vector<std::string> kItems = {"Description",       "Image_Latitude",  "Image_Longitude",
                                         "Image_Altitude",    "Image_CameraDir", "Attachment_MimeType",
                                         "Attachment_FileExt"};

// A zeruriz master holding the metadata forms "Photo Facts" and "File Facts" with every metadata item
// as a text item.
class MetadataZeruriz : public FakeDocument {
public:
  MetadataZeruriz() : FakeDocument({}, 1)
  {
    for (const char* name : {"Photo Facts", "File Facts"}) {
      auto form = workbook_test::Form(name);
      kLayer* entry = form->Exec_AddLayer("Form Entry");
      for (const std::string& item : kItems) {
        auto shape = std::make_unique<fiText>();
        // Property 17 carries the item's name, by which Items() later finds it.
        shape->SetProperty(17, item);
        entry->Exec_AddShape(std::move(shape), false);
      }
      forms.Exec_AppendDrawing(std::move(form));
    }
  }
  IWorkbook* GetWrkBk() override { return &forms; }

  // GetWrkBk() hands out a pointer to this member, so the master must outlive whoever uses it; the
  // casebook does that by sharing ownership in embedded.
  kWrkBk forms;
};

class MetadataFormTest : public ::testing::Test {
protected:
  MetadataFormTest()
  {
    // Property 16 names the form for images and property 17 the one for other attachments; both
    // names must match a form in the master.
    casebook.embedded = std::make_shared<MetadataZeruriz>();
    casebook.properties[16] = "Photo Facts";
    casebook.properties[17] = "File Facts";
    const auto system = std::filesystem::path(globals->GetPgmFldr()) / "system";
    std::filesystem::create_directories(system);
    // Each line maps an extension to a type, separated by a tab. There is no entry for xyz, which
    // the unknown type case relies on.
    WriteWholeFile(system / "bretables.txt", "[MimeType]\r\njpg\timage/jpeg\r\npdf\tapplication/pdf\r\n");
    ImageShapeServices images;
    // The callback reads position and hasPosition when it is called, so a test may still change
    // them after the fixture is built.
    images.exifGps = [this](kShape&, ImageGpsTexts& gps) {
      gps = position;
      return hasPosition;
    };
    m_saved = SetImageShapeServices(images);
  }
  // The installed callback holds this fixture's address, so the earlier services must be back in
  // place before the fixture is gone.
  ~MetadataFormTest() override { SetImageShapeServices(m_saved); }

  // An image attachment whose first drawing is an image page holding an image.
  void ImageAttachment()
  {
    attachment.SetProperty(82, "10");
    // The capitals and the trailing space are part of the test: the expected results are still
    // "jpg" and "image/jpeg".
    attachment.SetProperty(8, "C:\\photos\\IMG_1.JPG ");
    auto page = workbook_test::Diagram("photo");
    page->SetPropertyInt(82, 10);
    page->Exec_AddLayer("Image")->Exec_AddShape(std::make_unique<kImage>(), false);
    attachment.Exec_AppendDrawing(std::move(page));
  }
  // Collects only items with text, so comparing the whole map also proves that the items it lacks
  // are empty. The form must hold each name in kItems, because the lookup result is used directly.
  std::map<std::string, std::string> Items(kDrawing& form)
  {
    std::map<std::string, std::string> items;
    for (const std::string& item : kItems)
      if (const std::string text = form.Qry_LayerShapeByName("Form Entry", item)->GetName(); !text.empty())
        items[item] = text;
    return items;
  }

  TempGlobals globals;
  FakeDocument casebook{"Forms.brfs", 7};
  kWrkBk attachment;
  // Latitude, longitude, altitude and camera direction; the empty altitude must leave
  // Image_Altitude without text.
  ImageGpsTexts position{"47.5", "-122.3", "", "270"};
  bool hasPosition = true;

private:
  ImageShapeServices m_saved;
};

TEST_F(MetadataFormTest, AnImageGetsTheImageFormWithItsDescriptionPositionAndType)
{
  ImageAttachment();
  attachment.SetProperty(19, "North wall");
  kDrawing* form = attachment.Exec_CreateMetadataForm(&casebook);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->GetName(), "Image Metadata");
  EXPECT_EQ(form->Qry_Property(1003), "Photo Facts");
  // The image page holds index 0, so the new form lands at index 1.
  EXPECT_EQ(attachment.Qry_DrawingAt(1), form) << "appended";
  EXPECT_EQ(Items(*form), (std::map<std::string, std::string>{{"Description", "North wall"},
                                                              {"Image_Latitude", "47.5"},
                                                              {"Image_Longitude", "-122.3"},
                                                              {"Image_CameraDir", "270"},
                                                              {"Attachment_MimeType", "image/jpeg"},
                                                              {"Attachment_FileExt", "jpg"}}));
}

TEST_F(MetadataFormTest, AnImageWithoutPositionOrDescriptionFillsOnlyTheType)
{
  ImageAttachment();
  hasPosition = false;
  kDrawing* form = attachment.Exec_CreateMetadataForm(&casebook);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Items(*form),
            (std::map<std::string, std::string>{{"Attachment_MimeType", "image/jpeg"}, {"Attachment_FileExt", "jpg"}}));
}

TEST_F(MetadataFormTest, AnotherAttachmentGetsTheAttachmentFormAndAnUnknownTypeStaysEmpty)
{
  // Without property 82 and an image page the attachment counts as no image, so property 17
  // chooses the form.
  attachment.SetProperty(8, "report.PDF");
  kDrawing* form = attachment.Exec_CreateMetadataForm(&casebook);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->GetName(), "Attachment Metadata");
  EXPECT_EQ(form->Qry_Property(1003), "File Facts");
  EXPECT_EQ(Items(*form), (std::map<std::string, std::string>{{"Attachment_MimeType", "application/pdf"},
                                                              {"Attachment_FileExt", "pdf"}}));

  // The second call builds a fresh form for the new file name; the extension is filled even though
  // the table gives no type for it.
  attachment.SetProperty(8, "notes.xyz");
  form = attachment.Exec_CreateMetadataForm(&casebook);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Items(*form), (std::map<std::string, std::string>{{"Attachment_FileExt", "xyz"}}));
}

TEST_F(MetadataFormTest, NoFormWhenTheZerurizNamesOrHoldsNone)
{
  // Property 16 still names a form here, so a null result also shows that the image form does not
  // step in for the missing one.
  casebook.properties.erase(17);
  EXPECT_EQ(attachment.Exec_CreateMetadataForm(&casebook), nullptr);
  casebook.properties[17] = "No Such Form";
  EXPECT_EQ(attachment.Exec_CreateMetadataForm(&casebook), nullptr);
  // Neither failed call may leave a half-built form behind in the attachment.
  EXPECT_EQ(attachment.Qry_DrawingCount(), 0);
}
TEST_F(MetadataFormTest, TheSchemaDescribesTheMetadataFormOfEachKind)
{
  // Only property 16 is set, so the image schema has a form to describe and the attachment schema
  // has none.
  MetadataZeruriz zeruriz;
  zeruriz.properties[16] = "Photo Facts";
  const auto schema = [&zeruriz](bool image) {
    XmlCursor xml;
    xml.AddElement("r");
    // The schema has to be written inside r, so that the case without a form leaves a plain empty
    // element to compare.
    xml.Enter();
    kWrkBk workbook;
    workbook.WriteXsdMetadataForm(xml, zeruriz, image);
    EXPECT_EQ(workbook.Qry_DrawingCount(), 0) << "the form is built in a workbook of its own";
    return WithoutLayout(xml.Text());
  };
  std::string items;
  for (const std::string& item : kItems)
    items += "<xs:element name=\"" + item + "\" type=\"fiText\" />";
  EXPECT_EQ(schema(true), "<r><xs:element name=\"AllForm\"><xs:complexType><xs:sequence>" + items +
                              "</xs:sequence></xs:complexType></xs:element></r>");
  EXPECT_EQ(schema(false), "<r />") << "the zeruriz names no attachment form";
  // Describing the form must leave the master's own two forms in place.
  EXPECT_EQ(zeruriz.forms.Qry_DrawingCount(), 2);
}

}  // namespace
}  // namespace wrkbk_metadata_form_test
