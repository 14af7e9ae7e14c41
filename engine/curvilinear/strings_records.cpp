// The geometry strings' record of the solution file, moved one value at a
// time through the string accessors: the getter gives the value, it is
// transferred, and the setter takes the value again (on writing unchanged,
// on reading the value from the file). Counts and slot numbers are checked
// before a setter sees them, so the tables never take an entry beyond
// their bounds.
#include <complex>

#include "engine/command/common.h"
#include "engine/command/lineio.h"
#include "engine/curvilinear/curvilinear.h"
#include "engine/curvilinear/strings.h"
#include "engine/output/records.h"

namespace nuvek {

namespace {

using dcomplex = std::complex<double>;

void aborted(rs::Io& io) {
  io::message(STREAM_ERROR, "I/O OF STRINGS IS ABORTED");
  STRESET();
  io.status() = -2;
}

int moveInt(rs::Io& io, int value) {
  io.i4(&value);
  return value;
}

int moveLogical(rs::Io& io, int value) {
  io.l4(&value);
  return value;
}

dcomplex movePoint(rs::Io& io, dcomplex value) {
  io.c16(&value);
  return value;
}

}  // namespace

void RSSTRINGIO(int& direction, int& unit, int& status) {
  rs::Io io(direction, unit, status);
  const int s = moveInt(io, STGETNUMSTR());
  if (!io.ok()) return;
  if (s < 0 || s > ST_MAXSTRINGS) return aborted(io);
  STSETNUMSTR(s);
  for (int n = 1; n <= s; ++n) {
    const int first = moveInt(io, STGETFIRSTEL(n));
    if (!io.ok()) return;
    if (first < 1 || first > ST_MAXSLOTS) return aborted(io);
    STSETFIRSTEL(n, first);
  }
  // The nodes of string n fill the slots first(n) .. first(n) + nodes(n) - 1.
  int points = 0;
  for (int n = 1; n <= s; ++n) {
    const int nodes = moveInt(io, STGETNUMENDNODE(n));
    if (!io.ok()) return;
    if (nodes < 0 || STGETFIRSTEL(n) + nodes - 1 > ST_MAXSLOTS) return aborted(io);
    STSETNUMENDNODE(n, nodes);
    points += nodes;
  }
  if (points > ST_MAXSLOTS) return aborted(io);
  for (int n = 1; n <= s; ++n) {
    const int elements = moveInt(io, STGETNUMEL(n));
    if (!io.ok()) return;
    if (elements < 0 || elements > STGETNUMENDNODE(n)) return aborted(io);
    STSETNUMEL(n, elements);
  }
  for (int n = 1; n <= s && io.ok(); ++n) STSETOPEN(n, moveLogical(io, STGETOPEN(n)));
  for (int n = 1; n <= s && io.ok(); ++n) {
    char key[ST_KEYLEN];
    STGETKEY(key, n);
    io.chars(key, ST_KEYLEN / 4);
    STSETKEY(n, key);
  }
  for (int e = 1; e <= points && io.ok(); ++e) STSETNODE(e, movePoint(io, STGETNODE(e)));
  for (int e = 1; e <= points && io.ok(); ++e) STSETANCHOR(e, movePoint(io, STGETANCHOR(e)));
  for (int e = 1; e <= points && io.ok(); ++e) STSETELTIP(e, moveLogical(io, STGETELTIP(e)));
  for (int e = 1; e <= points && io.ok(); ++e) STSETELSTRAIGHT(e, moveLogical(io, STGETELSTRAIGHT(e)));
  for (int e = 1; e <= points && io.ok(); ++e) {
    double d = STGETELDYMIMA(e);
    io.r8(&d);
    STSETELDYMIMA(e, d);
  }
  for (int e = 1; e <= points && io.ok(); ++e) STSETELBIGG(e, movePoint(io, STGETELBIGG(e)));
  io.r8(&STSETTINGS.RESERVED);
  io.r8(&STSETTINGS.STOL);
  io.l4(&STSETTINGS.DRAWSTRINGS);
}

}  // namespace nuvek
