/*
 * Checks a dialog that reads, steps and validates a typed width. The fixture swaps the string
 * table, the unit and message settings and the message box for values it holds, so a test sets
 * unitType or messageDisplay and reads what would have been shown. Most expected widths come from
 * kDgmScale through Stepped and Logical, which ties the dialog to the parser's own results. Tests
 * that need the dialog open queue their steps in a UserScript before calling ShowModal.
 */
#include "ui/controls/CGenericWidthDlg.h"

#include "afx/MessageBox.h"
#include "core/settings/CachedSettingQueries.h"
#include "tests/support/FakeStringTable.h"
#include "wx/tests/ModalDialogScript.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace generic_width_dlg_test {
namespace {

using UserScript = ModalDialogScript<CGenericWidthDlg>;

class GenericWidthDlg : public testing::Test {
protected:
  GenericWidthDlg() : m_frame(new wxFrame(nullptr, wxID_ANY, "width"))
  {
    m_strings.Set(2768, ":");
    m_strings.Set(5497, "feet or meters");
    m_strings.Set(5498, "inches or centimeters");
    // Each setter hands back the query it replaces, kept for the destructor. The lambdas read the
    // members when called, so a test can change a setting without installing it again.
    m_unitType = SetUnitTypeQuery([this] { return unitType; });
    m_messages = SetMessageDisplayQuery([this] { return messageDisplay; });
    m_sink = SetMessageBoxSink([this](const std::string& text, const std::string&, UINT) {
      shown.push_back(text);
      // Answering IDOK at once keeps a real message box from blocking the test.
      return IDOK;
    });
  }
  ~GenericWidthDlg() override
  {
    // The installed lambdas hold this fixture's address, so they have to be replaced before it
    // goes away.
    SetUnitTypeQuery(m_unitType);
    SetMessageDisplayQuery(m_messages);
    SetMessageBoxSink(m_sink);
    m_frame->Destroy();
  }
  CGenericWidthDlg* Dialog(int kind, const std::string& caption = "Width", int left = 100, int bottom = 300)
  {
    return new CGenericWidthDlg(m_scale, left, bottom, kind, caption, m_frame);
  }
  // Steps 1 and 2 go up and down for large widths, 3 and 4 for small ones, and 0 only rewrites the
  // text in the parser's form. A text that does not parse fails the test but still returns.
  std::string Stepped(int step, const std::string& text, int unit) const
  {
    kDgmScale::ParsedLength parsed;
    EXPECT_TRUE(m_scale.ParseLength(step, text, unit, parsed, false, kDgmScale::TypedUnitWords()));
    return parsed.displayText;
  }

  int Logical(const std::string& text, int unit) const
  {
    kDgmScale::ParsedLength parsed;
    EXPECT_TRUE(m_scale.ParseLength(0, text, unit, parsed, false, kDgmScale::TypedUnitWords()));
    return parsed.logical;
  }

  FakeStringTable m_strings;
  wxFrame* m_frame;
  kDgmScale m_scale;
  int unitType = 0;
  int messageDisplay = 1;
  std::vector<std::string> shown;
  IntSettingQuery m_unitType;
  IntSettingQuery m_messages;
  MessageBoxSink m_sink;
};

// Kind 1 gives the large steps, and the row with kind 7 shows that an unknown kind falls to the
// small ones. The unit depends on both the kind and unitType.
TEST_F(GenericWidthDlg, TheKindChoosesStepsUnitsAndMessage)
{
  struct Case {
    const char* name;
    int kind;
    int unitType;
    int up;
    int down;
    int unit;
    UINT message;
  };
  const std::vector<Case> cases{
      {"large, feet", 1, 0, 1, 2, kDgmScale::kFoot, 5497},
      {"large, metric", 1, 1, 1, 2, kDgmScale::kMetre, 5497},
      {"small, inches", 2, 0, 3, 4, kDgmScale::kInch, 5498},
      {"small, metric", 2, 1, 3, 4, kDgmScale::kCentimetre, 5498},
      {"any other kind is small", 7, 0, 3, 4, kDgmScale::kInch, 5498},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the dialog is made, so that the dialog sees this row's unit system from the
    // start.
    unitType = c.unitType;
    CGenericWidthDlg* dialog = Dialog(c.kind);
    EXPECT_EQ(dialog->Qry_UpStep(), c.up);
    EXPECT_EQ(dialog->Qry_DownStep(), c.down);
    EXPECT_EQ(dialog->Qry_Unit(), c.unit);
    EXPECT_EQ(dialog->Qry_Message(), c.message);
    dialog->Destroy();
  }
}

TEST_F(GenericWidthDlg, SpinningStepsTheTextAsTheParserWritesIt)
{
  struct Case {
    const char* name;
    int kind;
    int unitType;
    const char* text;
    bool up;
    int step;
    int unit;
  };
  const std::vector<Case> cases{
      {"a large width up a foot", 1, 0, "12 ft", true, 1, kDgmScale::kFoot},
      {"a small width down an inch", 2, 0, "4 in", false, 4, kDgmScale::kInch},
      {"a small metric width down a centimetre", 2, 1, "7 cm", false, 4, kDgmScale::kCentimetre},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    unitType = c.unitType;
    CGenericWidthDlg* dialog = Dialog(c.kind);
    dialog->SetWidthText(c.text);
    dialog->Spin(c.up);
    const std::string expected = Stepped(c.step, c.text, c.unit);
    // Without this check a Spin that did nothing could pass whenever the step left the text
    // unchanged.
    EXPECT_NE(expected, c.text);
    EXPECT_EQ(dialog->Qry_WidthText(), expected);
    dialog->Destroy();
  }
  CGenericWidthDlg* large = Dialog(1);
  large->SetWidthText("12 ft");
  large->Spin(true);
  // Anchors the stepping to a known result: the loop takes its expected text from the same step,
  // whereas here 13 ft is parsed with step 0.
  EXPECT_EQ(large->Qry_WidthText(), Stepped(0, "13 ft", kDgmScale::kFoot)) << "12 ft steps to 13 ft";
  large->Destroy();
}

TEST_F(GenericWidthDlg, TheCaptionLosesItsColonsInTheTitleAndEndsTheLabelWithOne)
{
  // Two colons show that the title drops all trailing ones and the label ends with exactly one,
  // not two or three.
  CGenericWidthDlg* dialog = Dialog(1, "Lane Width::");
  EXPECT_EQ(dialog->GetTitle(), "Lane Width");
  auto* label = dynamic_cast<wxStaticText*>(dialog->FindWindow(4834));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetLabel(), "Lane Width:");
  dialog->Destroy();
}

TEST_F(GenericWidthDlg, AnUnreadableTextKeepsTheDialogOpenAndReadsAsZero)
{
  CGenericWidthDlg* dialog = Dialog(2);
  dialog->SetWidthText("wide");
  EXPECT_EQ(dialog->GetWidthValue(), 0);
  // Starts as false, so the test also fails if the second step never runs.
  bool stayedOpen = false;
  // The first OK meets "wide", shows one message and leaves the dialog modal. The second step
  // records that, types a readable width, and its OK ends ShowModal with wxID_OK.
  UserScript user({[](CGenericWidthDlg& d) { d.Exec_OK(); },
                   [&stayedOpen](CGenericWidthDlg& d) {
                     stayedOpen = d.IsModal();
                     d.SetWidthText("5 in");
                     d.Exec_OK();
                   }});
  EXPECT_EQ(dialog->ShowModal(), wxID_OK);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(shown, std::vector<std::string>{"inches or centimeters"});
  EXPECT_EQ(dialog->GetWidthValue(), Logical("5 in", kDgmScale::kInch));
  // Rules out that both sides of the comparison above are merely zero.
  EXPECT_GT(dialog->GetWidthValue(), 0);
  dialog->Destroy();

  // Without messages nothing is shown.
  messageDisplay = 0;
  // The message from the first half is still recorded and would fail the check for an empty list.
  shown.clear();
  CGenericWidthDlg* quiet = Dialog(1);
  quiet->SetWidthText("wide");
  UserScript cancel({[](CGenericWidthDlg& d) { d.Exec_OK(); }});
  // The cancel result shows that the refused OK did not close the dialog, even though no message
  // appeared.
  EXPECT_EQ(quiet->ShowModal(), wxID_CANCEL);
  EXPECT_TRUE(shown.empty());
  quiet->Destroy();
}

TEST_F(GenericWidthDlg, ItOpensAboveTheRequestedCornerInsideTheDisplay)
{
  const wxRect area = wxDisplay(0u).GetClientArea();
  // Only about ten pixels remain to the right of the requested left edge, so the dialog has to be
  // shifted to fit.
  CGenericWidthDlg* dialog = Dialog(1, "Width", area.GetRight() - 10, 500);
  wxRect placed;
  UserScript user({[&placed](CGenericWidthDlg& d) { placed = d.GetScreenRect(); }});
  dialog->ShowModal();
  EXPECT_EQ(placed.GetRight(), area.GetRight()) << "moved left to stay inside";
  // GetBottom names the last row inside the rectangle, so a dialog ending at row 499 has its lower
  // edge at the requested 500.
  EXPECT_EQ(placed.GetBottom() + 1, 500);
  dialog->Destroy();
}

}  // namespace
}  // namespace generic_width_dlg_test
