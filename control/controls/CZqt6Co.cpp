/*
 * Connects the names and numbers that a client calls to C++ members. One table, built on the first
 * call of GetDispatchMap, pairs a name and a dispatch number with members given as template
 * arguments, so a member that is renamed or removed stops the build instead of failing at run
 * time. Simple operations name the CDrawControlBase method inside the Raising wrapper, while
 * others go to a member of CControlMembers. The table holds no object state, so one copy serves
 * every instance.
 */
#include "control/controls/CZqt6Co.h"

#include "control/controls/ControlTypeLibrary.h"

// Supplies the runtime class that ControlObjects.cpp registers and belongs with DECLARE_DYNCREATE
// in the header. It needs the default constructor, which passes a null owner. The base named here
// is CObject and not the CControlObject template, so the runtime class chain goes from this class
// straight to CObject.
IMPLEMENT_DYNCREATE(CZqt6Co, CObject)

const DispatchMap& CZqt6Co::GetDispatchMap()
{
  using D = Disp<CZqt6Co>;
  using M = CControlMembers;
  using B = CDrawControlBase;
  using R = CDrawControlBase::EditorRectangle;
  using P = CDrawControlBase::PrintRectangle;
  // Clients may hold on to the numbers, so an entry keeps its number for good and a new one takes
  // a number not used here. The types after a member in Raising follow that method's parameters in
  // order: DuzurovovInsert, 38, takes a string path and then a short. A PropertyGet entry has no
  // setter, as with SceneCount, 17. The rectangle sides share one getter and one setter, chosen by
  // a pointer to the field: &R::left gives number 3 and &R::bottom number 6.
  static const DispatchEntry entries[] = {
      // Properties.
      D::Property<&M::GetActiveSceneNbr, &M::PutActiveSceneNbr>("ActiveSceneNbr", 2),
      D::Property<&M::GetEditorWindow<&R::left>, &M::SetEditorWindow<&R::left>>("EditorWindowLeft", 3),
      D::Property<&M::GetEditorWindow<&R::top>, &M::SetEditorWindow<&R::top>>("EditorWindowTop", 4),
      D::Property<&M::GetEditorWindow<&R::right>, &M::SetEditorWindow<&R::right>>("EditorWindowRight", 5),
      D::Property<&M::GetEditorWindow<&R::bottom>, &M::SetEditorWindow<&R::bottom>>("EditorWindowBottom", 6),
      D::PropertyGet<&M::GetIsActiveSceneEmpty>("IsActiveSceneEmpty", 7),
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
      D::Property<&M::GetDuzurovovDescription, &M::PutDuzurovovDescription>("DuzurovovDescription", 16),
      D::PropertyGet<&M::SceneCount>("SceneCount", 17),
      D::Property<&M::GetUserID, &M::SetUserID>("UserID", 19),
      D::PropertyGet<&M::GetVersion>("Version", 20),
      // Methods.
      D::Function<&M::Raising<&B::AddNewScene, std::string>>("AddNewScene", 31),
      D::Function<&M::ExecuteValue>("Execute", 32),
      D::Function<&M::SceneEmptyAnswer>("IsSceneEmpty", 34),
      D::Function<&M::OpenDrawingEditorAnswer>("OpenDrawingEditor", 35),
      D::Function<&M::Raising<&B::DuzurovovAppend, std::string>>("DuzurovovAppend", 36),
      D::Function<&M::DuzurovovErase>("DuzurovovErase", 37),
      D::Function<&M::Raising<&B::DuzurovovInsert, std::string, short>>("DuzurovovInsert", 38),
      D::Function<&M::Raising<&B::DuzurovovLoadFromByteArray, COleVariant>>("DuzurovovLoadFromByteArray", 39),
      D::Function<&M::Raising<&B::DuzurovovLoadFromFile, std::string>>("DuzurovovLoadFromFile", 40),
      D::Function<&M::Raising<&B::DuzurovovLoadFromString, COleVariant>>("DuzurovovLoadFromString", 41),
      D::Function<&M::DuzurovovStoreToByteArray>("DuzurovovStoreToByteArray", 42),
      D::Function<&M::Raising<&B::DuzurovovStoreToFile, std::string>>("DuzurovovStoreToFile", 43),
      D::Function<&M::DuzurovovStoreToString>("DuzurovovStoreToString", 44),
      D::Function<&M::Raising<&B::SceneClone, short, std::string>>("SceneClone", 45),
      D::Function<&M::Raising<&B::SceneDelete, short>>("SceneDelete", 46),
      D::Function<&M::ExportValue<&B::SceneExportToBase64String>>("SceneExportToBase64String", 47),
      D::Function<&M::ExportValue<&B::SceneExportToByteArray>>("SceneExportToByteArray", 48),
      D::Function<
          &M::Raising<&B::SceneExportToFile, short, std::string, short, short, float, float, float, std::string>>(
          "SceneExportToFile", 49),
      D::Function<&M::SceneDimension>("SceneGetDimension", 50),
      D::Function<&M::SceneFieldMeasurementsValue>("SceneGetFieldMeasurements", 51),
      D::Function<&M::Raising<&B::SceneImport, short, std::string>>("SceneImport", 52),
      D::Function<&M::PrintDirect>("ScenePrintDirect", 53),
      D::Function<&M::PrintEx>("ScenePrintEx", 54),
      D::Function<&M::Raising<&B::SceneShift, short, short>>("SceneShift", 56),
      D::Function<&M::Raising<&B::SceneShiftToFirst, short>>("SceneShiftToFirst", 57),
      D::Function<&M::Raising<&B::SceneShiftToLast, short>>("SceneShiftToLast", 58),
      D::Function<&M::Raising<&B::SetCaseData, std::string>>("SetCaseData", 59),
      D::Function<&M::Raising<&B::SceneSetTitle, short, std::string>>("SceneSetTitle", 65),
      D::Function<&M::SceneTitleValue>("SceneGetTitle", 66),
      D::Function<&M::Raising<&B::SceneSetDescription, short, std::string>>("SceneSetDescription", 67),
      D::Function<&M::SceneDescriptionValue>("SceneGetDescription", 68),
  };
  // Declared after the entries and static like them, so the table outlives the map whether the map
  // copies it or refers to it. The type information is handed over as a function, which gives null
  // when the library cannot be read or lacks this interface. The names and numbers above have to
  // agree with that interface, because a client may bind through either.
  static const DispatchMap map(entries, kProgId, [] { return ControlTypeInfo("IZQT6Co"); });
  // The same map goes to every caller and lives until the program's statics are destroyed, so a
  // caller may keep the reference.
  return map;
}
