/*
 * Publishes the web-page control to its host by tying member names and numbers to C++ routines. A
 * host's call is looked up in the dispatch map and runs the bound routine on the control object.
 * Apart from the background colour, the routines come from CControlMembers and CDrawControlBase,
 * so this control differs by which of them it lists. The map is built once and shared by all
 * instances.
 */
#include "control/controls/ZQT6CtlInet.h"

#include "control/controls/ControlTypeLibrary.h"

IMPLEMENT_DYNCREATE(ZQT6CtlInet, CObject)

ZQT6CtlInet::ZQT6CtlInet()
{
  // Done in the constructor, so that the mark is in place before a host can call a member.
  MarkScriptSafe();
}

// Builds the map on the first call and answers the same one afterwards. Both the entries and the
// map are static, so the entries live as long as the map that was made from them.
const DispatchMap& ZQT6CtlInet::GetDispatchMap()
{
  using D = Disp<ZQT6CtlInet>;
  using M = CControlMembers;
  using B = CDrawControlBase;
  using R = CDrawControlBase::EditorRectangle;
  using P = CDrawControlBase::PrintRectangle;
  // The numbers are part of the interface: a host that bound a member by number would reach
  // another one after a renumbering, so gaps such as 7 to 9 or 20 to 31 must stay. The negative
  // ones are the standard COM numbers for BackColor and AboutBox. A pointer to a rectangle member
  // picks the side, which lets one getter and setter pair serve four properties. Where Raising
  // wraps a base routine, the types after it are the arguments the host passes.
  static const DispatchEntry entries[] = {
      // Properties.
      D::Property<&ZQT6CtlInet::GetBackColor, &ZQT6CtlInet::SetBackColor>("BackColor", -501),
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
      D::Function<&M::AboutBox>("AboutBox", -552),
      D::Function<&M::Raising<&B::AddNewScene, std::string>>("AddNewScene", 31),
      D::Function<&M::ExecuteValue>("Execute", 32),
      D::Function<&M::SceneEmptyAnswer>("IsSceneEmpty", 34),
      D::Function<&M::OpenDrawingEditorAnswer>("OpenDrawingEditor", 35),
      D::Function<&M::DuzurovovErase>("DuzurovovErase", 36),
      D::Function<&M::Raising<&B::DuzurovovLoadFromString, COleVariant>>("DuzurovovLoadFromString", 37),
      D::Function<&M::DuzurovovStoreToString>("DuzurovovStoreToString", 38),
      D::Function<&M::Raising<&B::SceneClone, short, std::string>>("SceneClone", 39),
      D::Function<&M::Raising<&B::SceneDelete, short>>("SceneDelete", 40),
      D::Function<&M::ExportValue<&B::SceneExportToBase64String>>("SceneExportToBase64String", 41),
      D::Function<
          &M::Raising<&B::SceneExportToUrl, short, std::string, short, short, float, float, float, std::string>>(
          "SceneExportToUrl", 43),
      D::Function<&M::SceneDimension>("SceneGetDimension", 44),
      D::Function<&M::SceneFieldMeasurementsValue>("SceneGetFieldMeasurements", 45),
      D::Function<&M::PrintEx>("ScenePrintEx", 46),
      D::Function<&M::Raising<&B::SceneShift, short, short>>("SceneShift", 48),
      D::Function<&M::Raising<&B::SceneShiftToFirst, short>>("SceneShiftToFirst", 49),
      D::Function<&M::Raising<&B::SceneShiftToLast, short>>("SceneShiftToLast", 50),
      D::Function<&M::Raising<&B::SetCaseData, std::string>>("SetCaseData", 51),
      D::Function<&M::Raising<&B::SceneSetTitle, short, std::string>>("SceneSetTitle", 65),
      D::Function<&M::SceneTitleValue>("SceneGetTitle", 66),
      D::Function<&M::Raising<&B::SceneSetDescription, short, std::string>>("SceneSetDescription", 67),
      D::Function<&M::SceneDescriptionValue>("SceneGetDescription", 68),
  };
  // The type information is given as a function that looks up the dispatch interface by name, not
  // as a ready object. That name must match the one in the type library.
  static const DispatchMap map(entries, kProgId, [] { return ControlTypeInfo("_DZQT6CtlInet"); });
  return map;
}
