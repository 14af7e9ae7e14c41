// The doublet table's record of the solution file.
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/command/fmt.h"
#include "engine/elements/doublets.h"
#include "engine/numeric/numeric.h"
#include "engine/output/records.h"

namespace nuvek {

namespace {

// Writes or reads the doublet table through one sequence of calls, so both directions share the
// same field order. The settings and counts come first, then the data of each doublet, then the
// derived series of all of them. Counts are checked before they serve as loop bounds. After a
// successful read the series are derived again from the coefficients, the layers are recounted and
// the caches reset.
constexpr const char* kRecord = "DOUBLET";
// The Chebyshev coefficients of a doublet travel as this many complex
// points.
constexpr int kPoints = DBORDERMAX / 2;

}  // namespace

void RSDOUBLETIO(int& direction, int& unit, int& status) {
  rs::Io io(direction, unit, status);
  DbTable& T = DBTABLE;
  if (!io.count(
          T.COUNT, DBMAX, kRecord,
          [](int v) {
            rs::refuse({"+++TOO MANY DOUBLETS READ FROM RESTART FILE; ",
                        "THE NUMBER READ IS " + fmt::iw(v, 6) + " AND THE MAXIMUM IS " + fmt::iw(DBMAX, 6)});
          },
          -100))
    return;
  const int G = T.COUNT;
  const int nlayers = AQNLAYERS();
  for (int l = 0; l < nlayers; ++l) io.i4(&T.NLAYER[l]);
  io.r8(&T.TOL);
  io.r8(&T.RFAR);
  if (!io.count(T.NTERM, DBFARMAX, kRecord) || !io.count(T.MINTERM, DBFARMAX, kRecord)) return;
  // Two words kept free; the change marker is the shell's, not the model's.
  int spare = 0;
  io.i4(&spare);
  spare = 0;
  io.i4(&spare);
  io.r8(&DBEQ.LASTERROR);
  // Written as a negation so that a NaN radius is refused too; at 1 or below, the far series would
  // be used where it need not converge.
  if (io.reading() && io.ok() && (T.MINTERM < 1 || !(T.RFAR > 1.0))) {
    io.invalid(kRecord);
    return;
  }
  for (int i = 0; i < G && io.ok(); ++i) {
    for (int s = 0; s < 8; ++s) io.r8(&T.SIDE[i][s]);
    io.c16(&T.Z1[i]);
    io.c16(&T.Z2[i]);
    io.r8(&T.LENGTH[i]);
    if (!io.count(T.NCTRL[i], DBCTRLMAX, kRecord) || !io.count(T.ORDER[i], DBORDERMAX, kRecord)) return;
    io.i4(&T.LAYER[i]);
    if (!io.ok()) return;
    if (io.reading() && (T.NCTRL[i] < 1 || T.ORDER[i] < 1 || !io.within(T.LAYER[i], 1, nlayers, kRecord) ||
                         T.Z1[i] == T.Z2[i])) {
      if (io.ok()) io.invalid(kRecord);
      return;
    }
    const int c = T.NCTRL[i];
    for (int k = 0; k < c; ++k) {
      // The parts of a std::complex come back by value, so they pass through x and y; when
      // writing, the point gets its own value back.
      double x = T.CTRL[i][k].real(), y = T.CTRL[i][k].imag();
      io.r8(&x);
      io.r8(&y);
      T.CTRL[i][k] = dcomplex(x, y);
      // One value fewer than there are control points: with c = 4 a value follows points 0, 1 and
      // 2 only.
      if (k < c - 1) io.r8(&DBEQ.PHI1[i * DBCTRLMAX + k]);
    }
    io.r8(T.FAR[i], T.NTERM);
    io.i4(&T.OVER[i]);
    spare = 0;
    io.i4(&spare);
    int f = kPoints;
    if (!io.count(f, kPoints, kRecord)) return;
    for (int p = 0; p < f; ++p) {
      dcomplex a(T.COEF[i][2 * p], T.COEF[i][2 * p + 1]);
      io.c16(&a);
      T.COEF[i][2 * p] = a.real();
      T.COEF[i][2 * p + 1] = a.imag();
    }
  }
  // The derived series, three values a point (re-derived on reading).
  for (int i = 0; i < G && io.ok(); ++i) {
    for (int p = 0; p < kPoints; ++p) {
      io.r8(&T.POWER[i][2 * p]);
      io.r8(&T.POWER[i][2 * p + 1]);
      io.r8(&T.INTEG[i][p]);
    }
  }
  if (!io.ok() || !io.reading()) return;
  for (int n = 1; n <= G; ++n) {
    for (int k = 1; k <= T.NCTRL[n - 1]; ++k) {
      int terms = T.NTERM;
      NMCHEBFARFLD(k, terms);
    }
    // Sums POWER, INTEG and FAR from COEF, replacing what was just read and filling FAR beyond the
    // NTERM values of the record.
    db::coefficientsOf(n);
  }
  DBBYLAYER();
  aq::resetCaches();
}

}  // namespace nuvek
