// The properties dialogs in frames of the user interface, as a user types
// and clicks: OK pressed right after a value the engine refuses was typed
// judges what the field shows (the dialog stays open, the object as it was,
// the engine's words beside the field); a field left with such a value
// gets its value back, shows why beside it, and OK then closes the dialog
// with the value kept.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/command/common.h"
#include "gui/dialogs/AquiferDialogs.h"
#include "gui/dialogs/AquitardDialogs.h"
#include "gui/dialogs/CurviDialogs.h"
#include "gui/dialogs/DialogManager.h"
#include "gui/dialogs/VarelDialogs.h"
#include "gui/dialogs/WellDialogs.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/Aquifers.h"
#include "gui/model/Aquitards.h"
#include "gui/model/CurviStrings.h"
#include "gui/model/ModelKey.h"
#include "gui/model/ShellSettings.h"
#include "gui/model/Varels.h"
#include "gui/model/Wells.h"
#include "gui/tools/CurviTools.h"
#include "gui/tools/WellTools.h"
#include "tests/gui/engine_model_fixture.h"
#include "tests/gui/interface.h"
#include "tests/gui/model/engine_refusals.h"
#include "tests/gui/model/model_access.h"
#include "tests/gui/model/test_objects.h"

namespace dialog_refusal_frames_test {

using aem::Code;
using aem::Point2d;
using aem::Type;
using gui_test::Interface;

class DialogFramesTest : public gui_test::ToolHostTest {
 public:
  using ToolHostTest::Container;

  // Layer 1 as "perm 10", "thic 10", "base 0" leave it, read back.
  aem::InfAquifer_c* Global() {
    const int one = 1;
    double base = 0, conductivity = 10, thickness = 10, porosity = 0.3;
    int entered = nuvek::LTRUE;
    FTRANaqputlayer(&one, &base, &conductivity, &thickness, &porosity, &entered);
    aem::InfAquifersFromNUVEK(Container());
    return aem::FindInfAquifer(Container(), 1);
  }
  aem::HeadWell_c* Well() {
    aem::HeadWell_c* w = aem::AddHeadWell(Container());
    w->PutLayer(1);
    EXPECT_FALSE(w->PutPosition({20, 50}));
    EXPECT_FALSE(w->PutRadius(0.25));
    return w;
  }
  // An inhomogeneity setting the conductivity 15 in a square of layer 1.
  aem::PolyAquifer_c* Inhomogeneity() {
    Global();
    aem::PolyAquifer_c* a = aem::NewPolyAquifer(Container());
    a->PutPolygon(model_test::AddSquare(Container(), 0, 0, 100, "SQ"), aem::ModelKey());
    a->PutLayer(1);
    EXPECT_FALSE(a->PutPosition({20, 50}));
    a->PutHasPerm(1);
    EXPECT_FALSE(a->PutPerm(15));
    return a;
  }
  aem::CU_c* ResistancePoint() {
    return model_test::AddStringWithDataPoint(Container(), Code(Type::ResCU), {0, 0}, {100, 0}, {40, 0});
  }
  // A given-strength varel and a surface resistance aquitard point in a
  // square of layer 1, as their add tools make them.
  aem::ZYGiven_c* GivenVarel() {
    aem::NewVarel start;
    start.polygon = static_cast<aem::Polygon_c*>(model_test::AddSquare(Container(), 0, 0, 100, "VA"));
    start.at = Point2d(20, 50);
    start.strength = 0.5;
    const aem::Made<aem::ZYGiven_c> made = aem::AddGivenVarel(Container(), start);
    EXPECT_FALSE(made.refusal);
    return made.object;
  }
  aem::AT_c* AquitardPoint() {
    aem::PolygonBase_c* square = model_test::AddSquare(Container(), 0, 0, 100, "AT");
    const aem::Made<aem::AT_c> made = aem::AddATPointAt(Container(), Code(Type::ResAquitard), square, {20, 50});
    EXPECT_FALSE(made.refusal);
    return made.object;
  }
  // The dialog opened on the object, nothing waiting to be sent.
  void Open(aem::AEMObject_c* object) {
    host_.OpenProperties(object);
    for (int i = 0; i < 4; ++i) Frame();
    for (int kind = 0; kind < aem::kKindCount; ++kind) Values().ClearChanged(kind);
  }
  // What a frame draws: the top properties dialog, or what a test sets.
  void Frame() { ui_.Frame(draw_); }
  void Click(ImVec2 at) { ui_.Click(at, draw_); }
  // A point of the item of that label in the window.
  ImVec2 Find(const char* window, const char* label) { return ui_.FindItem(window, label, draw_); }
  // The field of that label typed over with the text.
  void Type(const char* window, const char* label, const char* text) {
    ASSERT_TRUE(ui_.TypeInto(window, label, text, draw_)) << label;
  }
  // The field of that label typed over and OK clicked at once, so that the
  // press on OK leaves the field; OK's place (x below 0 when not found).
  ImVec2 TypeThenOk(const char* dialog, const char* label, const char* typed) {
    const ImVec2 ok = Find(dialog, "OK");
    if (ok.x < 0.0f) return ok;
    Type(dialog, label, typed);
    Click(ok);
    Frame();
    return ok;
  }
  // The dialog is still open on the object, which still holds what it held,
  // and nothing waits to be sent.
  void ExpectStillOpen(const char* dialog, const aem::AEMObject_c& object, double held, double before) {
    EXPECT_TRUE(Interface::PopupShown(dialog));
    EXPECT_EQ(Dialogs().Depth(), 1);
    EXPECT_TRUE(object.DialogOpen());
    EXPECT_EQ(held, before);
    EXPECT_FALSE(Values().HasChanges());
  }
  const aem::FieldNote* Note() {
    aem::DialogRecord* r = Dialogs().TopRecord();
    if (auto* s = dynamic_cast<aem::AquiferDialogState*>(r)) return &s->note;
    if (auto* s = dynamic_cast<aem::WellDialogState*>(r)) return &s->note;
    if (auto* s = dynamic_cast<aem::CurviDialogState*>(r)) return &s->note;
    if (auto* s = dynamic_cast<aem::VarelDialogState*>(r)) return &s->note;
    if (auto* s = dynamic_cast<aem::AquitardDialogState*>(r)) return &s->note;
    return nullptr;
  }

  Interface ui_;
  std::function<void()> draw_ = [this] { Dialogs().ShowTopDialog(host_); };
};

// A dialog with a field of a value the engine refuses: its object, the
// dialog's title, the field, a value typed that the engine refuses with its
// words, and what the object holds of that field.
struct Refusable {
  const char* dialog;
  std::function<aem::AEMObject_c*(DialogFramesTest&)> make;
  const char* field;
  const char* typed;
  const char* refusal;
  std::function<double(aem::AEMObject_c&)> held;
  // The field's label, where it is not its name.
  const char* label = nullptr;
};

void PrintTo(const Refusable& r, std::ostream* os) { *os << r.dialog; }

const Refusable kDialogs[] = {
    {"Global Aquifer Properties", [](DialogFramesTest& t) -> aem::AEMObject_c* { return t.Global(); },
     "Hydraulic Cond.", "-5", model_test::kConductivityRefused,
     [](aem::AEMObject_c& o) { return dynamic_cast<aem::Aquifer_c&>(o).Perm(); }},
    {"Head-Specified Well", [](DialogFramesTest& t) -> aem::AEMObject_c* { return t.Well(); }, "Radius", "-1",
     model_test::kRadiusRefused, [](aem::AEMObject_c& o) { return dynamic_cast<aem::Well_c&>(o).Radius(); }},
    {"Resistance String Data", [](DialogFramesTest& t) -> aem::AEMObject_c* { return t.ResistancePoint(); },
     "Resistance", "-5", model_test::kConditionsRefused,
     // Head, resistance.
     [](aem::AEMObject_c& o) { return dynamic_cast<aem::CURes_c&>(o).Values()[1]; }},
    {"Aquifer Inhomogeneity", [](DialogFramesTest& t) -> aem::AEMObject_c* { return t.Inhomogeneity(); },
     "Permeability", "-5", model_test::kConductivityRefused,
     [](aem::AEMObject_c& o) { return dynamic_cast<aem::Aquifer_c&>(o).Perm(); }, "##Perm"},
};

class EveryDialog : public DialogFramesTest, public ::testing::WithParamInterface<Refusable> {};

// Typed and OK clicked at once: the press on OK leaves the field, and OK
// judges the value it shows. The dialog stays open, the object keeps its
// value, and the engine's words show beside the field; the field then has
// its value back.
TEST_P(EveryDialog, OkRightAfterARefusedValueKeepsTheDialogOpen) {
  const Refusable& r = GetParam();
  aem::AEMObject_c* object = r.make(*this);
  const double before = r.held(*object);
  Open(object);
  ASSERT_TRUE(Interface::PopupShown(r.dialog));
  ASSERT_GE(TypeThenOk(r.dialog, r.label != nullptr ? r.label : r.field, r.typed).x, 0.0f);
  ExpectStillOpen(r.dialog, *object, r.held(*object), before);
  const aem::FieldNote* note = Note();
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->field, r.field);
  EXPECT_EQ(note->text, r.refusal);
  // The window is as wide as its widest row, the field with the words
  // beside it: none of them is cut off.
  Frame();
  const ImGuiWindow* w = ImGui::FindWindowByName(r.dialog);
  ASSERT_NE(w, nullptr);
  EXPECT_LE(w->ContentSizeIdeal.x + 2.0f * ImGui::GetStyle().WindowPadding.x, w->Size.x + 1.0f);
}

// Typed and left with Enter: the field has its value back at once, says
// why beside it and in the console, and OK closes the dialog with the
// value kept.
TEST_P(EveryDialog, AFieldLeftWithARefusedValueGetsItsValueBack) {
  const Refusable& r = GetParam();
  aem::AEMObject_c* object = r.make(*this);
  const double before = r.held(*object);
  Open(object);
  const ImVec2 ok = Find(r.dialog, "OK");
  ASSERT_GE(ok.x, 0.0f);
  Type(r.dialog, r.label != nullptr ? r.label : r.field, r.typed);
  ui_.PressEnter();
  Frame();
  Frame();
  const aem::FieldNote* note = Note();
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->field, r.field);
  EXPECT_EQ(note->text, r.refusal);
  ASSERT_FALSE(host_.lines.empty());
  // The console names the field by its label, also where the label shows
  // beside the field's box.
  const std::string named = std::string("The field \"") + r.field + "\"";
  EXPECT_EQ(host_.lines.back(), named + ": " + r.refusal + " The field keeps its value.");
  Click(ok);
  Frame();
  EXPECT_FALSE(Interface::PopupShown(r.dialog));
  EXPECT_EQ(Dialogs().Depth(), 0);
  EXPECT_EQ(r.held(*object), before);
}

// The add tools' options windows take no default value the objects'
// setters would refuse for the objects they make: the value stays, and the
// engine's words show beside the field. One the setters take is taken.
TEST_F(DialogFramesTest, TheAddToolsWindowsRefuseDefaultsTheSettersRefuse) {
  aem::AddWellTool_c wells(host_, nullptr);
  aem::AddCUTool_c points(host_, nullptr);
  points.m_sdType = Code(Type::ResCU);
  const struct {
    aem::Tool_c* tool;
    const char* window;
    const char* field;
    const char* typed;
    std::function<float()> value;
    float before, after;
  } cases[] = {
      {&wells, "Add Wells", "Default Radius", "0", [this] { return host_.toolChoices.wellRadius; }, 0.03f, 0.03f},
      {&wells, "Add Wells", "Default Radius", "0.5", [this] { return host_.toolChoices.wellRadius; }, 0.03f, 0.5f},
      {&points, "Add String Data Points (SDs)", "Default Width", "0",
       [this] { return host_.Settings().cuDefaults.width; }, 1.0f, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.typed);
    host_.toolChoices.wellRadius = 0.03f;
    host_.lines.clear();
    aem::Tool_c* tool = c.tool;
    draw_ = [tool] { tool->ShowToolDialog(); };
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_EQ(c.value(), c.before);
    // The window gives its first field the keyboard as it appears: a click
    // beside it leaves the field, so that the click into it selects its text.
    Click(ImVec2(990, 690));
    Type(c.window, c.field, c.typed);
    EXPECT_EQ(c.value(), c.after) << "while typed";
    ui_.PressEnter();
    Frame();
    Frame();
    EXPECT_EQ(c.value(), c.after);
  }
}

// A number field of a dialog: its object, the dialog's title, the field's
// name and label, and what the object holds of that field.
struct NumberField {
  const char* dialog;
  std::function<aem::AEMObject_c*(DialogFramesTest&)> make;
  const char* field;
  std::function<double(aem::AEMObject_c&)> held;
  const char* label = nullptr;
};

void PrintTo(const NumberField& f, std::ostream* os) { *os << f.dialog << ", " << f.field; }

const NumberField kNumberFields[] = {
    {"Global Aquifer Properties", [](DialogFramesTest& t) -> aem::AEMObject_c* { return t.Global(); },
     "Hydraulic Cond.", [](aem::AEMObject_c& o) { return dynamic_cast<aem::Aquifer_c&>(o).Perm(); }},
    {"Global Aquifer Properties", [](DialogFramesTest& t) -> aem::AEMObject_c* { return t.Global(); },
     "Reference Head", [](aem::AEMObject_c& o) { return dynamic_cast<aem::InfAquifer_c&>(o).RefHead(); }},
    {"Aquifer Inhomogeneity", [](DialogFramesTest& t) -> aem::AEMObject_c* { return t.Inhomogeneity(); },
     "Permeability", [](aem::AEMObject_c& o) { return dynamic_cast<aem::Aquifer_c&>(o).Perm(); }, "##Perm"},
    {"Head-Specified Well", [](DialogFramesTest& t) -> aem::AEMObject_c* { return t.Well(); }, "Radius",
     [](aem::AEMObject_c& o) { return dynamic_cast<aem::Well_c&>(o).Radius(); }},
    {"Head-Specified Well", [](DialogFramesTest& t) -> aem::AEMObject_c* { return t.Well(); }, "Head",
     [](aem::AEMObject_c& o) { return dynamic_cast<aem::HeadWell_c&>(o).Head(); }},
    {"Head-Specified Well", [](DialogFramesTest& t) -> aem::AEMObject_c* { return t.Well(); }, "x",
     [](aem::AEMObject_c& o) { return dynamic_cast<aem::Point_c&>(o).Position().real(); }},
    {"Resistance String Data", [](DialogFramesTest& t) -> aem::AEMObject_c* { return t.ResistancePoint(); },
     "Width", [](aem::AEMObject_c& o) { return dynamic_cast<aem::CU_c&>(o).Width(); }},
    {"Given-Strength VAREL", [](DialogFramesTest& t) -> aem::AEMObject_c* { return t.GivenVarel(); }, "Strength",
     [](aem::AEMObject_c& o) { return dynamic_cast<aem::ZYGiven_c&>(o).Strength(); }},
    {"Surface Resistance Aquitard", [](DialogFramesTest& t) -> aem::AEMObject_c* { return t.AquitardPoint(); },
     "Delta", [](aem::AEMObject_c& o) { return dynamic_cast<aem::AT_c&>(o).Delta(); }},
};

class EveryNumberField : public DialogFramesTest, public ::testing::WithParamInterface<NumberField> {};

// Typed and OK clicked at once, a text the field itself refuses (a number
// beyond its limit, or no number) keeps the dialog open as a value the
// engine refuses does: the object keeps its value, nothing is flagged, and
// the reason stands beside the field; the console's line names the field by
// its label.
TEST_P(EveryNumberField, OkRightAfterATextTheFieldRefusesKeepsTheDialogOpen) {
  const NumberField& f = GetParam();
  // The coordinates' note stands beside them as a whole.
  const std::string noted = std::string(f.field) == "x" ? aem::kCoordinatesNote : f.field;
  for (const char* typed : {"1e13", "-"}) {
    SCOPED_TRACE(typed);
    aem::AEMObject_c* object = f.make(*this);
    const double before = f.held(*object);
    Open(object);
    ASSERT_TRUE(Interface::PopupShown(f.dialog));
    host_.lines.clear();
    const ImVec2 ok = TypeThenOk(f.dialog, f.label != nullptr ? f.label : f.field, typed);
    ASSERT_GE(ok.x, 0.0f);
    ExpectStillOpen(f.dialog, *object, f.held(*object), before);
    const aem::FieldNote* note = Note();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->field, noted);
    EXPECT_EQ(note->text, aem::kFieldNumberNote);
    ASSERT_FALSE(host_.lines.empty());
    EXPECT_EQ(host_.lines.back(), std::string("The field \"") + f.field + "\": " + aem::kFieldNumberRefused);
    // The next press is the user's own: OK then closes with the value kept.
    Click(ok);
    Frame();
    EXPECT_FALSE(Interface::PopupShown(f.dialog));
    EXPECT_EQ(Dialogs().Depth(), 0);
    EXPECT_EQ(f.held(*object), before);
  }
}

// The engine keeps no label of a string data point, so its dialog has no
// label to type (one typed would be lost in the model file): the row shows
// the label of the point's string, which the file keeps, and typing there
// changes nothing.
TEST_F(DialogFramesTest, AStringDataPointShowsItsStringsLabelInsteadOfOneOfItsOwn) {
  aem::CU_c* point = ResistancePoint();
  ASSERT_NE(point, nullptr);
  aem::ModelTestAccess::PutName(*point->GetString(), "RIVER");
  Open(point);
  const char* dialog = "Resistance String Data";
  ASSERT_TRUE(Interface::PopupShown(dialog));
  EXPECT_LT(Find(dialog, "Label").x, 0.0f);
  const ImGuiWindow* w = ImGui::FindWindowByName(dialog);
  ASSERT_NE(w, nullptr);
  const ImGuiID field = ImHashStr("String", 0, w->ID);
  ASSERT_GE(Find(dialog, "String").x, 0.0f);
  Type(dialog, "String", "SEA");
  EXPECT_EQ(ImGui::GetCurrentContext()->ActiveId, field);
  Click(Find(dialog, "OK"));
  Frame();
  EXPECT_FALSE(Interface::PopupShown(dialog));
  EXPECT_EQ(std::string(point->GetString()->Name()), "RIVER");
  EXPECT_EQ(point->Label(), "");
}

INSTANTIATE_TEST_SUITE_P(Fields, EveryNumberField, ::testing::ValuesIn(kNumberFields),
                         [](const ::testing::TestParamInfo<NumberField>& row) {
                           std::string name;
                           for (const char* c : {row.param.dialog, row.param.field})
                             for (; *c != '\0'; ++c)
                               if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

INSTANTIATE_TEST_SUITE_P(Dialogs, EveryDialog, ::testing::ValuesIn(kDialogs),
                         [](const ::testing::TestParamInfo<Refusable>& row) {
                           std::string name;
                           for (const char* c = row.param.dialog; *c != '\0'; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

}  // namespace dialog_refusal_frames_test
