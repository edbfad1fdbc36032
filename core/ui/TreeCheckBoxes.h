#pragma once
// Check boxes in a tree: the state images that make a tree item look like a check box, drawn by the
// platform's renderer so they match the dialog's other check boxes.

class wxImageList;
class wxWindow;

// The states the images stand for, as the tree's item states.
enum TreeCheckState : int {
  kTreeUnchecked = 0,
  kTreeChecked = 1,
};

// An unticked and a ticked box in the order of TreeCheckState, sized for the tree; the caller hands
// the list to the tree (AssignStateImageList).
wxImageList* MakeTreeCheckBoxImages(wxWindow& tree);
