// The three controls and the automation object as a host reaches them: through IDispatch, their
// events' connection points and their type information.

#include "com/interfaces/HResult.h"
#include "com/modules/ComModule.h"
#include "com/modules/ModuleLock.h"
#include "com/objects/CComObject.h"
#include "com/variants/Bstr.h"
#include "control/controls/CZqt6Co.h"
#include "control/controls/CtlZQT5Em.h"
#include "control/controls/DuzurovovTransfer.h"
#include "control/controls/ZQT6CtlInet.h"
#include "control/controls/ZQT6CtlStd.h"
#include "control/editor/IModelessEditor.h"
#include "control/framecommands/AboutBox.h"
#include "control/tests/ControlFixture.h"
#include "control/tests/EventSinkFake.h"
#include "control/tests/HostDispatch.h"
#include "core/app/ModuleClasses.h"
#include "core/commands/WindowMessages.h"

#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// An editor without a window or thread. CloseAndWait returns at once, so a control can own one in
// a test and never block on it.
class ClosedEditor : public IModelessEditor {
public:
  void CloseAndWait() override {}
};

class ControlClassesTest : public ControlFixture {};

// The dispatch identifier of each member per class; nullopt where the class does not publish it.
// `connected` members are implemented now; the others answer DISP_E_MEMBERNOTFOUND until their
// operations exist.
struct MemberRow {
  const char* name;
  // Selects how the member is invoked, as a property get or a method call, and must agree with the
  // flag in the class's dispatch map.
  bool property;
  // One column per class. CheckMembers receives the column to read as a pointer to member.
  std::optional<DISPID> std, inet, previous, automation;
  bool connected;
};

constexpr std::nullopt_t no = std::nullopt;

// These two members are expected to raise an exception even when called correctly, so CheckMembers
// must tell them apart from the other connected ones.
bool IsEditorMember(std::string_view name)
{
  return name == "OpenDrawingEditor" || name == "OpenEditorModeless";
}
// The same name can have a different number in another class: IsSceneEmpty is 35 in the Standard
// control but 34 in the Internet control, which has no IsEditorOpen before it. Negative numbers
// are the stock identifiers of OLE controls. A new member needs a row here, or the scan at the end
// of CheckMembers fails.
const MemberRow kMembers[] = {
    {"BackColor", true, -501, -501, -501, no, true},
    {"ActiveSceneName", true, no, no, 1, no, true},
    {"ActiveSceneNbr", true, 2, 2, 2, 2, true},
    {"EditorWindowLeft", true, 3, 3, 3, 3, true},
    {"EditorWindowTop", true, 4, 4, 4, 4, true},
    {"EditorWindowRight", true, 5, 5, 5, 5, true},
    {"EditorWindowBottom", true, 6, 6, 6, 6, true},
    {"IsActiveSceneEmpty", true, 7, 7, 7, 7, true},
    {"MaximizeEditorWindow", true, 9, 9, 9, 9, true},
    {"MultiSceneEdit", true, 10, 10, 10, 10, true},
    {"PrintRectangleLeft", true, 11, 11, 11, 11, true},
    {"PrintRectangleTop", true, 12, 12, 12, 12, true},
    {"PrintRectangleRight", true, 13, 13, 13, 13, true},
    {"PrintRectangleBottom", true, 14, 14, 14, 14, true},
    {"PrintRectangleMargin", true, 15, 15, 15, 15, true},
    {"DuzurovovDescription", true, 16, 16, 16, 16, true},
    {"SceneCount", true, 17, 17, 17, 17, true},
    {"SceneNames", true, no, no, 18, no, true},
    {"UserID", true, 19, 19, 19, 19, true},
    {"Version", true, 20, 20, 20, 20, true},
    {"AboutBox", false, -552, -552, -552, no, true},
    {"AddNewScene", false, 31, 31, 31, 31, true},
    {"Execute", false, 32, 32, 32, 32, true},
    {"GetSceneName", false, no, no, 33, no, true},
    {"IsEditorOpen", false, 34, no, 34, no, true},
    {"IsSceneEmpty", false, 35, 34, 35, 34, true},
    {"OpenDrawingEditor", false, 36, 35, 36, 35, true},
    {"OpenEditorModeless", false, 37, no, 37, no, true},
    {"DuzurovovAppend", false, 38, no, 38, 36, true},
    {"DuzurovovErase", false, 39, 36, 39, 37, true},
    {"DuzurovovInsert", false, 40, no, 40, 38, true},
    {"DuzurovovLoadFromByteArray", false, 41, no, 41, 39, true},
    {"DuzurovovLoadFromFile", false, 42, no, 42, 40, true},
    {"DuzurovovLoadFromString", false, 43, 37, 43, 41, true},
    {"DuzurovovStoreToByteArray", false, 44, no, 44, 42, true},
    {"DuzurovovStoreToFile", false, 45, no, 45, 43, true},
    {"DuzurovovStoreToString", false, 46, 38, 46, 44, true},
    {"SceneClone", false, 47, 39, 47, 45, true},
    {"SceneDelete", false, 48, 40, 48, 46, true},
    {"SceneExportToBase64String", false, 49, 41, 49, 47, true},
    {"SceneExportToByteArray", false, 50, no, 50, 48, true},
    {"SceneExportToFile", false, 51, no, 51, 49, true},
    {"SceneExportToUrl", false, no, 43, no, no, true},
    {"SceneGetDimension", false, 52, 44, 52, 50, true},
    {"SceneGetFieldMeasurements", false, 53, 45, 53, 51, true},
    {"SceneImport", false, 54, no, 54, 52, true},
    {"ScenePrintDirect", false, 55, no, 55, 53, true},
    {"ScenePrintEx", false, 56, 46, 56, 54, true},
    {"SceneRename", false, no, no, 57, no, true},
    {"SceneShift", false, 58, 48, 58, 56, true},
    {"SceneShiftToFirst", false, 59, 49, 59, 57, true},
    {"SceneShiftToLast", false, 60, 50, 60, 58, true},
    {"SetCaseData", false, 61, 51, 61, 59, true},
    {"SceneSetTitle", false, 65, 65, no, 65, true},
    {"SceneGetTitle", false, 66, 66, no, 66, true},
    {"SceneSetDescription", false, 67, 67, no, 67, true},
    {"SceneGetDescription", false, 68, 68, no, 68, true},
};

// Walks the table twice over: each row must be found in the class as its column says, and then the
// class's map may hold nothing that the rows did not name. An ASSERT leaves only this function, so
// the caller still goes on to the next class.
template <class Class>
void CheckMembers(std::optional<DISPID> MemberRow::*column)
{
  Held<Class> held;
  IDispatch& object = held.Dispatch();
  // Collects the identifiers the table grants this class. The final scan from -1000 to 1000
  // reports a map entry that is not in here.
  std::set<DISPID> published;
  for (const MemberRow& row : kMembers) {
    // Adds class and member name to a failure inside the loop, which otherwise would not tell the
    // row.
    SCOPED_TRACE(std::string(Class::kProgId) + " " + row.name);
    HRESULT hr = S_OK;
    const std::optional<DISPID> found = IdOf(object, row.name, &hr);
    const std::optional<DISPID> wanted = row.*column;
    if (!wanted) {
      // Unknown by name, or named by the type library but not answered.
      if (found) {
        // Both flags are passed because a refusal has to hold whether the name is asked for as a
        // method or as a property.
        EXPECT_EQ(InvokeId(object, *found, DISPATCH_METHOD | DISPATCH_PROPERTYGET).hr, DISP_E_MEMBERNOTFOUND);
      } else {
        EXPECT_EQ(hr, DISP_E_UNKNOWNNAME);
      }
      continue;
    }
    published.insert(*wanted);
    ASSERT_EQ(found, wanted);
    // The name lookup above goes through IDispatch, this one straight to the map. Together they
    // show that the name and the map entry lead to the same member.
    const DispatchEntry* entry = Class::GetDispatchMap().Find(*wanted);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->name, row.name);
    EXPECT_EQ(entry->property, row.property);
    const Answer answer = InvokeId(object, *wanted, row.property ? DISPATCH_PROPERTYGET : DISPATCH_METHOD);
    // A connected member that takes arguments answers a call without them by counting them; the
    // editors fail without the window layer's frames.
    if (row.connected && IsEditorMember(row.name))
      EXPECT_EQ(answer.hr, DISP_E_EXCEPTION) << answer.description;
    else if (row.connected)
      EXPECT_TRUE(answer.hr == S_OK || answer.hr == DISP_E_BADPARAMCOUNT) << answer.hr << " " << answer.description;
    else
      EXPECT_EQ(answer.hr, DISP_E_MEMBERNOTFOUND);
  }
  // No member beyond the table.
  for (DISPID dispid = -1000; dispid <= 1000; ++dispid)
    EXPECT_TRUE(!Class::GetDispatchMap().Find(dispid) || published.count(dispid))
        << Class::kProgId << " publishes " << dispid;
}

// Passing a class with another class's column would fail on the first shifted number, so the pairs
// must stay matched.
TEST_F(ControlClassesTest, EachClassPublishesItsOwnDispatchIdentifiers)
{
  CheckMembers<ZQT6CtlStd>(&MemberRow::std);
  CheckMembers<ZQT6CtlInet>(&MemberRow::inet);
  CheckMembers<CtlZQT5Em>(&MemberRow::previous);
  CheckMembers<CZqt6Co>(&MemberRow::automation);
}

TEST_F(ControlClassesTest, ActiveSceneNbrSetsTheSceneOrRaisesTheResult)
{
  Held<ZQT6CtlStd> control;
  // The last argument is the number of scenes. Two scenes make 0 and 1 the valid scene numbers,
  // which is the range quoted in the message further down.
  FillCasebook(control->GetDocument(), 1, 2);
  ASSERT_EQ(Put(control.Dispatch(), "ActiveSceneNbr", COleVariant(SHORT{1})).hr, S_OK);
  EXPECT_EQ(control->GetActiveSceneNbr(), 1);
  // A successful put also has to mark the control as modified, so that the host knows there is
  // something to save.
  EXPECT_TRUE(control->IsModified());
  const Answer get = Get(control.Dispatch(), "ActiveSceneNbr");
  // The type is checked before iVal is read, since a VARIANT is a union and another type would
  // make that member meaningless.
  EXPECT_EQ(get.value.vt, VT_I2);
  EXPECT_EQ(get.value.iVal, 1);

  // With two scenes, 3 is past the last valid number 1. The failed result turns into an exception:
  // its message number becomes the code and its text the description.
  const Answer failed = Put(control.Dispatch(), "ActiveSceneNbr", COleVariant(SHORT{3}));
  EXPECT_EQ(failed.hr, DISP_E_EXCEPTION);
  EXPECT_EQ(failed.code, 5684);
  EXPECT_EQ(failed.description.rfind(ErrorStart(5684, "Drawing number (3) out of range (0 - 1)"), 0), 0u)
      << failed.description;
  EXPECT_NE(failed.description.find(LocationStart(CDrawControlBase::kModule)), std::string::npos);
  // The refused put must leave the scene chosen by the earlier successful one.
  EXPECT_EQ(control->GetActiveSceneNbr(), 1);

  // While an editor is open the scene stays.
  control->SetEditorOpen(true);
  // Scene 0 exists, so the range check cannot be the cause: 5673 comes from the open editor alone.
  EXPECT_EQ(Put(control.Dispatch(), "ActiveSceneNbr", COleVariant(SHORT{0})).code, 5673);
  control->SetEditorOpen(false);
}

TEST_F(ControlClassesTest, ReadOnlyPropertiesRefuseASet)
{
  // SceneNames is published by this class only, so it is the one that can answer for all four
  // names.
  Held<CtlZQT5Em> control;
  for (const char* name : {"SceneCount", "Version", "IsActiveSceneEmpty", "SceneNames"}) {
    const Answer answer = Put(control.Dispatch(), name, COleVariant(SHORT{1}));
    EXPECT_EQ(answer.hr, DISP_E_EXCEPTION) << name;
    // The refusal arrives in scode, unlike a failed operation, whose message number arrives in
    // code.
    EXPECT_EQ(answer.scode, CTL_E_SETNOTSUPPORTED) << name;
  }
}

TEST_F(ControlClassesTest, ValuePropertiesStoreInTheImplementationAndMarkTheControlModified)
{
  struct Case {
    const char* name;
    // Serves as the value to put and also as the expected type and content when the property is
    // read back.
    COleVariant value;
    // Reads the C++ state directly. A put and a get that merely agreed with each other, without
    // reaching the implementation, would otherwise pass.
    bool (*stored)(ZQT6CtlStd&);
  };
  // MultiSceneEdit is checked in two places, because the flag must reach the editor instance as
  // well as the control's own getter.
  const Case cases[] = {
      {"EditorWindowLeft", COleVariant(SHORT{11}), [](ZQT6CtlStd& c) { return c.GetEditorRectangle().left == 11; }},
      {"EditorWindowTop", COleVariant(SHORT{12}), [](ZQT6CtlStd& c) { return c.GetEditorRectangle().top == 12; }},
      {"EditorWindowRight", COleVariant(SHORT{13}), [](ZQT6CtlStd& c) { return c.GetEditorRectangle().right == 13; }},
      {"EditorWindowBottom", COleVariant(SHORT{14}), [](ZQT6CtlStd& c) { return c.GetEditorRectangle().bottom == 14; }},
      {"PrintRectangleLeft", COleVariant(1.5f), [](ZQT6CtlStd& c) { return c.GetPrintRectangle().left == 1.5f; }},
      {"PrintRectangleTop", COleVariant(2.5f), [](ZQT6CtlStd& c) { return c.GetPrintRectangle().top == 2.5f; }},
      {"PrintRectangleRight", COleVariant(3.5f), [](ZQT6CtlStd& c) { return c.GetPrintRectangle().right == 3.5f; }},
      {"PrintRectangleBottom", COleVariant(4.5f), [](ZQT6CtlStd& c) { return c.GetPrintRectangle().bottom == 4.5f; }},
      {"PrintRectangleMargin", COleVariant(0.25f), [](ZQT6CtlStd& c) { return c.GetPrintRectangle().margin == 0.25f; }},
      {"MaximizeEditorWindow", COleVariant(true), [](ZQT6CtlStd& c) { return c.GetMaximizeEditor(); }},
      {"UserID", COleVariant("inspector 7"), [](ZQT6CtlStd& c) { return c.GetUserId() == "inspector 7"; }},
      {"MultiSceneEdit", COleVariant(true),
       [](ZQT6CtlStd& c) { return c.GetEditorInstance().GetMultiSceneFlag() && c.GetMultiSceneEdit(); }},
      {"BackColor", COleVariant(LONG{0x00FF00}), [](ZQT6CtlStd& c) { return c.GetBackColor() == 0x00FF00; }},
  };
  for (const Case& c : cases) {
    // A new control per row starts unmodified, so IsModified afterwards can only be due to this
    // row's put.
    Held<ZQT6CtlStd> control;
    ASSERT_FALSE(control->IsModified());
    ASSERT_EQ(Put(control.Dispatch(), c.name, c.value).hr, S_OK) << c.name;
    EXPECT_TRUE(c.stored(*control.object)) << c.name;
    EXPECT_TRUE(control->IsModified()) << c.name;
    Answer read = Get(control.Dispatch(), c.name);
    ASSERT_EQ(read.hr, S_OK) << c.name;
    EXPECT_EQ(read.value.vt, c.value.vt) << c.name;
    // Comparing as text lets one line serve shorts, floats, strings and booleans. The type was
    // compared separately above, so 11 as a string would not pass for 11 as a number.
    EXPECT_EQ(Text(read.value), Text(c.value)) << c.name;
  }
}

TEST_F(ControlClassesTest, ReadingMembersAnswerTheImplementationsState)
{
  Held<ZQT6CtlStd> control;
  FillCasebook(control->GetDocument(), 2, 3);
  EXPECT_EQ(Get(control.Dispatch(), "SceneCount").value.iVal, 3);
  // IsEditorOpen is a method and not a property, hence CallMethod. Its boolean is compared with
  // VARIANT_TRUE, which is -1 and not 1.
  const Answer closed = CallMethod(control.Dispatch(), "IsEditorOpen");
  EXPECT_EQ(closed.value.vt, VT_BOOL);
  EXPECT_EQ(closed.value.boolVal, VARIANT_FALSE);
  control->SetEditorOpen(true);
  EXPECT_EQ(CallMethod(control.Dispatch(), "IsEditorOpen").value.boolVal, VARIANT_TRUE);
  control->SetEditorOpen(false);

  Held<CtlZQT5Em> previous;
  // A new control has no scenes. The names must still come back as a string, an empty one, rather
  // than as VT_EMPTY or a failure.
  const Answer names = Get(previous.Dispatch(), "SceneNames");
  EXPECT_EQ(names.value.vt, VT_BSTR);
  EXPECT_EQ(Utf8FromBstr(names.value.bstrVal), "");
}

TEST_F(ControlClassesTest, StoringWorksWhileTheEditorIsOpen)
{
  Held<ZQT6CtlStd> control;
  FillCasebook(control->GetDocument(), 1, 2);
  // The open editor blocks a change of the active scene, but storing only reads the document and
  // has to go through.
  control->SetEditorOpen(true);
  const Answer bytes = CallMethod(control.Dispatch(), "DuzurovovStoreToByteArray");
  ASSERT_EQ(bytes.hr, S_OK) << bytes.description;
  EXPECT_EQ(bytes.value.vt, VT_ARRAY | VT_UI1);
  const Answer text = CallMethod(control.Dispatch(), "DuzurovovStoreToString");
  ASSERT_EQ(text.hr, S_OK) << text.description;
  ASSERT_EQ(text.value.vt, VT_BSTR);
  // Only the start of the string is pinned here. The rest is covered by loading it again below.
  EXPECT_EQ(Utf8FromBstr(text.value.bstrVal).rfind("0M8R4KGxGu", 0), 0u);
  control->SetEditorOpen(false);

  // Byte array and string are each loaded into a new document, so the second form cannot pass on
  // what the first one left behind.
  for (const COleVariant* stored : {&bytes.value, &text.value}) {
    CCasebookDoc copy;
    ASSERT_TRUE(DuzurovovFromVariant(copy, *stored).m_ok);
    EXPECT_TRUE(SameCasebook(copy, control->GetDocument()));
  }
}

// The Standard control with a document of two scenes, a snapshot of it and, in the document, a
// third scene added while the modeless editor ran.
class EditorClosedTest : public ControlClassesTest {
protected:
  // A template because the tests use it on three control classes. Keep is the flag the close
  // handler looks at to choose between the document and the snapshot.
  template <class Control>
  void EditInModelessEditor(Control& control, bool keep)
  {
    // The order matters: the snapshot is taken at two scenes and only then does the document grow
    // to three. Afterwards the scene count alone tells which one survived, 2 for the snapshot and
    // 3 for the edited document.
    FillCasebook(control.GetDocument(), 1, 2);
    ASSERT_TRUE(DuzurovovToVariant(control.GetDocument(), VT_ARRAY | VT_UI1, control.Snapshot()).m_ok);
    FillCasebook(control.GetDocument(), 1, 3);
    control.SetEditorOpen(true);
    // The control takes over ownership of the editor, and the tests check later whether the close
    // handler has let go of it.
    control.SetModelessEditor(std::make_unique<ClosedEditor>(), 1);
    control.GetEditorInstance().SetKeepFlag(keep);
  }
};

TEST_F(EditorClosedTest, DiscardedChangesReloadTheSnapshot)
{
  Held<ZQT6CtlStd> control;
  Advised sink(control.Dispatch(), ZQT6CtlStd::kEventsIid);
  EditInModelessEditor(*control.object, false);
  // Posting only queues the message. Nothing has happened to the control until PumpMessages
  // delivers it, and its return value confirms that exactly one message was handled.
  ASSERT_TRUE(PostMessage(control->GetMessageTarget(), Messages::kEditorClosed, 0, 0));
  EXPECT_EQ(control->PumpMessages(), 1u);

  // Two scenes again, so the third one added during editing is gone and the snapshot was loaded.
  EXPECT_EQ(control->SceneCount(), 2);
  EXPECT_FALSE(control->IsEditorOpen());
  EXPECT_EQ(control->GetModelessEditor(), nullptr);
  // The snapshot is spent once the editor has closed. An emptied VARIANT keeps a later close from
  // reloading outdated scenes.
  EXPECT_EQ(control->Snapshot().vt, VT_EMPTY);
  ASSERT_EQ(sink.Events().size(), 1u);
  EXPECT_EQ(sink.Events()[0].dispid, kModelessEditorClosedEvent);
  ASSERT_EQ(sink.Events()[0].args.size(), 1u);
  // The event's argument carries the keep flag as a short: 0 here for discarded changes, 1 in the
  // test with kept ones.
  EXPECT_EQ(sink.Events()[0].args[0].vt, VT_I2);
  EXPECT_EQ(sink.Events()[0].args[0].iVal, 0);
}

TEST_F(EditorClosedTest, KeptChangesStayAndThePreviousVersionReportsThemToo)
{
  Held<CtlZQT5Em> control;
  Advised sink(control.Dispatch(), CtlZQT5Em::kEventsIid);
  EditInModelessEditor(*control.object, true);
  ASSERT_TRUE(PostMessage(control->GetMessageTarget(), Messages::kEditorClosed, 0, 0));
  control->PumpMessages();

  // The third scene is still there although a snapshot with two existed, so the snapshot was
  // dropped without being loaded.
  EXPECT_EQ(control->SceneCount(), 3);
  EXPECT_FALSE(control->IsEditorOpen());
  EXPECT_EQ(control->GetModelessEditor(), nullptr);
  EXPECT_EQ(control->Snapshot().vt, VT_EMPTY);
  ASSERT_EQ(sink.Events().size(), 1u);
  EXPECT_EQ(sink.Events()[0].dispid, kModelessEditorClosedEvent);
  // at(0) throws on an empty list, so a missing argument fails the test instead of reading past
  // the end.
  EXPECT_EQ(sink.Events()[0].args.at(0).iVal, 1);
}

TEST_F(EditorClosedTest, TheInternetControlIgnoresTheMessage)
{
  Held<ZQT6CtlInet> control;
  Advised sink(control.Dispatch(), ZQT6CtlInet::kEventsIid);
  EditInModelessEditor(*control.object, false);
  ASSERT_TRUE(PostMessage(control->GetMessageTarget(), Messages::kEditorClosed, 0, 0));
  // The message is taken from the queue like in the other controls, but the state below stays as
  // the helper left it: three scenes, editor open, snapshot kept and no event.
  EXPECT_EQ(control->PumpMessages(), 1u);
  EXPECT_EQ(control->SceneCount(), 3);
  // Asked on the C++ object, because this class does not publish IsEditorOpen through IDispatch.
  EXPECT_TRUE(control->IsEditorOpen());
  EXPECT_NE(control->Snapshot().vt, VT_EMPTY);
  EXPECT_TRUE(sink.Events().empty());
  control->SetEditorOpen(false);
}

TEST_F(ControlClassesTest, StockEventsReachTheSink)
{
  Held<ZQT6CtlInet> control;
  Advised sink(control.Dispatch(), ZQT6CtlInet::kEventsIid);
  control->FireDblClick();
  // Button, shift state, x and y in this order. The negative coordinate shows that positions keep
  // their sign on the way to the sink.
  control->FireMouseDown(1, 4, 120, -7);
  ASSERT_EQ(sink.Events().size(), 2u);
  EXPECT_EQ(sink.Events()[0].dispid, -601);
  EXPECT_TRUE(sink.Events()[0].args.empty());
  EXPECT_EQ(sink.Events()[1].dispid, -605);
  // DISPPARAMS holds arguments in reverse, but the sink lists them in call order: args[0] is the
  // button and args[3] the y position.
  const std::vector<COleVariant>& args = sink.Events()[1].args;
  ASSERT_EQ(args.size(), 4u);
  EXPECT_EQ(args[0].vt, VT_I2);
  EXPECT_EQ(args[0].iVal, 1);
  EXPECT_EQ(args[1].iVal, 4);
  // Button and shift state travel as 16-bit shorts, the coordinates as 32-bit longs, so they are
  // read from lVal.
  EXPECT_EQ(args[2].vt, VT_I4);
  EXPECT_EQ(args[2].lVal, 120);
  EXPECT_EQ(args[3].lVal, -7);
}

TEST_F(ControlClassesTest, ResetStateRenewsTheDocumentOnlyWithoutAnEditor)
{
  Held<ZQT6CtlStd> control;
  FillCasebook(control->GetDocument(), 1, 2);
  // Scene 1 is selected so that a reset to 0 can be seen. With scene 0 active, the last check
  // would prove nothing.
  ASSERT_TRUE(control->SetActiveSceneNbr(1).m_ok);
  control->SetEditorOpen(true);
  // A reset during editing must not pull the document away from under the editor, so both scenes
  // and the selection stay.
  control->OnResetState();
  EXPECT_EQ(control->SceneCount(), 2);
  EXPECT_EQ(control->GetActiveSceneNbr(), 1);

  control->SetEditorOpen(false);
  control->OnResetState();
  EXPECT_EQ(control->SceneCount(), 0);
  EXPECT_EQ(control->GetActiveSceneNbr(), 0);
}

TEST_F(ControlClassesTest, TheAutomationObjectStartsAtZeroAndKeepsTheModuleLoaded)
{
  // Other objects may already hold the module, so the count is compared with this starting value
  // and not with zero.
  const LONG before = ModuleLockCount();
  // Created with plain new and without Held, because the test itself decides when the single
  // reference is released and checks the module count right after.
  auto* object = new CZqt6Co;
  EXPECT_EQ(ModuleLockCount(), before + 1);
  EXPECT_EQ(ModuleCanUnloadNow(), S_FALSE);
  EXPECT_EQ(object->GetOwner(), nullptr);
  for (const char* name : {"MultiSceneEdit", "EditorWindowLeft", "EditorWindowTop", "EditorWindowRight",
                           "EditorWindowBottom", "PrintRectangleLeft", "PrintRectangleTop", "PrintRectangleRight",
                           "PrintRectangleBottom", "PrintRectangleMargin", "MaximizeEditorWindow"})
  {
    Answer answer = Get(*object, name);
    ASSERT_EQ(answer.hr, S_OK) << name;
    // Converting to a double lets booleans, shorts and floats share one comparison: false, 0 and
    // 0.0f all become 0.0.
    ASSERT_EQ(answer.value.ChangeType(VT_R8), S_OK) << name;
    EXPECT_EQ(answer.value.dblVal, 0.0) << name;
  }
  ASSERT_EQ(Put(*object, "MultiSceneEdit", COleVariant(true)).hr, S_OK);
  EXPECT_TRUE(object->GetEditorInstance().GetMultiSceneFlag());
  // A member the type library lists but the object does not answer.
  const std::optional<DISPID> name = IdOf(*object, "ActiveSceneName");
  ASSERT_EQ(name, 1);
  EXPECT_EQ(InvokeId(*object, *name, DISPATCH_PROPERTYGET).hr, DISP_E_MEMBERNOTFOUND);
  object->Release();
  EXPECT_EQ(ModuleLockCount(), before);
  // The module can only be unloaded if nothing else held it before, so the answer S_OK is expected
  // only when the count started at zero.
  if (before == 0) {
    EXPECT_EQ(ModuleCanUnloadNow(), S_OK);
  }
}

// The name and help string of a type.
std::pair<std::string, std::string> Documentation(ITypeInfo& info)
{
  BSTR name = nullptr;
  BSTR help = nullptr;
  // DISPID_UNKNOWN has the value of MEMBERID_NIL, which asks for the documentation of the type
  // itself instead of one of its members.
  EXPECT_EQ(info.GetDocumentation(DISPID_UNKNOWN, &name, &help, nullptr, nullptr), S_OK);
  std::pair<std::string, std::string> texts{Utf8FromBstr(name), Utf8FromBstr(help)};
  // GetDocumentation hands the strings to the caller, who has to free them. The texts were
  // converted before, and SysFreeString accepts null for a string that was not supplied.
  SysFreeString(name);
  SysFreeString(help);
  return texts;
}

// The dispatch interface's and, when the class has them, the default event interface's names and help.
std::vector<std::pair<std::string, std::string>> InterfacesOf(IDispatch& object)
{
  std::vector<std::pair<std::string, std::string>> found;
  ITypeInfo* info = nullptr;
  // An object without type information yields an empty list and not a failed check.
  if (FAILED(object.GetTypeInfo(0, 0, &info)))
    return found;
  found.push_back(Documentation(*info));
  info->Release();
  IProvideClassInfo* provider = nullptr;
  // The dispatch interface does not know its events. They are listed on the class, which is
  // reached through IProvideClassInfo.
  EXPECT_EQ(object.QueryInterface(IProvideClassInfo::iid, reinterpret_cast<void**>(&provider)), S_OK);
  ITypeInfo* classInfo = nullptr;
  EXPECT_EQ(provider->GetClassInfo(&classInfo), S_OK);
  provider->Release();
  const TYPEATTR* attr = nullptr;
  EXPECT_EQ(classInfo->GetTypeAttr(&attr), S_OK);
  for (UINT i = 0; i < attr->cImplTypes; ++i) {
    INT flags = 0;
    ITypeInfo* implemented = nullptr;
    // IMPLTYPEFLAG_FSOURCE marks an interface that the class calls instead of implementing, which
    // is how an event interface is told from the dispatch interface in the same list.
    if (SUCCEEDED(classInfo->GetImplTypeFlags(i, &flags)) && (flags & IMPLTYPEFLAG_FSOURCE) &&
        SUCCEEDED(classInfo->GetRefTypeInfoOfImplType(i, &implemented)))
    {
      found.push_back(Documentation(*implemented));
      implemented->Release();
    }
  }
  classInfo->Release();
  return found;
}

TEST_F(ControlClassesTest, TypeInformationNamesTheInterfacesOfTheLibrary)
{
  using Texts = std::vector<std::pair<std::string, std::string>>;
  Held<ZQT6CtlStd> standard;
  EXPECT_EQ(InterfacesOf(standard.Dispatch()),
            (Texts{{"_DZQT6CtlStd", "Dispatch interface for Quenda Standard Control 6.0"},
                   {"_DZQT6CtlStdEvents", "Event interface for Quenda Standard Control 6.0"}}));
  Held<ZQT6CtlInet> internet;
  EXPECT_EQ(InterfacesOf(internet.Dispatch()),
            (Texts{{"_DZQT6CtlInet", "Dispatch interface for Quenda Internet Control 6.0"},
                   {"_DZQT6CtlInetEvents", "Event interface for Quenda Internet Control 6.0"}}));
  Held<CZqt6Co> automation;
  // One entry only: the automation object has no event interface. The lists are compared in order,
  // with the dispatch interface first.
  EXPECT_EQ(InterfacesOf(automation.Dispatch()),
            (Texts{{"IZQT6Co", "Dispatch interface of the Quenda automation object"}}));
  // The previous version's interfaces are not in the library.
  Held<CtlZQT5Em> previous;
  // Starts at 1 so that the zero below has to be written by the call.
  UINT count = 1;
  EXPECT_EQ(previous->GetTypeInfoCount(&count), S_OK);
  EXPECT_EQ(count, 0u);
  // The Internet control's events lack ModelessEditorClosed.
  ITypeInfo* events = ControlTypeInfo("_DZQT6CtlInetEvents");
  ASSERT_NE(events, nullptr);
  BSTR name = nullptr;
  EXPECT_EQ(events->GetDocumentation(kModelessEditorClosedEvent, &name, nullptr, nullptr, nullptr),
            TYPE_E_ELEMENTNOTFOUND);
}

TEST_F(ControlClassesTest, ControlsTellTheirIdentityAndPages)
{
  Held<ZQT6CtlStd> standard;
  Held<CtlZQT5Em> previous;
  Held<ZQT6CtlInet> internet;
  const std::span<const ModuleClass> classes = GetModuleClasses();
  // Finds a class identifier by its program identifier. The std::string makes == compare
  // characters and not pointers. A name that is not registered returns a zeroed CLSID.
  auto clsidOf = [&](const char* progId) {
    for (const ModuleClass& moduleClass : classes)
      if (std::string(moduleClass.progId) == progId)
        return moduleClass.clsid;
    return CLSID{};
  };
  EXPECT_EQ(standard->GetClassID(), clsidOf("ZQT6X.ZQT6CtlStd.1"));
  EXPECT_EQ(internet->GetClassID(), clsidOf("ZQT6X.ZQT6CtlInet.1"));
  EXPECT_EQ(standard->GetMiscStatus(), 0x20191u);
  EXPECT_EQ(standard->GetUserTypeNameID(), 5389u);
  EXPECT_EQ(internet->GetUserTypeNameID(), 5392u);
  EXPECT_EQ(previous->GetUserTypeNameID(), 4912u);
  // The vectors are compared element by element, so the order of the pages counts as well as their
  // presence. The previous version shares the Standard control's pages, while the Internet control
  // has its own two.
  const std::vector<CLSID> standardPages{clsidOf("ZQT6X.CtlZQT6StdPropPage.1"), clsidOf("ZQTX.XS4PropPagePrint")};
  EXPECT_EQ(standard->GetPropPageIDs(), standardPages);
  EXPECT_EQ(previous->GetPropPageIDs(), standardPages);
  EXPECT_EQ(internet->GetPropPageIDs(),
            (std::vector<CLSID>{clsidOf("ZQT6X.CtlZQT6InetPropPage.1"), clsidOf("ZQTX.XI4PropPagePrint")}));
  EXPECT_TRUE(internet->IsScriptSafe());
  EXPECT_FALSE(standard->IsScriptSafe());
}

TEST_F(ControlClassesTest, AboutBoxRunsTheRegisteredDialog)
{
  int shown = 0;
  // The runner is shared by the whole process and the lambda refers to a local variable, so the
  // former runner must be put back before this test ends.
  const AboutBoxRunner previous = SetAboutBoxRunner([&shown] { ++shown; });
  Held<ZQT6CtlStd> control;
  EXPECT_EQ(CallMethod(control.Dispatch(), "AboutBox").hr, S_OK);
  EXPECT_EQ(shown, 1);
  SetAboutBoxRunner(previous);
  // The former runner is active again: the method still succeeds and the counter stays at 1.
  EXPECT_EQ(CallMethod(control.Dispatch(), "AboutBox").hr, S_OK);
  EXPECT_EQ(shown, 1);
}

}  // namespace
