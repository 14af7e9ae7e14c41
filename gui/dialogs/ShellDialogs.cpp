// The table of the model objects' properties dialogs: a family adds its
// dialogs here, one line per type code. Types without a line (Theiss wells,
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
  int typeCode;
  PropertiesDialogFn dialog;
};

const DialogEntry kDialogs[] = {
    {11, GivenWellDialog},  // "Given Well"
    {12, HeadWellDialog},   // "Head Well"
    {29, GivenWellDialog},  // "Multi Aquifer Well"
    {25, GlobalAquiferDialog},  // "Global AQ"
    {26, AquiferInhomogeneityDialog},  // "AQ Inhomogeneity"
    {1, CUPointDialog},  {2, CUPointDialog}, {3, CUPointDialog}, {4, CUPointDialog},  {5, CUPointDialog},
    {6, CUPointDialog},  {7, CUPointDialog}, {8, CUPointDialog}, {9, CUPointDialog},  {10, CUPointDialog},
    {27, StringKeyDialog},  // "string"
    {19, ATResDialog},    // "Resistance AT"
    {20, ATLeakyDialog},  // "Leaky AT"
    {21, ATHeadDialog},   // "Head AT"
    {13, ResVarelDialog},    // "Resistance VA"
    {14, LeakyVarelDialog},  // "Leaky VA"
    {15, GivenVarelDialog},  // "Given VA"
    {16, GivenVarelDialog},  // "Given Const VA"
    {32, PolygonKeyDialog},  // "polygon"
};

void (*const kRecentre[])() = {RecentreWellDialogs,     RecentreAquiferDialogs, RecentreCurviDialogs,
                               RecentreAquitardDialogs, RecentreVarelDialogs,   RecentrePolygonKeyDialog};

}  // namespace

void RegisterShellDialogs() {
  for (const DialogEntry& e : kDialogs) RegisterPropertiesDialog(e.typeCode, e.dialog);
}

void RecentreShellDialogs() {
  for (auto recentre : kRecentre) recentre();
}

}  // namespace aem
