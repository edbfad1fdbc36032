#pragma once
// Where a street attribute panel finds its shape again for every action, holding no pointer to it
// between messages: the drawing of that name among the document's workbook's drawings, then the
// object at the id path, accepted only when it is of the class the panel edits. A deleted shape or
// a renamed or closed drawing thus gives nothing, and the panel does nothing. Changes go back as
// attribute keywords that the drawing applies to the object at a path as one undoable command.

#include "afx/WinTypes.h"

#include <string>
#include <vector>

class ICasebookDocument;
class kDgmScale;
class kDrawWndContext;
class kDrawing;
class kShape;

class StreetPanelSource {
public:
  // A colour picker's "no colour set".
  static constexpr int kNoColour = 0x1000000;

  StreetPanelSource(ICasebookDocument* document, std::string drawingName, std::vector<DWORD> path,
                    kDrawWndContext* context);
  virtual ~StreetPanelSource() = default;

  // The drawing of that name in the document's workbook (which the document creates empty when it
  // has none); null without a document or such a drawing.
  kDrawing* Qry_Drawing() const;
  // The object at the path in that drawing; null without one.
  kShape* Qry_Shape() const;
  template <class T>
  T* Qry_ShapeOf() const
  {
    return dynamic_cast<T*>(Qry_Shape());
  }
  const std::vector<DWORD>& Qry_Path() const { return m_path; }
  kDrawWndContext* Qry_Context() const { return m_context; }

  // The line colour that the drawing reports along the path (the deepest object that sets one),
  // with "no colour" as 0; and the profile along the path.
  int Qry_LineColour(kDrawing& drawing) const;
  int Qry_Profile(kDrawing& drawing) const;

  // The keyword with three empty texts and the two integers, built on the panel's context and
  // applied by the drawing to the object at the path; nonzero when it was committed.
  virtual int Exec_Send(kDrawing& drawing, const std::string& keyword, int first, int second,
                        const std::vector<DWORD>& path);

private:
  ICasebookDocument* m_document;
  std::string m_drawingName;
  std::vector<DWORD> m_path;
  kDrawWndContext* m_context;
};
