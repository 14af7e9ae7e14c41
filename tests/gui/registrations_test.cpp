// The families join the program from their own files: the properties
// dialogs their dialog files register cover exactly the types with a
// dialog, each opening with a fresh record of its family and placed where
// the program places it; and the tools their tools files register make the Input
// toolkit's buttons in the program's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gui/PolygonArray.h"
#include "gui/dialogs/AquiferDialogs.h"
#include "gui/dialogs/AquitardDialogs.h"
#include "gui/dialogs/CurviDialogs.h"
#include "gui/dialogs/DialogManager.h"
#include "gui/dialogs/DialogState.h"
#include "gui/dialogs/PolygonDialogs.h"
#include "gui/dialogs/ShellDialogs.h"
#include "gui/dialogs/VarelDialogs.h"
#include "gui/dialogs/WellDialogs.h"
#include "gui/model/Aquifers.h"
#include "gui/model/Aquitards.h"
#include "gui/model/CUPoints.h"
#include "gui/model/TypeTable.h"
#include "gui/model/VarelElement.h"
#include "gui/model/Wells.h"
#include "gui/tools/Toolkit.h"
#include "gui/tools/ToolkitSetup.h"
#include "tests/gui/fake_host.h"
#include "tests/gui/interface.h"

namespace registrations_test {

using aem::Type;

// Whether a record is of the family's type.
template <class Record>
bool IsRecordOf(const aem::DialogRecord& record) {
  return dynamic_cast<const Record*>(&record) != nullptr;
}

// Every type with a properties dialog, its dialog and its family's record.
struct ExpectedDialog {
  Type type;
  aem::PropertiesDialogFn dialog;
  bool (*isFamilysRecord)(const aem::DialogRecord&);
};
const ExpectedDialog kExpectedDialogs[] = {
    {Type::GivenWell, aem::GivenWellDialog, IsRecordOf<aem::WellDialogState>},
    {Type::HeadWell, aem::HeadWellDialog, IsRecordOf<aem::WellDialogState>},
    {Type::MultiWell, aem::GivenWellDialog, IsRecordOf<aem::WellDialogState>},
    {Type::GlobalAquifer, aem::GlobalAquiferDialog, IsRecordOf<aem::AquiferDialogState>},
    {Type::AquiferInhomogeneity, aem::AquiferInhomogeneityDialog, IsRecordOf<aem::AquiferDialogState>},
    {Type::LeakyCU, aem::CUPointDialog, IsRecordOf<aem::CurviDialogState>},
    {Type::ImpermCU, aem::CUPointDialog, IsRecordOf<aem::CurviDialogState>},
    {Type::CrackCU, aem::CUPointDialog, IsRecordOf<aem::CurviDialogState>},
    {Type::DrainCU, aem::CUPointDialog, IsRecordOf<aem::CurviDialogState>},
    {Type::QDrainCU, aem::CUPointDialog, IsRecordOf<aem::CurviDialogState>},
    {Type::HeadCU, aem::CUPointDialog, IsRecordOf<aem::CurviDialogState>},
    {Type::GivenCU, aem::CUPointDialog, IsRecordOf<aem::CurviDialogState>},
    {Type::LdisCU, aem::CUPointDialog, IsRecordOf<aem::CurviDialogState>},
    {Type::ResCU, aem::CUPointDialog, IsRecordOf<aem::CurviDialogState>},
    {Type::MResCU, aem::CUPointDialog, IsRecordOf<aem::CurviDialogState>},
    {Type::String, aem::StringKeyDialog, IsRecordOf<aem::CurviDialogState>},
    {Type::ResAquitard, aem::ATResDialog, IsRecordOf<aem::AquitardDialogState>},
    {Type::LeakyAquitard, aem::ATLeakyDialog, IsRecordOf<aem::AquitardDialogState>},
    {Type::HeadAquitard, aem::ATHeadDialog, IsRecordOf<aem::AquitardDialogState>},
    {Type::ResVarel, aem::ResVarelDialog, IsRecordOf<aem::VarelDialogState>},
    {Type::LeakyVarel, aem::LeakyVarelDialog, IsRecordOf<aem::VarelDialogState>},
    {Type::GivenVarel, aem::GivenVarelDialog, IsRecordOf<aem::VarelDialogState>},
    {Type::GivenConstVarel, aem::GivenVarelDialog, IsRecordOf<aem::VarelDialogState>},
    {Type::Polygon, aem::PolygonKeyDialog, IsRecordOf<aem::PolygonDialogState>},
};

// Each type stands once among the registered rows, with its own dialog and
// the maker of its family's record; no other type has one (the Theiss
// wells, the doublets and the density points among them), also once the
// view has registered them.
TEST(ShellDialogsTest, TheRegisteredDialogsCoverExactlyTheTypesWithADialog) {
  std::map<int, aem::PropertiesDialogFn> registered;
  std::map<int, const ExpectedDialog*> expected;
  for (const ExpectedDialog& row : kExpectedDialogs) expected.emplace(aem::Code(row.type), &row);
  for (const aem::DialogRow& row : aem::RegisteredShellDialogs()) {
    const int code = aem::Code(row.type);
    EXPECT_TRUE(registered.emplace(code, row.dialog).second) << "twice: " << code;
    const auto found = expected.find(code);
    if (found == expected.end()) continue;
    ASSERT_NE(row.makeRecord, nullptr) << code;
    const std::unique_ptr<aem::DialogRecord> record = row.makeRecord();
    ASSERT_NE(record, nullptr) << code;
    EXPECT_TRUE(found->second->isFamilysRecord(*record)) << "the record of another family: " << code;
  }
  std::map<int, aem::PropertiesDialogFn> expectedDialogs;
  for (const auto& [code, row] : expected) expectedDialogs.emplace(code, row->dialog);
  EXPECT_EQ(registered, expectedDialogs);

  const aem::DialogManager dialogs;
  for (const aem::TypeRow* row = aem::TypeRowsBegin(); row != aem::TypeRowsEnd(); ++row) {
    const int code = aem::Code(row->type);
    const auto found = expectedDialogs.find(code);
    const aem::PropertiesDialogFn dialog = found != expectedDialogs.end() ? found->second : nullptr;
    EXPECT_EQ(aem::FindShellDialog(code), dialog) << code;
    EXPECT_EQ(dialogs.DialogOf(code), dialog) << code;
  }
}

// A family's dialog drawn by a dialog manager of its own on a new object of
// the family, with a fake host, in an interface without a display.
struct FamilyDialog {
  const char* family;
  // A new object of a type of the family, the title of its dialog and
  // whether that dialog is centred on its first opening.
  std::unique_ptr<aem::AEMObject_c> (*make)();
  const char* title;
  bool centredAtFirst;
  // Puts something in the family's record that the dialog's start leaves
  // alone, and tells whether the record is as made.
  void (*change)(aem::DialogRecord&);
  bool (*atStart)(aem::DialogRecord&);
};

template <class Object>
std::unique_ptr<aem::AEMObject_c> Make() {
  return std::make_unique<Object>();
}
std::unique_ptr<aem::AEMObject_c> MakeHeadPoint() { return std::unique_ptr<aem::AEMObject_c>(aem::CU_c::Create(6)); }

template <class Record, std::string Record::*text>
void Change(aem::DialogRecord& record) {
  aem::FamilyRecord<Record>(record)->*text = "changed";
}
template <class Record, std::string Record::*text>
bool AtStart(aem::DialogRecord& record) {
  return (aem::FamilyRecord<Record>(record)->*text).empty();
}
// The same with the refusal a record shows beside a field.
template <class Record>
void ChangeNote(aem::DialogRecord& record) {
  aem::FamilyRecord<Record>(record)->note.text = "changed";
}
template <class Record>
bool NoteAtStart(aem::DialogRecord& record) {
  return aem::FamilyRecord<Record>(record)->note.text.empty();
}
void ChangeAquifer(aem::DialogRecord& record) {
  aem::FamilyRecord<aem::AquiferDialogState>(record)->edit.errorText = "changed";
}
bool AquiferAtStart(aem::DialogRecord& record) {
  return aem::FamilyRecord<aem::AquiferDialogState>(record)->edit.errorText.empty();
}

const FamilyDialog kFamilies[] = {
    {"wells", Make<aem::GivenWell_c>, "Given-Strength Well", true,
     ChangeNote<aem::WellDialogState>, NoteAtStart<aem::WellDialogState>},
    {"aquifers", Make<aem::PolyAquifer_c>, "Aquifer Inhomogeneity", false, ChangeAquifer, AquiferAtStart},
    {"strings", MakeHeadPoint, "Head-Specified String Data", true,
     Change<aem::CurviDialogState, &aem::CurviDialogState::keyMessage>,
     AtStart<aem::CurviDialogState, &aem::CurviDialogState::keyMessage>},
    {"aquitards", Make<aem::ATRes_c>, "Surface Resistance Aquitard", true,
     ChangeNote<aem::AquitardDialogState>, NoteAtStart<aem::AquitardDialogState>},
    {"varels", Make<aem::ZYRes_c>, "Resistance VAREL", true,
     ChangeNote<aem::VarelDialogState>, NoteAtStart<aem::VarelDialogState>},
    {"polygons", Make<aem::Polygon_c>, "Polygon Key", true,
     Change<aem::PolygonDialogState, &aem::PolygonDialogState::error>,
     AtStart<aem::PolygonDialogState, &aem::PolygonDialogState::error>},
};

class FamilyDialogDriver {
 public:
  explicit FamilyDialogDriver(const FamilyDialog& f) : family_(f), object_(f.make()) {}
  aem::DialogManager& Dialogs() { return *dialogs_; }
  aem::AEMObject_c& Object() { return *object_; }
  // A manager as the program makes it: its placements are fresh.
  void NewManager() { dialogs_ = std::make_unique<aem::DialogManager>(); }
  // Opens the dialog and draws it until its size settles.
  void Open() {
    dialogs_->SetupStandardModalDialog(object_.get());
    for (int i = 0; i < 4; ++i) Frame();
  }
  // The dialog closes as its OK closes it: the object's flag and the popup.
  void Close() {
    object_->CloseDialog();
    ui_.Frame([this] {
      dialogs_->ShowTopDialog(host_);
      if (ImGui::GetCurrentContext()->OpenPopupStack.Size > 0) ImGui::ClosePopupToLevel(0, true);
    });
  }
  void Frame() {
    ui_.Frame([this] { dialogs_->ShowTopDialog(host_); });
  }
  // The dialog's window is put near the top left corner.
  void MoveAway() {
    ui_.Frame([this] {
      dialogs_->ShowTopDialog(host_);
      ImGui::SetWindowPos(family_.title, kMovedTo);
    });
    Frame();
  }
  // The window stands where MoveAway put it (the interface may keep it a
  // pixel further from the display's edge).
  bool WhereMoved() const {
    const ImGuiWindow* w = ImGui::FindWindowByName(family_.title);
    return w != nullptr && std::abs(w->Pos.x - kMovedTo.x) < 2.0f && std::abs(w->Pos.y - kMovedTo.y) < 2.0f;
  }
  // The window stands about the display's centre: its centre is placed
  // there as the dialog opens, and the window may then grow or shrink to
  // its contents by a few characters.
  bool Centred() const {
    const ImGuiWindow* w = ImGui::FindWindowByName(family_.title);
    if (w == nullptr) return false;
    const ImVec2 display = ImGui::GetMainViewport()->GetCenter();
    const float dx = w->Pos.x + w->Size.x / 2 - display.x, dy = w->Pos.y + w->Size.y / 2 - display.y;
    return std::abs(dx) < 40.0f && std::abs(dy) < 40.0f;
  }

 private:
  const ImVec2 kMovedTo{20.0f, 20.0f};
  const FamilyDialog& family_;
  gui_test::Interface ui_;
  gui_test::FakeHost host_;
  std::unique_ptr<aem::AEMObject_c> object_;
  std::unique_ptr<aem::DialogManager> dialogs_ = std::make_unique<aem::DialogManager>();
};

// Each opening of a family's dialog has a record of its own, made as the
// dialog opens: what the last opening left in its record is gone, and the
// record goes with its object when the object is forgotten.
TEST(ShellDialogsTest, EachOpeningOfADialogHasAFreshRecord) {
  for (const FamilyDialog& f : kFamilies) {
    SCOPED_TRACE(f.family);
    FamilyDialogDriver d(f);
    d.Open();
    ASSERT_EQ(d.Dialogs().Depth(), 1);
    ASSERT_TRUE(gui_test::Interface::PopupShown(f.title));
    aem::DialogRecord* first = d.Dialogs().TopRecord();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(f.atStart(*first));
    f.change(*first);
    d.Close();
    EXPECT_EQ(d.Dialogs().Depth(), 0);
    EXPECT_EQ(d.Dialogs().TopRecord(), nullptr);
    d.Open();
    ASSERT_NE(d.Dialogs().TopRecord(), nullptr);
    EXPECT_TRUE(f.atStart(*d.Dialogs().TopRecord())) << "the last opening's record shows again";
    f.change(*d.Dialogs().TopRecord());
    d.Dialogs().Forget(&d.Object());
    EXPECT_EQ(d.Dialogs().Depth(), 0);
    EXPECT_EQ(d.Dialogs().TopRecord(), nullptr);
  }
}

// Where a dialog shows outlives its openings: it is centred on its first
// opening in the program (the aquifer dialogs only where the interface puts
// them, which the fresh interface puts at the centre too), stays where the
// user moved it on the next, and is centred again after the windows are
// placed again.
TEST(ShellDialogsTest, ADialogIsCentredOnItsFirstOpeningAndAfterRecentring) {
  for (const FamilyDialog& f : kFamilies) {
    SCOPED_TRACE(f.family);
    FamilyDialogDriver d(f);
    // The interface knows the window, moved away by an earlier program.
    d.Open();
    d.MoveAway();
    d.Close();
    d.NewManager();
    d.Open();
    if (f.centredAtFirst) {
      EXPECT_TRUE(d.Centred()) << "the first opening is centred";
    } else {
      EXPECT_TRUE(d.WhereMoved()) << "the first opening is not forced to the centre";
    }
    d.MoveAway();
    d.Close();
    d.Open();
    EXPECT_TRUE(d.WhereMoved()) << "a later opening stays where it was moved";
    d.Close();
    d.Dialogs().RecentreDialogs();
    d.Open();
    EXPECT_TRUE(d.Centred()) << "centred again after recentring";
    d.MoveAway();
    d.Close();
    d.Open();
    EXPECT_TRUE(d.WhereMoved()) << "recentring places the next opening only";
    d.Close();
  }
}

// Recentring reaches a dialog not opened yet: its first opening is centred
// even where it would not be otherwise.
TEST(ShellDialogsTest, RecentringReachesADialogNotOpenedYet) {
  const FamilyDialog& aquifers = kFamilies[1];
  ASSERT_FALSE(aquifers.centredAtFirst);
  FamilyDialogDriver d(aquifers);
  d.Open();
  d.MoveAway();
  d.Close();
  d.NewManager();
  d.Dialogs().RecentreDialogs();
  d.Open();
  EXPECT_TRUE(d.Centred());
}

// The aquifer inhomogeneity settings window is one of the program's dialogs:
// its record is the program dialogs' record of the host it is handed, which
// starts closed and not forced to the centre.
TEST(ShellDialogsTest, TheAquiferSettingsWindowKeepsItsStateInItsHostsRecord) {
  gui_test::FakeHost host, other;
  const aem::AquiferSettingsDialogState& state = host.DialogsRecord().aquiferSettings;
  EXPECT_FALSE(state.open);
  EXPECT_FALSE(state.centre) << "not centred until the windows are placed again";
  aem::RequestAquiferSettingsDialog(host);
  aem::PlaceAquiferSettingsDialogAgain(host);
  EXPECT_TRUE(state.open);
  EXPECT_TRUE(state.centre);
  EXPECT_FALSE(other.DialogsRecord().aquiferSettings.open);
  EXPECT_FALSE(other.DialogsRecord().aquiferSettings.centre);
}

std::vector<std::string> Codes(const aem::Toolkit_c& kit) {
  std::vector<std::string> codes;
  for (const aem::Tool_c* tool : kit.Tools()) codes.emplace_back(tool->Code());
  return codes;
}

// The Input toolkit's buttons stand in the program's order whatever the
// order of the registrations: no two share a place. The Results toolkit's
// are its own.
TEST(InputToolkitTest, TheButtonsComeInTheirOrder) {
  // The host outlives the tools it is handed.
  gui_test::FakeHost host;
  aem::Toolkit_c input("Input"), results("Result");
  std::vector<std::unique_ptr<aem::Tool_c>> tools;
  aem::CreateTools(host, &input, &results, tools);
  EXPECT_EQ(Codes(input), (std::vector<std::string>{"+GA", "GA", "+WL", "WL", "+P", "P", "+AQ", "AQ", "+AT", "AT",
                                                    "+VA", "VA", "+S", "S", "+SD", "SD", "Z", "E"}));
  EXPECT_EQ(Codes(results), (std::vector<std::string>{"CR", "##8", "TR", "##9", "Z", "##10"}));
  std::set<int> places;
  for (const aem::InputToolPlace& button : aem::InputToolPlaces()) {
    EXPECT_TRUE(places.insert(button.place).second) << "shared place " << button.place;
  }
}

}  // namespace registrations_test
