/*
 * Tests how the three control classes save, load and reset their persisted properties. Most tests
 * turn a control's state into one line of text with Persisted and compare it with a line of
 * defaults or of values set beforehand. The rest check the names and types in the bag, the
 * modified flag and the error codes.
 */
#include "com/interfaces/HResult.h"
#include "com/propertybags/CPropertyBag.h"
#include "com/variants/Bstr.h"
#include "com/variants/COleVariant.h"
#include "control/controls/CtlZQT5Em.h"
#include "control/controls/ZQT6CtlInet.h"
#include "control/controls/ZQT6CtlStd.h"
#include "control/properties/CPropExchange.h"
#include "control/tests/ControlFixture.h"
#include "control/tests/HostDispatch.h"

#include <gtest/gtest.h>
#include <string>

namespace prop_exchange_test {
namespace {

// The names of the bag's values, joined with a ";" after each.
std::string Names(const CPropertyBag& bag)
{
  std::string names;
  for (const std::string& name : bag.Names())
    names += name + ";";
  return names;
}

// The persisted values of a control as one line, so that a failure shows them all.
template <class Control>
std::string Persisted(Control& control)
{
  // The multi part shows the control's own setting and the editor instance's flag side by side, so
  // a change that reaches only one of them reads as "1/0". to_string prints floats with six
  // decimals, which is why the expected lines hold "1.000000".
  const auto& e = control.GetEditorRectangle();
  const auto& p = control.GetPrintRectangle();
  return "editor " + std::to_string(e.left) + "," + std::to_string(e.top) + "," + std::to_string(e.right) + "," +
         std::to_string(e.bottom) + (control.GetMaximizeEditor() ? " maximised" : " normal") + " print " +
         std::to_string(p.left) + "," + std::to_string(p.top) + "," + std::to_string(p.right) + "," +
         std::to_string(p.bottom) + " margin " + std::to_string(p.margin) + " user '" + control.GetUserId() +
         "' multi " + std::to_string(control.GetMultiSceneEdit()) + "/" +
         std::to_string(control.GetEditorInstance().GetMultiSceneFlag()) + " colour " +
         std::to_string(control.GetBackColor());
}

// The two lines of defaults differ only in the editor window's right and bottom, 620,460 here and
// 780,580 for the Internet control. The colour 16777215 is 0xFFFFFF in decimal.
const std::string kStandardDefaults =
    "editor 10,10,620,460 maximised print 1.000000,1.000000,7.500000,10.000000 margin 0.200000 user '' multi 0/0 "
    "colour 16777215";
const std::string kInternetDefaults =
    "editor 10,10,780,580 maximised print 1.000000,1.000000,7.500000,10.000000 margin 0.200000 user '' multi 0/0 "
    "colour 16777215";

// Values away from every default.
template <class Control>
void SetOwnValues(Control& control)
{
  control.GetEditorRectangle() = {21, 22, 523, 424};
  // These fractions are exact in a float, so they come back and print without rounding.
  control.GetPrintRectangle() = {0.5f, 0.75f, 8.0f, 10.5f, 0.25f};
  control.SetMaximizeEditor(false);
  control.SetUserID("inspector 7");
  control.SetMultiSceneEdit(true);
  control.SetBackColor(0x123456);
}

class PropExchangeTest : public ControlFixture {};

TEST_F(PropExchangeTest, NewControlsHaveTheDefaultsOfTheirClass)
{
  Held<ZQT6CtlStd> standard;
  Held<CtlZQT5Em> previous;
  Held<ZQT6CtlInet> internet;
  EXPECT_EQ(Persisted(*standard.object), kStandardDefaults);
  EXPECT_EQ(Persisted(*previous.object), kStandardDefaults);
  EXPECT_EQ(Persisted(*internet.object), kInternetDefaults);
  EXPECT_FALSE(standard->IsModified());
}

TEST_F(PropExchangeTest, SavingWritesTheVersionFirstTheTableInOrderAndTheColourLast)
{
  // The part both control classes share, in the order it is written: left, right, top, bottom for
  // the editor window, but left, top, right, bottom for the print rectangle. The names are
  // compared as one string, so a moved property fails the test.
  const std::string table =
      "MaximizeEditorWindow;EditorWindowLeft;EditorWindowRight;EditorWindowTop;EditorWindowBottom;"
      "PrintRectangleLeft;PrintRectangleTop;PrintRectangleRight;PrintRectangleBottom;PrintRectangleMargin;";
  Held<ZQT6CtlStd> standard;
  Held<ZQT6CtlInet> internet;
  const PropertyBagPtr standardBag = NewPropertyBag();
  const PropertyBagPtr internetBag = NewPropertyBag();
  ASSERT_EQ(standard->Save(standardBag.get(), 1, 1), S_OK);
  ASSERT_EQ(internet->Save(internetBag.get(), 1, 1), S_OK);
  // "_StockProps" and "BackColor" are not written by ExchangeControlProperties, so the control
  // adds them around its table.
  EXPECT_EQ(Names(*standardBag), "_Version;_StockProps;" + table + "MultiSceneEdit;BackColor;");
  EXPECT_EQ(Names(*internetBag), "_Version;_StockProps;" + table + "UserID;MultiSceneEdit;BackColor;");
  const VARIANT& version = standardBag->Values().front().second;
  EXPECT_EQ(version.vt, VT_I4);
  EXPECT_EQ(version.lVal, 0x10000);
  const VARIANT& colour = standardBag->Values().back().second;
  EXPECT_EQ(colour.vt, VT_I4);
  EXPECT_EQ(colour.lVal, 0xFFFFFF);
}

TEST_F(PropExchangeTest, ReloadedValuesComeBackAndOnlyTheInternetControlKeepsTheUser)
{
  Held<ZQT6CtlStd> standard;
  Held<ZQT6CtlInet> internet;
  SetOwnValues(*standard.object);
  SetOwnValues(*internet.object);
  const PropertyBagPtr standardBag = NewPropertyBag();
  const PropertyBagPtr internetBag = NewPropertyBag();
  // The second argument says whether a save clears the modified flag. It is 0 here, so the control
  // stays modified, and 1 for the Internet control below, which ends up unmodified.
  ASSERT_EQ(standard->Save(standardBag.get(), 0, 1), S_OK);
  EXPECT_TRUE(standard->IsModified());
  ASSERT_EQ(internet->Save(internetBag.get(), 1, 1), S_OK);
  EXPECT_FALSE(internet->IsModified());

  Held<ZQT6CtlStd> standardAgain;
  Held<ZQT6CtlInet> internetAgain;
  ASSERT_EQ(standardAgain->Load(standardBag.get()), S_OK);
  ASSERT_EQ(internetAgain->Load(internetBag.get()), S_OK);
  // The "%" marks the place of the user name. Each expectation replaces it in a copy, with nothing
  // for the Standard control and with the saved name for the Internet control. The colour 1193046
  // is 0x123456.
  const std::string own =
      "editor 21,22,523,424 normal print 0.500000,0.750000,8.000000,10.500000 margin 0.250000 user '%' multi 1/1 "
      "colour 1193046";
  EXPECT_EQ(Persisted(*standardAgain.object), std::string(own).replace(own.find('%'), 1, ""));
  EXPECT_EQ(Persisted(*internetAgain.object), std::string(own).replace(own.find('%'), 1, "inspector 7"));
  EXPECT_FALSE(standardAgain->IsModified());
}

TEST_F(PropExchangeTest, MissingValuesLoadAsDefaultsAndOtherVersionsConvert)
{
  Held<ZQT6CtlInet> internet;
  SetOwnValues(*internet.object);
  const PropertyBagPtr bag = NewPropertyBag();
  // The stored version differs from the 0x10000 the controls write, yet the load has to succeed.
  // The left edge is stored as text, so it also has to be converted to a short.
  bag->WriteValue("_Version", COleVariant(LONG{0x20000}));
  bag->WriteValue("EditorWindowLeft", COleVariant("33"));
  ASSERT_EQ(internet->Load(bag.get()), S_OK);
  // "editor " is seven characters long, so position 7 is the left edge and its "10" becomes "33".
  // Everything else set by SetOwnValues must have gone back to the defaults.
  EXPECT_EQ(Persisted(*internet.object), std::string(kInternetDefaults).replace(7, 2, "33"));
}

TEST_F(PropExchangeTest, ResetGivesTheDefaultsAgain)
{
  Held<ZQT6CtlInet> internet;
  SetOwnValues(*internet.object);
  internet->OnResetState();
  EXPECT_EQ(Persisted(*internet.object), kInternetDefaults);
  // Sets the values again, so that the check after InitNew cannot pass on the result of the reset
  // before it.
  SetOwnValues(*internet.object);
  ASSERT_EQ(internet->InitNew(), S_OK);
  EXPECT_EQ(Persisted(*internet.object), kInternetDefaults);
  EXPECT_FALSE(internet->IsModified());

  // The Standard controls do not persist the user, so a reset leaves it.
  Held<CtlZQT5Em> previous;
  SetOwnValues(*previous.object);
  previous->OnResetState();
  EXPECT_EQ(Persisted(*previous.object),
            std::string(kStandardDefaults).replace(kStandardDefaults.find("''"), 2, "'inspector 7'"));
}

TEST_F(PropExchangeTest, AFailedSaveIsReported)
{
  // A bag that refuses every value.
  struct RefusingBag : IPropertyBag {
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT Read(LPCOLESTR, VARIANT*) override { return E_INVALIDARG; }
    HRESULT Write(LPCOLESTR, VARIANT*) override { return E_FAIL; }
  } refusing;
  Held<ZQT6CtlStd> standard;
  // Modifies the control, so that the check after the failed save means something: the flag must
  // survive although the save was asked to clear it.
  standard->SetBackColor(0x10);
  EXPECT_EQ(standard->Save(&refusing, 1, 1), E_FAIL);
  EXPECT_TRUE(standard->IsModified());
  EXPECT_EQ(standard->Save(nullptr, 1, 1), E_POINTER);
  EXPECT_EQ(standard->Load(nullptr), E_POINTER);
}

TEST_F(PropExchangeTest, TheControlsAnswerThePersistenceInterface)
{
  Held<ZQT6CtlInet> internet;
  IPersistPropertyBag* persist = nullptr;
  // A successful query hands out a reference, which the Release at the end gives back.
  ASSERT_EQ(QueryInterfaceOf(static_cast<IDispatch*>(internet.object), &persist), S_OK);
  CLSID clsid{};
  EXPECT_EQ(persist->GetClassID(&clsid), S_OK);
  EXPECT_EQ(clsid, internet->GetClassID());
  persist->Release();
}

}  // namespace
}  // namespace prop_exchange_test
