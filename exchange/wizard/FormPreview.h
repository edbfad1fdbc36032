#pragma once
// The preview of a form group's first form, as the new case page and the case manager show it: the
// drawing is taken out of the zeruriz (or out of the casebook's own zeruriz), readied to paint on its
// own, and shown fitted into a preview window with a caption above it.

#include <memory>
#include <string>

class CCasebookDoc;
class kDrawing;
class kFormGroup;

namespace case_forms {

// The preview window and its caption, as the preview drives them.
class IFormPreviewWindow {
public:
  virtual ~IFormPreviewWindow() = default;
  // The drawing (none for the empty state) and how it shows; the background is always white.
  virtual void SetDrawing(kDrawing* drawing, int marginPixels, bool fit, bool fitWidth, bool erase,
                          bool renderExtent) = 0;
  // Horizontal dialog units of the dialog the window is on, in pixels.
  virtual int DialogUnitsToPixelsX(int units) const = 0;
  virtual void SetCaption(const std::string& text) = 0;
  virtual void Repaint() = 0;
};

// The preview's empty state: no drawing, white, margin 10.
void ClearFormPreview(IFormPreviewWindow& window);

// The group's first form, ready to paint after its source document is gone: from the casebook's
// zeruriz when the group belongs to it (ignoring letter case), else loaded from the group's zeruriz
// file (with the custom logo when that is on). Null when it cannot be found or loaded.
std::unique_ptr<kDrawing> LoadPreviewForm(const kFormGroup& group, CCasebookDoc* casebook);

// Shows the loaded form of the group fitted in the window, with its caption.
void ShowLoadedPreview(IFormPreviewWindow& window, const kFormGroup& group, kDrawing& drawing);
// Shows the group's first form in the window and its caption ("label: description", or the label);
// the window is emptied when there is none. The caller owns the drawing returned and keeps it alive
// while it is shown.
std::unique_ptr<kDrawing> ShowFormPreview(IFormPreviewWindow& window, const kFormGroup& group, CCasebookDoc* casebook);

}  // namespace case_forms
