#pragma once
// The presentation object model the generator drives: only the members the generator calls, each
// failing with a GeneratorError as the model reports it. The office layer's model stands behind it at
// start-up; until a maker is installed, starting the model fails, and the run says the presentation
// writer could not be started.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace generators {

// A click action's kind: a hyperlink.
constexpr int kActionHyperlink = 7;
// A shape's z-order command: behind every other shape of the slide.
constexpr int kSendToBack = 1;
// An AutoShape's kind: a rectangle.
constexpr int kShapeRectangle = 1;

// The name-value pairs a slide or shape carries; the model keeps the names in upper case.
class Tags {
public:
  virtual ~Tags() = default;
  virtual int Count() const = 0;
  // 1-based, in the order added.
  virtual std::string Name(int index) const = 0;
  virtual std::string Value(int index) const = 0;
  // Replaces the value of a tag of the name (in any case), else appends the tag.
  virtual void Add(const std::string& name, const std::string& value) = 0;
  // Removes the tag of the name (in any case), if there is one; a model that does not offer it fails.
  virtual void Delete(const std::string& name);
};

// What a click on a shape does.
class ActionSetting {
public:
  virtual ~ActionSetting() = default;
  virtual int Action() const = 0;
  virtual void Action(int action) = 0;
  // The hyperlink's place within the presentation: a slide's name, or "<slide id>,<index>,<title>".
  virtual std::string SubAddress() const = 0;
  virtual void SubAddress(const std::string& subAddress) = 0;
};

// A table shape's grid: rows and columns from 1; a cell outside the grid fails.
class Table {
public:
  virtual ~Table() = default;
  virtual int RowCount() const = 0;
  virtual int ColumnCount() const = 0;
  // A row after the last, formatted as the last, its cells empty.
  virtual void AddRow() = 0;
  virtual void DeleteRow(int row) = 0;
  virtual std::string CellText(int row, int column) const = 0;
  // CR LF begins a new paragraph.
  virtual void CellText(int row, int column, const std::string& text) = 0;
  // The first occurrence of `find` in the cell's text, letter case ignored, gets the colour number
  // (red in the low byte); a cell without it fails, as there is no found text to colour.
  virtual void ColourFirstFound(int row, int column, const std::string& find, std::int32_t colour) = 0;
  // The first occurrence of `find`, letter case ignored, replaced in its own formatting; a cell
  // without it fails.
  virtual void ReplaceFirstFound(int row, int column, const std::string& find, const std::string& replacement) = 0;
  virtual void CellFillVisible(int row, int column, bool visible) = 0;
  virtual void CellFillColour(int row, int column, std::int32_t colour) = 0;

  // For the overflow onto further slides. Row heights read as rendered (at least the tallest cell's
  // text). Line ranges of a cell's text are wrapped lines: `start` -1 is the whole text, `length` -1 one
  // line, and a range running past the last line ends there.
  // A row before the row `before`, formatted as that row, its cells empty.
  virtual void AddRowBefore(int before) = 0;
  virtual double RowHeight(int row) const = 0;
  // A minimum: a height below the text's has no visible effect.
  virtual void RowHeight(int row, double points) = 0;
  virtual bool CellFillVisible(int row, int column) const = 0;
  // Red in the low byte; 0 for a fill without a colour of its own.
  virtual std::int32_t CellFillColour(int row, int column) const = 0;
  virtual int CellLineCount(int row, int column) const = 0;
  // The laid-out height of the lines in points.
  virtual double CellLinesHeight(int row, int column, int start, int length) const = 0;
  // Copies the lines with their formatting into the presentation's own keeping, never the system's
  // clipboard; a paste replaces the lines with what was copied last.
  virtual void CopyCellLines(int row, int column, int start, int length) = 0;
  virtual void PasteCellLines(int row, int column, int start, int length) = 0;
  virtual void DeleteCellLines(int row, int column, int start, int length) = 0;
};

// A shape's kinds as the automation model numbers them.
constexpr int kShapeTypePicture = 13;
constexpr int kShapeTypeTable = 19;
// A text frame's auto-size mode: the shape fits itself to its text.
constexpr int kAutoSizeShapeToFitText = 1;

// Boxes in points. The members past the click action belong to the slide filling; a model that does
// not offer one fails as the automation server does for a member it lacks.
class Shape {
public:
  virtual ~Shape() = default;
  virtual int Id() const = 0;
  virtual std::string Name() const = 0;
  virtual void Name(const std::string& name) = 0;
  virtual double Left() const = 0;
  virtual double Top() const = 0;
  virtual double Width() const = 0;
  virtual double Height() const = 0;
  // The text of its text frame; fails for a shape without one.
  virtual std::string Text() const = 0;
  virtual void Text(const std::string& text) = 0;
  virtual generators::Tags& Tags() = 0;
  // Removes the shape from its slide; every later use of it fails.
  virtual void Delete() = 0;
  virtual void ZOrder(int command) = 0;
  // 0 opaque to 1 invisible.
  virtual void FillTransparency(double transparency) = 0;
  virtual void LineTransparency(double transparency) = 0;
  virtual ActionSetting& ClickAction() = 0;

  virtual int Type() const;
  // Keeps the left, top and width.
  virtual void Height(double height);
  // The text frame: its auto-size mode, the height of its laid-out text and its top and bottom margins,
  // each failing for a shape without a text frame.
  virtual int AutoSize() const;
  virtual void AutoSize(int mode);
  virtual double TextBoundHeight() const;
  virtual double MarginTop() const;
  virtual double MarginBottom() const;
  // Fails for a shape that holds no table.
  virtual generators::Table& Table();
  // Colour numbers with red in the low byte: the area's fore colour, the outline's and that of the
  // whole text (failing for a shape without a text frame).
  virtual void FillColour(std::int32_t colour);
  virtual void LineColour(std::int32_t colour);
  virtual void LineVisible(bool visible);
  // Points.
  virtual void LineWeight(double points);
  virtual void TextColour(std::int32_t colour);
  // Scales the width (height) by the factor, of the unscaled size when `relativeToOriginal`, keeping the
  // top left corner (0), the middle (1) or the bottom right corner (2).
  virtual void ScaleWidth(double factor, bool relativeToOriginal, int fromCorner);
  virtual void ScaleHeight(double factor, bool relativeToOriginal, int fromCorner);
  // A media shape's play effect: playing when the slide starts, the advance mode (2: after the previous
  // effect) and the delay in seconds.
  virtual void PlayOnEntry(bool play);
  virtual void AdvanceMode(int mode);
  virtual void AdvanceTime(double seconds);

  // The overflow onto further slides: whether the shape has a text frame; keeping the most leading
  // wrapped lines that, alone, lay out no taller than `height` points (none when not one line does) and
  // removing the rest, false when the whole text fits and nothing is removed (failing for a shape
  // without a text frame); the whole text's weight.
  virtual bool HasTextFrame() const;
  virtual bool KeepFittingLines(double height);
  virtual void TextBold(bool bold);

  // The finishing pass: the font of the whole text (its first character's when read), the paragraphs'
  // alignment (1 left, 2 centred, 3 right) and the text's vertical anchor (1 top, 3 middle, 4 bottom),
  // each failing for a shape without a text frame.
  virtual double FontSize() const;
  virtual void FontSize(double points);
  virtual std::string FontName() const;
  virtual void FontName(const std::string& face);
  virtual void Alignment(int alignment);
  virtual void VerticalAnchor(int anchor);
};

class Shapes {
public:
  virtual ~Shapes() = default;
  virtual int Count() const = 0;
  // 1-based, back to front.
  virtual Shape& Item(int index) = 0;
  // The shape of the name; fails when there is none.
  virtual Shape& Item(const std::string& name) = 0;
  // A picture from the file at the box, in front of the others; fails when the file is no picture.
  virtual Shape& AddPicture(const std::string& fileName, bool linkToFile, bool saveWithDocument, double left,
                            double top, double width, double height) = 0;
  virtual Shape& AddShape(int type, double left, double top, double width, double height) = 0;
  // The video of the file at the box's left and top, at the frame size its file gives; fails for a
  // file that holds no video.
  virtual Shape& AddMediaObject(const std::string& fileName, double left, double top);
  // A text box (orientation 1: horizontal) at the box, in front of the others.
  virtual Shape& AddTextbox(int orientation, double left, double top, double width, double height);
};

class Slide {
public:
  virtual ~Slide() = default;
  virtual std::string Name() const = 0;
  // Fails when another slide of the presentation has the name.
  virtual void Name(const std::string& name) = 0;
  // Unique within the presentation, kept for the slide's life.
  virtual int SlideID() const = 0;
  virtual generators::Shapes& Shapes() = 0;
  virtual generators::Tags& Tags() = 0;
  // The height of the slide's master (the slide height) in points; a model that does not offer it fails.
  virtual double MasterHeight() const;
  // The slide's position in the presentation, from 1.
  virtual int SlideIndex() const;
  // Removes the slide from the presentation; every later use of it fails.
  virtual void Delete();
};

class Slides {
public:
  virtual ~Slides() = default;
  virtual int Count() const = 0;
  // 1-based.
  virtual Slide& Item(int index) = 0;
  // Inserts the slides `firstSlide` to `lastSlide` (-1: to the end) of the file after position `index`.
  virtual void InsertFromFile(const std::string& fileName, int index, int firstSlide, int lastSlide) = 0;
  // A copy of the slide at the position, with its shapes and tags, right after it.
  virtual Slide& Duplicate(int index);
  // The slide of the name; fails when there is none.
  virtual Slide& Item(const std::string& name);
};

class Presentation {
public:
  virtual ~Presentation() = default;
  virtual generators::Slides& Slides() = 0;
  // Writes the presentation to the file in the format (11: the default) with the font embedding
  // (-2: mixed); the presentation stays as it is.
  virtual void SaveCopyAs(const std::string& fileName, int fileFormat, int embedTrueTypeFonts) = 0;
  // Releases the presentation without saving; no use of it may follow.
  virtual void Close() = 0;
};

class Presentations {
public:
  virtual ~Presentations() = default;
  virtual Presentation& Open(const std::string& fileName, bool readOnly, bool untitled, bool withWindow) = 0;
};

class Application {
public:
  virtual ~Application() = default;
  virtual std::string Version() const = 0;
  virtual generators::Presentations& Presentations() = 0;
  // Releases every presentation, nothing saved.
  virtual void Quit() = 0;
};

// Makes the model's application; fails with a GeneratorError when it cannot.
using PresentationAppMaker = std::function<std::unique_ptr<Application>()>;

// Installs the maker and returns the one it replaces.
PresentationAppMaker SetPresentationAppMaker(PresentationAppMaker maker);
PresentationAppMaker GetPresentationAppMaker();
// A new application from the installed maker; fails with kCannotCreateObject while none is installed.
std::unique_ptr<Application> CreatePresentationApp();

}  // namespace generators
