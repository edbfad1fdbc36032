// The layer's insert command reads a DXF file through the importer that start-up installs.

#include "core/commands/DrawingCommands.h"
#include "drawing/commands/kCmdMachine.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/DxfImportServices.h"
#include "drawing/tests/DrawingWindowTest.h"
#include "exchange/dxf/DxfImporterInstall.h"
#include "exchange/dxf/tests/DxfTestFiles.h"
#include "geometry/figures/input/InputEvents.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "tests/support/MessageBoxRecorder.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace dxf_test {

namespace {

class DxfLayerInsertTest : public DrawingWindowTest {
protected:
  DxfLayerInsertTest()
  {
    layer = drawing.Exec_AddLayer("A");
    drawing.Exec_ActivateLayer("A");
    machine.Exec_PushPath(layer->Qry_Id());
    InstallDxfImporter();
  }
  ~DxfLayerInsertTest() override { SetDxfImportServices(m_previous); }

  // The layer's DXF insert command with the file named, as a drop names it.
  void Insert(const std::string& path)
  {
    event_cmd event(&context, Commands::kInsertDxf, std::array<std::string, 5>{path});
    layer->Ntfy_event(event, machine);
  }

  TempFolder folder{"quenda-dxf-insert"};
  RecordingCmdKinds kinds{log, {"kCmdAddShape"}};
  MessageBoxRecorder boxes;
  kLayer* layer = nullptr;
  kCmdMachine machine{&drawing};

private:
  DxfImportServices m_previous = GetDxfImportServices();
};

TEST_F(DxfLayerInsertTest, TheFileBecomesOneSymbolAddedToTheLayer)
{
  Insert(WriteFile(folder, "plan.dxf", EntitiesFile(Line("40", "30", "50", "30") + Line("40", "30", "40", "35"))));
  EXPECT_TRUE(boxes.Texts().empty());
  ASSERT_EQ(kinds.Kinds(), std::vector<std::string>{"kCmdAddShape"});
  EXPECT_EQ(kinds.requests[0].title, 6352u);
  const auto* symbol = dynamic_cast<const kRSymb*>(kinds.requests[0].made.get());
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->Qry_Members().Qry_Count(), 2u);
  const SRect bounds = symbol->Qry_Bounds();
  EXPECT_EQ(bounds.left, 0);
  EXPECT_EQ(bounds.top, 0);
  // The drawing has 1000 logical units a foot and the file is read in feet: 10 feet wide, 5 high,
  // with the bounds' one unit either side.
  EXPECT_EQ(bounds.right, 10002);
  EXPECT_EQ(bounds.bottom, -5002);
}

TEST_F(DxfLayerInsertTest, AFileThatIsNoDxfShowsTheImportersText)
{
  Insert(WriteFile(folder, "notes.dxf", "just some notes\n"));
  EXPECT_TRUE(kinds.requests.empty());
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Import: Format error reading DXF file"});
}

}  // namespace

}  // namespace dxf_test
