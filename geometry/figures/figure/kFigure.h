#pragma once
// The pure geometry a shape owns: a line, an arc, a rectangle, an ellipse, a polygon. Shapes ask
// their figure to hit-test, measure, draw, build grip handles, follow handle drags, transform
// itself and store itself. Every operation has a default here, so a figure overrides only what it
// supports; a figure that overrides nothing is empty, hits nothing and ignores every change.
//
// Results that are figures or shapes are new objects owned by the caller; null means the figure
// cannot make one. Handle kinds are small integers each family defines: 2 start and 3 end for open
// figures, 5 corner and 6 edge middle for rectangles.

#include "afx/CObject.h"
#include "afx/WinTypes.h"
#include "geometry/SPoint.h"
#include "geometry/SRect.h"
#include "geometry/figures/handles/CHandlePoint.h"

#include <iosfwd>
#include <memory>
#include <vector>

class XmlCursor;
class DrawTracker;
class FigureDrawContext;
class SMatrix;
class event_mouse;
class kDgmScale;
struct HandleDragRecord;

using HandleList = std::vector<std::unique_ptr<CHandlePoint>>;

class kFigure : public CObject {
  DECLARE_SERIAL(kFigure)

public:
  // Results of Exec_TrackCreate.
  enum TrackResult : int {
    kTrackGoOn = 0,
    kTrackCancel = 1,  // not handled, or the creation is abandoned
    kTrackDone = 2,
  };

  ~kFigure() override;

  // Nothing at this level: each concrete figure writes its own schema byte and fields.
  void Serialize(CArchive& ar) override;

  // One mouse event of an interactive creation; kTrackCancel here.
  virtual TrackResult Exec_TrackCreate(event_mouse& event, DrawTracker& tracker);
  // The drawing XML and SVG writers of the document and browser code supply the figure elements.
  virtual void XmlWrite(XmlCursor& xml, bool storing, int context);
  // Appends the figure's SVG element at the cursor (the cursor's main element becomes it); true when
  // it did. Nothing here, nor in any figure while writing is not enabled.
  virtual bool SvgWrite(XmlCursor& svg, int context, bool enabled);
  // String numbers of the display name and of the hint shown while creating; 0 for none.
  virtual UINT Qry_NameId() const;
  virtual UINT Qry_HintTextId() const;
  virtual void Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const;
  // The two trailing arguments are ignored; forwards to the two-argument form.
  virtual void Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale, int, int) const;
  // The measurements while the figure is being drawn; forwards to the two-argument form.
  virtual void Exec_WriteCreationMeasurements(std::ostream& out, const kDgmScale& scale) const;
  virtual bool Qry_Flag() const;
  virtual bool Qry_Contains(const SPoint& point) const;
  // `tolerance` is the drawing window's hit tolerance in logical units.
  virtual bool Qry_HitTest(const SPoint& point, double tolerance) const;
  virtual double Qry_Distance(const SPoint& point) const;
  // Appends the grip handles of the selected figure.
  virtual void Exec_BuildHandles(const FigureDrawContext& dc, HandleList& handles) const;
  // Appends the handles that follow the ones of the figure's base (the arrows of offset figures);
  // nothing here.
  virtual void Ntfy_BaseChanged(const FigureDrawContext& dc, HandleList& handles) const;
  // All four edges 0 here.
  virtual SRect Qry_BoundingRect() const;
  // What drawing touches, which may exceed the bounds; the bounds here.
  virtual SRect Qry_DrawBounds(const FigureDrawContext* dc, int spare) const;
  // The centre of the bounding rectangle.
  virtual SPoint Qry_Center() const;
  virtual std::unique_ptr<kFigure> Clone() const;
  // A new shape wrapping a clone; null here.
  virtual std::unique_ptr<CObject> CreateShape() const;
  // The cursor resource number shown while creating; 0 for none.
  virtual int Qry_Cursor() const;
  // Whether the point is one of the figure's handles, with the kind, index and angle that
  // Exec_MoveHandle takes back.
  virtual bool Qry_HandleAt(const SPoint& point, int& kind, int& index, double& angle) const;
  virtual bool Qry_ExtraHandleAt(const SPoint& point, int& kind, int& index, double& angle) const;
  virtual void Exec_Transform(const SMatrix& matrix);
  // Scales about the origin.
  virtual void Exec_Scale(double factor);
  virtual int Exec_Offset(int dx, int dy);
  // Offsets so that the centre of the bounding rectangle lies on the point; Exec_Offset's result.
  virtual int Exec_MoveCenterTo(const SPoint& point);
  // Offset so that an edge of the bounding rectangle lies at the value; Exec_Offset's result.
  virtual int Exec_AlignTop(int y);
  virtual int Exec_AlignBottom(int y);
  virtual int Exec_AlignLeft(int x);
  virtual int Exec_AlignRight(int x);
  // Rotates counter-clockwise about Qry_Center.
  virtual void Exec_Rotate(double angle);
  virtual void Exec_RotateAround(double angle, const SPoint& pivot);
  virtual void Exec_FlipHorzAbout(int x);
  virtual void Exec_FlipVertAbout(int y);
  virtual void Draw(FigureDrawContext& dc) const;
  // Draw here.
  virtual void Draw_WithGuides(FigureDrawContext& dc) const;
  // Draw here: the outline alone, as rubber bands show it.
  virtual void Draw_Outline(FigureDrawContext& dc) const;
  // Draw_Outline here.
  virtual void Draw_Traced(FigureDrawContext& dc) const;
  // May move the dragged point of the record or anchor the tracker before a handle moves.
  virtual void Exec_ConstrainHandleDrag(HandleDragRecord& drag, DrawTracker& tracker);
  // Moves the handle of that kind to the point; non-zero when the kind is not one the figure knows.
  virtual int Exec_MoveHandle(const SPoint& point, int kind, int index, double angle);
  // Drops cached derived geometry (traced outlines, offset curves).
  virtual void Exec_ReleaseCache(int what);
  // Reshapes the figure to span the two points.
  virtual void SetFromCorners(const SPoint& first, const SPoint& second);

protected:
  kFigure() = default;
  kFigure(const kFigure&) = default;
  kFigure& operator=(const kFigure&) = default;
};

// The figure as the derived kind it is, or null (and the figure deleted) when it is not one.
template <class Derived>
std::unique_ptr<Derived> DowncastFigure(std::unique_ptr<kFigure> figure)
{
  if (auto* derived = dynamic_cast<Derived*>(figure.get())) {
    figure.release();
    return std::unique_ptr<Derived>(derived);
  }
  return nullptr;
}
