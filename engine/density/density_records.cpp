// The density record (the density data file and the solution file's
// density record) and the model file's density section.
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/command/bridge.h"
#include "engine/command/fmt.h"
#include "engine/command/start.h"
#include "engine/density/density.h"
#include "engine/density/density_internal.h"
#include "engine/output/records.h"

namespace nuvek {

NV_CONSTINIT VdData vd::staging;

namespace {

constexpr const char* kRecord = "DENSITY";

void tooMany(int) { rs::refuse({vd::tableFull()}); }

// The items of the record in file order, moved through the stream.
void items(rs::Io& io, VdData& V) {
  if (!io.count(V.NPTS, VDMAXPTS, kRecord, tooMany)) return;
  const int n = V.NPTS;
  for (int& c : V.NLIST)
    if (!io.count(c, n, kRecord, tooMany)) return;
  io.l4(V.OFF, n);
  for (auto& list : V.LIST)
    for (int i = 0; i < n; ++i) io.i4(&list[i]);
  io.l4(&V.LINEAR);
  io.r8(V.RHO0, VDMAXLAY);
  io.r8(V.RHO, n);
  io.r8(V.NU, n);
  io.r8(V.X, n);
  io.r8(V.Y, n);
  io.r8(V.Z, n);
  io.r8(V.COEF, n);
  io.r8(V.HSCALE, VDMAXLAY);
  io.r8(V.HS2, VDMAXLAY);
  io.r8(V.DELTA, VDMAXLAY);
  io.r8(V.D2, VDMAXLAY);
  io.r8(V.C0, VDMAXLAY);
  io.i4(&V.MAXIT);
  io.r8(&V.ACCU);
  io.r8(&V.DBLETOL);
}

// Every list entry in use names a point of the record.
bool entriesOk(rs::Io& io, const VdData& V) {
  for (int L = 0; L < VDMAXLAY; ++L) {
    for (int i = 0; i < V.NLIST[L]; ++i) {
      if (V.LIST[L][i] < 1 || V.LIST[L][i] > V.NPTS) {
        tooMany(V.LIST[L][i]);
        io.status() = -2;
        return false;
      }
    }
  }
  return true;
}

void modelLine(const std::string& text) { GUMODELLINE(text.data(), static_cast<int>(text.size())); }

}  // namespace

void VDRSTIO(int& direction, int& unit, int& status) {
  rs::Io io(direction, unit, status);
  if (!io.ok()) return;
  // A record is read into a copy that replaces the data only once the whole
  // record has arrived and checked: a failed read leaves the data as they
  // were.
  VdData& V = io.reading() ? vd::staging : VDDATA;
  if (io.reading()) V = VDDATA;
  items(io, V);
  if (!io.ok()) return;
  if (io.reading()) {
    if (!entriesOk(io, V)) return;
    VDDATA = V;
  }
  for (int L = 0; L < VDMAXLAY; ++L)
    if (VDDATA.NLIST[L] > 0) VDDATA.ACTIVE[L] = LTRUE;
}

int vd::switchesWithoutPoints() {
  int layers = 0;
  for (int L = 0; L < VDMAXLAY; ++L)
    if (nv::isTrue(VDDATA.ACTIVE[L]) && VDDATA.NLIST[L] == 0) layers |= 1 << L;
  return layers;
}

void vd::switchOn(int layers) {
  for (int L = 0; L < VDMAXLAY; ++L)
    if ((layers >> L) & 1) VDDATA.ACTIVE[L] = LTRUE;
}

int vd::layersWithPoints() {
  int layers = 0;
  for (int L = 0; L < VDMAXLAY; ++L)
    if (VDDATA.NLIST[L] > 0) layers |= 1 << L;
  return layers;
}

void vd::switchOffEmptied(int layers) {
  for (int L = 0; L < VDMAXLAY; ++L) {
    if (!((layers >> L) & 1) || VDDATA.NLIST[L] > 0) continue;
    VDDATA.ACTIVE[L] = LFALSE;
    VDDATA.C0[L] = 0.0;
  }
}

void VDWRITEMODEL() {
  const VdData& T = VDDATA;
  modelLine("vdens");
  modelLine("  dblepoint" + fmt::modelReal(T.DBLETOL, 13, 5, false));
  for (int layer = 1; layer <= AQNLAYERS() && layer <= VDMAXLAY; ++layer) {
    if (T.NLIST[layer - 1] == 0) continue;
    modelLine("  layer" + fmt::iw(layer, 3));
    modelLine("  hscale" + fmt::modelReal(T.HSCALE[layer - 1], 13, 5, false));
    modelLine("  delta" + fmt::modelReal(T.DELTA[layer - 1], 13, 5, false));
  }
  modelLine("  return");
}

}  // namespace nuvek
