/*
 * Feeds arguments of different kinds and lengths to a control's CheckCall and compares the
 * returned result by its success flag, message number and message text. A table probes the length
 * limits on both sides. The tests after it set the editor state on the control first, because that
 * state together with the WhileEditing value decides whether the arguments are looked at. The last
 * one pins the line number that ends up in the message.
 */
#include "control/controls/CDrawControlBase.h"
#include "control/tests/ControlFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using WhileEditing = CDrawControlBase::WhileEditing;

// Counts repetitions, not bytes: in UTF-8, Repeat("é", 260) is 520 bytes long but stands for 260
// characters, so a limit measured on text.size() would refuse it.
std::string Repeat(const std::string& unit, std::size_t count)
{
  std::string text;
  for (std::size_t i = 0; i < count; ++i)
    text += unit;
  return text;
}

class ControlArgumentsTest : public ControlFixture {};

TEST_F(ControlArgumentsTest, EachLimitAcceptsItsMaximumAndRefusesOneMore)
{
  // "😀" is two UTF-16 units and one '?' in Windows-1252; "é" one 1252 byte; "Ω" is outside 1252.
  struct Case {
    const char* name;
    ControlArgument kind;
    // For Parm, 256 emoji make 512 units and pass, and the added "x" makes 513. As CaseXml, 4096
    // emoji would be 8192 units but are only 4096 bytes in 1252, so they pass.
    std::string text;
    UINT failure;  // 0: accepted
    const char* message;
  } cases[] = {
      {"path of 260", ControlArgument::FilePath, std::string(260, 'p'), 0, ""},
      {"path of 261", ControlArgument::FilePath, std::string(261, 'p'), 5688,
       "Length of file path (261) exceeds defined limits"},
      {"path of 260 accented", ControlArgument::FilePath, Repeat("é", 260), 0, ""},
      {"path of 261 outside 1252", ControlArgument::FilePath, Repeat("Ω", 261), 5688,
       "Length of file path (261) exceeds defined limits"},
      {"printer of 261", ControlArgument::PrinterName, std::string(261, 'p'), 5688,
       "Length of file path (261) exceeds defined limits"},
      {"URL of 260", ControlArgument::Url, std::string(260, 'u'), 0, ""},
      {"URL of 261", ControlArgument::Url, std::string(261, 'u'), 5690, "Length of URL (261) exceeds defined limits"},
      {"options of 100", ControlArgument::Options, std::string(100, 'o'), 0, ""},
      {"options of 101", ControlArgument::Options, std::string(101, 'o'), 5687,
       "Length of parameter (101) exceeds defined limits"},
      {"description of 100", ControlArgument::Description, std::string(100, 'd'), 0, ""},
      {"description of 101", ControlArgument::Description, std::string(101, 'd'), 5685,
       "Length of duzurovov description (101) exceeds defined limits"},
      {"Parm of 512 units", ControlArgument::Parm, Repeat("😀", 256), 0, ""},
      {"Parm of 513 units", ControlArgument::Parm, Repeat("😀", 256) + "x", 5687,
       "Length of parameter (513) exceeds defined limits"},
      {"Parm of 512 accented", ControlArgument::Parm, Repeat("é", 512), 0, ""},
      {"case XML of 4096", ControlArgument::CaseXml, std::string(4096, 'x'), 0, ""},
      {"case XML of 4097", ControlArgument::CaseXml, std::string(4097, 'x'), 5687,
       "Length of parameter (4097) exceeds defined limits"},
      {"case XML counts 1252 bytes", ControlArgument::CaseXml, Repeat("😀", 4096), 0, ""},
  };
  CDrawControlBase control;
  for (const Case& c : cases) {
    const kResult result = control.CheckCall(__LINE__, WhileEditing::Refuse, {{c.kind, c.text}});
    EXPECT_EQ(result.m_ok, c.failure == 0) << c.name;
    if (c.failure == 0)
      continue;
    EXPECT_EQ(result.m_msgNumber, c.failure) << c.name;
    // rfind with position 0 can only match at the very start, so this is a prefix test. What
    // follows the module's location start, such as the line number, is left open.
    EXPECT_EQ(result.m_msgText.rfind(ErrorStart(c.failure, c.message) + " " + LocationStart(21), 0), 0u)
        << c.name << ": " << result.m_msgText;
  }
}

TEST_F(ControlArgumentsTest, RefusalComesFirstAndArgumentsInTheirOrder)
{
  CDrawControlBase control;
  const std::string longPath(261, 'p');
  const std::string longOptions(101, 'o');
  // Both arguments are too long. The options come first in the list, so their 5687 is reported and
  // not the path's 5688.
  EXPECT_EQ(control
                .CheckCall(__LINE__, WhileEditing::Refuse,
                           {{ControlArgument::Options, longOptions}, {ControlArgument::FilePath, longPath}})
                .m_msgNumber,
            5687u);
  control.SetEditorOpen(true);
  const kResult refused = control.CheckCall(__LINE__, WhileEditing::Refuse, {{ControlArgument::FilePath, longPath}});
  // The path is still too long, yet 5673 wins over 5688: the editor state is judged before the
  // arguments.
  EXPECT_EQ(refused.m_msgNumber, 5673u);
  EXPECT_NE(refused.m_msgText.find("This operation is not supported when the editor is open"), std::string::npos);
  // An operation that runs while the editor is open still checks its arguments.
  EXPECT_EQ(
      control.CheckCall(__LINE__, WhileEditing::Run, {{ControlArgument::CaseXml, std::string(4097, 'x')}}).m_msgNumber,
      5687u);
  EXPECT_TRUE(control.CheckCall(__LINE__, WhileEditing::Run, {{ControlArgument::CaseXml, "<x/>"}}).m_ok);
}

TEST_F(ControlArgumentsTest, FailureLocationIsTheGivenLine)
{
  CDrawControlBase control;
  control.SetEditorOpen(true);
  // Without arguments only the open editor can cause the failure that carries the location.
  const kResult result = control.CheckCall(4321, WhileEditing::Refuse);
  EXPECT_NE(result.m_msgText.find(LocationStart(21) + "4321] "), std::string::npos) << result.m_msgText;
}

}  // namespace
