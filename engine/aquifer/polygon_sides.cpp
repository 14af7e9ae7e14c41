// The side store of the well-area elements: per separating boundary a list of
// distinct polygon sides, with a global numbering over all lists that the
// well-area elements use to index their coefficient tables.
#include <string>

#include "engine/aquifer/polygon.h"
#include "engine/command/bridge.h"
#include "engine/command/fmt.h"
#include "engine/command/start.h"
#include "engine/command/units.h"
#include "engine/output/draw.h"

namespace nuvek {

NV_CONSTINIT SideStore BNSIDES;

namespace {

void drawPoint(const dcomplex& z, int pen) {
  const float x = static_cast<float>(z.real());
  const float y = static_cast<float>(z.imag());
  PLDRAW(x, y, pen);
}

void writeRecord(int unit, const std::string& line) {
  lu::writeRecord(unit, line.data(), static_cast<int>(line.size()));
}

std::string pointLine(const dcomplex& z) { return fmt::pdw(z.real(), 23, 15) + fmt::pdw(z.imag(), 23, 15); }

}  // namespace

void BNSIDERESET(const int& n) {
  if (n < 0 || n > BN_SIDELISTS) {
    GUFATAL("+++number of side lists out of range in bn module+++");
  }
  BNSIDES.NLISTS = n;
  // Lists beyond the number are emptied too, so that they cannot shift the
  // global numbers of the lists in use.
  for (int l = 1; l <= BN_SIDELISTS; ++l) BNSIDES.COUNT[l] = 0;
  BNSIDES.TOTAL = 0;
}

void BNADDSIDE(const dcomplex& a, const dcomplex& b, int& isnew, int& position, const int& n) {
  if (n < 1 || n > BN_SIDELISTS) {
    GUFATAL("+++side list number out of range in bn module+++");
  }
  SideStore& s = BNSIDES;
  for (int i = 1; i <= s.COUNT[n]; ++i) {
    const int g = s.INDEX[n][i];
    if (s.START[g] == a && s.END[g] == b) {
      isnew = LFALSE;
      position = i;
      return;
    }
  }
  // The new side takes the next global number after every side stored so
  // far; with the lists filled in order this is the sum of the counts of
  // lists 1..n, and a list added to out of order cannot overwrite another.
  int total = 1;
  for (int l = 1; l <= BN_SIDELISTS; ++l) total += s.COUNT[l];
  if (total > BN_STORESIDES) {
    GUFATAL(("+++maximum number of sides " + fmt::iw(BN_STORESIDES, 6) + " exceeded in bn module+++").c_str());
  }
  isnew = LTRUE;
  position = ++s.COUNT[n];
  s.TOTAL = total;
  s.INDEX[n][position] = total;
  s.START[total] = a;
  s.END[total] = b;
}

void BNSIDESTART(dcomplex& z, const int& i, const int& n) { z = BNSIDES.START[BNSIDES.INDEX[n][i]]; }
void BNSIDEEND(dcomplex& z, const int& i, const int& n) { z = BNSIDES.END[BNSIDES.INDEX[n][i]]; }
int BNSIDEINDEX(const int& i, const int& n) { return BNSIDES.INDEX[n][i]; }

int BNSIDETOTAL() {
  int total = 0;
  for (int l = 1; l <= BNSIDES.NLISTS; ++l) total += BNSIDES.COUNT[l];
  return total;
}

void BNDRAWSIDE(const int& i, const int& n) {
  const int g = BNSIDES.INDEX[n][i];
  drawPoint(BNSIDES.START[g], 0);
  drawPoint(BNSIDES.END[g], 1);
}

void BNWRITESIDE(const int& i, const int& n, const int& unit) {
  const int g = BNSIDES.INDEX[n][i];
  writeRecord(unit, "\"side\" \"\" " + fmt::iw(2, 8));
  writeRecord(unit, pointLine(BNSIDES.START[g]));
  writeRecord(unit, pointLine(BNSIDES.END[g]));
}

}  // namespace nuvek
