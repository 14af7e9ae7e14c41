// The POLYGON command: entering polygons into the store, choosing one of
// them, and the store's tolerances and drawing switch.
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "engine/aquifer/polygon.h"
#include "engine/command/common.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/menu.h"
#include "engine/command/parse.h"
#include "engine/command/sequence.h"

namespace nuvek {

namespace {

// Runs an interactive menu in which polygons are entered, picked by number, measured for area or
// average point, and the store's tolerances are set. POLYGON reads a line, matches it against
// KEYWORDS and branches on the number found; the helpers above it work directly on the shared
// BNSTORE. Entering a polygon takes over the reading of lines until one starts with a letter, and
// that line then goes back to the loop as the next command. The caller learns the outcome from the
// return value and from nothingChosen and selected.
constexpr char KEYWORDS[] = "INPU SELE HELP DRAW COMM AREA XYAV RETU RESE TNOD TSID TOL $";

// The values number the words of KEYWORDS from 1 in the same order, because the index filled in by
// menu::match is switched on directly. A new word has to go into both at the same place.
enum Command { INPU = 1, SELE, HELP, DRAW, COMM, AREA, XYAV, RETU, RESE, TNOD, TSID, TOL };
static_assert(menu::ends(KEYWORDS, TOL, "TOL"));

const menu::Frame kFrame = {"poly#", "+++ILLEGAL COMMAND IN POLYGON+++", "+++ILLEGAL OR MISSING PARAMETERS IN POLYGON+++"};

// The number of slots filled is also the count given to IOLINE, so an empty l2 yields one line and
// not a blank second one.
void lines(int stream, const std::string& l1, const std::string& l2 = std::string()) {
  io::messageSet(1, l1);
  if (l2.empty()) {
    IOLINE(stream, 1);
  } else {
    io::messageSet(2, l2);
    IOLINE(stream, 2);
  }
}

void banner(int level) {
  io::messageSet(
      1, "\\\\\\  Module=POLYGON           Level=" + fmt::iw(level, 4) + "          Routine:INPUT             ///");
  io::messageSet(2, "<INPUT>(KEY)<SELECT>[+/-NR]<DRAW>(<ON>/<OFF>)<AREA>(POLYG.NR.)");
  io::messageSet(3, "<XYAVERAGE>(POLYG.NR)<HELP><COMMAND><RETURN><TNODE>(R)<TSIDE>(R)<TOL>(R)");
  // The count covers the three slots filled above; a further menu line needs a higher count.
  IOLINE(STREAM_MESSAGES, 3);
}

char upper(char c) {
  char u;
  PRTOUPPER(u, c);
  return u;
}

// The polygon whose key equals the text (any case), 0 when none does.
int findKey(const std::string& key) {
  // DICT holds the keys in polygon order, each followed by one blank, so the ordinal of a word is
  // its polygon number. With "AB CD " and the key "cd", the scan skips AB, moves p to 3 and field
  // to 2, and returns 2.
  const char* d = BNSTORE.DICT;
  const int used = BNSTORE.DICTUSED;
  int field = 1;
  int p = 0;
  while (p < used) {
    int len = 0;
    while (p + len < used && d[p + len] != ' ') ++len;
    if (len == static_cast<int>(key.size())) {
      bool equal = true;
      for (int i = 0; i < len && equal; ++i) equal = upper(d[p + i]) == upper(key[i]);
      if (equal) return field;
    }
    p += len + 1;
    ++field;
  }
  return 0;
}

void maxPolygonsMessage() {
  lines(STREAM_ERROR, "+++YOU WILL EXCEEED THE MAXIMUM NUMBER, = " + fmt::iw(BN_MAXPOLY, 4) + " OF POLYGONS STORED;",
        "THE FINAL ENTRY IS VOID+++");
}

void maxNodesMessage() {
  lines(STREAM_ERROR, "+++YOU ARE ABOUT TO EXCEED THE MAXIMUM ALLOWABLE TOTAL NUMBER OF SIDES",
        "IN POLYGON; THE LAST ENTRY IS VOID+++");
}

// The polygon number of word 2 for AREA and XYAV; 0 after an error.
int polygonNumber() {
  const int n = PRGETINT(2);
  // A word that is missing or unreadable returns 0 with its flag still set and no message from
  // here; only a readable number out of range is reported below.
  if (nv::isTrue(PARSESTATE.MISSING) || nv::isTrue(PARSESTATE.ILLEGAL)) return 0;
  if (n < 1 || n > BNSTORE.NPOLY) {
    lines(STREAM_ERROR,
          "+++POLYGON NUMBER OUT OF RANGE; THERE ARE ONLY " + fmt::iw(BNSTORE.NPOLY, 4) + " POLYGONS+++");
    return 0;
  }
  return n;
}

// INPU: the key and the node list. Returns true when the line that ended the
// node list is waiting to be matched as a command.
bool enterPolygon(int& nothingChosen, bool& stored, int limit) {
  PolygonStore& s = BNSTORE;
  PRGETSTR(2);
  int len = PARSESTATE.STRLEN;
  if (len == 0) return false;
  if (len > BN_KEYLEN) {
    lines(STREAM_ERROR, "+++MAXIMUM LENGTH OF KEY IS " + fmt::iw(BN_KEYLEN, 5) + " CHARACTERS; ENTRY TRUNCATED+++");
    len = BN_KEYLEN;
  }
  // The key is copied out of the parser's shared buffer now, since it enters the dictionary only
  // after all node lines have been read.
  const std::string key(STRBUF, len);
  if (pr::keyFault(key.data(), len) == pr::KeyFault::Numeric) {
    lines(STREAM_ERROR, "+++THE FIRST CHARACTER OF A KEY MUST NOT BE A NUMBER, PLEASE RE-ENTER+++");
    return false;
  }
  if (len == 4 && upper(key[0]) == 'A' && upper(key[1]) == 'R' && upper(key[2]) == 'E' && upper(key[3]) == 'L') {
    lines(STREAM_ERROR, "+++THE POLYGON KEY \"AREL\" IS RESERVED FOR AREA-SINKS, PLEASE RE-ENTER+++");
    return false;
  }
  // The key as it will be stored (after truncation) must be new.
  const int match = findKey(key);
  if (match > 0) {
    lines(STREAM_ERROR, "+++THE KEY " + key + std::string(BN_KEYLEN - len, ' ') + " IS A DUPLICATE; ",
          "IT MATCHES WITH POLYGON NR " + fmt::iw(match, 8) + "+++");
    // The refusal has just been explained, so no illegal parameter is left pending.
    PARSESTATE.ILLEGAL = LFALSE;
    return false;
  }
  // A key takes its length plus one for the blank, so 4 characters need 5 free places in DICT. A
  // full dictionary is reported like a full polygon table.
  if (s.NPOLY >= BN_MAXPOLY || s.DICTUSED + len + 1 > s.DICTCAP) {
    maxPolygonsMessage();
    return false;
  }
  if (s.NTOTAL >= BN_MAXNODES) {
    maxNodesMessage();
    return false;
  }
  // The number is claimed before any node is read, because NSIDES and NODEINDEX are filled under
  // it. Each exit below that does not store the polygon has to lower NPOLY again.
  const int n = ++s.NPOLY;
  s.NSIDES[n] = 0;
  int i = 0;  // nodes entered so far
  for (;;) {
    // Errors of the previous node line are reported here, just before the next prompt, and then
    // cleared so that they cannot condemn the new line.
    menu::reportFlags(kFrame);
    pr::clearFlags();
    lines(STREAM_MESSAGES, "(X,Y)[[LABEL]]<COMMAND>");
    menu::readLine();
    if (!pr::wordExists(1)) continue;
    char c = ' ';
    PRGETCHAR(c, 1);
    // A letter in front ends the list; the line stays with the parser for the caller to match.
    if (nv::isTrue(PRISLETTER(c))) break;
    dcomplex z;
    PRGETXYD(z, 1);
    if (nv::isTrue(PARSESTATE.MISSING) || nv::isTrue(PARSESTATE.ILLEGAL)) continue;
    // A limit of 0 or less means that only BN_MAXSIDES applies. With limit 4 the fifth node
    // arrives when i is 4 and voids the whole polygon; false is returned because that line held
    // coordinates, not a command.
    if (i >= BN_MAXSIDES || (limit > 0 && i >= limit)) {
      --s.NPOLY;
      const int maximum = i >= BN_MAXSIDES ? BN_MAXSIDES : limit;
      lines(STREAM_ERROR, "+++THE NUMBER OF SIDES SPECIFIED EXCEEDS THE MAXIMUM OF " + fmt::iw(maximum, 4),
            "THE POLYGON WILL NOT BE STORED+++");
      return false;
    }
    // TEMP counts from 1 while coincidingNode expects an array from 0. A refused node leaves i
    // unchanged, so the user simply enters it again.
    if (const int same = bn::coincidingNode(&s.TEMP[1], i, z); same > 0) {
      const std::array<std::string, 2> refusal = bn::coincidingNodeLines(z, same);
      lines(STREAM_ERROR, refusal[0], refusal[1]);
      continue;
    }
    // The check before the loop covers only the first node; the total has to be tested again for
    // each further one.
    if (s.NTOTAL >= BN_MAXNODES) {
      maxNodesMessage();
      continue;
    }
    ++i;
    s.NSIDES[n] = i;
    // Nodes of all polygons share one array; NODEINDEX leads from polygon and node number to the
    // slot.
    const int slot = ++s.NTOTAL;
    s.NODE[slot] = z;
    s.NODEINDEX[n][i] = slot;
    int found = 0;
    int packed[4];
    PRGETLABEL(found, s.LABEL[slot], packed);
    s.TEMP[i] = z;
  }
  if (i >= 3) {
    nothingChosen = LFALSE;
    // The geometry is computed only now, when the node list is complete.
    BNGEOMETRY(n);
    s.LASTKEYPOS = s.DICTUSED;
    std::memcpy(s.DICT + s.DICTUSED, key.data(), len);
    s.DICT[s.DICTUSED + len] = ' ';
    s.DICTUSED += len + 1;
    stored = true;
    BNSETCURRENT(-1);
  } else {
    --s.NPOLY;
    lines(STREAM_ERROR, "+++NUMBER OF NODES IS <3; THE POLYGON WILL NOT BE STORED+++");
  }
  // True also after a refusal for too few nodes, since the command that ended the list is still
  // waiting.
  return true;
}

void select(int& nothingChosen, int& selected, bool& selectionMade) {
  const int N = BNSTORE.NPOLY;
  // Without a number the last polygon is meant.
  int number = N;
  if (pr::wordExists(2)) {
    PRGETI(number, 2);
    if (nv::isTrue(PARSESTATE.ILLEGAL)) return;
  }
  if (N == 0) {
    lines(STREAM_ERROR, "+++THERE IS NO POLYGON TO CHOOSE FROM; YOU NEED TO ENTER ONE 'FIRST+++");
    return;
  }
  // With N = 5: 3 gives 3, 0 gives 5, -2 counts back to 3, 7 is cut to 5 and -5 is raised to 1,
  // the last two with a message. Negation is done in long long because the lowest int has no
  // positive counterpart.
  int choice;
  if (number > N) {
    lines(STREAM_ERROR, "+++YOU HAVE SELECTED A POLYGON THAT DOES NOT EXIST; THE NUMBER OF POLYGONS",
          "SELECTED SO FAR IS " + fmt::iw(N, 6) + "; YOUR SELECTION IS SET TO THISNUMBER+++");
    choice = N;
  } else if (number == 0) {
    choice = N;
  } else if (number < 0 && -static_cast<long long>(number) < N) {
    choice = N + number;
  } else if (number < 0) {
    lines(STREAM_ERROR, "+++YOU ARE ENTERING A BOUNDARY THAT DOES NOT EXIST; THERE ARE " + fmt::iw(N, 4),
          " BOUNDARIES IN TOTAL. YOUR ENTRY IS SET TO 1+++");
    choice = 1;
  } else {
    choice = number;
  }
  selected = choice;
  nothingChosen = LFALSE;
  // Makes RETU keep this choice even when polygons are stored afterwards.
  selectionMade = true;
  BNSTORE.SELECTED = choice;
}

// RESE: empties the store after a yes, unless elements still stand on its
// polygons; then it names their families and leaves the model as it is.
void reset() {
  const std::vector<std::string> users = seq::polygonUsers();
  if (!users.empty()) {
    io::messageSet(1, "+++THE POLYGONS ARE NOT RESET; THEY ARE STILL USED BY:");
    int n = 1;
    for (std::size_t k = 0; k < users.size(); ++k)
      io::messageSet(++n, "   " + users[k] + (k + 1 == users.size() ? "+++" : ""));
    IOLINE(STREAM_ERROR, n);
    return;
  }
  if (!nv::isTrue(PRYESNO())) return;
  BNRESET();
  seq::forgetChosenPolygons();
}

// TNOD, TSID and TOL: set from word 2, or show the value.
void tolerance(double& value, const char* text) {
  if (pr::wordExists(2)) {
    const double v = PRGETDBLE(2);
    // An unreadable number leaves the old tolerance in force.
    if (!nv::isTrue(PARSESTATE.ILLEGAL)) value = v;
    return;
  }
  lines(STREAM_OUTPUT, std::string(text) + fmt::pdw(value, 13, 5));
}

}  // namespace

// A node equal to the one before it, to the one before that, or to the
// first node (which the closing side returns to) would give a side of zero
// length or a spike.
int bn::coincidingNode(const dcomplex* entered, int count, const dcomplex& z) {
  // The comparison is exact, so nodes that are merely close pass. The result counts from 1: with
  // four nodes entered, matches with entered[3], entered[2] and entered[0] give 4, 3 and 1.
  if (count >= 1 && z == entered[count - 1]) return count;
  if (count >= 2 && z == entered[count - 2]) return count - 1;
  if (count >= 2 && z == entered[0]) return 1;
  return 0;
}

std::array<std::string, 2> bn::coincidingNodeLines(const dcomplex& z, int node) {
  return {"+++LAST NODE ENTERED, AT " + fmt::pdw(z.real(), 13, 5) + fmt::pdw(z.imag(), 13, 5) + " COINCIDES ",
          "   WITH NODE NUMBER " + fmt::iw(node, 6) + "; PLEASE RE-ENTER+++"};
}

int POLYGON(const int& level, const int& /*spare*/, int& nothingChosen, int& selected, const int& limit) {
  // Stays true until a polygon is stored or a selection succeeds.
  nothingChosen = LTRUE;
  pr::clearFlags();
  bool selectionMade = false;
  bool stored = false;
  for (menu::Loop loop(kFrame);;) {
    loop.read([&level] { banner(level); });
    int index = 0;
    if (!menu::match(KEYWORDS, index)) continue;
    switch (index) {
      case INPU:
        // The line that ended a node list is still to be matched.
        if (enterPolygon(nothingChosen, stored, limit)) loop.keep();
        break;
      case SELE: select(nothingChosen, selected, selectionMade); break;
      case HELP: nv::showHelp("ZyBnIn.hlp"); break;
      case DRAW: {
        int result = 0;
        BNSTORE.DRAWON = PRONOFF(result, 2);
        break;
      }
      case COMM: break;
      case AREA: {
        const int n = polygonNumber();
        if (n > 0)
          lines(STREAM_OUTPUT, " POLYGON NUMBER " + fmt::iw(n, 4) + " AREA= " + fmt::pew(BNPOLYAREA(n), 13, 5));
        break;
      }
      case XYAV: {
        const int n = polygonNumber();
        if (n == 0) break;
        dcomplex c;
        BNCENTROID(c, n);
        // The average point of a concave polygon can lie outside it, so its position is tested and
        // reported.
        const bool inside = nv::isTrue(LFBNPTINPOLY(c, n, BNSTORE.TOL));
        lines(STREAM_OUTPUT, std::string(inside ? "POINT INSIDE POLYGON NR " : "POINT OUTSIDE POLYGON NR ") +
                                 fmt::iw(n, 4) + " X Y AVERAGE " + fmt::pew(static_cast<float>(c.real()), 13, 5) +
                                 fmt::pew(static_cast<float>(c.imag()), 13, 5));
        break;
      }
      case RETU:
        // An explicit selection wins over a newly stored polygon. With neither, selected keeps the
        // value the caller passed in.
        if (!selectionMade && stored) selected = BNSTORE.NPOLY;
        BNSTORE.SELECTED = selected;
        BNFINISH();
        return selected;
      case RESE: reset(); break;
      case TNOD: tolerance(BNSTORE.TNOD, "TOLERANCES FOR NODES AS FRAC OF L OF SIDE:"); break;
      case TSID: tolerance(BNSTORE.TSID, "TOLERANCES FOR SIDES AS FRAC OF L OF SIDE:"); break;
      case TOL: tolerance(BNSTORE.TOL, "TOLERANCES AS FRAC OF L OF SIDE:"); break;
      default: break;
    }
  }
}

}  // namespace nuvek
