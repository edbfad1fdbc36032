/*
 * Supplies the fallback bodies for the model members that an implementation may leave out, and
 * holds the maker that starts the model. A fallback changes nothing and returns nothing: it throws
 * through NotOffered, so a call that a model doesn't override ends in a GeneratorError. Starting
 * the model takes the maker from one shared slot, so a maker has to be set before
 * CreatePresentationApp is called.
 */
#include "generators/base/PresentationModel.h"

#include "core/seams/module/ServiceSlot.h"
#include "generators/base/GeneratorError.h"

#include <string>
#include <utility>

namespace generators {
namespace {
ServiceSlot<PresentationAppMaker> gPresentationAppMaker;

// What the automation server answers for a member the object does not offer.
constexpr int kInvalidRequest = -2147024809;

// Being noreturn lets fallbacks with a result, even a reference, end without a return statement.
// The label is the automation member's name, not always the C++ one: FillColour(5) gives "Fill
// (unknown member) : Invalid request."
[[noreturn]] void NotOffered(const std::string& member)
{
  throw GeneratorError(kInvalidRequest, member + " (unknown member) : Invalid request.", "Shape");
}
}  // namespace

int Shape::Type() const
{
  NotOffered("Type");
}

void Shape::Height(double)
{
  NotOffered("Height");
}

int Shape::AutoSize() const
{
  NotOffered("AutoSize");
}

void Shape::AutoSize(int)
{
  NotOffered("AutoSize");
}

double Shape::TextBoundHeight() const
{
  NotOffered("BoundHeight");
}

double Shape::MarginTop() const
{
  NotOffered("MarginTop");
}

double Shape::MarginBottom() const
{
  NotOffered("MarginBottom");
}

Table& Shape::Table()
{
  NotOffered("Table");
}

void Shape::FillColour(std::int32_t)
{
  NotOffered("Fill");
}

void Shape::LineColour(std::int32_t)
{
  NotOffered("Line");
}

// Shares the label "Line" with LineColour and LineWeight, so the message alone doesn't tell which
// of them was called.
void Shape::LineVisible(bool)
{
  NotOffered("Line");
}

void Shape::LineWeight(double)
{
  NotOffered("Line");
}

void Shape::TextColour(std::int32_t)
{
  NotOffered("TextFrame");
}

void Shape::ScaleWidth(double, bool, int)
{
  NotOffered("ScaleWidth");
}

void Shape::ScaleHeight(double, bool, int)
{
  NotOffered("ScaleHeight");
}

void Shape::PlayOnEntry(bool)
{
  NotOffered("AnimationSettings");
}

void Shape::AdvanceMode(int)
{
  NotOffered("AnimationSettings");
}

void Shape::AdvanceTime(double)
{
  NotOffered("AnimationSettings");
}

Shape& Shapes::AddMediaObject(const std::string&, double, double)
{
  NotOffered("AddMediaObject");
}

void Tags::Delete(const std::string&)
{
  NotOffered("Tags.Delete");
}

bool Shape::HasTextFrame() const
{
  NotOffered("HasTextFrame");
}

// Throws instead of returning false, since false would tell the caller that the whole text fits.
bool Shape::KeepFittingLines(double)
{
  NotOffered("Lines");
}

void Shape::TextBold(bool)
{
  NotOffered("Bold");
}

double Shape::FontSize() const
{
  NotOffered("Font");
}

void Shape::FontSize(double)
{
  NotOffered("Font");
}

std::string Shape::FontName() const
{
  NotOffered("Font");
}

void Shape::FontName(const std::string&)
{
  NotOffered("Font");
}

void Shape::Alignment(int)
{
  NotOffered("ParagraphFormat");
}

void Shape::VerticalAnchor(int)
{
  NotOffered("VerticalAnchor");
}

Shape& Shapes::AddTextbox(int, double, double, double, double)
{
  NotOffered("AddTextbox");
}

double Slide::MasterHeight() const
{
  NotOffered("Master");
}

int Slide::SlideIndex() const
{
  NotOffered("SlideIndex");
}

void Slide::Delete()
{
  NotOffered("Delete");
}

Slide& Slides::Item(const std::string&)
{
  NotOffered("Item");
}

Slide& Slides::Duplicate(int)
{
  NotOffered("Duplicate");
}

// Handing back the previous maker lets a caller restore it later. Setting an empty maker makes
// CreatePresentationApp fail again.
PresentationAppMaker SetPresentationAppMaker(PresentationAppMaker maker)
{
  return gPresentationAppMaker.Exchange(std::move(maker));
}

PresentationAppMaker GetPresentationAppMaker()
{
  return gPresentationAppMaker.Get();
}

std::unique_ptr<Application> CreatePresentationApp()
{
  // The local copy keeps the maker tested and the maker called the same, even if the slot is
  // exchanged meanwhile.
  const PresentationAppMaker maker = gPresentationAppMaker.Get();
  if (!maker)
    throw GeneratorError(kCannotCreateObject, "ActiveX component can't create object");
  std::unique_ptr<Application> application = maker();
  // A maker that returns null counts as a failed start, so callers never receive a null
  // application.
  if (!application)
    throw GeneratorError(kCannotCreateObject, "ActiveX component can't create object");
  return application;
}

}  // namespace generators
