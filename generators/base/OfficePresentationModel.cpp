/*
 * Implements the generators' presentation interfaces on the office layer. The wrappers nest from
 * the application through presentations, slides and shapes down to tables, tags and click actions,
 * and each level owns the wrappers below it, so a reference handed out stays valid as long as its
 * owner. Calls run through Guarded come out with the office layer's exceptions turned into
 * GeneratorError. A deleted slide or shape keeps its wrapper, which then refuses use.
 * UseOfficePresentationModel puts the factory in place, and the text layout maker is asked
 * whenever a presentation is opened.
 */
#include "generators/base/OfficePresentationModel.h"

#include "core/seams/module/ServiceSlot.h"
#include "gdi/text/ParagraphLayout.h"
#include "generators/base/GeneratorError.h"
#include "office/presentation/ActionSetting.h"
#include "office/presentation/Application.h"
#include "office/presentation/FillFormat.h"
#include "office/presentation/LineFormat.h"
#include "office/presentation/Presentation.h"
#include "office/presentation/Shape.h"
#include "office/presentation/Shapes.h"
#include "office/presentation/Slide.h"
#include "office/presentation/Slides.h"
#include "office/presentation/Table.h"
#include "office/presentation/Tags.h"
#include "office/presentation/TextFrame.h"
#include "office/presentation/TextRange.h"

#include <exception>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace generators {
namespace {

// The source named in the automation failures raised below; the error NotFound builds leaves its
// source empty.
constexpr const char* kSource = "Presentation";

// Open reads the slot once for each file, so a new maker affects only presentations opened after
// it was set.
ServiceSlot<TextLayoutMaker> gTextLayoutMaker;

// The file formats a copy may be saved in: the default and the presentation format, both the
// presentation package this model writes.
constexpr int kDefaultFormat = 11;
// Both numbers are accepted by SaveCopyAs and lead to the same call; any other number is refused
// there.
constexpr int kPresentationFormat = 24;

// Runs a call of the model; what it throws comes out as the run's error.
template <class Call>
decltype(auto) Guarded(Call&& call)
{
  // The result is passed on with its exact type: a lambda declared to return office::Slide& yields
  // the slide itself and not a copy.
  try {
    return call();
  } catch (const GeneratorError&) {
    // GeneratorError is a std::exception too, so without this clause the next one would catch it
    // and replace its number: the 91 of NotFound would become kAutomationFailure. It also lets
    // guarded calls nest without changing the error.
    throw;
  } catch (const std::exception& error) {
    // Only the message survives of the original exception; what does not derive from
    // std::exception passes through unchanged.
    throw GeneratorError(kAutomationFailure, error.what(), kSource);
  }
}

// The tags of a slide or a shape. The owner's wrapper makes this object once, in its constructor,
// and returns the same reference each time; whether the owner has been deleted is checked there,
// when the reference is fetched.
class OfficeTags : public Tags {
public:
  explicit OfficeTags(office::Tags tags) : m_tags(std::move(tags)) {}
  int Count() const override
  {
    return Guarded([&] { return m_tags.Count(); });
  }
  std::string Name(int index) const override
  {
    return Guarded([&] { return m_tags.Name(index); });
  }
  std::string Value(int index) const override
  {
    return Guarded([&] { return m_tags.Value(index); });
  }
  void Add(const std::string& name, const std::string& value) override
  {
    Guarded([&] { m_tags.Add(name, value); });
  }
  void Delete(const std::string& name) override
  {
    Guarded([&] { m_tags.Delete(name); });
  }

private:
  office::Tags m_tags;
};

// What a click on a shape does, built by OfficeShape from ActionSettings(1). Action reads and sets
// the kind, SubAddress the target within the hyperlink.
class OfficeClickAction : public ActionSetting {
public:
  explicit OfficeClickAction(office::ActionSetting action) : m_action(std::move(action)) {}
  int Action() const override
  {
    return Guarded([&] { return static_cast<int>(m_action.Action()); });
  }
  void Action(int action) override
  {
    // Tested before the cast, so no number but these two reaches SetAction as an ActionKind. The
    // error already has the run's form and needs no Guarded.
    if (action != static_cast<int>(office::ActionKind::None) &&
        action != static_cast<int>(office::ActionKind::Hyperlink))
      throw GeneratorError(kAutomationFailure, "The click action " + std::to_string(action) + " is not supported",
                           kSource);
    Guarded([&] { m_action.SetAction(static_cast<office::ActionKind>(action)); });
  }
  std::string SubAddress() const override
  {
    return Guarded([&] { return m_action.GetHyperlink().SubAddress(); });
  }
  void SubAddress(const std::string& subAddress) override
  {
    Guarded([&] { m_action.GetHyperlink().SetSubAddress(subAddress); });
  }

private:
  office::ActionSetting m_action;
};

// The table inside a shape, with rows and columns counted from 1. The methods reach their target
// in steps: Rows and Row for whole rows, Cell for fill, Range for a cell's text and Found for a
// piece of it. The bounds checks and the not-found error sit in these helpers, so a new method
// should go through them too.
class OfficeTable : public Table {
public:
  explicit OfficeTable(office::Shape shape) : m_shape(shape) {}
  int RowCount() const override
  {
    return Guarded([&] { return Rows().Count(); });
  }
  int ColumnCount() const override
  {
    return Guarded([&] { return Grid().ColumnCount(); });
  }
  void AddRow() override
  {
    Guarded([&] { Rows().Add(); });
  }
  void DeleteRow(int row) override
  {
    Guarded([&] { Row(row).Delete(); });
  }
  std::string CellText(int row, int column) const override
  {
    return Guarded([&] { return Range(row, column).Text(); });
  }
  void CellText(int row, int column, const std::string& text) override
  {
    Guarded([&] { Range(row, column).SetText(text); });
  }
  void ColourFirstFound(int row, int column, const std::string& find, std::int32_t colour) override
  {
    // Found throws when the text is missing, so nothing is coloured then.
    Guarded([&] { Found(row, column, find).GetFont().Color().SetRGB(static_cast<std::uint32_t>(colour)); });
  }
  void ReplaceFirstFound(int row, int column, const std::string& find, const std::string& replacement) override
  {
    Guarded([&] {
      // Replace tells whether it found the text; a miss raises the same error 91 as
      // ColourFirstFound, so both calls fail alike.
      office::TextRange range = Range(row, column);
      if (!range.Replace(find, replacement))
        throw NotFound(find);
    });
  }
  void CellFillVisible(int row, int column, bool visible) override
  {
    Guarded([&] { Cell(row, column).Shape().Fill().SetVisible(visible); });
  }
  void CellFillColour(int row, int column, std::int32_t colour) override
  {
    Guarded([&] { Cell(row, column).Shape().Fill().SetForeColor(static_cast<std::uint32_t>(colour)); });
  }
  void AddRowBefore(int before) override
  {
    Guarded([&] {
      // Called for its bounds check alone: in a table of three rows 1 to 3 are accepted, while 0
      // and 4 fail here before Add is reached. A row can therefore not be added behind the last
      // one this way; AddRow takes no position.
      Row(before);
      Rows().Add(before);
    });
  }
  double RowHeight(int row) const override
  {
    return Guarded([&] { return Row(row).Height(); });
  }
  void RowHeight(int row, double points) override
  {
    Guarded([&] { Row(row).SetHeight(points); });
  }
  bool CellFillVisible(int row, int column) const override
  {
    return Guarded([&] { return Cell(row, column).Shape().Fill().Visible(); });
  }
  std::int32_t CellFillColour(int row, int column) const override
  {
    return Guarded([&] { return static_cast<std::int32_t>(Cell(row, column).Shape().Fill().ForeColor()); });
  }
  int CellLineCount(int row, int column) const override
  {
    return Guarded([&] { return Range(row, column).Lines().Count(); });
  }
  double CellLinesHeight(int row, int column, int start, int length) const override
  {
    return Guarded([&] { return Range(row, column).Lines(start, length).BoundHeight(); });
  }
  void CopyCellLines(int row, int column, int start, int length) override
  {
    Guarded([&] { Range(row, column).Lines(start, length).Copy(); });
  }
  void PasteCellLines(int row, int column, int start, int length) override
  {
    // The range is fixed before the paste, and a single trailing break is taken off it. Lines
    // reading "one" and a break shrink from 4 characters to 3, so the break stays in the cell; the
    // last lines of a text have none and are replaced whole.
    Guarded([&] {
      office::TextRange lines = Range(row, column).Lines(start, length);
      // Lines that do not end the text end with their last paragraph's break: pasted over with it, the
      // pasted text would join the line that follows.
      if (const std::string text = lines.Text(); text.ends_with(office::kParagraphBreak))
        lines = office::TextRange(lines.Host(), lines.From(), lines.Length() - 1);
      lines.Paste();
    });
  }
  void DeleteCellLines(int row, int column, int start, int length) override
  {
    Guarded([&] { Range(row, column).Lines(start, length).Delete(); });
  }

private:
  // Fetched from the shape on each call; only the rows are kept between calls.
  office::Table Grid() const { return m_shape.GetTable(); }
  // The table's rows, found on the first call and kept current by the row operations made through them:
  // every row operation of the generators goes through this table.
  office::Rows& Rows() const
  {
    // Filled on first use, also from const readers such as RowCount, hence the mutable member. A
    // new row operation must use this object and not fresh rows from Grid(), or the two may no
    // longer agree.
    if (!m_rows)
      m_rows.emplace(Grid().GetRows());
    return *m_rows;
  }
  // A row of the grid; one outside it fails as the automation server does.
  office::Row Row(int row) const
  {
    // With four rows 1 to 4 pass, while 0 and 5 throw before Item is asked.
    if (row < 1 || row > Rows().Count())
      throw GeneratorError(kAutomationFailure, "The table has no row " + std::to_string(row), kSource);
    return Rows().Item(row);
  }
  // A cell of the grid; one outside it fails as the office layer's table does.
  office::Cell Cell(int row, int column) const
  {
    // Outside the grid the request goes to the table's own GetCell, so that its error is the one
    // reported; inside, the cell is taken from the kept rows.
    if (row < 1 || row > Rows().Count() || column < 1 || column > Grid().ColumnCount())
      return Grid().GetCell(row, column);
    return Rows().Item(row).Cells(column);
  }
  office::TextRange Range(int row, int column) const { return Cell(row, column).Shape().GetTextFrame().GetTextRange(); }
  office::TextRange Found(int row, int column, const std::string& find) const
  {
    // The search starts from the cell's whole text each time, so an earlier call does not move the
    // starting point.
    const std::optional<office::TextRange> found = Range(row, column).Find(find);
    if (!found)
      throw NotFound(find);
    return *found;
  }
  // The automation server's answer for a use of the range a search did not find.
  static GeneratorError NotFound(const std::string& find)
  {
    // Returned and not thrown, so that the callers' throw stands where the search failed; Guarded
    // passes it on unchanged.
    return GeneratorError(kObjectVariableNotSet, "Object variable or With block variable not set (\"" + find + "\")");
  }

  mutable office::Shape m_shape;
  // Empty until the first use of Rows().
  mutable std::optional<office::Rows> m_rows;
};

// A shape on a slide. Each use passes through Live, which refuses a deleted shape, and uses of the
// text also through Frame, which refuses a shape without a text body. The tags and click action
// are wrapped at construction, the table only on request, because Table() must first check the
// shape's type.
class OfficeShape : public Shape {
public:
  // The two members are guarded one by one because a failure here happens before any method runs;
  // if either cannot be read, no wrapper comes into being and the caller gets a GeneratorError.
  explicit OfficeShape(office::Shape shape)
      : m_shape(shape),
        m_tags(Guarded([&] { return shape.GetTags(); })),
        m_click(Guarded([&] { return shape.ActionSettings(1); }))
  {}
  int Id() const override
  {
    return Guarded([&] { return static_cast<int>(Live().Id()); });
  }
  std::string Name() const override
  {
    return Guarded([&] { return Live().Name(); });
  }
  void Name(const std::string& name) override
  {
    Guarded([&] { Live().SetName(name); });
  }
  // These four read the box afresh on each call, so they follow a height or scale set in between.
  double Left() const override { return Box().left; }
  double Top() const override { return Box().top; }
  double Width() const override { return Box().width; }
  double Height() const override { return Box().height; }
  // A shape without a text body fails as the automation server does.
  std::string Text() const override
  {
    return Guarded([&] { return TextRange().Text(); });
  }
  void Text(const std::string& text) override
  {
    Guarded([&] { TextRange().SetText(text); });
  }
  generators::Tags& Tags() override
  {
    // Called only for its check: a deleted shape throws here, before the reference is handed out.
    Live();
    return m_tags;
  }
  void Delete() override
  {
    Guarded([&] { Live().Delete(); });
    // Set only after the office layer has deleted the shape; if that throws, the wrapper stays
    // usable. From here on Live refuses, so a second Delete fails as well.
    m_deleted = true;
  }
  void ZOrder(int command) override
  {
    Guarded([&] { Live().ZOrder(command); });
  }
  void FillTransparency(double transparency) override
  {
    Guarded([&] { Live().Fill().SetTransparency(transparency); });
  }
  void LineTransparency(double transparency) override
  {
    Guarded([&] { Live().Line().SetTransparency(transparency); });
  }
  ActionSetting& ClickAction() override
  {
    // Checked for a deleted shape in the same way as Tags().
    Live();
    return m_click;
  }

  int Type() const override
  {
    return Guarded([&] { return static_cast<int>(Live().Type()); });
  }
  void Height(double height) override
  {
    Guarded([&] {
      // The box is written back as a whole, so left, top and width have to be read first and
      // carried over; only the height changes.
      office::ShapeBox box = Live().Box();
      box.height = height;
      Live().SetBox(box);
    });
  }
  int AutoSize() const override
  {
    return Guarded([&] { return Frame().AutoSize(); });
  }
  void AutoSize(int mode) override
  {
    Guarded([&] { Frame().SetAutoSize(mode); });
  }
  double TextBoundHeight() const override
  {
    return Guarded([&] { return TextRange().BoundHeight(); });
  }
  bool HasTextFrame() const override
  {
    return Guarded([&] { return Live().HasTextFrame(); });
  }
  bool KeepFittingLines(double height) override
  {
    return Guarded([&] { return TextRange().KeepFittingLines(height); });
  }
  void TextBold(bool bold) override
  {
    Guarded([&] { TextRange().GetFont().SetBold(bold); });
  }
  double MarginTop() const override
  {
    return Guarded([&] { return Frame().MarginTop(); });
  }
  double MarginBottom() const override
  {
    return Guarded([&] { return Frame().MarginBottom(); });
  }
  generators::Table& Table() override
  {
    // Type() goes through Live, so a deleted shape is reported as deleted and not as one without a
    // table.
    if (Type() != static_cast<int>(office::ShapeType::Table))
      throw GeneratorError(kAutomationFailure, "The shape " + Name() + " holds no table", kSource);
    // Made once and kept: later calls return the same object with the rows it has already found,
    // and references held by callers stay valid.
    if (!m_table)
      m_table = std::make_unique<OfficeTable>(Live());
    return *m_table;
  }

  void FillColour(std::int32_t colour) override
  {
    // Colours are signed in the generators' interface and unsigned in the office layer; the cast
    // keeps all 32 bits, so 255 stays 255.
    Guarded([&] { Live().Fill().SetForeColor(static_cast<std::uint32_t>(colour)); });
  }
  void LineColour(std::int32_t colour) override
  {
    Guarded([&] { Live().Line().SetForeColor(static_cast<std::uint32_t>(colour)); });
  }
  void LineVisible(bool visible) override
  {
    Guarded([&] { Live().Line().SetVisible(visible); });
  }
  void LineWeight(double points) override
  {
    Guarded([&] { Live().Line().SetWeight(points); });
  }
  void TextColour(std::int32_t colour) override
  {
    Guarded([&] { TextRange().GetFont().Color().SetRGB(static_cast<std::uint32_t>(colour)); });
  }
  void ScaleWidth(double factor, bool relativeToOriginal, int fromCorner) override
  {
    Guarded([&] { Live().ScaleWidth(factor, relativeToOriginal, fromCorner); });
  }
  void ScaleHeight(double factor, bool relativeToOriginal, int fromCorner) override
  {
    Guarded([&] { Live().ScaleHeight(factor, relativeToOriginal, fromCorner); });
  }
  void PlayOnEntry(bool play) override
  {
    Guarded([&] { Live().GetAnimationSettings().SetPlayOnEntry(play); });
  }
  void AdvanceMode(int mode) override
  {
    Guarded([&] { Live().GetAnimationSettings().SetAdvanceMode(mode); });
  }
  void AdvanceTime(double seconds) override
  {
    Guarded([&] { Live().GetAnimationSettings().SetAdvanceTime(seconds); });
  }

  double FontSize() const override
  {
    return Guarded([&] { return TextRange().GetFont().Size(); });
  }
  void FontSize(double points) override
  {
    Guarded([&] { TextRange().GetFont().SetSize(points); });
  }
  std::string FontName() const override
  {
    return Guarded([&] { return TextRange().GetFont().Name(); });
  }
  void FontName(const std::string& face) override
  {
    Guarded([&] { TextRange().GetFont().SetName(face); });
  }
  void Alignment(int alignment) override
  {
    Guarded([&] { TextRange().GetParagraphFormat().SetAlignment(alignment); });
  }
  void VerticalAnchor(int anchor) override
  {
    Guarded([&] { Frame().SetVerticalAnchor(anchor); });
  }

  // Asked by OfficeShapes::Wrapped when an element's address turns up again, to tell a live
  // wrapper from one whose shape is gone.
  bool Deleted() const { return m_deleted; }

private:
  // The shape while it is on its slide; a deleted one fails every use, as the automation server's
  // reference to a deleted shape does.
  office::Shape& Live() const
  {
    if (m_deleted)
      throw GeneratorError(kAutomationFailure, "The shape has been deleted", kSource);
    return m_shape;
  }
  office::TextFrame Frame() const
  {
    // Live comes first, so a deleted shape is reported as deleted before its text is considered.
    // The test must precede GetTextFrame, since a shape without a text body has to fail with the
    // error built below.
    if (!Live().HasTextFrame())
      throw NoTextFrame();
    return Live().GetTextFrame();
  }
  office::ShapeBox Box() const
  {
    return Guarded([&] { return Live().Box(); });
  }
  office::TextRange TextRange() const { return Frame().GetTextRange(); }
  GeneratorError NoTextFrame() const
  {
    return GeneratorError(kAutomationFailure, "The shape " + Live().Name() + " has no text frame", kSource);
  }

  // Mutable because Live, although const, gives the const readers and the setters alike a
  // changeable shape.
  mutable office::Shape m_shape;
  OfficeTags m_tags;
  OfficeClickAction m_click;
  // Null until Table() is first called on a shape that holds a table.
  std::unique_ptr<OfficeTable> m_table;
  bool m_deleted = false;
};

// The shapes of one slide. Whether found by number, found by name or newly added, a shape leaves
// through Wrapped, so asking twice for the same one gives the same wrapper and with it the same
// deleted mark.
class OfficeShapes : public Shapes {
public:
  explicit OfficeShapes(office::Slide& slide) : m_slide(slide) {}
  int Count() const override
  {
    return Guarded([&] { return m_slide.GetShapes().Count(); });
  }
  Shape& Item(int index) override
  {
    // Guarded covers the lookup alone; the wrapper's constructor guards its own calls.
    return Wrapped(Guarded([&] { return m_slide.GetShapes().Item(index); }));
  }
  Shape& Item(const std::string& name) override
  {
    return Wrapped(Guarded([&] { return m_slide.GetShapes().Item(name); }));
  }
  Shape& AddPicture(const std::string& fileName, bool linkToFile, bool saveWithDocument, double left, double top,
                    double width, double height) override
  {
    return Wrapped(Guarded([&] {
      return m_slide.GetShapes().AddPicture(fileName, linkToFile, saveWithDocument, left, top, width, height);
    }));
  }
  Shape& AddShape(int type, double left, double top, double width, double height) override
  {
    return Wrapped(Guarded([&] { return m_slide.GetShapes().AddShape(type, {left, top, width, height}); }));
  }
  Shape& AddMediaObject(const std::string& fileName, double left, double top) override
  {
    return Wrapped(Guarded([&] { return m_slide.GetShapes().AddMediaObject(fileName, left, top); }));
  }
  Shape& AddTextbox(int orientation, double left, double top, double width, double height) override
  {
    return Wrapped(Guarded([&] { return m_slide.GetShapes().AddTextbox(orientation, {left, top, width, height}); }));
  }

private:
  // One wrapper a shape element, kept while the slide lives: callers hold the references.
  Shape& Wrapped(office::Shape shape)
  {
    // The handle is passed by value, so its own address says nothing; the address of the XML node
    // behind it is the same for every handle on that element and serves as the key.
    const void* element = shape.Element().internal_object();
    auto at = m_wrappers.find(element);
    if (at != m_wrappers.end() && at->second->Deleted()) {
      // A new shape where a deleted one was: the deleted one's wrapper stays for its holders.
      m_deleted.push_back(std::move(at->second));
      // The wrapper has been moved out before its entry is erased, and `at` is set to the end so
      // that the test below makes a new one. Without this the new shape would get the old wrapper
      // and fail every use as deleted.
      m_wrappers.erase(at);
      at = m_wrappers.end();
    }
    if (at == m_wrappers.end())
      at = m_wrappers.emplace(element, std::make_unique<OfficeShape>(shape)).first;
    return *at->second;
  }

  // The slide is referred to and not owned, so it must outlive the calls made here;
  // OfficeSlide::Shapes() refuses once its slide is deleted.
  office::Slide& m_slide;
  std::map<const void*, std::unique_ptr<OfficeShape>> m_wrappers;
  // Held by pointer, so a growing vector moves the pointers and not the shapes callers refer to.
  std::vector<std::unique_ptr<OfficeShape>> m_deleted;
};

// A slide with its shapes and tags. Both are made once with the wrapper, so their references last
// as long as it does, and both are handed out only after Live has confirmed that the slide still
// exists.
class OfficeSlide : public Slide {
public:
  OfficeSlide(office::Slides& owner, office::Slide& slide)
      : m_owner(owner), m_slide(&slide), m_shapes(slide), m_tags(Guarded([&] { return slide.GetTags(); }))
  {}
  std::string Name() const override
  {
    return Guarded([&] { return Live().Name(); });
  }
  void Name(const std::string& name) override
  {
    Guarded([&] { Live().SetName(name); });
  }
  int SlideID() const override
  {
    return Guarded([&] { return static_cast<int>(Live().SlideID()); });
  }
  generators::Shapes& Shapes() override
  {
    Live();
    return m_shapes;
  }
  generators::Tags& Tags() override
  {
    Live();
    return m_tags;
  }
  double MasterHeight() const override
  {
    // The height comes from the slide's owner, not from a master slide.
    return Guarded([&] { return Live().Owner().SlideHeight(); });
  }
  int SlideIndex() const override
  {
    // Looked up on each call, because inserting or deleting slides in front of this one shifts its
    // number.
    return Guarded([&] { return m_owner.IndexOf(Live()); });
  }
  void Delete() override
  {
    Guarded([&] { m_owner.Delete(m_owner.IndexOf(Live())); });
    // Cleared only after the deletion succeeded. m_shapes still refers to the removed slide, so
    // from here on Shapes() must refuse, which Live does on seeing the null.
    m_slide = nullptr;
  }
  bool Deleted() const { return m_slide == nullptr; }

private:
  // The slide while it is in the presentation; a deleted one fails every use.
  office::Slide& Live() const
  {
    if (m_slide == nullptr)
      throw GeneratorError(kAutomationFailure, "The slide has been deleted", kSource);
    return *m_slide;
  }

  office::Slides& m_owner;
  // A pointer and not a reference, because null marks the deleted slide.
  office::Slide* m_slide;
  OfficeShapes m_shapes;
  OfficeTags m_tags;
};

// The slides of one presentation, handed out as lasting wrappers in the way OfficeShapes does for
// shapes.
class OfficeSlides : public Slides {
public:
  explicit OfficeSlides(office::Slides& slides) : m_slides(slides) {}
  int Count() const override { return m_slides.Count(); }
  Slide& Item(int index) override
  {
    // The return type is written out because a plain lambda would return a copy of the slide, and
    // Wrapped needs the address of the slide itself as its key.
    return Wrapped(Guarded([&]() -> office::Slide& { return m_slides.Item(index); }));
  }
  Slide& Item(const std::string& name) override
  {
    return Wrapped(Guarded([&]() -> office::Slide& { return m_slides.Item(name); }));
  }
  void InsertFromFile(const std::string& fileName, int index, int firstSlide, int lastSlide) override
  {
    Guarded([&] { m_slides.InsertFromFile(fileName, index, firstSlide, lastSlide); });
  }
  Slide& Duplicate(int index) override
  {
    // The copy is fetched by position, directly behind its original: duplicating slide 2 returns
    // slide 3.
    Guarded([&] { m_slides.Duplicate(index); });
    return Item(index + 1);
  }

private:
  // One wrapper a slide, kept while the presentation is open: callers hold the references.
  Slide& Wrapped(office::Slide& slide)
  {
    // Slides come by reference, so their own address is the key. This relies on a slide keeping
    // its address while others are inserted or deleted.
    auto at = m_wrappers.find(&slide);
    if (at != m_wrappers.end() && at->second->Deleted()) {
      // A new slide where a deleted one was: the deleted one's wrapper stays for its holders.
      m_deleted.push_back(std::move(at->second));
      m_wrappers.erase(at);
      at = m_wrappers.end();
    }
    if (at == m_wrappers.end())
      at = m_wrappers.emplace(&slide, std::make_unique<OfficeSlide>(m_slides, slide)).first;
    return *at->second;
  }

  office::Slides& m_slides;
  std::map<const office::Slide*, std::unique_ptr<OfficeSlide>> m_wrappers;
  // Deleted wrappers stay here until the presentation's wrapper goes, so an old reference still
  // reaches an object that answers with an error.
  std::vector<std::unique_ptr<OfficeSlide>> m_deleted;
};

// An open presentation and its slides. Saving writes a copy through the office presentation, and
// closing goes through the collection that opened it; the wrapper itself stays in
// OfficePresentations::m_open after Close.
class OfficePresentation : public Presentation {
public:
  OfficePresentation(office::Presentations& owner, office::Presentation& presentation)
      : m_owner(owner), m_presentation(presentation), m_slides(presentation.GetSlides())
  {}
  generators::Slides& Slides() override { return m_slides; }
  void SaveCopyAs(const std::string& fileName, int fileFormat, int) override
  {
    if (fileFormat != kDefaultFormat && fileFormat != kPresentationFormat)
      throw GeneratorError(kAutomationFailure, "The file format " + std::to_string(fileFormat) + " cannot be written",
                           kSource);
    // Fonts are never embedded: the package names them and the reader substitutes.
    Guarded([&] { m_presentation.SaveCopyAs(fileName); });
  }
  void Close() override { m_owner.Close(m_presentation); }

private:
  office::Presentations& m_owner;
  office::Presentation& m_presentation;
  OfficeSlides m_slides;
};

// Opens presentations and owns a wrapper for each one opened; the same file opened twice gets two
// wrappers.
class OfficePresentations : public Presentations {
public:
  explicit OfficePresentations(office::Presentations& presentations) : m_presentations(presentations) {}
  // The model opens every file as an untitled copy without a window, read-only or not.
  Presentation& Open(const std::string& fileName, bool, bool, bool) override
  {
    office::Presentation& opened = Guarded([&]() -> office::Presentation& { return m_presentations.Open(fileName); });
    // With no maker set the presentation keeps the layout it was opened with. Otherwise the maker
    // is called once for each file, before the caller receives the presentation and can measure
    // any text.
    if (const TextLayoutMaker maker = gTextLayoutMaker.Get())
      opened.SetTextLayout(maker());
    // Held by pointer, so opening another file does not move the presentations already handed out.
    return *m_open.emplace_back(std::make_unique<OfficePresentation>(m_presentations, opened));
  }

private:
  office::Presentations& m_presentations;
  std::vector<std::unique_ptr<OfficePresentation>> m_open;
};

// The top of the wrappers: owns the office application and the single wrapper of its
// presentations.
class OfficeApplication : public Application {
public:
  std::string Version() const override { return office::Application::Version(); }
  generators::Presentations& Presentations() override { return m_presentations; }
  void Quit() override { m_application.Quit(); }

private:
  office::Application m_application;
  // Must stay declared after m_application: it is initialised from that member and destroyed
  // before it.
  OfficePresentations m_presentations{m_application.GetPresentations()};
};

}  // namespace

// Each call makes a separate application with presentations of its own, owned by the caller.
std::unique_ptr<Application> MakeOfficePresentationApp()
{
  return std::make_unique<OfficeApplication>();
}

TextLayoutMaker SetOfficeTextLayoutMaker(TextLayoutMaker maker)
{
  // The maker set before is returned, so a caller can put it back later.
  return gTextLayoutMaker.Exchange(std::move(maker));
}

TextLayoutMaker GetOfficeTextLayoutMaker()
{
  return gTextLayoutMaker.Get();
}

void UseOfficePresentationModel()
{
  // Hands over the factory only; no application is made by this call.
  SetPresentationAppMaker(&MakeOfficePresentationApp);
}

}  // namespace generators
