/*
 * Connects form layouts to two seams and registers their command kinds. The maker turns pairs of
 * end points into lines and a recalculated layout; the row builder lets the drawing get rows from
 * a layout it knows only as a kShape.
 */
#include "structures/startup/FormLayoutsStartup.h"

#include "drawing/rows/FormRowServices.h"
#include "shapes/seams/ShapeFamilyServices.h"
#include "structures/formlayout/flLine.h"
#include "structures/formlayout/kCmdRecalcFormLayout.h"
#include "structures/formlayout/kFormLayout.h"

void InstallFormLayouts()
{
  InstallFormLayoutMaker(
      [](const std::vector<std::pair<SPoint, SPoint>>& ends, WORD profile) -> std::unique_ptr<kShape> {
        std::vector<std::unique_ptr<kShape>> lines;
        for (const auto& [from, to] : ends) {
          auto line = std::make_unique<flLine>(from, to);
          line->Qry_Style().SetProfile(profile);
          lines.push_back(std::move(line));
        }
        auto layout = std::make_unique<kFormLayout>(lines);
        layout->Qry_Style().SetProfile(profile);
        layout->Exec_Recalc();
        return layout;
      });
  // The drawing's row rebuild asks the layout for its rows.
  InstallLayoutRowBuilder([](kShape& shape, std::vector<std::unique_ptr<kShape>>& built) {
    // A shape of another class adds nothing and leaves the built rows as they were.
    if (auto* layout = dynamic_cast<kFormLayout*>(&shape))
      layout->Exec_BuildFormRows(built);
  });
  RegisterFormLayoutCmdKinds();
}
