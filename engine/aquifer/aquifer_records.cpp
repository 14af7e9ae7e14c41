// The aquifer's records of the solution file: the layers, zones, data points
// and measured heads; the reference points; the given flow; and the ponds'
// strokes of the layout file. One routine per record serves both directions:
// counts go first and govern the arrays after them, and every count, and
// every index read that later code follows into a table, is checked before
// it is used.
#include <cmath>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/command/fmt.h"
#include "engine/output/records.h"

namespace nuvek {

namespace {

// The zone's data points as one row of `count` items (its list, then zeros).
void zonePointRow(rs::Io& io, int zone, int count, int* row) {
  const AqZones& Z = AQZONES;
  if (!io.reading()) {
    for (int j = 0; j < count; ++j) row[j] = j < Z.NPTS[zone] ? Z.PTLIST[Z.PTFIRST[zone] + j] : 0;
  }
  io.i4(row, count);
}

bool measuredHeads(rs::Io& io, int n) {
  MHeads& M = MHEADS;
  static const char* kRecord = "MEASURED-HEAD";
  if (!io.count(M.NPOINTS, MHMAXPT, kRecord)) return false;
  if (!io.count(M.NGROUPS, MHMAXPT + 1, kRecord)) return false;
  const int m = M.NPOINTS, k = M.NGROUPS;
  for (int l = 0; l < n; ++l) {
    if (!io.count(M.NLIST[l], m, kRecord)) return false;
    io.i4(M.LIST[l], M.NLIST[l]);
  }
  io.i4(M.GROUP, m);
  io.i4(M.GLIST, m);
  io.i4(M.GPOLY, k);
  io.r8(M.HEAD, m);
  io.r8(M.DELTA, m);
  io.r8(M.COEF, m);
  for (int j = 0; j < m; ++j) io.xy(M.X[j], M.Y[j]);
  io.labels(M.LABEL, m);
  io.r8(M.GCONST, k);
  io.i4(M.GLAYER, k);
  // The points of each group: their number and where they begin in the
  // group list.
  io.i4(M.GNPTS, k);
  io.i4(M.GFIRST, k);
  if (!io.ok() || !io.reading()) return io.ok();
  for (int l = 0; l < n; ++l)
    for (int j = 0; j < M.NLIST[l]; ++j)
      if (!io.within(M.LIST[l][j], 1, m, kRecord)) return false;
  for (int j = 0; j < m; ++j)
    if (!io.within(M.GROUP[j], 0, k, kRecord) || !io.within(M.GLIST[j], 0, m, kRecord)) return false;
  for (int g = 0; g < k; ++g) {
    if (!io.within(M.GLAYER[g], 0, AQMAXLAY, kRecord) || !io.within(M.GNPTS[g], 0, m, kRecord) ||
        !io.within(M.GFIRST[g], 0, m - M.GNPTS[g], kRecord) || !io.within(M.GPOLY[g], 0, 2500, kRecord))
      return false;
  }
  return true;
}

// The two-line refusal of a zone, point or side count above its table.
auto tooMany(const char* what, int max) {
  return [what, max](int v) {
    rs::refuse({std::string("+++THE NUMBER OF ") + what + " READ INTO THE AQUIFER MODULE ",
                "EQUALS " + fmt::iw(v, 6) + " AND EXCEEDS THE MAXIMUM OF " + fmt::iw(max, 6)});
  };
}

}  // namespace

void RSAQUIFERIO(int& direction, int& unit, int& status) {
  rs::Io io(direction, unit, status);
  AqLayers& A = AQLAYERS;
  AqZones& Z = AQZONES;
  AqPoints& P = AQPOINTS;
  static const char* kRecord = "AQUIFER";
  const bool layersOk = io.count(A.NLAYERS, AQMAXLAY, kRecord, [](int v) {
    rs::refuse({"+++the number of layers read equals " + fmt::iw(v, 4) + " which is more than the maximum.",
                "the maximum is " + fmt::iw(AQMAXLAY, 4) + " +++"});
  }, -100);
  if (!layersOk) return;
  if (io.reading() && A.NLAYERS < 1) {
    io.invalid(kRecord);
    return;
  }
  const int n = A.NLAYERS;
  if (!io.count(Z.NZONES, AQMAXZONE, kRecord, tooMany("CONTOURS", AQMAXZONE))) return;
  if (!io.count(P.NPOINTS, AQMAXPT, kRecord, tooMany("DATA POINTS", AQMAXPT))) return;
  if (!io.count(Z.NSIDES, AQMAXSIDE, kRecord, tooMany("SIDES", AQMAXSIDE))) return;
  const int nz = Z.NZONES, np = P.NPOINTS;
  for (int k = 0; k < AQNKIND; ++k)
    if (!io.count(P.NKIND[k], np, kRecord)) return;
  io.r8(&Z.TOL);
  io.i4(&Z.CONSTON);

  for (int l = 0; l < n; ++l) {
    for (int k = 0; k < AQNKIND; ++k)
      if (!io.count(P.NLIST[l][k], np, kRecord)) return;
    io.r8(&A.K[l]);
    io.r8(&A.H[l]);
    io.r8(&A.B[l]);
    io.r8(&A.N[l]);
    if (l < n - 1) io.r8(&A.S[l]);
    for (int j = 0; j < np; ++j)
      for (int k = 0; k < AQNKIND; ++k) io.i4(&P.LIST[l][k][j]);
    if (!io.ok()) return;
    if (io.reading()) {
      for (int k = 0; k < AQNKIND; ++k)
        for (int j = 0; j < P.NLIST[l][k]; ++j)
          if (!io.within(P.LIST[l][k][j], 1, np, kRecord)) return;
    }
  }

  int row[AQMAXPT];
  int first = 0;
  for (int z = 0; z < nz && io.ok(); ++z) {
    io.i4(&Z.POLY[z]);
    io.i4(&Z.LAYER[z]);
    zonePointRow(io, z, np, row);
    io.i4(&Z.PARENT[z]);
    io.i4(&Z.LEVEL[z]);
    io.i4(&Z.NPTS[z]);
    io.r8(&Z.CONST[z]);
    io.r8(&Z.K[z]);
    io.r8(&Z.H[z]);
    io.r8(&Z.B[z]);
    io.r8(&Z.N[z]);
    io.xy(Z.XREP[z], Z.YREP[z]);
    if (!io.ok() || !io.reading()) continue;
    if (!io.within(Z.POLY[z], 0, 2500, kRecord) || !io.within(Z.LAYER[z], 1, AQMAXLAY, kRecord) ||
        !io.within(Z.PARENT[z], -1, nz, kRecord) || !io.within(Z.LEVEL[z], 0, nz, kRecord) ||
        !io.within(Z.NPTS[z], 0, np - first, kRecord))
      return;
    for (int j = 0; j < Z.NPTS[z]; ++j) {
      if (!io.within(row[j], 1, np, kRecord)) return;
      Z.PTLIST[first + j] = row[j];
    }
    Z.PTFIRST[z] = first;
    first += Z.NPTS[z];
  }

  for (int j = 0; j < np && io.ok(); ++j) {
    io.i4(&P.ZONE[j]);
    io.i4(&P.KIND[j]);
    io.i4(&P.LAYER[j]);
    io.r8(&P.VALUE[j]);
    io.xy(P.X[j], P.Y[j]);
    io.labels(&P.LABEL[j], 1);
    if (io.ok() && io.reading() &&
        (!io.within(P.ZONE[j], 0, nz, kRecord) || !io.within(P.KIND[j], 1, AQNKIND, kRecord) ||
         !io.within(P.LAYER[j], 1, AQMAXLAY, kRecord)))
      return;
  }
  if (!io.ok() || !measuredHeads(io, n)) return;
  io.l4(&Z.POLYEVER);
  rs::reservedWords(io);
  io.l4(A.INIT, n);
  if (!io.ok() || !io.reading()) return;
  Z.MAXLEVEL = 0;
  for (int z = 0; z < nz; ++z)
    if (Z.LEVEL[z] > Z.MAXLEVEL) Z.MAXLEVEL = Z.LEVEL[z];
  aq::resetCaches();
}

void RSREFERENCEIO(int& direction, int& unit, int& status) {
  rs::Io io(direction, unit, status);
  RfTable& R = RFTABLE;
  const int n = AQNLAYERS();
  io.r4(R.HEAD, n);
  for (int l = 0; l < n; ++l) {
    scomplex z(R.X[l], R.Y[l]);
    io.c8(&z);
    if (io.reading() && io.ok()) {
      R.X[l] = z.real();
      R.Y[l] = z.imag();
    }
  }
  io.r4(R.CONST, n);
  io.l4(R.SET, n);
}

void RSGIVENIO(int& direction, int& unit, int& status) {
  rs::Io io(direction, unit, status);
  GvData& G = GVDATA;
  const bool pondsOk = io.count(G.NPONDS, GVMAXPOND, "GIVEN-FLOW", [](int v) {
    rs::refuse({"+++NUMBER OF PONDS READ FROM RESTART FILE IS " + fmt::iw(v, 5),
                "AND EXCEEDS MACIMUM ALLOWABLE NUMBER (" + fmt::iw(GVMAXPOND, 5) + "); I/O ABORTED+++"});
  });
  if (!pondsOk) return;
  const int n = AQNLAYERS();
  io.r4(&G.RAINN);
  io.c8(&G.RAINC);
  io.r4(&G.RAINA2);
  io.r4(&G.RAINB2);
  io.r4(&G.RAINDIR);
  // The record holds the angles of the first four layers.
  io.r4(G.UNIFDIR, 4);
  io.c8(G.UNIFQU, n);
  io.r4(G.UNIFQ0, n);
  io.c8(G.PONDC, G.NPONDS);
  io.r4(G.PONDR, G.NPONDS);
  io.r4(G.PONDN, G.NPONDS);
  if (!io.ok() || !io.reading()) return;
  // The angles of the lower layers, as listed, come back from their
  // direction factors exp(-i alpha).
  for (int l = 4; l < n; ++l) {
    const scomplex f = G.UNIFQU[l];
    G.UNIFDIR[l] = -std::atan2(f.imag(), f.real()) / GVDEGRAD;
  }
  aq::resetCaches();
}

void GVLAYOUTIO(int& direction, int& unit, int& status) {
  rs::Io io(direction, unit, status);
  GvData& G = GVDATA;
  for (int p = 0; p < G.NPONDS && io.ok(); ++p) {
    io.stroke(RSPOND, G.PONDC[p]);
    io.r4(&G.PONDR[p]);
  }
}

}  // namespace nuvek
