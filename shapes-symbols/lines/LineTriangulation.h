#pragma once
// Triangulation from a line: a text "=a,b=" typed on a line names the distances of a measured point
// from the line's start and end. Both points where the circles of those radii about the ends cross
// are added to the drawing, each as a group of the two dimension lines from the ends to the point
// and a field-measurement point there.

#include <string>

class ICmdMachine;
class kDrawWndContext;
class kLnWrap;

// True for a text that asks for a triangulation: it starts and ends with "=".
bool IsTriangulationText(const std::string& text);
// Adds the groups for the text's two distances (kCmdAddShape, 5559 "Add Shape."), the nearer to the
// line's positive side first, to the layer "Field Measurements", else to the machine's layer. A
// text without two lengths adds nothing; distances whose circles do not cross show message 5485
// once and add nothing. Lengths without a unit are metres with the metric setting, else feet.
void Exec_TriangulateFromLine(const kLnWrap& line, const std::string& text, ICmdMachine& machine);
