/*
 * Checks the XML that a photograph link writes at its XML path, and the implicit form that it both
 * writes and loads. Export runs the link's writer, keeps the raw text and the errors in the
 * fixture, then parses that text again and flattens the element's children into strings, so that
 * one vector comparison covers names, values and order. The picture size limits and the documents
 * used for rendering are checked through records the fixture keeps.
 */
#include "drawing/rows/FormRowServices.h"
#include "forms/items/fiText.h"
#include "forms/pictures/tests/EvidenceFixture.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/XmlCursor.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

class fiEvidLinkXmlTest : public EvidenceFixture {
protected:
  fiEvidLinkXmlTest() { link->SetProperty(formItem::kPropXmlPath, "/Case/Photo"); }

  // A metadata form "Image Metadata" on the attachment with a text item at the path.
  void AddMetadata(kWrkBk& attachment, const std::string& path, const std::string& value)
  {
    // Repeated calls add to one page. The layer is created together with the page, so the lookup
    // by name below finds it on later calls too.
    kDrawing* page = attachment.Qry_DrawingByName("Image Metadata");
    if (page == nullptr) {
      page = attachment.Exec_AppendDrawing(std::make_unique<kDrawing>("Image Metadata", kDgmScale()));
      page->Exec_AddLayer("Form Entry");
    }
    auto item = std::make_unique<fiText>(cfRect(SRect(0, 100, 200, 0)), "Meta" + path);
    item->Exec_SetTextValue(value);
    item->SetProperty(formItem::kPropXmlPath, path);
    page->Qry_Layer("Form Entry")->Exec_AddShape(std::move(item), false);
  }

  // The item's element after the export, as "name=data" of each child in order (nested children
  // as "a/b=data").
  std::vector<std::string> Export(const std::string& settings = {})
  {
    XmlCursor xml;
    XmlPathWriteState state;
    state.contentSelection = settings;
    link->Exec_SetXmlPath(xml, casebook.get(), *form, "Case", state);
    errors = state.errors;
    text = xml.Text();
    // A second cursor reads the finished text, so the tests see what a reader of the file would
    // see.
    XmlCursor read;
    std::vector<std::string> children;
    // Unreadable text and a missing element both give an empty list, which is why failing
    // assertions also print the raw text.
    if (!read.Parse(text) || !read.FindPath("/Case/Photo"))
      return children;
    Walk(read, "", children);
    return children;
  }

  // Lists the children of the element the cursor stands on, going down where a child has children
  // of its own. For ImageBits and ImageFile it shows the encoding attribute instead of the
  // content, so "ImageFile=" means that no encoding is given.
  static void Walk(XmlCursor& xml, const std::string& prefix, std::vector<std::string>& children)
  {
    xml.Enter();
    while (xml.FindNext()) {
      // Looking for a child moves the child position, so it is reset before the probe and again
      // after it; otherwise the recursion would miss the first child.
      xml.ResetChild();
      const bool nested = xml.FindChild();
      xml.ResetChild();
      if (nested)
        Walk(xml, prefix + xml.Name() + "/", children);
      else
        children.push_back(
            prefix + xml.Name() + "=" +
            (xml.Name() == "ImageBits" || xml.Name() == "ImageFile" ? xml.Attribute("encoding") : xml.Data()));
    }
    // Pairs with Enter and brings the cursor back to the parent, where the caller's loop
    // continues.
    xml.Leave();
  }

  std::map<std::string, std::string> errors;
  std::string text;
};

TEST_F(fiEvidLinkXmlTest, ThePictureIsWrittenWithItsMetadataInline)
{
  // The longer side is reduced to 800, and the height follows: 600 * 800 / 1024 = 468.75, written
  // as 469.
  kWrkBk& photo = Attach("G-1", 1024, 600);
  AddMetadata(photo, "/Vehicle/Make", "Ford");
  // This path lacks the leading slash of the one before, and both must end up under ImageMetadata
  // in the same way.
  AddMetadata(photo, "Vehicle/Model", "Focus");
  link->SetProperty(formItem::kPropLinkEvidGuid, "G-1");
  EXPECT_EQ(Export(), (std::vector<std::string>{"PhotoId=G-1", "Format=jpg", "FileName=camera/dsc01.jpg",
                                                "ImageMetadata/Vehicle/Make=Ford", "ImageMetadata/Vehicle/Model=Focus",
                                                "SizeX=800", "SizeY=469", "ImageBits=base64"}))
      << text;
  // The picture is requested once, with a bound of 800 for both sides.
  EXPECT_EQ(limits, (std::vector<std::pair<int, int>>{{800, 800}}));
  EXPECT_EQ(renderedFor, std::vector<ICasebookDocument*>{casebook.get()})
      << "a photograph linked to its attachment reads its bytes from the casebook";
  EXPECT_TRUE(errors.empty());

  // The XML kit's Base64 layout: a line break first, then lines of 64 characters (the parser reads each
  // CR LF as one line feed).
  XmlCursor read;
  ASSERT_TRUE(read.Parse(text));
  ASSERT_TRUE(read.FindPath("/Case/Photo/ImageBits"));
  const std::string bits = read.Data();
  // Guards the fixed offsets below: position 0 is the first line break, 1 to 64 the first line,
  // and 65 the next break.
  ASSERT_GT(bits.size(), 70u);
  EXPECT_EQ(bits.substr(0, 1), "\n");
  EXPECT_EQ(bits.substr(65, 1), "\n");
  EXPECT_EQ(bits.substr(1, 4), "/9j/") << "a JPEG file";
}

TEST_F(fiEvidLinkXmlTest, ASmallPictureKeepsItsSizeAndFileDeliveryWritesThePath)
{
  // Both sides are below the limit of 800, so the picture must not be enlarged.
  Attach("G-2", 640, 480);
  link->SetProperty(formItem::kPropLinkEvidGuid, "G-2");
  const std::vector<std::string> children = Export("<XmlContent><AttachedImages Delivery=\"FILE\"/></XmlContent>");
  EXPECT_EQ(children, (std::vector<std::string>{"PhotoId=G-2", "Format=jpg", "FileName=camera/dsc01.jpg", "SizeX=640",
                                                "SizeY=480", "ImageFile="}))
      << text;
  XmlCursor read;
  ASSERT_TRUE(read.Parse(text));
  ASSERT_TRUE(read.FindPath("/Case/Photo/ImageFile"));
  // The file has to outlive the export, since the XML carries nothing but its path.
  EXPECT_TRUE(std::filesystem::is_regular_file(read.Data())) << read.Data();

  // Another root or another element leaves the pictures inline.
  for (const char* settings : {"<Other><AttachedImages Delivery=\"file\"/></Other>",
                               "<XmlContent><Diagrams Delivery=\"file\"/></XmlContent>", "not xml"})
    EXPECT_EQ(Export(settings).back(), "ImageBits=base64") << settings;
}

TEST_F(fiEvidLinkXmlTest, NothingIsWrittenWithoutAPicture)
{
  // A picture of 0 by 0 plays the attachment that exists but cannot be rendered.
  Attach("G-3", 0, 0);
  const struct {
    const char* name;
    const char* guid;
  } cases[] = {{"Unlinked", ""}, {"NoSuchAttachment", "G-9"}, {"PictureDoesNotRender", "G-3"}};
  // The element is left out entirely in each case, even where the link holds a GUID.
  for (const auto& c : cases) {
    link->SetProperty(formItem::kPropLinkEvidGuid, c.guid);
    EXPECT_TRUE(Export().empty()) << c.name << ": " << text;
  }
}

TEST_F(fiEvidLinkXmlTest, TheImplicitXmlCarriesTheImageGuid)
{
  // The test attaches nothing under this GUID, so it has to travel as plain text without needing a
  // picture.
  link->SetProperty(formItem::kPropLinkEvidGuid, "G-4");
  XmlCursor xml;
  kParentResources resources(casebook.get(), workbook, form, nullptr, nullptr);
  xml.AddElement("AllForm");
  xml.Enter();
  link->CasebookStoreXmlImplicit(xml, resources);
  EXPECT_EQ(xml.Attribute("datatype"), "fiEvidLink");
  xml.ResetChild();
  ASSERT_TRUE(xml.FindChild("imageGuid"));
  EXPECT_EQ(xml.ChildData(), "G-4");

  // Clearing the link first makes sure that the value read afterwards comes from the XML.
  link->SetProperty(formItem::kPropLinkEvidGuid, "");
  link->CasebookLoadXmlImplicit(xml, resources);
  EXPECT_EQ(link->Qry_Property(formItem::kPropLinkEvidGuid), "G-4");
}

}  // namespace
