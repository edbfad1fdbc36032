/*
 * Runs kLayer's queries and image tool against small fake shapes. A layer reaches shape-specific
 * behaviour through global service tables, so the tests install their own callbacks and the
 * setters hand back the previous table, which is restored on the way out. LayerContent supplies
 * the layer with helpers that add a shape and look it up by identifier; ImageTool adds a document,
 * a device context and a log of tool calls. Expected values are mostly identifier lists, because
 * list order is part of what is checked.
 */
#include "core/testing/ZerurizFakes.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/LayerShapeServices.h"
#include "drawing/rows/kEvidLink.h"
#include "drawing/tests/LayerFakes.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/SDC.h"
#include "shapes/kinds/kMultShapePath.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/seams/ImageShapeServices.h"
#include "shapes/stations/kStationLn.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace layer_content_test {
namespace {
using Ids = std::vector<DWORD>;

// Hit anywhere inside its bounds.
class Target : public FakeMember {
public:
  explicit Target(const SRect& bounds) : FakeMember(bounds) {}
  // The tolerance is ignored, so a hit depends on the rectangle alone.
  bool Qry_IsNear(const SPoint& point, double) const override { return bounds.Contains(point); }
};

// A group that collects its own identifier and then its members'.
class Group : public FakeMember {
public:
  Group() : FakeMember(SRect(0, 1, 1, 0)) {}
  bool Qry_CollectIds(std::vector<DWORD>& ids) const override
  {
    // Appends rather than assigns, so identifiers collected earlier by the caller stay in front.
    // The group's own identifier has to precede 31 and 32 for the selection path test.
    ids.insert(ids.end(), {Qry_Id(), 31, 32});
    return true;
  }
};

// Only the identifier path holds data; the drawing and the path layer are null and commands are
// dropped.
class PathMachine : public ICmdMachine {
public:
  std::vector<DWORD>& Qry_IdPath() override { return path; }
  IDrawing* Qry_Drawing() override { return nullptr; }
  IEditingLayer* Qry_PathLayer() override { return nullptr; }
  void Exec_AddCmd(CmdRequest) override {}
  // Starts with one entry, so a tool that sees two entries proves a push, and {7} afterwards
  // proves the matching pop.
  std::vector<DWORD> path{7};
};

// Installs the services while it lives.
class ScopedLayerServices {
public:
  // The setter returns the table it replaces, and that is what the destructor puts back. Nested
  // scopes therefore have to end in reverse order.
  explicit ScopedLayerServices(LayerShapeServices services) : m_previous(SetLayerShapeServices(std::move(services))) {}
  ~ScopedLayerServices() { SetLayerShapeServices(m_previous); }
  // A copy would restore the previous table a second time when it is destroyed.
  ScopedLayerServices(const ScopedLayerServices&) = delete;
  ScopedLayerServices& operator=(const ScopedLayerServices&) = delete;

private:
  LayerShapeServices m_previous;
};

LayerShapeServices LineServices()
{
  LayerShapeServices services;
  // Interpolates from the start to the end of the line and truncates to whole coordinates. From
  // (-40, 50) to (120, 50), f = 0.25 gives x = -40 + 0.25 * 160 = 0.
  services.linePointAt = [](const kShape& shape, double f) {
    // The cast is unchecked, so only kLnWrap shapes may reach this callback.
    const auto& line = static_cast<const kLnWrap&>(shape);
    return SPoint(static_cast<std::int32_t>(line.from.x + f * (line.to.x - line.from.x)),
                  static_cast<std::int32_t>(line.from.y + f * (line.to.y - line.from.y)));
  };
  return services;
}

class LayerContent : public testing::Test {
protected:
  DWORD Add(std::unique_ptr<kShape> shape, bool select = false)
  {
    // Ownership passes to the layer; tests keep the returned identifier and use Member() when they
    // need the shape again.
    return m_layer.Exec_AddShape(std::move(shape), select);
  }
  kShape* Member(DWORD id)
  {
    kShape* member = nullptr;
    m_layer.Qry_Shapes().Qry_FindById(id, member);
    return member;
  }

  // Declared ahead of the context and the layer, so it exists before they are constructed and is
  // destroyed after them.
  TempProfile m_profile;
  kDrawWndContext m_context;
  kLayer m_layer{"Layer"};
};

TEST_F(LayerContent, ALineLiesOverAShapeWhenThreeOfItsFivePointsHitIt)
{
  ScopedLayerServices installed(LineServices());
  auto target = std::make_unique<Target>(SRect(0, 100, 100, 0));
  // Taken before the move, because the pointer is empty afterwards while the shape lives on in the
  // layer.
  const Target& shape = *target;
  Add(std::move(target));
  // Points at x 10, 60, 110, 160, 210 (two inside) and -40, 0, 40, 80, 120 (three inside).
  Add(std::make_unique<kLnWrap>(SPoint(10, 50), SPoint(210, 50)));
  // The point at x 0 lies on the target's left edge and has to count as inside; without it only 40
  // and 80 would hit, one short of three.
  const DWORD over = Add(std::make_unique<kLnWrap>(SPoint(-40, 50), SPoint(120, 50)));
  // A plain member by the centre of its bounds.
  const DWORD centred = Add(std::make_unique<FakeMember>(SRect(40, 60, 60, 40)));
  // Its centre is (150, 50), beyond the target's right edge at 100, while the member before it is
  // centred on (50, 50).
  Add(std::make_unique<FakeMember>(SRect(140, 60, 160, 40)));

  std::vector<kShape*> found;
  m_layer.Qry_ShapesOver(shape, 0.0, found);
  // The target is on the layer too and contains its own centre, yet it is not reported. The others
  // come in list order.
  EXPECT_EQ(found, (std::vector<kShape*>{Member(over), Member(centred)}));
}

TEST_F(LayerContent, IdsAfterAShapeFollowTheListAndAStrangerHasNone)
{
  const DWORD first = Add(std::make_unique<FakeMember>(SRect(0, 1, 1, 0)));
  const DWORD second = Add(std::make_unique<FakeMember>(SRect(0, 1, 1, 0)));
  const DWORD third = Add(std::make_unique<FakeMember>(SRect(0, 1, 1, 0)));
  // The 99 shows that identifiers are appended to what the vector already holds.
  Ids ids{99};
  m_layer.Qry_IdsAfter(*Member(first), ids);
  EXPECT_EQ(ids, (Ids{99, second, third}));

  // Never added to the layer, so there is no position to start from and the answer is empty rather
  // than the whole list.
  FakeMember stranger(SRect(0, 1, 1, 0));
  ids.clear();
  m_layer.Qry_IdsAfter(stranger, ids);
  EXPECT_TRUE(ids.empty());
  m_layer.Qry_ShapeIds(ids);
  EXPECT_EQ(ids, (Ids{first, second, third}));
}

TEST_F(LayerContent, SelectionBoundsStartFromTheFirstMemberAndHoldWhenNothingResolves)
{
  const DWORD zero = Add(std::make_unique<FakeMember>(SRect()), true);
  Add(std::make_unique<FakeMember>(SRect(10, 20, 30, 5)), true);
  // Differs from both members' bounds, so a leftover starting value would show. A plain union with
  // the zero rectangle would give (0, 20, 30, 0) instead of the second member's bounds.
  SRect bounds(1, 1, 1, 1);
  ASSERT_TRUE(m_layer.Qry_SelectionBounds(bounds));
  EXPECT_EQ(bounds, SRect(10, 20, 30, 5)) << "the first member's zero bounds are replaced";

  // Detaching hands the shape to this pointer, which keeps it alive while it is selected without
  // being in the list.
  std::unique_ptr<kShape> gone = m_layer.Qry_Shapes().Exec_Detach(zero);
  m_layer.Qry_Shapes().Exec_Select(*gone);
  EXPECT_TRUE(m_layer.Qry_SelectionBounds(bounds));
  kLayer empty("Empty");
  EXPECT_FALSE(empty.Qry_SelectionBounds(bounds));
}

TEST_F(LayerContent, TheCurrentDeviceBoundsAreTheSelectedFocusMembersOnly)
{
  SDC dc;
  SRect bounds;
  const DWORD id = Add(std::make_unique<FakeMember>(SRect(1, 9, 5, 2)));
  EXPECT_FALSE(m_layer.Qry_CurrentDeviceBounds(dc, bounds)) << "nothing selected";
  // Selecting is the only change between the two queries, so it alone turns the answer from false
  // to true.
  m_layer.Qry_Shapes().Exec_Select(*Member(id));
  ASSERT_TRUE(m_layer.Qry_CurrentDeviceBounds(dc, bounds));
  EXPECT_EQ(bounds, SRect(1, 9, 5, 2));
}

TEST_F(LayerContent, TheSelectionPathOfAGroupHoldsTheLayerTheGroupAndItsMembers)
{
  Add(std::make_unique<FakeMember>(SRect(0, 1, 1, 0)));
  const DWORD group = Add(std::make_unique<Group>(), true);
  const std::unique_ptr<kMultShapePath> paths = m_layer.Qry_SelectionPaths();
  ASSERT_EQ(paths->Qry_Count(), 1u);
  // One path for the whole group: the layer's identifier, then exactly what Group::Qry_CollectIds
  // appends. The unselected member adds nothing.
  EXPECT_EQ(*paths->Qry_Path(0), (Ids{m_layer.Qry_Id(), group, 31, 32}));
}

TEST_F(LayerContent, PathsOfAKindNameTheLayerAndEachMember)
{
  const DWORD link = Add(std::make_unique<kLinkSymb>());
  Add(std::make_unique<FakeMember>(SRect(0, 1, 1, 0)));
  kMultShapePath paths;
  m_layer.Qry_PathsOfKind(RUNTIME_CLASS(kLinkSymb), paths);
  ASSERT_EQ(paths.Qry_Count(), 1u);
  EXPECT_EQ(*paths.Qry_Path(0), (Ids{m_layer.Qry_Id(), link}));
}

TEST_F(LayerContent, TheStationLineBaseIsAskedOnlyOnTheFieldMeasurementLayer)
{
  LayerShapeServices services;
  services.stationLineBase = [](const kShape&) { return SPoint(12, 34); };
  ScopedLayerServices installed(services);
  // The layer name is compared with case, so even a layer that holds a station line answers false
  // here.
  kLayer lower("field measurements");
  lower.Exec_AddShape(std::make_unique<kStationLn>(), false);
  SPoint base;
  bool dragging = false;
  EXPECT_FALSE(lower.Qry_StationLineBase(base, dragging));

  kLayer measurements("Field Measurements");
  EXPECT_FALSE(measurements.Qry_StationLineBase(base, dragging)) << "no station line";
  const DWORD id = measurements.Exec_AddShape(std::make_unique<kStationLn>(), false);
  ASSERT_TRUE(measurements.Qry_StationLineBase(base, dragging));
  EXPECT_EQ(base, SPoint(12, 34));
  EXPECT_FALSE(dragging);

  kShape* line = nullptr;
  measurements.Qry_Shapes().Qry_FindById(id, line);
  // With a drag under way the query gives no base and reports the drag through the flag, which was
  // still false after the previous call.
  line->Qry_Style().Exec_BeginDragTracker(*line, SRect(), 1, SPoint());
  EXPECT_FALSE(measurements.Qry_StationLineBase(base, dragging));
  EXPECT_TRUE(dragging);
}

TEST_F(LayerContent, EvidenceLinksComeFromTheLinkSymbolsThatYieldOne)
{
  LayerShapeServices services;
  services.evidLink = [](const kShape& shape, int drawingIndex, DWORD layerId) -> std::unique_ptr<kEvidLink> {
    // A link symbol without text yields null, and the layer has to leave it out instead of storing
    // a null entry.
    if (shape.Qry_Property(17).empty())
      return nullptr;
    return std::make_unique<kEvidLink>(shape.Qry_Property(17),
                                       kShapePath(static_cast<DWORD>(drawingIndex), layerId, shape.Qry_Id(), 0));
  };
  ScopedLayerServices installed(services);
  const DWORD first = Add(std::make_unique<kLinkSymb>());
  Add(std::make_unique<kLinkSymb>());
  auto named = std::make_unique<FakeMember>(SRect(0, 1, 1, 0));
  // Has the text the callback looks for but is no link symbol, so the layer's choice by kind is
  // what keeps it out.
  named->SetProperty(17, "not a link");
  Add(std::move(named));
  Member(first)->SetProperty(17, "photo.jpg");

  std::vector<std::unique_ptr<kEvidLink>> links;
  // The 4 is passed through as the drawing index and becomes the first part of the link's path.
  m_layer.Qry_EvidLinks(4, links);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0]->Qry_Text(), "photo.jpg");
  EXPECT_EQ(links[0]->Qry_Path(), kShapePath(4, m_layer.Qry_Id(), first, 0));
}

class ImageTool : public LayerContent {
protected:
  ImageTool()
  {
    // No kAttachColl lives at this address, so code run by these tests must not read through it.
    m_document.attachments = reinterpret_cast<kAttachColl*>(&m_document);
    m_dc.SetDocContext(&m_document, 0, nullptr);
    // The context gets the dc by address; a test that later changes the document on m_dc relies on
    // the tool seeing that.
    m_context.SetWindow(nullptr, &m_dc);
    ImageShapeServices images;
    images.isImage = [](const kShape& shape) { return shape.Qry_Property(9) == "image"; };
    images.applyTool = [this](kShape& image, ICasebookDocument& document, kDrawWndContext&, ICmdMachine& machine,
                              const SRect& rect, int kind) {
      // A call logs as the identifier, "kind 3", "path 2", the rectangle and, if it is the
      // fixture's document, " document".
      m_calls.push_back(std::to_string(image.Qry_Id()) + " kind " + std::to_string(kind) + " path " +
                        std::to_string(machine.Qry_IdPath().size()) + " " + rect.Format() +
                        (&document == &m_document ? " document" : ""));
    };
    m_previous = SetImageShapeServices(images);
  }
  // The installed callback captures this fixture, so it must be gone before the fixture is.
  ~ImageTool() override { SetImageShapeServices(m_previous); }

  // A layer of the name with a plain member and then an image, the pending shape of tool kind 3.
  DWORD Prepare(kLayer& layer)
  {
    // Comes first so that the image has to be found by isImage and not by position.
    layer.Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 1, 1, 0)), false);
    auto image = std::make_unique<FakeMember>(SRect(0, 1, 1, 0));
    image->SetProperty(9, "image");
    const DWORD id = layer.Exec_AddShape(std::move(image), false);
    auto pending = std::make_unique<FakeMember>(SRect(0, 1, 1, 0));
    // The tool kind is read from this property of the pending shape, so "3" arrives at applyTool
    // as 3.
    pending->SetProperty(11001, "3");
    layer.Exec_SetPendingShape(std::move(pending), 0);
    return id;
  }

  FakeDocument m_document;
  SDC m_dc;
  PathMachine m_machine;
  std::vector<std::string> m_calls;
  ImageShapeServices m_previous;
};

TEST_F(ImageTool, AppliesOnlyOnALayerNamedImageInAnyCase)
{
  const SRect rect(1, 4, 3, 2);
  // One letter longer than the accepted name, which rules out a match by prefix.
  kLayer other("Images");
  Prepare(other);
  other.Exec_ImageTool(m_context, m_machine, rect);
  EXPECT_TRUE(m_calls.empty());

  kLayer image("iMaGe");
  const DWORD id = Prepare(image);
  image.Exec_ImageTool(m_context, m_machine, rect);
  EXPECT_EQ(m_calls, (std::vector<std::string>{std::to_string(id) + " kind 3 path 2 " + rect.Format() + " document"}));
  EXPECT_EQ(m_machine.path, (Ids{7})) << "the image's identifier is popped again";
}

TEST_F(ImageTool, TheImagesIdentifierLeavesThePathAlsoWhenTheToolThrows)
{
  // Starts from the installed table so that isImage keeps working and only the tool itself fails.
  ImageShapeServices throwing = GetImageShapeServices();
  throwing.applyTool = [](kShape&, ICasebookDocument&, kDrawWndContext&, ICmdMachine&, const SRect&, int) {
    throw std::runtime_error("tool failed");
  };
  SetImageShapeServices(throwing);
  kLayer image("Image");
  Prepare(image);
  EXPECT_THROW(image.Exec_ImageTool(m_context, m_machine, SRect()), std::runtime_error);
  EXPECT_EQ(m_machine.path, (Ids{7}));
}

TEST_F(ImageTool, DoesNothingWithoutADocumentOrAnImage)
{
  kLayer image("Image");
  Prepare(image);
  m_dc.SetDocContext(nullptr, 0, nullptr);
  image.Exec_ImageTool(m_context, m_machine, SRect());
  EXPECT_TRUE(m_calls.empty());

  // The document is back, so what stops the tool now is the layer, which has no shapes.
  m_dc.SetDocContext(&m_document, 0, nullptr);
  kLayer empty("Image");
  empty.Exec_ImageTool(m_context, m_machine, SRect());
  EXPECT_TRUE(m_calls.empty());
}
}  // namespace
}  // namespace layer_content_test
