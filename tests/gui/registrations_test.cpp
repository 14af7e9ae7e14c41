// The families join the program from their own files: the properties
// dialogs their dialog files register cover exactly the types with a
// dialog, and the tools their tools files register make the Input
// toolkit's buttons in the program's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gui/dialogs/AquiferDialogs.h"
#include "gui/dialogs/AquitardDialogs.h"
#include "gui/dialogs/CurviDialogs.h"
#include "gui/dialogs/DialogManager.h"
#include "gui/dialogs/DialogState.h"
#include "gui/dialogs/PolygonDialogs.h"
#include "gui/dialogs/ShellDialogs.h"
#include "gui/dialogs/VarelDialogs.h"
#include "gui/dialogs/WellDialogs.h"
#include "gui/model/TypeTable.h"
#include "gui/tools/Toolkit.h"
#include "gui/tools/ToolkitSetup.h"
#include "tests/gui/fake_host.h"

namespace registrations_test {

using aem::Type;

// Every type with a properties dialog, and its dialog.
const aem::DialogRow kExpectedDialogs[] = {
    {Type::GivenWell, aem::GivenWellDialog},
    {Type::HeadWell, aem::HeadWellDialog},
    {Type::MultiWell, aem::GivenWellDialog},
    {Type::GlobalAquifer, aem::GlobalAquiferDialog},
    {Type::AquiferInhomogeneity, aem::AquiferInhomogeneityDialog},
    {Type::LeakyCU, aem::CUPointDialog},
    {Type::ImpermCU, aem::CUPointDialog},
    {Type::CrackCU, aem::CUPointDialog},
    {Type::DrainCU, aem::CUPointDialog},
    {Type::QDrainCU, aem::CUPointDialog},
    {Type::HeadCU, aem::CUPointDialog},
    {Type::GivenCU, aem::CUPointDialog},
    {Type::LdisCU, aem::CUPointDialog},
    {Type::ResCU, aem::CUPointDialog},
    {Type::MResCU, aem::CUPointDialog},
    {Type::String, aem::StringKeyDialog},
    {Type::ResAquitard, aem::ATResDialog},
    {Type::LeakyAquitard, aem::ATLeakyDialog},
    {Type::HeadAquitard, aem::ATHeadDialog},
    {Type::ResVarel, aem::ResVarelDialog},
    {Type::LeakyVarel, aem::LeakyVarelDialog},
    {Type::GivenVarel, aem::GivenVarelDialog},
    {Type::GivenConstVarel, aem::GivenVarelDialog},
    {Type::Polygon, aem::PolygonKeyDialog},
};

// Each type stands once among the registered rows, with its own dialog; no
// other type has one (the Theiss wells, the doublets and the density
// points among them), also once the view has registered them.
TEST(ShellDialogsTest, TheRegisteredDialogsCoverExactlyTheTypesWithADialog) {
  std::map<int, aem::PropertiesDialogFn> registered;
  for (const aem::DialogRow& row : aem::RegisteredShellDialogs().rows) {
    EXPECT_TRUE(registered.emplace(aem::Code(row.type), row.dialog).second) << "twice: " << aem::Code(row.type);
  }
  std::map<int, aem::PropertiesDialogFn> expected;
  for (const aem::DialogRow& row : kExpectedDialogs) expected.emplace(aem::Code(row.type), row.dialog);
  EXPECT_EQ(registered, expected);

  const aem::DialogManager dialogs;
  for (const aem::TypeRow* row = aem::TypeRowsBegin(); row != aem::TypeRowsEnd(); ++row) {
    const int code = aem::Code(row->type);
    const auto found = expected.find(code);
    const aem::PropertiesDialogFn dialog = found != expected.end() ? found->second : nullptr;
    EXPECT_EQ(aem::FindShellDialog(code), dialog) << code;
    EXPECT_EQ(dialogs.DialogOf(code), dialog) << code;
  }
}

// Every family with dialogs recentres them, once.
TEST(ShellDialogsTest, EveryFamilyRecentresItsDialogsOnce) {
  const auto& recentre = aem::RegisteredShellDialogs().recentre;
  const std::multiset<void (*)()> registered(recentre.begin(), recentre.end());
  const std::multiset<void (*)()> expected = {aem::RecentreWellDialogs,     aem::RecentreAquiferDialogs,
                                              aem::RecentreCurviDialogs,    aem::RecentreAquitardDialogs,
                                              aem::RecentreVarelDialogs,    aem::RecentrePolygonKeyDialog};
  EXPECT_EQ(registered, expected);
}

// One call brings every family's dialog record back to its start, as a
// test fixture relies on: each family registers the reset of its own.
TEST(ShellDialogsTest, TheDialogsResetBringsEveryFamilysRecordBack) {
  const struct {
    const char* family;
    void (*change)();
    bool (*atStart)();
  } records[] = {
      {"wells", [] { aem::TheWellDialogState().edit.label = "W"; },
       [] { return aem::TheWellDialogState().edit.label.empty(); }},
      {"aquitards", [] { aem::TheAquitardDialogState().centreRes = false; },
       [] { return aem::TheAquitardDialogState().centreRes; }},
      {"aquifers", [] { aem::TheAquiferDialogState().settings.order = 9; },
       [] { return aem::TheAquiferDialogState().settings.order == aem::AquiferSettingsEdit().order; }},
      {"strings", [] { aem::TheCurviDialogState().cu.values.assign(3, 1.0f); },
       [] { return aem::TheCurviDialogState().cu.values.empty(); }},
      {"varels", [] { aem::TheVarelDialogState().res.head = 5.0f; },
       [] { return aem::TheVarelDialogState().res.head == 0.0f; }},
      {"polygons", [] { aem::ThePolygonDialogState().error = "refused"; },
       [] { return aem::ThePolygonDialogState().error.empty(); }},
  };
  for (const auto& r : records) {
    r.change();
    EXPECT_FALSE(r.atStart()) << r.family;
  }
  aem::ResetShellDialogs();
  for (const auto& r : records) EXPECT_TRUE(r.atStart()) << r.family;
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
