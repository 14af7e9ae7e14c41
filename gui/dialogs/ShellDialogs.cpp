// The table of the model objects' properties dialogs: a family adds its
// dialogs here, one line per type. Types without a line (Theiss wells,
// among others) have no dialog and are never queued.
#include "gui/dialogs/ShellDialogs.h"

#include "gui/dialogs/AquiferDialogs.h"
#include "gui/dialogs/AquitardDialogs.h"
#include "gui/dialogs/CurviDialogs.h"
#include "gui/dialogs/VarelDialogs.h"
#include "gui/dialogs/WellDialogs.h"
#include "gui/model/AEMObject.h"

namespace aem {

namespace {

struct DialogEntry {
  Type type;
  PropertiesDialogFn dialog;
};

const DialogEntry kDialogs[] = {
    {Type::GivenWell, GivenWellDialog},
    {Type::HeadWell, HeadWellDialog},
    {Type::MultiWell, GivenWellDialog},
    {Type::GlobalAquifer, GlobalAquiferDialog},
    {Type::AquiferInhomogeneity, AquiferInhomogeneityDialog},
    {Type::LeakyCU, CUPointDialog},
    {Type::ImpermCU, CUPointDialog},
    {Type::CrackCU, CUPointDialog},
    {Type::DrainCU, CUPointDialog},
    {Type::QDrainCU, CUPointDialog},
    {Type::HeadCU, CUPointDialog},
    {Type::GivenCU, CUPointDialog},
    {Type::LdisCU, CUPointDialog},
    {Type::ResCU, CUPointDialog},
    {Type::MResCU, CUPointDialog},
    {Type::String, StringKeyDialog},
    {Type::ResAquitard, ATResDialog},
    {Type::LeakyAquitard, ATLeakyDialog},
    {Type::HeadAquitard, ATHeadDialog},
    {Type::ResVarel, ResVarelDialog},
    {Type::LeakyVarel, LeakyVarelDialog},
    {Type::GivenVarel, GivenVarelDialog},
    {Type::GivenConstVarel, GivenVarelDialog},
    {Type::Polygon, PolygonKeyDialog},
};

void (*const kRecentre[])() = {RecentreWellDialogs,     RecentreAquiferDialogs, RecentreCurviDialogs,
                               RecentreAquitardDialogs, RecentreVarelDialogs,   RecentrePolygonKeyDialog};

}  // namespace

void RegisterShellDialogs() {
  for (const DialogEntry& e : kDialogs) RegisterPropertiesDialog(Code(e.type), e.dialog);
}

void RecentreShellDialogs() {
  for (auto recentre : kRecentre) recentre();
}

}  // namespace aem
