#pragma once
// What the lines and tags of a form layout ask of the layout that holds them: its member list, the
// return to the state a drag began with, its recalculation, the line nearest a point and its
// restyling. The form layout shape implements it beside kShape; the members reach it through the
// shape they are given or the command path.

#include "afx/WinTypes.h"

class SPoint;
class feColl;
class kStyle;
class olLn;

class IFormLayout {
public:
  virtual ~IFormLayout() = default;

  virtual feColl& Qry_FormMembers() = 0;
  // Puts the members back as the layout's drag tracker found them when the drag began; nothing when
  // no drag of the layout is under way.
  virtual void Exec_RestoreDragStart() = 0;
  // Fits the lines to one another and the tags to their lines.
  virtual void Exec_Recalc() = 0;
  // The identifier and joined segment of the line nearest the point; false when there is none.
  virtual bool Qry_NearestLine(const SPoint& point, DWORD& id, olLn& joined) = 0;
  // Every member takes the style (a layer's), lines first, then the tags with their lines' style.
  virtual void Exec_ApplyStyle(const kStyle& style) = 0;
};
