/*
 * Checks that the street command drops the edited street's handles, recalculates its layer on do
 * and on undo, and refuses other layers. The intersection service is replaced by one that logs the
 * layer, the option and the street's current top, so each log line shows which state of the street
 * the recalculation saw. The last test runs a move and the recalculation through one machine to
 * check their order on undo.
 */
#include "drawing/commands/kCmdMachine.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layerservices/StreetLayerServices.h"
#include "drawing/recalcs/kCmdRecalc.h"
#include "drawing/tests/DrawingInputFakes.h"
#include "geometry/figures/input/kDrawWndContext.h"

#include <gtest/gtest.h>

namespace cmd_recalc_streets_test {
namespace {
using Strings = std::vector<std::string>;

// A street that notes when it drops its handles.
class Street : public FakeMember {
public:
  Street(const SRect& bounds, Strings& log) : FakeMember(bounds), m_log(log) {}
  void Exec_ResetHandles() override { m_log.push_back("handles"); }

private:
  Strings& m_log;
};

// Moves the street down by 100 and back on undo.
class MoveStreet : public kCmd {
public:
  explicit MoveStreet(kShape& street) : m_street(street) {}
  int Exec_Do(kDrawWndContext&) override
  {
    m_street.Exec_Offset(SPoint(0, -100));
    return 1;
  }
  void Exec_Undo(kDrawWndContext&) override { m_street.Exec_Offset(SPoint(0, 100)); }

private:
  kShape& m_street;
};

class StreetsRecalcTest : public ::testing::Test {
protected:
  StreetsRecalcTest()
  {
    // Starts from the current services and replaces only the intersection recalculation, so the
    // others keep working.
    StreetLayerServices services = GetStreetLayerServices();
    m_saved = services;
    services.recalcIntersections = [this](kLayer& layer, const kDgmScale&, const StreetOptions& options) {
      const auto legacy = options.find("legacyIsect");
      log.push_back("recalc " + layer.GetLayerName() + " " + (legacy != options.end() ? legacy->second : "-") +
                    " street top " + std::to_string(street->Qry_Bounds().top));
    };
    SetStreetLayerServices(services);
    kLayer* layer = drawing.Exec_AppendLayer(std::make_unique<kStrtLayer>("Streets"));
    streets = layer->Qry_Id();
    auto made = std::make_unique<Street>(SRect(0, 500, 100, 400), log);
    // Taken before the layer receives ownership, because made is empty after the move.
    street = made.get();
    layer->Exec_AddShape(std::move(made), true);
    plain = drawing.Exec_AddLayer("Labels")->Qry_Id();
  }
  // The replaced service captures this fixture and must not outlive it.
  ~StreetsRecalcTest() override { SetStreetLayerServices(m_saved); }

  Strings log;
  kDrawing drawing{"Scene", kDgmScale()};
  kDrawWndContext context;
  Street* street = nullptr;
  DWORD streets = 0;
  DWORD plain = 0;

private:
  StreetLayerServices m_saved;
};

TEST_F(StreetsRecalcTest, AStreetLayerDropsTheEditedStreetsHandlesAndRecalculatesOnDoAndUndo)
{
  kCmdRecalcStreets command(&drawing, streets);
  EXPECT_EQ(command.Qry_IsRecalc(), 1);
  EXPECT_EQ(command.Exec_Do(context), 1);
  // The handles are dropped before the intersections are recalculated.
  EXPECT_EQ(log, (Strings{"handles", "recalc Streets true street top 500"}));
  log.clear();
  command.Exec_Undo(context);
  EXPECT_EQ(log, (Strings{"handles", "recalc Streets true street top 500"}));
}

TEST_F(StreetsRecalcTest, AnyOtherLayerIsRefused)
{
  kCmdRecalcStreets command(&drawing, plain);
  EXPECT_EQ(command.Exec_Do(context), 0);
  // No layer has this identifier, so the command meets a null layer rather than one of the wrong
  // class.
  kCmdRecalcStreets missing(&drawing, 999);
  EXPECT_EQ(missing.Exec_Do(context), 0);
  EXPECT_TRUE(log.empty());
}

TEST_F(StreetsRecalcTest, AfterAnUndoTheRecalculationSeesTheRestoredStreet)
{
  kCmdMachine machine(&drawing);
  machine.Exec_AddCmd(std::make_unique<MoveStreet>(*street));
  machine.Exec_AddCmd(std::make_unique<kCmdRecalcStreets>(&drawing, streets));
  ASSERT_EQ(machine.Exec_Do(context), 1);
  machine.Exec_Undo(context);
  // The move lowers the top from 500 to 400 before the first recalculation. On undo the street
  // must be restored first: were the commands simply undone in reverse order, the last line would
  // show 400 again.
  EXPECT_EQ(
      log, (Strings{"handles", "recalc Streets true street top 400", "handles", "recalc Streets true street top 500"}));
}
}  // namespace
}  // namespace cmd_recalc_streets_test
