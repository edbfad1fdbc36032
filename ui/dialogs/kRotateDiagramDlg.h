#pragma once
// The rotation dialog of the template selection: the template's first drawing in a picture, turned
// in steps of 5 degrees with a spinner beside the angle. Each turn shows a fresh copy of the loaded
// drawing rotated by the whole angle, so no rounding builds up. OK accepts the angle.

#include <cstdint>
#include <memory>
#include <string>
#include <wx/dialog.h>

class kDrawing;
class kDrawingWnd;
class WindowDrawing;
class wxStaticText;

class kRotateDiagramDlg : public wxDialog {
public:
  static constexpr std::uint32_t kLayout = 10037;
  static constexpr int kPicture = 4417;
  static constexpr int kAngleText = 4202;
  static constexpr int kSpinnerId = 4488;

  // The drawing comes from the template file at the path.
  explicit kRotateDiagramDlg(std::string templatePath);
  ~kRotateDiagramDlg() override;

  // Loads the layout over the parent and the picture from the template file; false when the layout
  // is missing. A file that does not load leaves the picture empty.
  bool Create(wxWindow* parent);

  // One step of the spinner: the angle moves by 5 degrees and the picture shows the turned copy;
  // nothing without a loaded drawing.
  void Turn(bool up);
  int GetAngle() const { return m_angle; }
  bool IsAccepted() const { return m_accepted; }
  std::string AngleText() const;
  // The drawing loaded from the file, and the turned copy the picture shows; null without them.
  const kDrawing* LoadedDrawing() const { return m_loaded.get(); }
  const kDrawing* ShownDrawing() const { return m_shown.get(); }

private:
  void LoadPicture();
  // Shows a copy of the loaded drawing turned by the angle in place of the previous copy.
  void ShowTurned();
  void ShowAngle();
  void OnOk(wxCommandEvent& event);

  std::string m_templatePath;
  int m_angle = 0;
  kDrawingWnd* m_picture = nullptr;
  wxStaticText* m_angleText = nullptr;
  std::unique_ptr<kDrawing> m_loaded;
  std::unique_ptr<kDrawing> m_shown;
  std::unique_ptr<WindowDrawing> m_windowDrawing;
  bool m_accepted = false;
};

// Runs the dialog modally over the parent for the template file; true with the angle in whole
// degrees when the user accepts.
bool RunRotateDiagramDialog(wxWindow* parent, const std::string& templatePath, std::int16_t& degrees);
