/*
 * Checks that AfxMessageBox passes its arguments to the installed sink and returns the sink's
 * answer. Without one, the default writes the text to stderr and answers with the default button.
 */
#include "afx/MessageBox.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageBox, ReplacedSinkReceivesTheCallAndAnswers)
{
  std::string seenText, seenCaption;
  UINT seenType = 0;
  // The sink refers to locals of this test, so the previous one has to be put back before they go
  // out of scope.
  MessageBoxSink previous = SetMessageBoxSink([&](const std::string& text, const std::string& caption, UINT type) {
    seenText = text;
    seenCaption = caption;
    seenType = type;
    return IDNO;
  });
  EXPECT_EQ(AfxMessageBox("Delete the scene?", MB_YESNO | MB_ICONQUESTION, "Casebook"), IDNO);
  EXPECT_EQ(seenText, "Delete the scene?");
  EXPECT_EQ(seenCaption, "Casebook");
  EXPECT_EQ(seenType, MB_YESNO | MB_ICONQUESTION);

  SetMessageBoxSink(previous);
  testing::internal::CaptureStderr();
  EXPECT_EQ(AfxMessageBox("Saved.", MB_OK), IDOK);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Saved."), std::string::npos);
}

TEST(MessageBox, EmptySinkRestoresTheDefault)
{
  // IDABORT isn't a button of the box shown below, so getting it back would reveal that this sink
  // was still installed.
  SetMessageBoxSink([](const std::string&, const std::string&, UINT) { return IDABORT; });
  SetMessageBoxSink({});
  testing::internal::CaptureStderr();
  EXPECT_EQ(AfxMessageBox("x", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
  testing::internal::GetCapturedStderr();
}

TEST(MessageBox, DefaultAnswerFollowsTheDefaultButton)
{
  // Icon bits are mixed in to show that they don't affect the choice.
  const struct {
    UINT type;
    int answer;
  } kCases[] = {
      {MB_OK, IDOK},
      {MB_OKCANCEL, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_YESNO | MB_ICONWARNING, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_YESNO | MB_DEFBUTTON3, IDYES},  // no third button: the first
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
      {MB_RETRYCANCEL, IDRETRY},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(DefaultMessageBoxAnswer(c.type), c.answer) << std::hex << c.type;
}

}  // namespace
