#pragma once
// "Editor": how the drawing editor starts and looks (maximised window, grey inactive layers, apex
// marks, symbol tool tips, white symbol fill, grip size), the unit system and the fixed grid size.
// Choosing Metric changes the sheet's unit system at once, so the other pages show their lengths in
// centimetres and metres from then on.

#include "attributes/ui/options/COptionPage.h"

class CEditorPage : public COptionPage {
public:
  CEditorPage();

  void StoreControls() override;
  // The grid arrows: one up or down within 1 to 10.
  void StepGrid(bool up);
  // A unit system button was chosen.
  void OnUnitSystem();
  // The lock grid box was clicked: shows or hides the grid size.
  void OnLockGrid();

protected:
  void OnInitDialog() override;
  bool CheckControls() override;

private:
  void ShowGridSize(bool metric);

  int m_gridSize = 2;
};
