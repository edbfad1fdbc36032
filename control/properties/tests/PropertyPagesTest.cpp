/*
 * Checks that the property pages carry values both ways between a control's dispatch properties
 * and a dialog's fields. The fake dialog and the forwarding dispatch object append to one shared
 * log, so a test can compare the exact interleaving of property calls and field accesses.
 * UpdateData with false gets the properties of the objects given to SetObjects and shows them;
 * with true it reads the fields back and puts what changed. Other tests cover the page lists of
 * three controls and input that is not a valid number.
 */
#include "com/interfaces/HResult.h"
#include "com/variants/Bstr.h"
#include "control/controls/CtlZQT5Em.h"
#include "control/controls/ZQT6CtlInet.h"
#include "control/controls/ZQT6CtlStd.h"
#include "control/properties/ControlPropertyPages.h"
#include "control/tests/ControlFixture.h"
#include "control/tests/HostDispatch.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace property_pages_test {
namespace {

// The dialog's fields, with every access noted in `log`.
class FakeDialog : public IDialogFields {
public:
  explicit FakeDialog(std::vector<std::string>& log) : m_log(log) {}
  std::string GetFieldText(UINT id) const override
  {
    // The log is held by reference, so this const method can still append to it.
    m_log.push_back("read " + std::to_string(id));
    // A field never shown or set reads as empty text; count and at are used because operator[]
    // would insert and is not const.
    return texts.count(id) ? texts.at(id) : std::string();
  }
  void SetFieldText(UINT id, const std::string& text) override
  {
    m_log.push_back("show " + std::to_string(id));
    texts[id] = text;
  }
  bool GetCheck(UINT id) const override
  {
    m_log.push_back("read " + std::to_string(id));
    return checks.count(id) && checks.at(id);
  }
  void SetCheck(UINT id, bool checked) override
  {
    m_log.push_back("show " + std::to_string(id));
    checks[id] = checked;
  }

  std::map<UINT, std::string> texts;
  std::map<UINT, bool> checks;

private:
  std::vector<std::string>& m_log;
};

// A control's dispatch interface that notes the properties a page asks for and sets.
class RecordingDispatch : public IDispatch {
public:
  RecordingDispatch(IDispatch& inner, std::vector<std::string>& log) : m_inner(inner), m_log(log) {}
  // An interface obtained here comes from the inner object, so calls made through it do not reach
  // the log.
  HRESULT QueryInterface(REFIID riid, void** object) override { return m_inner.QueryInterface(riid, object); }
  // The count is constant because the object lives on the test's stack and must not delete itself
  // when a page releases it.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT GetTypeInfoCount(UINT* count) override { return m_inner.GetTypeInfoCount(count); }
  HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override
  {
    return m_inner.GetTypeInfo(index, lcid, info);
  }
  HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* dispids) override
  {
    // Invoke receives only a DISPID, so the name is kept from the lookup before it. The log is
    // right only while the caller looks a name up before each Invoke; a cached DISPID would be
    // logged under the last name asked for.
    m_name = Utf8FromUtf16(names[0]);
    return m_inner.GetIDsOfNames(riid, names, count, lcid, dispids);
  }
  HRESULT Invoke(DISPID dispid, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* excepInfo, UINT* argErr) override
  {
    // The flags are compared as a whole, so anything but a plain property put is logged as a get.
    m_log.push_back(std::string(flags == DISPATCH_PROPERTYPUT ? "put " : "get ") + m_name);
    return m_inner.Invoke(dispid, riid, lcid, flags, params, result, excepInfo, argErr);
  }

private:
  IDispatch& m_inner;
  std::vector<std::string>& m_log;
  std::string m_name;
};

class PropertyPagesTest : public ControlFixture {};

TEST_F(PropertyPagesTest, EachControlListsItsGeneralPageThenItsPrintPage)
{
  struct Case {
    const char* name;
    std::vector<CLSID> pages;
    UINT general;
    UINT print;
  };
  Held<ZQT6CtlStd> standard;
  Held<ZQT6CtlInet> internet;
  Held<CtlZQT5Em> previous;
  const Case cases[] = {
      {"Standard 6.0", standard->GetPropPageIDs(), 1314, 1316},
      {"Internet", internet->GetPropPageIDs(), 1315, 1317},
      {"Standard 5.1", previous->GetPropPageIDs(), 1314, 1316},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The size must be asserted, since both entries are indexed next.
    ASSERT_EQ(c.pages.size(), 2u);
    const auto general = CreateControlPropertyPage(c.pages[0]);
    const auto print = CreateControlPropertyPage(c.pages[1]);
    ASSERT_TRUE(general && print);
    EXPECT_EQ(general->GetDialogId(), c.general);
    EXPECT_EQ(general->GetCaptionId(), kGeneralPageCaption);
    EXPECT_EQ(print->GetDialogId(), c.print);
    EXPECT_EQ(print->GetCaptionId(), kPrintPageCaption);
  }
  // A control's own class ID names no property page, so the factory answers null.
  EXPECT_EQ(CreateControlPropertyPage(standard->GetClassID()), nullptr);
}

TEST_F(PropertyPagesTest, TheGeneralPageBindsEachFieldThenShowsItInItsOrder)
{
  Held<ZQT6CtlInet> internet;
  // The four values differ, so a field bound to the wrong side shows up: left 11 belongs in 4862,
  // top 12 in 4863, right 713 in 4864 and bottom 514 in 4865.
  internet->GetEditorRectangle() = {11, 12, 713, 514};
  std::vector<std::string> log;
  RecordingDispatch dispatch(*internet.object, log);
  FakeDialog dialog(log);
  CtlZQT6InetPropPage page;
  page.SetObjects({&dispatch});
  ASSERT_TRUE(page.UpdateData(dialog, false));
  // Each get is followed at once by its show, and the order is that of the property names, not of
  // the field IDs.
  EXPECT_EQ(log, (std::vector<std::string>{"get EditorWindowBottom", "show 4865", "get EditorWindowLeft", "show 4862",
                                           "get EditorWindowRight", "show 4864", "get EditorWindowTop", "show 4863",
                                           "get MaximizeEditorWindow", "show 4861"}));
  EXPECT_EQ(dialog.texts, (std::map<UINT, std::string>{{4862, "11"}, {4863, "12"}, {4864, "713"}, {4865, "514"}}));
  EXPECT_TRUE(dialog.checks[4861]);

  // Saving reads the fields in the same order and sets only what changed.
  log.clear();
  // The blanks around the number must be accepted: the right side goes from 713 to 800.
  dialog.texts[4864] = " 800 ";
  dialog.checks[4861] = false;
  ASSERT_TRUE(page.UpdateData(dialog, true));
  // All five reads come before the first put, and no get appears: the page compares with the
  // values it loaded earlier.
  EXPECT_EQ(log, (std::vector<std::string>{"read 4865", "read 4862", "read 4864", "read 4863", "read 4861",
                                           "put EditorWindowRight", "put MaximizeEditorWindow"}));
  EXPECT_EQ(internet->GetEditorRectangle().right, 800);
  EXPECT_FALSE(internet->GetMaximizeEditor());
  EXPECT_TRUE(internet->IsModified());
  page.SetObjects({});
}

TEST_F(PropertyPagesTest, ThePrintPageExchangesFloatsAndLeavesTheMargin)
{
  std::vector<std::string> log;
  FakeDialog dialog(log);
  // Without objects the fields show the members' starting values.
  CtlZQT6StdPrintPropPage empty;
  ASSERT_TRUE(empty.UpdateData(dialog, false));
  EXPECT_EQ(dialog.texts, (std::map<UINT, std::string>{{4862, "0"}, {4863, "0"}, {4864, "0"}, {4865, "0"}}));

  Held<CtlZQT5Em> previous;
  log.clear();
  RecordingDispatch dispatch(*previous.object, log);
  CtlZQT5EmPrintPropPage page;
  page.SetObjects({&dispatch});
  ASSERT_TRUE(page.UpdateData(dialog, false));
  EXPECT_EQ(log,
            (std::vector<std::string>{"get PrintRectangleBottom", "show 4865", "get PrintRectangleLeft", "show 4862",
                                      "get PrintRectangleRight", "show 4864", "get PrintRectangleTop", "show 4863"}));
  // Whole floats are shown without decimals, so 10.0 becomes "10" while 7.5 keeps its fraction.
  EXPECT_EQ(dialog.texts, (std::map<UINT, std::string>{{4862, "1"}, {4863, "1"}, {4864, "7.5"}, {4865, "10"}}));
  EXPECT_TRUE(dialog.checks.empty());

  // 0.75 and 1.25 are exact in binary, so the float comparisons below need no tolerance.
  dialog.texts[4862] = "0.75";
  dialog.texts[4863] = "1.25";
  ASSERT_TRUE(page.UpdateData(dialog, true));
  const CDrawControlBase::PrintRectangle& print = previous->GetPrintRectangle();
  EXPECT_EQ(print.left, 0.75f);
  EXPECT_EQ(print.top, 1.25f);
  EXPECT_EQ(print.right, 7.5f);
  EXPECT_EQ(print.bottom, 10.0f);
  // The margin has no field on the page, so saving must leave it at its earlier value.
  EXPECT_EQ(print.margin, 0.2f);
  page.SetObjects({});
}

TEST_F(PropertyPagesTest, AFieldThatIsNoNumberSetsNothing)
{
  struct Case {
    const char* name;
    const char* text;
  };
  // 40000 lies above 32767, the largest signed 16-bit value; "1.5" must be refused rather than cut
  // to 1, and empty text does not count as 0.
  const Case cases[] = {{"word", "wide"}, {"too large", "40000"}, {"fraction", "1.5"}, {"empty", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new control for each case keeps the rectangle and the modified flag free of the case
    // before.
    Held<ZQT6CtlStd> standard;
    std::vector<std::string> log;
    FakeDialog dialog(log);
    CtlZQT6StdPropPage page;
    page.SetObjects({standard.object});
    ASSERT_TRUE(page.UpdateData(dialog, false));
    // A valid change of the bottom is saved together with the bad top, so the unchanged 460 below
    // proves that one bad field holds back the good ones too.
    dialog.texts[4865] = "300";
    dialog.texts[4863] = c.text;
    EXPECT_FALSE(page.UpdateData(dialog, true));
    EXPECT_EQ(page.GetFailedField(), 4863u);
    EXPECT_EQ(standard->GetEditorRectangle().bottom, 460);
    EXPECT_FALSE(standard->IsModified());
    page.SetObjects({});
  }
}

}  // namespace
}  // namespace property_pages_test
