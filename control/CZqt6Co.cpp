/*
 * Binds the automation object's published member names and dispatch identifiers to CControlMembers
 * operations through one table, from which the object's map is built on the first call. SceneCount
 * and Version are bound with a getter only, so they have no setter here. The EditorWindow sides
 * share one getter and setter template, as do the PrintRectangle sides, and a pointer to the field
 * picks the side. Hosts compiled against the type library call by number, so an existing
 * identifier has to keep its number and meaning; gaps such as 8, 18, 33 and 55 are no reason to
 * renumber.
 */
#include "control/CZqt6Co.h"

#include "control/ControlTypeLibrary.h"

// Pairs with DECLARE_DYNCREATE in the class and lets the run-time class make an object by itself,
// which needs a constructor callable without arguments.
IMPLEMENT_DYNCREATE(CZqt6Co, CObject)

const DispatchMap& CZqt6Co::GetDispatchMap()
{
  using D = Disp<CZqt6Co>;
  using M = CControlMembers;
  using R = CDrawControlBase::EditorRectangle;
  using P = CDrawControlBase::PrintRectangle;
  // The members whose operations this build lacks are published and answer DISP_E_MEMBERNOTFOUND.
  static const DispatchEntry entries[] = {
      // Properties.
      D::Property<&M::GetActiveSceneNbr, &M::PutActiveSceneNbr>("ActiveSceneNbr", 2),
      D::Property<&M::GetEditorWindow<&R::left>, &M::SetEditorWindow<&R::left>>("EditorWindowLeft", 3),
      D::Property<&M::GetEditorWindow<&R::top>, &M::SetEditorWindow<&R::top>>("EditorWindowTop", 4),
      D::Property<&M::GetEditorWindow<&R::right>, &M::SetEditorWindow<&R::right>>("EditorWindowRight", 5),
      D::Property<&M::GetEditorWindow<&R::bottom>, &M::SetEditorWindow<&R::bottom>>("EditorWindowBottom", 6),
      D::UnavailableProperty("IsActiveSceneEmpty", 7, true),
      D::Property<&M::GetMaximizeEditorWindow, &M::SetMaximizeEditorWindow>("MaximizeEditorWindow", 9),
      D::Property<&M::GetMultiSceneEdit, &M::SetMultiSceneEdit>("MultiSceneEdit", 10),
      D::Property<&M::GetPrintRectangleSide<&P::left>, &M::SetPrintRectangleSide<&P::left>>("PrintRectangleLeft", 11),
      D::Property<&M::GetPrintRectangleSide<&P::top>, &M::SetPrintRectangleSide<&P::top>>("PrintRectangleTop", 12),
      D::Property<&M::GetPrintRectangleSide<&P::right>, &M::SetPrintRectangleSide<&P::right>>("PrintRectangleRight",
                                                                                              13),
      D::Property<&M::GetPrintRectangleSide<&P::bottom>, &M::SetPrintRectangleSide<&P::bottom>>("PrintRectangleBottom",
                                                                                                14),
      D::Property<&M::GetPrintRectangleSide<&P::margin>, &M::SetPrintRectangleSide<&P::margin>>("PrintRectangleMargin",
                                                                                                15),
      D::UnavailableProperty("DuzurovovDescription", 16),
      D::PropertyGet<&M::SceneCount>("SceneCount", 17),
      D::Property<&M::GetUserID, &M::SetUserID>("UserID", 19),
      D::PropertyGet<&M::GetVersion>("Version", 20),
      // Methods.
      D::UnavailableMethod("AddNewScene", 31),
      D::UnavailableMethod("Execute", 32),
      D::UnavailableMethod("IsSceneEmpty", 34),
      D::UnavailableMethod("OpenDrawingEditor", 35),
      D::UnavailableMethod("DuzurovovAppend", 36),
      D::UnavailableMethod("DuzurovovErase", 37),
      D::UnavailableMethod("DuzurovovInsert", 38),
      D::UnavailableMethod("DuzurovovLoadFromByteArray", 39),
      D::UnavailableMethod("DuzurovovLoadFromFile", 40),
      D::UnavailableMethod("DuzurovovLoadFromString", 41),
      D::Function<&M::DuzurovovStoreToByteArray>("DuzurovovStoreToByteArray", 42),
      D::UnavailableMethod("DuzurovovStoreToFile", 43),
      D::Function<&M::DuzurovovStoreToString>("DuzurovovStoreToString", 44),
      D::UnavailableMethod("SceneClone", 45),
      D::UnavailableMethod("SceneDelete", 46),
      D::UnavailableMethod("SceneExportToBase64String", 47),
      D::UnavailableMethod("SceneExportToByteArray", 48),
      D::UnavailableMethod("SceneExportToFile", 49),
      D::UnavailableMethod("SceneGetDimension", 50),
      D::UnavailableMethod("SceneGetFieldMeasurements", 51),
      D::UnavailableMethod("SceneImport", 52),
      D::UnavailableMethod("ScenePrintDirect", 53),
      D::UnavailableMethod("ScenePrintEx", 54),
      D::UnavailableMethod("SceneShift", 56),
      D::UnavailableMethod("SceneShiftToFirst", 57),
      D::UnavailableMethod("SceneShiftToLast", 58),
      D::UnavailableMethod("SetCaseData", 59),
      D::UnavailableMethod("SceneSetTitle", 65),
      D::UnavailableMethod("SceneGetTitle", 66),
      D::UnavailableMethod("SceneSetDescription", 67),
      D::UnavailableMethod("SceneGetDescription", 68),
  };
  // Both the table and the map are function-local statics: they are built once, on the first call,
  // and every later call gets the same map. The table lives as long as the map, so its entries
  // stay valid for it. The type information is handed over as a function rather than a value,
  // which leaves the moment of the lookup to the map. The interface name has to match the type
  // library's.
  static const DispatchMap map(entries, kProgId, [] { return ControlTypeInfo("IZQT6Co"); });
  return map;
}
