// Shape collections: any bytes read as the member list of a layer, a symbol or a workbook, each member
// a class-tagged shape with its identifier, flags, properties and style chain (line shapes with their
// figures and terminators, symbols with their members and transforms, structures with their walls and
// wall elements, circuits with their wires and elements, streets and the members of their
// cross-section, among them). The collection read, whole or cut short, is copied, bounded, reordered
// and stored again; a symbol read is moved, turned, measured and resized as the editor does, a street
// is tested, its intersection areas hit and rebuilt, reshaped and laid out, a triangulation net
// locates, bounds, paints, copies and scales its marker points, an articulated symbol is moved,
// turned, aimed, measured and loses a part, and a circuit is snapshotted and restored, copied, sorted, transformed, turned and moved.
// A callout read is laid out, its outlines painted, hit, snapshotted, copied, transformed, turned, mirrored, scaled and
// moved. A countertop read is tested, turned, transformed, scaled and moved. Station lines and nets are
// exported as their tables and XML. A structure dimension line read is laid out, classified, placed
// among walls, painted on a small picture and exported, moved, copied and given a new figure. A free
// stripe read (its stripe figure made as start-up makes it) is bounded, hit, measured, snapshotted and
// restored, copied, transformed, turned, scaled and moved, and previews a dropped pattern and profile.
// A link symbol read describes itself, yields its evidence link and follows a renamed scene; a
// navigation item is laid out to a width, painted, highlighted and asked for its tool tip; an icon
// shows its selection. An image decodes its bytes for a turned frame, reads their EXIF position, is
// copied, stored without a document, adjusted, and lets its pixels and a linked image's bytes go.

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CFileException.h"
#include "afx/CMemFile.h"
#include "drawing/rows/kEvidLink.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/SMatrix.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/kDgmScale.h"
#include "images/shape/kImage.h"
#include "markup/XmlCursor.h"
#include "measure/triangulation/kTriangNet.h"
#include "shapes-symbols/artic/kArtic.h"
#include "shapes-symbols/callout/kCallout.h"
#include "shapes-symbols/lines/kFrStrp.h"
#include "shapes-symbols/lines/kStructDimLine.h"
#include "shapes-symbols/symbol/kIcon.h"
#include "shapes-symbols/symbol/kLinkSymb.h"
#include "shapes-symbols/symbol/kNavItem.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes/collections/kShapeColl.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/shape/kShape.h"
#include "shapes/stations/kStationLn.h"
#include "streets/components/kStComp.h"
#include "streets/startup/StreetsStartup.h"
#include "streets/street/kStrt.h"
#include "structures/circuits/kCircuit.h"
#include "structures/countertops/kCtrTop.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static const bool streetsInstalled = [] {
    InstallStreets();
    return true;
  }();
  (void)streetsInstalled;
  kShapeColl coll;
  CMemFile in(data, size);
  CArchive loading(&in, CArchive::load);
  try {
    coll.Serialize(loading);
  } catch (const CArchiveException&) {
  } catch (const CFileException&) {
  }
  loading.Abort();

  kShapeColl copy(coll);
  copy.Qry_Bounds();
  for (const auto& member : copy.Qry_Members())
    if (auto* symbol = dynamic_cast<kRSymb*>(member.get())) {
      symbol->Exec_Offset(SPoint(10, -10));
      symbol->Exec_Rotate(0.5);
      symbol->Qry_Measurements("");
      symbol->Exec_SetDimension("_width_", 500, kDgmScale());
      symbol->Qry_FigureKind();
      if (auto* link = dynamic_cast<kLinkSymb*>(symbol)) {
        link->Qry_Description(0, 0);
        std::vector<std::unique_ptr<kEvidLink>> links;
        link->Exec_CollectEvidLink(1, 2, links);
        kBroadcastResources resources;
        link->Ntfy_broadcast("SCNMCHANGE", link->Qry_LinkTarget() + "=Scene 9", resources);
        std::unique_ptr<kShape> clone = link->Clone();
      } else if (auto* item = dynamic_cast<kNavItem*>(symbol)) {
        kBroadcastResources resources;
        item->Ntfy_broadcast("NAVWIDTH", "300", resources);
        CBitmap picture(64, 64, 32);
        CDC device = CDC::ForBitmap(picture);
        SDC dc(&device, kDgmScale(), false);
        item->Draw(dc);
        item->Draw_Handles(dc);
        item->Qry_ToolTip();
      } else if (auto* icon = dynamic_cast<kIcon*>(symbol)) {
        CBitmap picture(64, 64, 32);
        CDC device = CDC::ForBitmap(picture);
        SDC dc(&device, kDgmScale(), false);
        icon->Draw_Handles(dc);
      }
    } else if (auto* street = dynamic_cast<kStrt*>(member.get())) {
      const SPoint centre = street->Qry_Bounds().Qry_Center();
      double angle = 0.0;
      street->Qry_ContainsPoint(centre);
      street->Qry_IsNear(centre, 3.0);
      street->Qry_SnapToStreet(centre, angle);
      street->Qry_Measurements("");
      street->Qry_Surface();
      for (kStComp* area : street->Qry_Components().Qry_Intersections()) {
        area->Qry_IsNear(centre, 3.0);
        area->Qry_Distance(centre);
        area->Qry_Bounds();
      }
      // Alone in its group the street has no curb returns: its areas go and its stripes show again.
      street->RebuildIntersections({street}, {}, kDgmScale(), {{"intersectionDebug", "true"}});
      kStCompColl& components = street->Qry_Components();
      components.Exec_AddLaneAt(100, kDgmScale(), std::nullopt);
      components.Exec_SetDivider(2, kDgmScale());
      components.Exec_AddShoulderAt(50, centre);
      components.Exec_RemoveLane();
      components.Exec_RemoveRegionAt(centre);
      street->SetSurface(kStrt::kDirt, kDgmScale());
      street->Exec_Layout();
      street->Exec_Offset(SPoint(10, -10));
    } else if (auto* net = dynamic_cast<kTriangNet*>(member.get())) {
      SPoint nearest;
      net->Qry_NearestMarker(SPoint(100, 100), nearest);
      net->Qry_Bounds();
      net->Qry_Center();
      net->SetEditing(1);
      SDC dc;
      net->Draw(dc);
      net->Qry_InvalidBounds(dc, 0);
      net->Qry_IsNear(SPoint(0, 0), 5.0);
      const kDgmScale feet(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100);
      net->ExportRtf(feet, "{T}", false);
      net->ExportRtf(feet, "T", true);
      XmlCursor xml;
      net->ExportXml(xml);
      std::unique_ptr<kShape> clone = net->Clone();
      net->Exec_Scale(2.0);
      net->Exec_Offset(SPoint(-10, 10));
      net->RelabelRefPoints();
    } else if (auto* line = dynamic_cast<kStationLn*>(member.get())) {
      const kDgmScale metres(kDgmScale::kPageCentimetre, kDgmScale::kMetre, 100.0, 100);
      line->ExportText(metres, true);
      line->ExportSylk(metres, false);
      line->ExportRtf(metres, "T", true);
      XmlCursor xml;
      line->ExportXml(xml, metres);
    } else if (auto* artic = dynamic_cast<kArtic*>(member.get())) {
      artic->Exec_Offset(SPoint(10, -10));
      artic->Exec_Rotate(0.5);
      artic->Exec_AimProjection(SPoint(1000, 1000));
      artic->Exec_Rebuild();
      artic->Qry_Measurements("");
      artic->Qry_FigureKind();
      kShape* last = nullptr;
      if (artic->Qry_Parts().Qry_Last(last))
        artic->Exec_RemovePart(static_cast<std::int32_t>(last->Qry_Id()));
      artic->Clone();
    } else if (auto* circuit = dynamic_cast<kCircuit*>(member.get())) {
      circuit->LoadFromGlobalMem(circuit->SaveToGlobalMem());
      std::unique_ptr<kShape> clone = circuit->Clone();
      circuit->Exec_SortWires();
      SMatrix turn;
      turn.SetRotation(0.3, SPoint(100, 100));
      circuit->Exec_Transform(turn);
      circuit->Exec_RotateAround(1.0, SPoint(0, 0));
      circuit->Exec_Offset(SPoint(10, -10));
      circuit->Qry_IsNear(SPoint(0, 0), 3.0);
      clone->Qry_Bounds();
    } else if (auto* line = dynamic_cast<kStructDimLine*>(member.get())) {
      CBitmap picture(64, 64, 32);
      CDC device = CDC::ForBitmap(picture);
      SDC dc(&device, kDgmScale(), false);
      const std::vector<olLn> walls{olLn(SPoint(0, 0), SPoint(1000, 0)), olLn(SPoint(0, 500), SPoint(1000, 500))};
      StructDimLineObstacles obstacles;
      obstacles.walls = walls;
      obstacles.handle = SPoint(10, 10);
      line->PlaceLabel(dc);
      line->Exec_TestOutside(walls, 100.0);
      line->FindFreeLabelSpot({line}, obstacles);
      line->Draw(dc);
      line->Draw(dc);
      line->Draw_Export(dc);
      line->LayoutRotatedLabel(dc);
      line->FindFreeRotatedLabelSpot({line}, obstacles);
      line->Qry_InvalidBounds(dc, 0);
      line->Exec_Offset(SPoint(10, -10));
      std::unique_ptr<kShape> clone = line->Clone();
      line->SetFigureFrom(olLn(SPoint(0, 0), SPoint(100, 100)));
    } else if (auto* stripe = dynamic_cast<kFrStrp*>(member.get())) {
      stripe->Qry_Bounds();
      stripe->Qry_IsNear(SPoint(0, 0), 3.0);
      stripe->Qry_Distance(SPoint(100, 100));
      stripe->Qry_Measurements("");
      stripe->Qry_FigureKind();
      stripe->LoadFromGlobalMem(stripe->SaveToGlobalMem());
      std::unique_ptr<kShape> clone = stripe->Clone();
      SMatrix turn;
      turn.SetRotation(0.3, SPoint(100, 100));
      stripe->Exec_Transform(turn);
      stripe->Exec_RotateAround(1.0, SPoint(0, 0));
      stripe->Exec_Scale(0.5);
      stripe->Exec_Offset(SPoint(10, -10));
      for (const char* keyword : {"SETPATTERN", "SETPROFILE"}) {
        event_OLEDrag over(nullptr, event_OLEDrag::kDragOver, stripe->Qry_Bounds().Qry_Center(), nullptr, keyword,
                           {"DASH", "", "", "", ""});
        std::unique_ptr<kShape> preview(stripe->Exec_Drop(over));
      }
    } else if (auto* callout = dynamic_cast<kCallout*>(member.get())) {
      CBitmap picture(64, 64, 32);
      CDC device = CDC::ForBitmap(picture);
      SDC dc(&device, kDgmScale(), false);
      callout->Exec_Layout(dc);
      callout->Draw_Handles(dc);
      callout->Draw_Tracking(dc);
      callout->Qry_RotationHandlePoint(dc);
      callout->Qry_InvalidBounds(dc, 1);
      callout->Qry_IsNear(SPoint(0, 0), 3.0);
      callout->Qry_Distance(SPoint(100, 100));
      callout->LoadFromGlobalMem(callout->SaveToGlobalMem());
      std::unique_ptr<kShape> clone = callout->Clone();
      SMatrix turn;
      turn.SetRotation(0.3, SPoint(100, 100));
      callout->Exec_Transform(turn);
      callout->Exec_Rotate(1.0);
      callout->Exec_FlipHorzAbout(50);
      callout->Exec_Scale(0.5);
      callout->Exec_Offset(SPoint(10, -10));
      callout->Qry_Bounds();
    } else if (auto* top = dynamic_cast<kCtrTop*>(member.get())) {
      kCtrTop::NearestCorner corner;
      top->Qry_NearestCorner(SPoint(0, 0), corner);
      top->Qry_IsNear(SPoint(0, 0), 3.0);
      top->Qry_Distance(SPoint(0, 0));
      top->Exec_RotateAround(0.5, SPoint(0, 0));
      SMatrix matrix;
      matrix.SetScaling(2.0, 2.0, SPoint(0, 0));
      top->Exec_Transform(matrix);
      top->Exec_Scale(0.5);
      top->Exec_Offset(SPoint(10, -10));
    } else if (auto* image = dynamic_cast<kImage*>(member.get())) {
      std::string error;
      image->EnsureDecoded(error);
      image->Exec_AdoptFigure(std::make_unique<cfRect>(SPoint(0, 0), 400, 200, 1.5707963267948966));
      image->EnsureDecoded(error);
      SIZE size{};
      image->GetImageSize(nullptr, size, error);
      std::string latitude, longitude, altitude, direction;
      image->ReadExifLocation(latitude, longitude, altitude, direction);
      kImage copied(*image);
      CMemFile stored;
      CArchive storing(&stored, CArchive::store);
      copied.Serialize(storing);
      storing.Close();
      image->SetEffects(10, -10, 5);
      image->SetVisibility(50);
      kBroadcastResources resources;
      image->Ntfy_broadcast("FRIMGMEM", {}, resources);
    }
  kShape* first = nullptr;
  if (copy.Qry_First(first)) {
    first->Qry_Property(10);
    first->Qry_Property(510);
    copy.Exec_BringToFront(first->Qry_Id());
    copy.Exec_Move(first->Qry_Id(), 0);
  }
  copy.AddTail(std::make_unique<kShape>());

  CMemFile out;
  CArchive storing(&out, CArchive::store);
  copy.Serialize(storing);
  storing.Close();
  return 0;
}
