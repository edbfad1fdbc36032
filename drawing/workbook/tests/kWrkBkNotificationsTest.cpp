/*
 * Checks which drawings a workbook passes a notification on to, in what order, and with which
 * argument and record. Send notes the address of its record where the drawings can compare it,
 * then broadcasts; a drawing that is reached adds a line to the shared log, which Send returns.
 * The tests compare whole logs, so a drawing left out, reached twice or reached out of order makes
 * them fail.
 */
#include "core/testing/ZerurizFakes.h"
#include "drawing/rows/RepeatingRowServices.h"
#include "drawing/tests/WorkbookFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes/events/kBroadcastResources.h"
#include "tests/support/FakeStringTable.h"

#include <gtest/gtest.h>

namespace wrkbk_notifications_test {
namespace {
using Strings = std::vector<std::string>;
using workbook_test::Diagram;
using workbook_test::Form;

// A drawing that notes each notification: its name, the key, the argument, whether the record was
// the one sent (else "fresh") and whether the record named the workbook.
class RoutedDrawing : public kDrawing {
public:
  // The pointer is taken by reference because drawings are added before Send sets it; a copy made
  // here would stay null and mark the caller's own record as fresh.
  RoutedDrawing(const std::string& name, int sceneType, Strings& log, const kBroadcastResources*& sent)
      : m_log(log), m_sent(sent)
  {
    Exec_SetName(name);
    SetPropertyInt(82, sceneType);
  }
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources) override
  {
    m_log.push_back(GetName() + " " + key + "(" + data + ")" + (&resources == m_sent ? "" : " fresh") +
                    (resources.workbook != nullptr ? "" : " no workbook"));
  }

private:
  Strings& m_log;
  const kBroadcastResources*& m_sent;
};

class WorkbookRoutingTest : public ::testing::Test {
protected:
  RoutedDrawing& Add(const std::string& name, int sceneType)
  {
    auto drawing = std::make_unique<RoutedDrawing>(name, sceneType, log, sent);
    RoutedDrawing& added = *drawing;
    workbook.Exec_AppendDrawing(std::move(drawing));
    return added;
  }
  Strings Send(const std::string& key, const std::string& data)
  {
    log.clear();
    sent = &resources;
    workbook.Ntfy_broadcast(key, data, resources);
    EXPECT_EQ(resources.workbook, nullptr) << "cleared afterwards";
    return log;
  }

  FakeStringTable strings;
  kWrkBk workbook;
  // Kept between sends, so a test can put a replacement map into it before the next Send.
  kBroadcastResources resources;
  const kBroadcastResources* sent = nullptr;
  Strings log;
};

// "scene" has property 1003 but is of type 3, and "loose" is a form without that property, so both
// are passed over. The argument "ignored" gives way to the drawing's own property 1003.
TEST_F(WorkbookRoutingTest, FirstUseReachesOnlyFormsWithAZerurizNameEachWithItsOwn)
{
  Add("scene", 3).SetProperty(1003, "Scene Form");
  Add("incident", 1).SetProperty(1003, "Incident");
  Add("loose", 1);
  Add("person", 1).SetProperty(1003, "Person");
  EXPECT_EQ(Send("PREPARE_FIRSTUSE", "ignored"),
            (Strings{"incident PREPARE_FIRSTUSE(Incident)", "person PREPARE_FIRSTUSE(Person)"}));
}

// The first round also drops the argument, hence "OPTCHANGE()". The second passes "x" to all three
// in workbook order, so the form stands first there.
TEST_F(WorkbookRoutingTest, OptionsChangeReachesDiagramsTwiceFirstWithAFreshRecordAndFormsOnce)
{
  Add("form", 1);
  Add("scene", 3);
  Add("symbol", 9);
  EXPECT_EQ(Send("OPTCHANGE", "x"),
            (Strings{"scene OPTCHANGE() fresh no workbook", "symbol OPTCHANGE() fresh no workbook", "form OPTCHANGE(x)",
                     "scene OPTCHANGE(x)", "symbol OPTCHANGE(x)"}));
}

// The lower-case spellings miss the special routes of the two tests above, so the form and the
// scene both get them with the argument unchanged.
TEST_F(WorkbookRoutingTest, OtherKeysReachEveryDrawingInOrderAndKeysAreCaseSensitive)
{
  Add("form", 1).SetProperty(1003, "Form");
  Add("scene", 3);
  EXPECT_EQ(Send("RECALC", "a"), (Strings{"form RECALC(a)", "scene RECALC(a)"}));
  EXPECT_EQ(Send("prepare_firstuse", "b"), (Strings{"form prepare_firstuse(b)", "scene prepare_firstuse(b)"}));
  EXPECT_EQ(Send("optchange", ""), (Strings{"form optchange()", "scene optchange()"}));
}

TEST_F(WorkbookRoutingTest, GuidReplacementRenamesGuidNamedDrawingsFromTheMapThenReachesAll)
{
  const std::string oldGuid = "11111111-2222-3333-4444-555555555555";
  const std::string newGuid = "aaaaaaaa-2222-3333-4444-555555555555";
  const std::string keptGuid = "bbbbbbbb-2222-3333-4444-555555555555";
  Add(oldGuid, 3);
  Add("plain", 3);
  Add(keptGuid, 1);
  // Only the first entry may take effect: "plain" is not a GUID name, and the GUID mapped to an
  // empty name keeps its own.
  std::map<std::string, std::string> names{{oldGuid, newGuid}, {"plain", "renamed"}, {keptGuid, ""}};

  EXPECT_EQ(Send("GUIDS_NOW_REPLACE", "d"), (Strings{oldGuid + " GUIDS_NOW_REPLACE(d)", "plain GUIDS_NOW_REPLACE(d)",
                                                     keptGuid + " GUIDS_NOW_REPLACE(d)"}))
      << "without a map nothing is renamed";
  resources.replacementMap = &names;
  const Strings received = Send("GUIDS_NOW_REPLACE", "d");
  EXPECT_EQ(workbook_test::Names(workbook), (Strings{newGuid, "plain", keptGuid}));
  // The rename comes first, so the drawing already reports under its new name when it hears
  // SCNMCHANGE. That pair goes to all three in a new record which does name the workbook, and the
  // caller's key follows in the caller's record.
  EXPECT_EQ(received,
            (Strings{newGuid + " SCNMCHANGE(" + oldGuid + "=" + newGuid + ") fresh",
                     "plain SCNMCHANGE(" + oldGuid + "=" + newGuid + ") fresh",
                     keptGuid + " SCNMCHANGE(" + oldGuid + "=" + newGuid + ") fresh", newGuid + " GUIDS_NOW_REPLACE(d)",
                     "plain GUIDS_NOW_REPLACE(d)", keptGuid + " GUIDS_NOW_REPLACE(d)"}));
}
}  // namespace
}  // namespace wrkbk_notifications_test
