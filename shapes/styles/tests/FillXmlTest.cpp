// The fill's XML form as start-up installs it: what property 506, a closed-figure shape's record and
// a fill profile carry.

#include "shapes/styles/FillXml.h"

#include "core/display/viColor.h"
#include "shapes/seams/FillXmlServices.h"
#include "shapes/styles/ksFill.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The installed form while the object lives.
class InstalledFillXml {
public:
  // Setting empty services is how the present ones are obtained, as the setter returns what it
  // replaces; only then is the real form installed.
  InstalledFillXml() : m_previous(SetFillXmlServices({})) { InstallFillXml(); }
  // Puts the earlier services back even when an ASSERT leaves the test early, so no other test
  // sees this installation.
  ~InstalledFillXml() { SetFillXmlServices(m_previous); }
  InstalledFillXml(const InstalledFillXml&) = delete;
  InstalledFillXml& operator=(const InstalledFillXml&) = delete;

private:
  FillXmlServices m_previous;
};

WORD TypeOf(const ksFill& fill)
{
  // The query's result is ignored; the initial 0 covers a query that writes nothing.
  WORD type = 0;
  fill.Qry_FillType(type);
  return type;
}

TEST(FillXml, AGradientReadsBackWhole)
{
  const InstalledFillXml installed;
  ksFill gradient;
  gradient.SetCentreGradient(0.25, 0.75, 0.5, viColor(0x0000FF), viColor(0xFFFFFF));
  const std::string text = FillToXml(gradient);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(text.rfind("<StyleFill>", 0), 0u) << text;

  ksFill read;
  ASSERT_TRUE(FillFromXml(read, text));
  EXPECT_EQ(TypeOf(read), TypeOf(gradient));
  // Comparing the written texts covers each value the writer puts out, without a query per colour
  // or placement.
  EXPECT_EQ(FillToXml(read), text) << "every colour and placement read back";
}

TEST(FillXml, TextsThatHoldNoFillLeaveItAsItWas)
{
  const InstalledFillXml installed;
  ksFill solid;
  solid.SetFill(viColor(0x00FF00), 1);
  const std::string before = FillToXml(solid);
  const struct {
    const char* name;
    const char* text;
  } cases[] = {{"no XML", "not xml"}, {"another element", "<StyleLine/>"}, {"empty", ""}};
  // All cases use the same fill, so it must survive each refused text in turn.
  for (const auto& c : cases) {
    EXPECT_FALSE(FillFromXml(solid, c.text)) << c.name;
    EXPECT_EQ(FillToXml(solid), before) << c.name;
  }
}

TEST(FillXml, AProfileFileMayHoldTheFillInside)
{
  const InstalledFillXml installed;
  ksFill gradient;
  gradient.SetCentreGradient(0.5, 0.5, 0.0, viColor(0xFF0000), viColor(0x000000));
  ksFill read;
  // The fill element is wrapped in another root here, so the reader has to look below the
  // outermost element.
  ASSERT_TRUE(FillFromXml(read, "<FillProfile>" + FillToXml(gradient) + "</FillProfile>"));
  EXPECT_EQ(FillToXml(read), FillToXml(gradient));
}

TEST(FillXml, WithoutItNothingIsWrittenOrRead)
{
  // The services are swapped by hand because this test needs them empty; the checks are EXPECTs,
  // which do not return on failure, so the restore at the end is reached.
  const FillXmlServices previous = SetFillXmlServices({});
  ksFill fill;
  EXPECT_FALSE(HasFillXml());
  EXPECT_EQ(FillToXml(fill), "");
  EXPECT_FALSE(FillFromXml(fill, "<StyleFill/>"));
  SetFillXmlServices(previous);
}

}  // namespace
