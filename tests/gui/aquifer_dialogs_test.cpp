// The rules of the aquifer dialogs' buttons without a frame or a click: the
// record a dialog opens with, what OK and Cancel store from it and in which
// precision, what they refuse, which flags they raise; the settings window's
// OK.
#include <gtest/gtest.h>

#include <iomanip>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "gui/dialogs/AquiferDialogs.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/Aquifers.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/ModelKey.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/Polygons.h"
#include "gui/model/ShellSettings.h"
#include "tests/gui/engine_model_fixture.h"
#include "tests/gui/model/fake_view.h"
#include "tests/gui/shell_fixture.h"

namespace aquifer_dialogs_test {

using aem::AquiferEdit;
using aem::InfAquifer_c;
using aem::Point2d;
using aem::PolyAquifer_c;

// The four properties as the record and the object name them.
struct Property {
  const char* name;
  float AquiferEdit::*edit;
  double (aem::Aquifer_c::*value)() const;
  double aem::AquiferValues::*stored;
  bool AquiferEdit::*has;
  int (PolyAquifer_c::*set)() const;
};
const Property kProperties[] = {
    {"base", &AquiferEdit::base, &aem::Aquifer_c::Base, &aem::AquiferValues::base, &AquiferEdit::hasBase,
     &PolyAquifer_c::HasBase},
    {"perm", &AquiferEdit::perm, &aem::Aquifer_c::Perm, &aem::AquiferValues::perm, &AquiferEdit::hasPerm,
     &PolyAquifer_c::HasPerm},
    {"thick", &AquiferEdit::thick, &aem::Aquifer_c::Thick, &aem::AquiferValues::thick, &AquiferEdit::hasThick,
     &PolyAquifer_c::HasThick},
    {"por", &AquiferEdit::por, &aem::Aquifer_c::Por, &aem::AquiferValues::por, &AquiferEdit::hasPor,
     &PolyAquifer_c::HasPor},
};

// What the tests compare of an aquifer: every value the dialogs store, as
// doubles, so that a value that passed through single precision shows.
struct Stored {
  Point2d position;
  double base, perm, thick, por, refHead;
  int hasBase, hasPerm, hasThick, hasPor, layerSet, refSet;
  auto Tied() const {
    return std::tie(position, base, perm, thick, por, refHead, hasBase, hasPerm, hasThick, hasPor, layerSet, refSet);
  }
  bool operator==(const Stored& other) const { return Tied() == other.Tied(); }
};
void PrintTo(const Stored& s, std::ostream* os) {
  *os << std::setprecision(17) << "at " << s.position << " base " << s.base << " perm " << s.perm << " thick "
      << s.thick << " por " << s.por << " head " << s.refHead << " has " << s.hasBase << s.hasPerm << s.hasThick
      << s.hasPor << " set " << s.layerSet << s.refSet;
}
Stored StoredOf(const InfAquifer_c& a) {
  return {a.Position(), a.Base(), a.Perm(), a.Thick(), a.Por(), a.RefHead(), 0, 0, 0, 0, a.LayerSet(), a.RefSet()};
}
Stored StoredOf(const PolyAquifer_c& a) {
  return {a.Position(), a.Base(), a.Perm(), a.Thick(), a.Por(), 0.0,
          a.HasBase(),  a.HasPerm(), a.HasThick(), a.HasPor(), 0, 0};
}

// Values that single precision does not hold exactly, so that a field that
// stores what it was not asked to store shows.
constexpr double kBase = -12.3, kPerm = 10.3, kThick = 7.7, kPor = 0.3, kRefHead = 4.1;
const Point2d kAt{100.3, 50.7};

class AquiferDialogsTest : public gui_test::EngineModelTest {
 protected:
  // Layer 1's global aquifer, entered and sent, selected as its dialog
  // holds it; nothing waits to be sent.
  // Layer 1's global aquifer: the one read back, else a new one.
  InfAquifer_c* GlobalOfLayer1() {
    InfAquifer_c* a = aem::FindInfAquifer(Container(), 1);
    if (a == nullptr) a = aem::NewInfAquifer(Container());
    a->PutLayer(1);
    return a;
  }
  InfAquifer_c* EnteredGlobal() {
    InfAquifer_c* a = GlobalOfLayer1();
    EXPECT_FALSE(a->PutPosition(kAt));
    EXPECT_FALSE(a->PutProperties({kBase, kPerm, kThick, kPor}));
    a->PutRefHead(kRefHead);
    a->PutLayerSet(1);
    a->PutRefSet(1);
    a->MarkForUpdate();
    EXPECT_TRUE(aem::PutAquifers(Container()));
    EXPECT_EQ(a->UpdateFlag(), 0);
    EXPECT_FALSE(Values().Changed(8));
    a->Select();
    return a;
  }

  // An inhomogeneity of layer 1 in a square, setting perm and por,
  // selected, with nothing waiting to be sent.
  PolyAquifer_c* Zone() {
    if (square_ == nullptr) {
      const Point2d nodes[] = {{0, 0}, {200, 0}, {200, 200}, {0, 200}};
      square_ = aem::AddPolygon(Container(), nodes, 4, "SQ");
    }
    PolyAquifer_c* z = aem::NewPolyAquifer(Container());
    z->PutPolygon(square_, aem::ModelKey());
    EXPECT_FALSE(z->PutPosition(kAt));
    z->PutHasPerm(1);
    z->PutHasPor(1);
    EXPECT_FALSE(z->PutBase(kBase));
    EXPECT_FALSE(z->PutPerm(kPerm));
    EXPECT_FALSE(z->PutThick(kThick));
    EXPECT_FALSE(z->PutPor(kPor));
    z->PutUpdate(0);
    Values().ClearChanged(8);
    z->Select();
    return z;
  }
  aem::PolygonBase_c* square_ = nullptr;
};

// The record of an unchanged dialog stores nothing: every double stays as
// it was although the record holds it in single precision, no flag rises,
// and OK lets the object go.
TEST_F(AquiferDialogsTest, AnUnchangedGlobalDialogStoresNothing) {
  InfAquifer_c* a = EnteredGlobal();
  const Stored before = StoredOf(*a);
  const AquiferEdit edit = aem::GlobalAquiferEditOf(*a);
  EXPECT_EQ(edit.position, kAt);
  EXPECT_TRUE(aem::ApplyGlobalAquifer(edit, *a, nullptr).close);
  EXPECT_EQ(StoredOf(*a), before);
  EXPECT_EQ(a->UpdateFlag(), 0);
  EXPECT_FALSE(Values().Changed(8));
  EXPECT_FALSE(a->IsSelected());
}

// Each field changed alone stores just that field, through single
// precision, and marks the family to be sent.
TEST_F(AquiferDialogsTest, EachGlobalFieldStoresAlone) {
  struct Case {
    const char* name;
    void (*change)(AquiferEdit&);
    void (*expect)(Stored&);
  };
  const Case cases[] = {
      {"reference head", [](AquiferEdit& e) { e.refHead = 0.1f; },
       [](Stored& s) { s.refHead = static_cast<double>(0.1f); }},
      {"base", [](AquiferEdit& e) { e.base = -30.5f; }, [](Stored& s) { s.base = -30.5; }},
      {"porosity", [](AquiferEdit& e) { e.por = 0.1f; }, [](Stored& s) { s.por = static_cast<double>(0.1f); }},
      {"thickness", [](AquiferEdit& e) { e.thick = 25.0f; }, [](Stored& s) { s.thick = 25.0; }},
      {"conductivity", [](AquiferEdit& e) { e.perm = 0.1f; }, [](Stored& s) { s.perm = static_cast<double>(0.1f); }},
      {"position", [](AquiferEdit& e) { e.position = Point2d(300.0, -5.25); },
       [](Stored& s) { s.position = Point2d(300.0, -5.25); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InfAquifer_c* a = EnteredGlobal();
    Stored expected = StoredOf(*a);
    c.expect(expected);
    AquiferEdit edit = aem::GlobalAquiferEditOf(*a);
    c.change(edit);
    EXPECT_TRUE(aem::ApplyGlobalAquifer(edit, *a, nullptr).close);
    EXPECT_EQ(StoredOf(*a), expected);
    EXPECT_EQ(a->UpdateFlag(), 1);
    EXPECT_TRUE(Values().Changed(8));
  }
}

// A typed value is stored only when it differs from the object's to five
// digits, and then as the float's double: an old double survives a value
// that prints the same, for every property.
TEST_F(AquiferDialogsTest, ATypedValueIsStoredOnlyWhenItDiffersToFiveDigits) {
  struct Case {
    double old;
    float typed;
    double stored;
  };
  const Case cases[] = {
      {10.3, 10.3f, 10.3},                                   // the untouched field's float
      {1234561.0, 1234564.0f, 1234561.0},                    // 1.23456e+06 both
      {123456.0, 123457.0f, 123457.0},                       // the sixth digit differs
      {2.0, 2.00001f, static_cast<double>(2.00001f)},        // so does 2.00001, as a float
      {0.25, 0.1f, static_cast<double>(0.1f)},               // not 0.1
      {-4.0e-5, -4.00004e-5f, static_cast<double>(-4.00004e-5f)},
      {4.0e-5, 4.00004e-5f, static_cast<double>(4.00004e-5f)},
  };
  InfAquifer_c* a = EnteredGlobal();
  for (const Property& p : kProperties) {
    for (const Case& c : cases) {
      // Of the four, the engine takes a negative value for the base alone.
      if (c.typed < 0.0f && p.value != &aem::Aquifer_c::Base) continue;
      SCOPED_TRACE(std::string(p.name) + " " + std::to_string(c.old));
      // The object holds the old value as if it had been read back.
      aem::AquiferValues old = a->Values();
      old.*p.stored = c.old;
      ASSERT_FALSE(a->PutProperties(old));
      ASSERT_EQ((a->*p.value)(), c.old);
      AquiferEdit edit = aem::GlobalAquiferEditOf(*a);
      edit.*p.edit = c.typed;
      EXPECT_TRUE(aem::ApplyGlobalAquifer(edit, *a, nullptr).close);
      EXPECT_EQ((a->*p.value)(), c.stored);
    }
  }
}

// A layer entered for the first time: OK counts the layer and its reference
// point as entered, sends the family, and the engine then counts the
// reference point as set; the object leaves the selection.
TEST_F(AquiferDialogsTest, GlobalOkEntersTheLayerAndSendsIt) {
  InfAquifer_c* a = GlobalOfLayer1();
  a->PutLayerSet(0);
  a->PutRefSet(0);
  EXPECT_FALSE(a->PutPosition(kAt));
  a->Select();
  AquiferEdit edit = aem::GlobalAquiferEditOf(*a);
  edit.base = 0.0f;
  edit.thick = 10.0f;
  edit.perm = 5.0f;
  edit.por = 0.25f;
  EXPECT_TRUE(aem::ApplyGlobalAquifer(edit, *a, &Container()).close);
  EXPECT_EQ(a->LayerSet(), 1);
  EXPECT_EQ(a->RefSet(), 1);
  EXPECT_TRUE(a->IsReferencePointInitialized());
  EXPECT_EQ(a->UpdateFlag(), 0) << "sent";
  EXPECT_FALSE(Values().Changed(8));
  EXPECT_FALSE(a->IsSelected());
}

// The engine's error lines are the view's console's: a test that reads them
// runs on the whole view, its layers typed in the aquifer module.
class AquiferDialogsShellTest : public gui_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Start();
  }
};

// A layer that does not fit under the one above it: the engine's stacking
// check refuses OK before anything is stored, and its report is OK's
// message (the dialog shows it in "Global Aquifer Error"); the object keeps
// its values and place, is not counted as entered again, and stays
// selected for the dialog that stays open.
TEST_F(AquiferDialogsShellTest, GlobalOkRefusesALayerThatDoesNotStack) {
  KeepFocus({"laye 2", "laye 1", "perm 10", "thic 10", "base 0", "retu"});
  Type("aqui");
  InfAquifer_c* a = aem::FindInfAquifer(Container(), 2);
  ASSERT_NE(a, nullptr);
  a->Select();
  const Stored before = StoredOf(*a);
  AquiferEdit edit = aem::GlobalAquiferEditOf(*a);
  // Layer 2, below layer 1 (base 0), reaches up to 15.
  edit.base = 5.0f;
  edit.thick = 10.0f;
  edit.perm = 10.0f;
  edit.position = Point2d(30, 40);
  const aem::OkResult result = aem::ApplyGlobalAquifer(edit, *a, &Container());
  EXPECT_FALSE(result.close);
  EXPECT_EQ(result.field, "");
  EXPECT_EQ(result.message,
            "Negative thickness of separating boundary found between\n"
            "aquifer  1 with base at   0.00000E+00 and\n"
            "aquifer  2 with base at   5.00000E+00 and thickness   1.00000E+01.\n");
  EXPECT_EQ(StoredOf(*a), before);
  EXPECT_EQ(a->UpdateFlag(), 0);
  EXPECT_FALSE(Values().Changed(8));
  EXPECT_TRUE(a->IsSelected());
}

// Cancel leaves the object as it was (nothing typed was stored), lets it go
// only once its layer and reference point are entered, and the engine's
// reference-set flag, raised while the dialog was open, follows the
// object's again.
TEST_F(AquiferDialogsTest, GlobalCancelPutsTheObjectBack) {
  struct Case {
    int layerSet, refSet;
    bool released;
  };
  const Case cases[] = {{0, 0, false}, {1, 0, false}, {0, 1, false}, {1, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.layerSet) + " " + std::to_string(c.refSet));
    InfAquifer_c* a = EnteredGlobal();
    a->PutLayerSet(c.layerSet);
    a->PutRefSet(c.refSet);
    const Stored before = StoredOf(*a);
    // The dialog opened: the engine counts the point as set; the user typed.
    const int layer = 1, set = 1;
    FTRANputrfset(&layer, &set);
    AquiferEdit edit = aem::GlobalAquiferEditOf(*a);
    edit.position = Point2d(300, 50);
    edit.base = 99.0f;
    aem::CancelGlobalAquifer(*a);
    EXPECT_EQ(StoredOf(*a), before);
    EXPECT_EQ(a->IsSelected(), !c.released);
    EXPECT_EQ(a->IsReferencePointInitialized(), c.refSet != 0);
  }
}

// The inhomogeneity's record mirrors the object; unchanged, OK stores
// nothing, raises no flag and lets the object go.
TEST_F(AquiferDialogsTest, AnUnchangedZoneDialogStoresNothing) {
  PolyAquifer_c* z = Zone();
  const Stored before = StoredOf(*z);
  const AquiferEdit edit = aem::AquiferZoneEditOf(*z);
  EXPECT_EQ(edit.position, kAt);
  EXPECT_EQ(std::vector<bool>({edit.hasBase, edit.hasPerm, edit.hasThick, edit.hasPor}),
            std::vector<bool>({false, true, false, true}));
  const aem::AquiferZoneResult result = aem::ApplyAquiferZone(edit, *z);
  EXPECT_TRUE(result.close);
  EXPECT_EQ(result.message, "");
  EXPECT_EQ(StoredOf(*z), before);
  EXPECT_EQ(z->UpdateFlag(), 0);
  EXPECT_FALSE(Values().Changed(8));
  EXPECT_FALSE(z->IsSelected());
}

// What OK stores of an inhomogeneity: a ticked box sets its property with
// the value typed (through single precision); an unticked one clears it and
// its value, no longer used, is not stored; a value of an unticked property
// is never stored, nor one that prints the same to five digits.
TEST_F(AquiferDialogsTest, TheZoneStoresTheTickedPropertiesValues) {
  struct Case {
    const char* name;
    void (*change)(AquiferEdit&);
    void (*expect)(Stored&);
    bool marked;
  };
  const Case cases[] = {
      {"base ticked", [](AquiferEdit& e) { e.hasBase = true, e.base = 0.1f; },
       [](Stored& s) { s.hasBase = 1, s.base = static_cast<double>(0.1f); }, true},
      {"thickness ticked as it was", [](AquiferEdit& e) { e.hasThick = true; }, [](Stored& s) { s.hasThick = 1; },
       true},
      {"perm unticked", [](AquiferEdit& e) { e.hasPerm = false, e.perm = 3.0f; }, [](Stored& s) { s.hasPerm = 0; },
       true},
      {"perm typed", [](AquiferEdit& e) { e.perm = 12.5f; }, [](Stored& s) { s.perm = 12.5; }, true},
      {"perm typed the same to five digits", [](AquiferEdit& e) { e.perm = 10.30001f; }, [](Stored&) {}, false},
      {"unticked thickness typed", [](AquiferEdit& e) { e.thick = 99.0f; }, [](Stored&) {}, false},
      {"position", [](AquiferEdit& e) { e.position = Point2d(150.0, 20.5); },
       [](Stored& s) { s.position = Point2d(150.0, 20.5); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PolyAquifer_c* z = Zone();
    Stored expected = StoredOf(*z);
    c.expect(expected);
    AquiferEdit edit = aem::AquiferZoneEditOf(*z);
    c.change(edit);
    EXPECT_TRUE(aem::ApplyAquiferZone(edit, *z).close);
    EXPECT_EQ(StoredOf(*z), expected);
    EXPECT_EQ(z->UpdateFlag(), c.marked ? 1 : 0);
    EXPECT_EQ(Values().Changed(8), c.marked);
    aem::DeletePolyAquifer(Container(), z);
  }
}

// OK with no property ticked is refused with its message, whatever else was
// edited: the object keeps its properties and position, nothing is marked,
// and it stays selected for the dialog that stays open.
TEST_F(AquiferDialogsTest, TheZoneRefusesOkWithNoPropertyTicked) {
  PolyAquifer_c* z = Zone();
  const Stored before = StoredOf(*z);
  AquiferEdit edit = aem::AquiferZoneEditOf(*z);
  for (const Property& p : kProperties) {
    edit.*p.has = false;
    edit.*p.edit = 42.0f;
  }
  edit.position = Point2d(150, 150);
  const aem::AquiferZoneResult result = aem::ApplyAquiferZone(edit, *z);
  EXPECT_FALSE(result.close);
  EXPECT_EQ(result.message, "At least one aquifer property must be selected.");
  EXPECT_EQ(StoredOf(*z), before);
  EXPECT_EQ(z->UpdateFlag(), 0);
  EXPECT_FALSE(Values().Changed(8));
  EXPECT_TRUE(z->IsSelected());
}

// Unticking a box applies the record at once: the flags and the ticked
// values, not the position, which waits for OK; the selection is the
// dialog's to change.
TEST_F(AquiferDialogsTest, AnUntickedBoxAppliesTheValuesButNotThePosition) {
  PolyAquifer_c* z = Zone();
  AquiferEdit edit = aem::AquiferZoneEditOf(*z);
  edit.hasPor = false;
  edit.perm = 2.5f;
  edit.position = Point2d(150, 150);
  aem::ApplyAquiferZoneValues(edit, *z);
  EXPECT_EQ(z->HasPor(), 0);
  EXPECT_EQ(z->HasPerm(), 1);
  EXPECT_EQ(z->Perm(), 2.5);
  EXPECT_EQ(z->Por(), kPor);
  EXPECT_EQ(z->Position(), kAt);
  EXPECT_TRUE(Values().Changed(8));
  EXPECT_TRUE(z->IsSelected());
}

// "Aquifer Inhomogeneity Settings": OK stores each value that differs from
// its setting, an order or overspecification below 1 as 1, and raises the
// aquifers' changed flag only when something was stored; an order and
// overspecification the engine's aquifer input refuses together (an order
// beyond 6 terms, more than 24 control points) store nothing and are
// refused beside the field of the value refused (the product beside the one
// that changed). The apply needs no whole view: a stand-in with a fresh
// settings record and layer values.
TEST(AquiferSettingsApply, OkStoresWhatDiffersAndTheEngineTakes) {
  struct SettingsView : model_test::FakeViewOf<aem::ShellView_c> {
    aem::Values_c* Values() override { return &values; }
    aem::Values_c values;
  };
  struct Case {
    aem::DoubletSettings start, edit, stored;
    bool marked;
    const char* refusedField;
  };
  const Case cases[] = {
      {{true, 6, 4}, {true, 6, 4}, {true, 6, 4}, false, ""},
      {{true, 6, 4}, {false, 6, 4}, {false, 6, 4}, true, ""},
      {{false, 6, 4}, {true, 6, 4}, {true, 6, 4}, true, ""},
      {{true, 6, 4}, {true, 3, 8}, {true, 3, 8}, true, ""},
      {{true, 6, 4}, {true, 1, 24}, {true, 1, 24}, true, ""},
      {{true, 6, 4}, {true, 0, 4}, {true, 1, 4}, true, ""},
      {{true, 6, 4}, {true, 6, -3}, {true, 6, 1}, true, ""},
      {{true, 1, 1}, {true, 0, -7}, {true, 1, 1}, false, ""},
      {{true, 6, 4}, {true, 7, 1}, {true, 6, 4}, false, "Polynomial Order"},
      {{true, 6, 4}, {true, 8, 4}, {true, 6, 4}, false, "Polynomial Order"},
      {{true, 6, 4}, {false, 6, 5}, {true, 6, 4}, false, "Overspecification"},
      {{true, 2, 4}, {true, 5, 12}, {true, 2, 4}, false, "Polynomial Order"},
      {{true, 6, 4}, {true, 6, 12}, {true, 6, 4}, false, "Overspecification"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.edit.autoGenerate) + " " + std::to_string(c.edit.order) + " " +
                 std::to_string(c.edit.overspec));
    SettingsView view;
    aem::ShellSettings& settings = view.settings;
    aem::Values_c& values = view.values;
    settings.autoGenerateDoublets = c.start.autoGenerate;
    settings.doubletOrder = c.start.order;
    settings.doubletOverspec = c.start.overspec;
    const aem::DoubletSettings current = aem::CurrentAquiferSettings(settings);
    EXPECT_EQ(current.autoGenerate, c.start.autoGenerate);
    EXPECT_EQ(current.order, c.start.order);
    EXPECT_EQ(current.overspec, c.start.overspec);
    values.ClearChanged(aem::kAquiferKind);
    const aem::OkResult result = aem::ApplyAquiferSettings(c.edit, view);
    EXPECT_EQ(result.close, std::string(c.refusedField).empty());
    EXPECT_EQ(result.field, c.refusedField);
    EXPECT_EQ(result.message.empty(), result.close);
    EXPECT_EQ(settings.autoGenerateDoublets, c.stored.autoGenerate);
    EXPECT_EQ(settings.doubletOrder, c.stored.order);
    EXPECT_EQ(settings.doubletOverspec, c.stored.overspec);
    EXPECT_EQ(values.Changed(aem::kAquiferKind), c.marked);
  }
}

}  // namespace aquifer_dialogs_test
