/*
 * Checks how form items write their values into an XML document by path and read them back. The
 * fixture keeps one document and one write state, and the items of a test are exported through
 * both in turn, so instance numbers and errors build up over the calls. Tests that need a fresh
 * start reset the state or bring their own. Expected markup is compared with its line breaks and
 * tabs removed, and errors are looked up under the drawing's label and the item's name.
 */
#include "core/testing/TempGlobals.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/rows/FormRowServices.h"
#include "forms/tests/FormPageFixture.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/XmlCursor.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {
// A valued item whose value the casebook XML reads back: the element's data.
class BoundItem : public ValuedItem {
public:
  using ValuedItem::ValuedItem;
  void Exec_LoadXmlValue(XmlCursor& xml, int) override { value = xml.Data(); }
};

class formItemXmlPathTest : public FormPageFixture {
protected:
  // Puts a new item with the path on the layer and returns it for the export or import call. The
  // layer owns it.
  BoundItem& AddBound(const std::string& name, const std::string& path, const std::string& value)
  {
    auto item = std::make_unique<BoundItem>(name, value);
    item->SetProperty(formItem::kPropXmlPath, path);
    // The reference is taken before the move, which leaves the pointer empty but the object where
    // it is.
    BoundItem& added = *item;
    layer->Exec_AddShape(std::move(item), false);
    return added;
  }
  // Writes the items in order in one export.
  void Write(const std::vector<std::pair<std::string, std::string>>& pathsAndValues)
  {
    // Names run item1, item2 and so on over all calls in a test, which is the number ErrorOf
    // takes.
    for (const auto& [path, value] : pathsAndValues)
      AddBound("item" + std::to_string(++m_count), path, value).Exec_SetXmlPath(xml, nullptr, drawing, "Case", state);
  }
  // The document without line breaks and indentation.
  std::string Markup() const
  {
    std::string text;
    // Blanks stay, so an empty root still reads "<Case />".
    for (const char c : xml.Text())
      if (c != '\n' && c != '\r' && c != '\t')
        text += c;
    return text;
  }
  std::string ErrorOf(int item) const
  {
    // A lookup with find adds no entry, so a later check that the error map is empty still holds.
    const auto it = state.errors.find(drawing.Qry_DisplayLabel() + "::item" + std::to_string(item));
    return it == state.errors.end() ? std::string() : it->second;
  }

  XmlCursor xml;
  XmlPathWriteState state;

private:
  int m_count = 0;
};

constexpr const char* kGolden =
    "<Case><Veh><Make>Ford</Make><Model>T</Model></Veh><Veh><Make>Audi</Make></Veh><Date>today</Date></Case>";

TEST_F(formItemXmlPathTest, ItemsOfOneExportNumberTheirInstancesTogether)
{
  // The third path goes back to the first Veh after the second was made, so Model lands beside
  // Ford. The item without a path writes nothing and records no error.
  Write({{"/Case/Veh[0]/Make", "Ford"},
         {"Case/Veh[1]/Make", "Audi"},
         {"/Case/Veh[0]/Model", "T"},
         {"/Case/Date", "today"},
         {"", "no path"}});
  EXPECT_EQ(Markup(), kGolden);
  EXPECT_TRUE(state.errors.empty());
}

TEST_F(formItemXmlPathTest, ASecondExportNumbersAfterTheElementsItMeets)
{
  ASSERT_TRUE(xml.Parse(kGolden));
  // The state is still fresh while the document already has elements. Three children count from
  // the first Veh on (Veh, Veh, Date), so Veh[0] becomes a new element behind them instead of
  // changing Ford.
  Write({{"/Case/Veh[0]/Make", "Fiat"}});
  EXPECT_EQ(Markup(),
            "<Case><Veh><Make>Ford</Make><Model>T</Model></Veh><Veh><Make>Audi</Make></Veh><Date>today</Date>"
            "<Veh><Make>Fiat</Make></Veh></Case>")
      << "children from the first Veh on count, Date included";
}

// Selectors count from 0 but messages from 1, so Veh[-5] is reported as instance -4.
TEST_F(formItemXmlPathTest, EachFaultyPathRecordsItsErrorAndWritesNothing)
{
  const struct {
    const char* name;
    const char* path;
    const char* error;
  } cases[] = {
      {"no second slash", "/Case", "Malformed XML path"},
      {"empty root", "//Make", "Root item name is empty"},
      {"blank", "/Case/My Make", "XML path contains one or more spaces"},
      {"root selector", "/Case[0]/Make", "Root item contains instance selector"},
      {"other root", "/Report/Make", "Root element mismatch"},
      {"bracket first", "/Case/[0]/Make", "Element name begins with bracket"},
      {"not an element name", "/Case/a<b", "Malformed XML path"},
      {"leading digit", "/Case/2nd", "Malformed XML path"},
      {"ampersand in a middle step", "/Case/a&b/c", "Malformed XML path"},
      {"selector below the first", "/Case/Veh[-5]/Make", "At line 1875 unable to locate instance -4 of element Veh"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    xml.Parse("<Case/>");
    // Without the reset, errors of the previous case would stay under the same key, as each item
    // here is named "item".
    state = {};
    AddBound("item", c.path, "v").Exec_SetXmlPath(xml, nullptr, drawing, "Case", state);
    // A missing key yields an empty string, so a path that wrongly passes fails here too.
    EXPECT_EQ(state.errors[drawing.Qry_DisplayLabel() + "::item"], c.error);
    EXPECT_EQ(Markup(), "<Case />");
  }
}

TEST_F(formItemXmlPathTest, AnInstanceTakenByAnotherElementIsReported)
{
  // Date follows the first Veh directly and so sits where Veh[1] is looked for. The third item
  // gets an error and its Make is not written.
  Write({{"/Case/Veh[0]/Make", "Ford"}, {"/Case/Date", "today"}, {"/Case/Veh[1]/Make", "Audi"}});
  EXPECT_EQ(ErrorOf(3), "At line 1883 unable to locate instance 2 of element Veh");
  EXPECT_EQ(Markup(), "<Case><Veh><Make>Ford</Make></Veh><Date>today</Date></Case>");
}

TEST_F(formItemXmlPathTest, AnExistingLastElementIsReportedAndStillWritten)
{
  // The second write replaces the text of the one Date element and adds no other, yet still
  // records an error.
  Write({{"/Case/Date", "today"}, {"/Case/Date", "tomorrow"}});
  EXPECT_EQ(ErrorOf(1), "");
  EXPECT_EQ(ErrorOf(2), "XML path /Case/Date already exists in the output XML");
  EXPECT_EQ(Markup(), "<Case><Date>tomorrow</Date></Case>");
}

TEST_F(formItemXmlPathTest, ReadsTheValueAtItsPathAndLeavesItOnAnyMissingStep)
{
  const struct {
    const char* name;
    const char* path;
    const char* expected;
  } cases[] = {
      {"first instance", "/Case/Veh[0]/Make", "Ford"},
      {"second instance", "Case/Veh[1]/Make", "Audi"},
      {"plain element", "/Case/Date", "today"},
      {"no third instance", "/Case/Veh[2]/Make", "unchanged"},
      {"negative selector", "/Case/Veh[-1]/Make", "unchanged"},
      {"missing last element", "/Case/Veh[1]/Model", "unchanged"},
      {"other root", "/Report/Date", "unchanged"},
      {"root with a selector", "/Case[0]/Date", "unchanged"},
  };
  ASSERT_TRUE(xml.Parse(kGolden));
  kParentResources resources;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The start value shows whether the read touched the item: it must survive when a step of the
    // path is not found.
    BoundItem& item = AddBound("reader", c.path, "unchanged");
    item.Exec_GetXmlPath(xml, resources, "Case");
    EXPECT_EQ(item.value, c.expected);
  }
}

// Properties 16 and 17 name the image and stream drawings. A match with the form's drawing wraps
// the path in the matching list, but only for type 1 here; type 7 writes the bare path even when
// both names match.
TEST_F(formItemXmlPathTest, AZerurizMastersAttachmentDrawingsWriteUnderTheAttachmentsElement)
{
  TempGlobals globals;
  const struct {
    const char* name;
    int docType;
    const char* imageDrawing;
    const char* streamDrawing;
    const char* expected;
  } cases[] = {
      {"ImageDrawing", 1, "Form", "Other",
       "<Attachments><ImageList><Image><Photo><Caption>Skid marks</Caption></Photo></Image></ImageList>"
       "</Attachments>"},
      {"StreamDrawing", 1, "Other", "Form",
       "<Attachments><StreamList><Stream><Photo><Caption>Skid marks</Caption></Photo></Stream></StreamList>"
       "</Attachments>"},
      {"OtherDrawing", 1, "Other", "Another", "<Photo><Caption>Skid marks</Caption></Photo>"},
      {"DetectedCasebook", 0, "Form", "Form", "<Photo><Caption>Skid marks</Caption></Photo>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeDocument document({}, c.docType);
    document.detectedType = 7;
    document.properties[16] = c.imageDrawing;
    document.properties[17] = c.streamDrawing;
    // Each case writes into its own document and state, so the fixture's are left alone.
    XmlCursor output;
    XmlPathWriteState written;
    AddBound("caption", "Photo/Caption", "Skid marks").Exec_SetXmlPath(output, &document, drawing, "Case", written);
    std::string markup;
    for (const char ch : output.Text())
      if (ch != '\n' && ch != '\r' && ch != '\t')
        markup += ch;
    EXPECT_EQ(markup, c.expected);
    EXPECT_TRUE(written.errors.empty());
    // A stored type of 0 is replaced by the detected 7, while a stored 1 stays.
    EXPECT_EQ(document.GetDocProperty(22), std::to_string(c.docType != 0 ? c.docType : 7)) << "detected and stored";
  }
}

}  // namespace
