#pragma once
// The adjustments of an image shape: brightness, contrast and mid-tone together (kCmdImageEffect),
// and visibility (kCmdImageVisibility). Each holds the values before and after one step of the
// adjustment and its phase flags: bit 0 (kContinues) says a continuation may follow while the user
// still moves the control, bit 1 (kContinuation) that this step continues the one before. The steps
// of one continuous adjustment of one image merge into one undo step from the value before the first
// step to the value after the last.

#include "drawing/commands/kCmd.h"
#include "shapes/seams/ImageShapeServices.h"

class kCmdImageAdjust : public kCmd {
  DECLARE_DYNAMIC(kCmdImageAdjust)

public:
  static constexpr BYTE kContinues = 0x01;
  static constexpr BYTE kContinuation = 0x02;
  // The layer of an image page, whose drawing's icon is made from its first image.
  static constexpr const char* kImageLayer = "Image";

  // 0 unless the object at the path is an image. Gives it the new values when they differ (the
  // image then drops its processed picture), invalidates it and, on the layer "Image", deletes the
  // drawing's icon; 1.
  int Exec_Do(kDrawWndContext& context) override;
  // The same with the old values.
  void Exec_Undo(kDrawWndContext& context) override;
  // A following command of the same kind for the same image, when this one's flags have kContinues
  // and the following one's kContinuation.
  int Qry_CanMerge(kCmd& following) override;
  // Takes the following command's new values and phase flags; the old values stay.
  void Exec_Merge(kCmd& following) override;

  // The object at the path when it is an image; null otherwise.
  kShape* Qry_Image() const;
  BYTE Qry_Phase() const { return m_phase; }
  const ImageEffectValues& Qry_Old() const { return m_old; }
  const ImageEffectValues& Qry_New() const { return m_new; }

protected:
  kCmdImageAdjust(ICmdDrawing* drawing, std::vector<DWORD> path, UINT descriptionId, BYTE phase,
                  const ImageEffectValues& oldValues, const ImageEffectValues& newValues);
  // The values of `from` this kind governs, written into `into`.
  virtual void Exec_Take(const ImageEffectValues& from, ImageEffectValues& into) const = 0;

private:
  void Apply(const ImageEffectValues& values, kDrawWndContext& context);

  BYTE m_phase;
  ImageEffectValues m_old;
  ImageEffectValues m_new;
};

// Brightness, contrast and mid-tone; visibility is left alone.
class kCmdImageEffect : public kCmdImageAdjust {
  DECLARE_DYNAMIC(kCmdImageEffect)

public:
  kCmdImageEffect(ICmdDrawing* drawing, std::vector<DWORD> path, UINT descriptionId, BYTE phase,
                  const ImageEffectValues& oldValues, const ImageEffectValues& newValues);

protected:
  void Exec_Take(const ImageEffectValues& from, ImageEffectValues& into) const override;
};

// Visibility only.
class kCmdImageVisibility : public kCmdImageAdjust {
  DECLARE_DYNAMIC(kCmdImageVisibility)

public:
  kCmdImageVisibility(ICmdDrawing* drawing, std::vector<DWORD> path, UINT descriptionId, BYTE phase, WORD oldVisibility,
                      WORD newVisibility);

protected:
  void Exec_Take(const ImageEffectValues& from, ImageEffectValues& into) const override;
};
