// What a casebook's script object selects and changes: the form filter with its scan and limit, the
// item filter on the chosen forms, the item services as the scripts call them.

#include "core/seams/desktop/IDocumentView.h"
#include "core/testing/NamedRecordingFrame.h"
#include "drawing/rows/kFormIndex.h"
#include "forms/items/fiCBox.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiText.h"
#include "forms/items/formItem.h"
#include "forms/scripts/tests/ScriptCasebookFixture.h"
#include "shapes/styles/ksText.h"
#include "tests/support/LogRecords.h"

#include <cstddef>
#include <functional>
#include <luabind/error.hpp>
#include <luabind/typeid.hpp>
#include <memory>
#include <typeinfo>

namespace casebook_script_test {
namespace {
using Names = std::vector<std::string>;

// A script object whose FormReady runs the test's probe, with the current form set.
class ProbeScript : public CasebookScript {
public:
  // Runs inside Exec_FormReady, the time during which the script object has a current form. The
  // probe must be set first, because calling an empty std::function throws.
  void FormReady(const std::string&, const std::string&) override { probe(); }
  std::function<void()> probe;
};

// Gives the selection tests four forms, A to D, with zeruriz names "Zeruriz A" to "Zeruriz D". The
// script object gets the casebook directly, without a script manager, and Selected turns the
// chosen entries into short names that can be compared.
class CasebookScriptSelection : public ScriptCasebookFixture {
protected:
  CasebookScriptSelection()
  {
    for (const char* name : {"A", "B", "C", "D"})
      forms.push_back(&AddForm(name, std::string("Zeruriz ") + name));
    script.SetOwners(casebook.get(), nullptr);
  }
  // The pages (by name) and items (page name ":" item name) the selector chooses while `current` is
  // the current form (none: outside a callback).
  Names Selected(const std::string& selector, kDrawing* current, std::string* error = nullptr)
  {
    Names names;
    const auto select = [&] {
      std::string message;
      for (const auto& entry : script.Qry_Select(selector, message)) {
        const std::string page = entry->context->drawing->GetName();
        // A selector without an item filter yields the page itself as the item. The cast brings
        // the drawing to the shape type so that the two pointers can be compared; a match is
        // written as the page name alone.
        names.push_back(entry->item == dynamic_cast<kShape*>(entry->context->drawing)
                            ? page
                            : page + ":" + entry->item->Qry_Property(17));
      }
      if (error != nullptr)
        *error = message;
    };
    // Without a current form the selection is made directly, which is the situation of a script
    // running outside a callback.
    if (current == nullptr) {
      select();
      return names;
    }
    // The lambda holds references to locals of this call, so it may run only while Selected is
    // active. Exec_FormReady calls it before returning, and the next call replaces it.
    script.probe = select;
    script.Exec_FormReady(FormOf(*current));
    return names;
  }

  std::vector<kDrawing*> forms;
  ProbeScript script;
};

TEST_F(CasebookScriptSelection, TheFormFilterChoosesFormsAroundTheCurrentOne)
{
  // Marks for the guid and property cases: B alone carries the guid and D alone carries property
  // 2000, so a wrong match shows up as another letter.
  forms[1]->SetProperty(60, "GUID-B");
  forms[3]->SetProperty(2000, "kept");
  struct Case {
    const char* label;
    const char* formFilter;
    Names expected;
  };
  // All cases run with C as the current form. "Before" means A and B in page order, and a limit of
  // 1 then keeps B, the one next to C, while with "*" or no scan the limit counts from the first
  // form. The comparison signs are written as entities because the selector is XML, and a property
  // is named by an underscore and its number, as an element name cannot begin with a digit.
  const Case cases[] = {
      {"no filter: every form", "", {"A", "B", "C", "D"}},
      {"before", "<scan>&lt;</scan>", {"A", "B"}},
      {"before, limit 1: the nearest", "<scan>&lt;</scan><limit>1</limit>", {"B"}},
      {"up to", "<scan>&lt;=</scan>", {"A", "B", "C"}},
      {"from", "<scan>&gt;=</scan>", {"C", "D"}},
      {"after, limit 1", "<scan>&gt;</scan><limit>1</limit>", {"D"}},
      {"any, limit 2: the first", "<scan>*</scan><limit>2</limit>", {"A", "B"}},
      {"limit without scan", "<limit>3</limit>", {"A", "B", "C"}},
      {"another scan: no limit", "<scan>all</scan><limit>1</limit>", {"A", "B", "C", "D"}},
      {"a negative limit is none", "<limit>-2</limit>", {"A", "B", "C", "D"}},
      {"this: the current form", "<context>this</context>", {"C"}},
      {"entry forms", "<context>ENTRY</context>", {"A", "B", "C", "D"}},
      {"an unknown context: none", "<context>elsewhere</context>", {}},
      {"by zeruriz name, exactly", "<name>Zeruriz B</name>", {"B"}},
      {"by property", "<property><_2000>kept</_2000></property>", {"D"}},
      {"by guid, the other filters skipped", "<guid>GUID-B</guid><name>Zeruriz A</name>", {"B"}},
      {"a guid of no form: nothing, whatever the name", "<guid>NONE</guid><name>Zeruriz A</name>", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Selected(std::string("<s><formfilter>") + c.formFilter + "</formfilter></s>", forms[2]), c.expected)
        << c.label;
  EXPECT_EQ(script.Qry_CurrentForm(), nullptr) << "cleared after the callback";
}

TEST_F(CasebookScriptSelection, OutsideACallbackThisChoosesNothingAndAMalformedSelectorNothingAtAll)
{
  EXPECT_EQ(Selected("<s><formfilter><context>this</context></formfilter></s>", nullptr), Names{});
  // A scan needs a current form to start from; without one it is passed over, whereas the "this"
  // context above then matches no form.
  EXPECT_EQ(Selected("<s><formfilter><scan>&lt;</scan></formfilter></s>", nullptr), (Names{"A", "B", "C", "D"}))
      << "no current form: the scan keeps the list";
  std::string error;
  // The selector is cut off before its closing tags. The caller gets no entries and a message that
  // quotes the whole selector.
  EXPECT_EQ(Selected("<s><formfilter>", forms[2], &error), Names{});
  EXPECT_EQ(error, "selector is not well formed: <s><formfilter>");
  ProbeScript unowned;
  std::string message;
  EXPECT_TRUE(unowned.Qry_Select("<s/>", message).empty()) << "without a document no forms";
}

TEST_F(CasebookScriptSelection, TheItemFilterChoosesItemsOnTheChosenForms)
{
  AddItem<formItem>(*forms[0], "Driver");
  AddItem<formItem>(*forms[2], "Driver");
  AddItem<formItem>(*forms[2], "Owner");
  // Without a form filter the search covers all four forms, so the Driver of A and that of C are
  // both found.
  EXPECT_EQ(Selected("<s><itemfilter><name>Driver</name></itemfilter></s>", nullptr), (Names{"A:Driver", "C:Driver"}));
  // The name search matches a part of the name: "r" occurs in both Driver and Owner. The form
  // filter leaves C alone, so the Driver on A drops out.
  EXPECT_EQ(Selected("<s><formfilter><context>this</context></formfilter><itemfilter><namesearch>r</namesearch>"
                     "</itemfilter></s>",
                     forms[2]),
            (Names{"C:Driver", "C:Owner"}));
}

// A script object that records the form names its ready callback is given and fails, the way a
// script's failures reach the system, for the form named `failing`.
class ReadyRecorder : public CasebookScript {
public:
  // The two luabind exceptions that a call into a script can raise here; the announcing loop has
  // to handle both.
  enum class Failure { LuaError, CastFailed };

  // Owns a small Lua state of its own. Its one use is to carry the error message on its stack,
  // where the exceptions' handler finds it.
  ReadyRecorder() : state(luaL_newstate(), lua_close) {}
  void CasebookReady(const std::string& zerurizName, const std::string& formName) override
  {
    // Recorded before the throw, so a form whose callback fails still appears in the list of
    // calls.
    calls.push_back(zerurizName + " " + formName);
    // With no failing name set this returns for any named form, and the recorder just records.
    if (formName != failing)
      return;
    // The message goes on the stack first, since the exceptions hand over the state and not a
    // text. Whoever catches them must take it off again.
    lua_pushstring(state.get(), "ready failed");
    if (failure == Failure::LuaError)
      throw luabind::error(state.get());
    throw luabind::cast_failed(state.get(), luabind::type_id(typeid(CasebookScript)));
  }

  std::unique_ptr<lua_State, void (*)(lua_State*)> state;
  Names calls;
  std::string failing;
  Failure failure = Failure::LuaError;
};

class CasebookScriptReady : public ScriptCasebookFixture {};

TEST_F(CasebookScriptReady, OnlyACasebookWithFormsIsAnnounced)
{
  ReadyRecorder script;
  script.SetOwners(casebook.get(), nullptr);
  script.Exec_CasebookReadyAll();
  EXPECT_EQ(script.calls, Names{}) << "a casebook without forms";
  AddForm("Vehicle", "Veh/Occ: 1");
  AddForm("Summary", "Crash Summary");
  // The casebook now has forms, so an empty list of calls here can come only from the missing
  // owner.
  script.SetOwners(nullptr, nullptr);
  script.Exec_CasebookReadyAll();
  EXPECT_EQ(script.calls, Names{}) << "a script object without a casebook";
  script.SetOwners(casebook.get(), nullptr);
  script.Exec_CasebookReadyAll();
  // The zeruriz name is stripped of spaces and punctuation, so "Veh/Occ: 1" becomes "VehOcc1"; the
  // form name is passed on as it is. Two calls in all also confirm that the earlier attempts added
  // none.
  EXPECT_EQ(script.calls, (Names{"VehOcc1 Vehicle", "CrashSummary Summary"}));
  EXPECT_EQ(LogMessages(log.Text(), "ERR "), Names{});
}

TEST_F(CasebookScriptReady, AFailingFormIsLoggedAndTheNextFormIsStillAnnounced)
{
  AddForm("A", "First");
  AddForm("B", "Second");
  AddForm("C", "Third");
  struct Case {
    const char* label;
    ReadyRecorder::Failure failure;
    const char* logged;
  };
  const Case cases[] = {
      {"a Lua error", ReadyRecorder::Failure::LuaError,
       "Error: luabind::error exception. Error message from Lua is: ready failed"},
      {"a failed cast", ReadyRecorder::Failure::CastFailed,
       "Error: cast_failed exception. Error message from Lua is: ready failed"},
  };
  for (const Case& c : cases) {
    // The captured log grows over both cases, so the count taken here marks where the records of
    // this case begin.
    const std::size_t earlier = LogMessages(log.Text(), "ERR ").size();
    ReadyRecorder script;
    script.SetOwners(casebook.get(), nullptr);
    script.failing = "B";
    script.failure = c.failure;
    script.Exec_CasebookReadyAll();
    // The third form follows the failing second one, which shows that the exception is caught per
    // form and not around the whole loop.
    EXPECT_EQ(script.calls, (Names{"First A", "Second B", "Third C"})) << c.label;
    const Names errors = LogMessages(log.Text(), "ERR ");
    // Compares what was added after the mark, which must be exactly one record with the text for
    // this kind of exception.
    EXPECT_EQ(Names(errors.begin() + static_cast<std::ptrdiff_t>(earlier), errors.end()), Names{c.logged}) << c.label;
    EXPECT_EQ(lua_gettop(script.state.get()), 0) << c.label << ": the message was taken off the stack";
    EXPECT_EQ(script.Qry_CurrentForm(), nullptr) << c.label;
  }
}

// The item services through the scripts' own calls, on the real manager.
class CasebookScriptServices : public ScriptCasebookFixture {
protected:
  // Builds two forms whose values reveal what a service reads. Plate has the text "printed" but
  // "ABC 123" as property 2000, both boxes hold "Yes" so that they differ just in being checked,
  // and the combo has a text but no property 2000. The second form repeats the name Plate to
  // expose a service that reaches too far.
  CasebookScriptServices()
  {
    form = &AddForm("Vehicle", "Vehicle");
    other = &AddForm("Other", "Other");
    plate = &AddItem<fiText>(*form, "Plate");
    plate->SetProperty(2000, "ABC 123");
    plate->SetText(form, {}, "printed");
    checked = &AddItem<fiCBox>(*form, "Towed", "Towing");
    checked->SetProperty(2000, "Yes");
    checked->SetChecked(true);
    unchecked = &AddItem<fiCBox>(*form, "Damaged", "Damage");
    unchecked->SetProperty(2000, "Yes");
    unchecked->SetChecked(false);
    colour = &AddItem<fiCombo>(*form, "Colour");
    colour->SetText(form, {}, "shown");
    AddItem<formItem>(*other, "Plate");
    manager = LoadedManager();
    // Comes last, so that changes made while building do not count and a set flag in a test is the
    // work of the service under test.
    casebook->SetModifiedFlag(false);
  }
  void Run(const std::string& text) { EXPECT_TRUE(manager->Exec_RunString(text)) << text << "\n" << log.Text(); }
  // The rows of "resultset" as "formname/formguid/formitem/result(type)".
  std::string ResultSet()
  {
    // The Lua type is added to each row because tostring alone would make the boolean true and the
    // string "true" look alike.
    return Eval(*manager, R"lua((function()
        local rows = {}
        for _, row in ipairs(resultset) do
          rows[#rows + 1] = row.formname .. "/" .. row.formguid .. "/" .. row.formitem .. "/" ..
                            tostring(row.result) .. "(" .. type(row.result) .. ")"
        end
        return table.concat(rows, "|")
      end)())lua");
  }

  kDrawing* form = nullptr;
  kDrawing* other = nullptr;
  fiText* plate = nullptr;
  fiCBox* checked = nullptr;
  fiCBox* unchecked = nullptr;
  fiCombo* colour = nullptr;
  std::unique_ptr<CDocScriptMgr> manager;
};

TEST_F(CasebookScriptServices, GetPropertyFillsTheResultSetAndAnUncheckedBoxGivesAnEmptyResult)
{
  // The search for "." matches every item name. The rows come in name order, Colour to Towed,
  // although Plate was added first.
  Run("theScript:CasebookItemGetProperty('<s><formfilter><name>Vehicle</name></formfilter>"
      "<itemfilter><namesearch>.</namesearch></itemfilter></s>', 2000)");
  // Colour has no property 2000 and Damaged is not checked; both still get a row, with an empty
  // string as the result.
  EXPECT_EQ(ResultSet(),
            "Vehicle/Vehicle/Colour/(string)|Vehicle/Vehicle/Damaged/(string)|"
            "Vehicle/Vehicle/Plate/ABC 123(string)|Vehicle/Vehicle/Towed/Yes(string)");
  Run("theScript:CasebookItemGetProperty('<s><itemfilter><name>Plate</name></itemfilter></s>', 0)");
  EXPECT_EQ(Eval(*manager, "#resultset"), "0") << "property 0 selects nothing";
}

TEST_F(CasebookScriptServices, GetFlagGivesLuaBooleans)
{
  // The flag is given as "set,mask", here mask 1 of set 6. The rows arrive as real Lua booleans,
  // so a script can test them directly; the string "false" would count as true.
  Run("theScript:CasebookItemGetFlag('<s><itemfilter><type>checkbox</type></itemfilter></s>', '6,1')");
  EXPECT_EQ(ResultSet(), "Vehicle/Vehicle/Towed/true(boolean)|Vehicle/Vehicle/Damaged/false(boolean)");
  Run("theScript:CasebookItemGetFlag('<s><itemfilter><type>checkbox</type></itemfilter></s>', '61')");
  EXPECT_EQ(Eval(*manager, "#resultset"), "0") << "no comma: set 0";
  // Fault mended: the mask wrapped to 1 and the towed box answered true.
  Run("theScript:CasebookItemGetFlag('<s><itemfilter><type>checkbox</type></itemfilter></s>', '6,-99999999999')");
  EXPECT_EQ(Eval(*manager, "#resultset"), "0") << "a mask below the 32-bit range names no flag";
}

TEST_F(CasebookScriptServices, SetPropertyChangesOnlyWhatDiffers)
{
  const std::string selector =
      "<s><formfilter><name>Vehicle</name></formfilter><itemfilter><name>Plate</name>"
      "</itemfilter></s>";
  // The three calls build on each other: writing the value already there must not mark the
  // casebook as modified, a new value must, and an empty one takes the entry out of the map
  // instead of storing an empty text.
  Run("theScript:CasebookItemSetProperty('" + selector + "', 2000, 'ABC 123')");
  EXPECT_FALSE(casebook->IsModified()) << "the same value";
  Run("theScript:CasebookItemSetProperty('" + selector + "', 2000, 'XYZ 9')");
  EXPECT_EQ(plate->Qry_Property(2000), "XYZ 9");
  EXPECT_TRUE(casebook->IsModified());
  Run("theScript:CasebookItemSetProperty('" + selector + "', 2000, '')");
  EXPECT_EQ(plate->Qry_Properties().count(2000), 0u) << "an empty value removes it";
}

TEST_F(CasebookScriptServices, SetFlagHidingAFormPageRefreshesTheNavigator)
{
  NamedRecordingFrame::Events events;
  NamedRecordingFrame frame(events, "frame");
  // A minimal view whose one real answer is its parent frame. That is the way from the casebook to
  // the recording frame, so a refresh shows up among the events.
  struct View : IDocumentView {
    explicit View(IEditorFrame& f) : frame(f) {}
    void SendMessage(UINT, WPARAM, LPARAM) override {}
    void OnUpdate(LPARAM) override {}
    IEditorFrame* GetParentFrame() override { return &frame; }
    IEditorFrame& frame;
  } view(frame);
  casebook->AddView(&view);
  // The callback is defined in Lua because the refresh needs a current form, and a form is current
  // only during a callback. The mask 67108864 is the 0x4000000 checked below, written in decimal.
  Run("function CasebookLuaScript:FormReady(z, f)\n"
      "  self:CasebookItemSetFlag('<s><formfilter><context>this</context></formfilter></s>', '1,67108864', true)\n"
      "end");
  manager->Ntfy_FormReady(FormOf(*form));
  EXPECT_NE(form->Qry_Flag(1, 0x4000000), 0u);
  EXPECT_TRUE(casebook->IsModified());
  // One message for one hidden page; the list is compared whole, so a second refresh would fail
  // the test.
  EXPECT_EQ(events, NamedRecordingFrame::Events{"frame 1822"});
  Run("theScript:CasebookItemSetFlag('<s><formfilter><name>Other</name></formfilter></s>', '1,67108864', true)");
  EXPECT_EQ(events.size(), 1u) << "outside a callback: no current form, no refresh";
  // The view and its frame are locals, while the casebook belongs to the fixture and lives longer,
  // so the view has to be taken out before the test ends.
  casebook->RemoveView(&view);
}

TEST_F(CasebookScriptServices, TextAndComboServicesTouchOnlyTheirKind)
{
  // The selector asks for combos on purpose. The text service puts its own type in place of the
  // given one, so Plate is changed and the combo is left alone.
  Run("theScript:CasebookItemSetTextValue('<s><formfilter><name>Vehicle</name></formfilter>"
      "<itemfilter><namesearch>.</namesearch><type>combo</type></itemfilter></s>', 'typed')");
  ASSERT_NE(plate->Qry_Style().Qry_Text(), nullptr);
  EXPECT_EQ(plate->Qry_Style().Qry_Text()->Qry_String(), "typed") << "the type forced to text";
  EXPECT_TRUE(casebook->IsModified());
  EXPECT_EQ(colour->Qry_Style().Qry_Text()->Qry_String(), "shown") << "a combo is no text item";
  // The combo has no table to take a code from: what tells it was chosen is the modified mark.
  casebook->SetModifiedFlag(false);
  Run("theScript:CasebookItemSetCombo('<s><itemfilter><name>Plate</name></itemfilter></s>', 'RED')");
  EXPECT_FALSE(casebook->IsModified()) << "a text item is no combo";
  // This selector has no type element at all and matches every name. The service adds the type
  // itself, so the combo is reached and Plate keeps "typed".
  Run("theScript:CasebookItemSetCombo('<s><itemfilter><namesearch>.</namesearch></itemfilter></s>', 'RED')");
  EXPECT_TRUE(casebook->IsModified()) << "the type element made, the combo chosen";
  EXPECT_EQ(plate->Qry_Style().Qry_Text()->Qry_String(), "typed");
}

TEST_F(CasebookScriptServices, EmptyClearsTheSelectedItems)
{
  // Gives Plate a text to lose. The modified flag is then cleared, so that it tells about the
  // emptying and not about this call.
  Run("theScript:CasebookItemSetTextValue('<s><itemfilter><name>Plate</name></itemfilter></s>', 'gone soon')");
  casebook->SetModifiedFlag(false);
  Run("theScript:CasebookItemEmpty('<s><formfilter><name>Vehicle</name></formfilter>"
      "<itemfilter><name>Plate</name></itemfilter></s>')");
  EXPECT_EQ(plate->Qry_Value(), "");
  EXPECT_TRUE(casebook->IsModified());
}

TEST_F(CasebookScriptServices, EventRegisterWritesHandlersOnlyOnTheCurrentForm)
{
  // The selector does match Plate, but with no current form nothing is registered.
  Run("theScript:EventRegister('<s><itemfilter><name>Plate</name></itemfilter></s>', 5, 'Outside')");
  EXPECT_EQ(plate->Qry_ScriptHandlers().count(5), 0u) << "outside a callback";
  // The first selector has no form filter and so also fits the Plate on the other form; the check
  // at the end shows that it gets no handler. The second has no item filter and therefore means
  // the page, whose handler is stored on the form.
  Run("function CasebookLuaScript:FormReady(z, f)\n"
      "  self:EventRegister('<s><itemfilter><name>Plate</name></itemfilter></s>', 5, 'Clicked')\n"
      "  self:EventRegister('<s><formfilter><context>this</context></formfilter></s>', 101, 'Manage')\n"
      "end");
  manager->Ntfy_FormReady(FormOf(*form));
  EXPECT_EQ(plate->Qry_ScriptHandlers().at(5), "Clicked");
  EXPECT_EQ(form->Qry_ScriptHandlers().at(101), "Manage") << "the page itself";
  // Finds the item by name through the form's index, since the fixture keeps no pointer to this
  // second Plate.
  const formItem* otherPlate =
      dynamic_cast<const formItem*>(other->Qry_FormItemById(other->Qry_FormIndex()->Qry_Keys().at("Plate")));
  ASSERT_NE(otherPlate, nullptr);
  EXPECT_EQ(otherPlate->Qry_ScriptHandlers().count(5), 0u) << "an item of another form";
}

TEST_F(CasebookScriptServices, AServiceOnSomethingElseIsALuaError)
{
  // Called with a dot, so the empty table takes the place of the object. The binding has to answer
  // with a Lua error that fails the run and is logged.
  EXPECT_FALSE(manager->Exec_RunString("CasebookScript.CasebookItemEmpty({}, '<s/>')"));
  EXPECT_NE(log.Text().find("no CasebookScript"), std::string::npos);
  // The property number is left out, and a call with too few arguments fails the run in the same
  // way.
  EXPECT_FALSE(manager->Exec_RunString("theScript:CasebookItemGetProperty('<s/>')"));
}

}  // namespace
}  // namespace casebook_script_test
