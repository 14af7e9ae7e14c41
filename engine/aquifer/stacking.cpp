// The stacking of the layers: the separating boundaries between them must
// not have a negative thickness. A sound stacking is followed by the rebuild
// of the zones from the data points.
#include <string>
#include <vector>

#include "engine/aquifer/aquifer.h"
#include "engine/command/bridge.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"

namespace nuvek {

namespace {

// Reports the negative boundary j of the tables' layers.
void reportNegative(int j, bool lowerCase) {
  const std::vector<std::string> lines = aq::negativeBoundaryLines(j, AQLAYERS.B, AQLAYERS.H, lowerCase);
  for (std::size_t i = 0; i < lines.size(); ++i) io::messageSet(static_cast<int>(i) + 1, lines[i]);
  IOLINE(STREAM_ERROR, static_cast<int>(lines.size()));
}

// The data points of each zone, in point-number order.
void buildZonePointLists() {
  // Counting sort in two passes. The first counts the points of each zone, and the running sum
  // turns the counts into start offsets: counts 2, 0, 3 give PTFIRST 0, 2, 2. NPTS is then zeroed
  // to serve as the fill position of the second pass, which brings it back to the count. Points
  // whose zone is out of range are skipped in both passes.
  const int nzones = AQZONES.NZONES;
  for (int i = 0; i < nzones; ++i) AQZONES.NPTS[i] = 0;
  for (int p = 0; p < AQPOINTS.NPOINTS; ++p) {
    const int zone = AQPOINTS.ZONE[p];
    if (zone >= 1 && zone <= nzones) AQZONES.NPTS[zone - 1] += 1;
  }
  int first = 0;
  for (int i = 0; i < nzones; ++i) {
    AQZONES.PTFIRST[i] = first;
    first += AQZONES.NPTS[i];
    AQZONES.NPTS[i] = 0;
  }
  for (int p = 0; p < AQPOINTS.NPOINTS; ++p) {
    const int zone = AQPOINTS.ZONE[p];
    if (zone < 1 || zone > nzones) continue;
    const int i = zone - 1;
    AQZONES.PTLIST[AQZONES.PTFIRST[i] + AQZONES.NPTS[i]] = p + 1;
    AQZONES.NPTS[i] += 1;
  }
}

}  // namespace

// Works from the top layer down, since each base hangs on the one above; the first base stays as
// it is. A base of 10 above a separating boundary of 1 and a layer of 4 gives a next base of 5.
void AQSTACKBASES() {
  for (int L = 1; L < AQMAXLAY; ++L) AQLAYERS.B[L] = AQLAYERS.B[L - 1] - AQLAYERS.H[L] - AQLAYERS.S[L - 1];
  aq::resetCaches();
}

// Returns the upper layer's number of the first bad pair, or 0. Bases 10 and 7 with a lower
// thickness of 4 leave 10 - 7 - 4 = -1, so the result is 1. A thickness of exactly zero passes.
int aq::negativeBoundary(int n, const double* B, const double* H) {
  for (int j = 1; j < n; ++j)
    if (B[j - 1] - B[j] - H[j] < 0.0) return j;
  return 0;
}

std::vector<std::string> aq::negativeBoundaryLines(int j, const double* B, const double* H, bool lowerCase) {
  const double bj = B[j - 1], bk = B[j], hk = H[j];
  if (lowerCase)
    return {"Negative thickness of separating boundary found between",
            "aquifer " + fmt::iw(j, 2) + " with base at " + fmt::pew(bj, 13, 5) + " and",
            "aquifer " + fmt::iw(j + 1, 2) + " with base at " + fmt::pew(bk, 13, 5) + " and thickness " +
                fmt::pew(hk, 13, 5) + "."};
  return {"NEGATIVE THICKNESS OF SEPARATING BOUNDARY FOUND BETWEEN",
          "AQUIFER " + fmt::iw(j, 2) + " WITH BASE AT " + fmt::pew(bj, 13, 5) + " AND",
          "AQUIFER " + fmt::iw(j + 1, 2) + " WITH BASE AT " + fmt::pew(bk, 13, 5) + " AND THICKNESS " +
              fmt::pew(hk, 13, 5)};
}

// An empty text means that the stacking is accepted.
std::string aq::stackingRefusal(int n, const double* B, const double* H) {
  const int j = negativeBoundary(n, B, H);
  if (j == 0) return "";
  std::string text;
  for (const std::string& line : negativeBoundaryLines(j, B, H, true)) text += line + "\n";
  return text;
}

int AQCHKSTACK(const int& report, const int& lowerCase) {
  const int n = AQLAYERS.NLAYERS;
  const int negative = aq::negativeBoundary(n, AQLAYERS.B, AQLAYERS.H);
  // Only the boundaries above the negative one get a derived thickness; the negative one is set to
  // 1.0 below, and those under it keep their old values.
  const int sound = negative != 0 ? negative : n;
  for (int j = 1; j < sound; ++j) AQLAYERS.S[j - 1] = AQLAYERS.B[j - 1] - AQLAYERS.B[j] - AQLAYERS.H[j];
  if (negative != 0) {
    AQLAYERS.S[negative - 1] = 1.0;
    if (nv::isTrue(report) || nv::isTrue(lowerCase)) reportNegative(negative, nv::isTrue(lowerCase));
    aq::resetCaches();
    return LFALSE;
  }

  // The lists must come first, because AQZONEBUILD reads each zone's data points through them.
  buildZonePointLists();
  AQZONEBUILD();
  // The zones have been rebuilt from what was chosen: the POLY choices are
  // counted afresh, so that their limit applies between two rebuilds.
  AQZONES.NPOLYCHOSEN = 0;
  if (nv::isTrue(GUGETAQAUTO()) && AQZONES.NZONES >= 1) AQZONEDOUBLETS(GUGETAQORDER(), GUGETAQOVER());
  if (nv::isTrue(report)) {
    for (int L = 1; L <= n; ++L) AQLAYERS.INIT[L - 1] = LTRUE;
  }
  AQSETCURRENT(-1);
  aq::resetCaches();
  return LTRUE;
}

// Shifts all bases by the same amount so that the lowest lands on sysb, which leaves the
// thicknesses between them unchanged. The error flag is the inverse of the check's result.
void AQCHKSTACKSB(const int& sysbFlag, const double& sysb, int& error, const int& report, const int& lowerCase) {
  if (nv::isTrue(sysbFlag)) {
    const int n = AQLAYERS.NLAYERS;
    const double d = sysb - AQLAYERS.B[n - 1];
    for (int L = 1; L <= n; ++L) AQLAYERS.B[L - 1] += d;
    aq::resetCaches();
  }
  error = LOGICAL(!nv::isTrue(AQCHKSTACK(report, lowerCase)));
}

}  // namespace nuvek
