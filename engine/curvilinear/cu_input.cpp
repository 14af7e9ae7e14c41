// The SD/CUREL menu and its element and boundary-condition dialogue: a
// boundary-condition command lays a new curvilinear string on the selected
// geometry string, reads element settings and data points, and ends by
// generating the control points (or the strengths of a given string). Any
// error in the dialogue discards the whole string.
#include <cmath>
#include <cstring>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/command/bridge.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/menu.h"
#include "engine/command/modelstate.h"
#include "engine/command/parse.h"
#include "engine/curvilinear/curvilinear.h"
#include "engine/curvilinear/cu_internal.h"
#include "engine/curvilinear/strings.h"
#include "engine/solver/state.h"

namespace nuvek {

namespace cu {

// What a data line of each type holds after the location: indices into
// (resistance 1, resistance 2, thickness, porosity, transmissivity,
// discharge, head, separating head), and the two prompt texts.
struct TypeInput {
  // Starts with a blank because it is appended directly to the boundary condition number in the
  // prompt.
  const char* literal;
  const char* fields;
  int count;
  // Only the first count entries are read; the rest are zero-filled and must not be taken as
  // references to slot 0.
  int index[5];
};

// Indexed directly by the string type, so row 0 is a blank filler and the rows must stay in the
// same order as the type constants and as the menu keywords from LEAK to MRES. A row out of place
// would prompt for one type and store its values in the slots of another.
constexpr TypeInput kTypeInput[CU_NTYPES + 1] = {
    {"", "", 0, {}},
    {" FOR LEAKY STRING", "(X,Y)(RESISTANCE(=WIDTH/PERMEABILITY),WIDTH,POROSITY)<RETURN>", 3, {0, 2, 3}},
    {" FOR IMPERMEABLE STRING", "(X,Y)(WIDTH)<RETURN>", 1, {2}},
    {" FOR CRACK STRING", "(X,Y)(TRANSMISIVITY(=WIDTH*PERMEABILITY),WIDTH,POROSITY)<RETURN>", 3, {4, 2, 3}},
    {" FOR DRAIN STRING", "(X,Y)(WIDTH)<RETURN>", 1, {2}},
    {" FOR DISCHARGE DRAIN STRING", "(X,Y)(WIDTH)<RETURN>", 1, {2}},
    {" FOR HEAD SPECIFIED STRING", "(X,Y)(HEAD,WIDTH)<RETURN>", 2, {6, 2}},
    {" FOR GIVEN DISCHARGE STRING", "(X,Y)(DISCHARGE,WIDTH)<RETURN>", 2, {5, 2}},
    {" FOR LEFT DISCHARGE STRING", "(X,Y)(LEFT NORMAL DISCHARGE,WIDTH)<RETURN>", 2, {5, 2}},
    {" FOR RESISTANCE STRING", "(X,Y)(RESISTANCE,HEAD,WIDTH)<RETURN>", 3, {0, 6, 2}},
    {" FOR MULTI-RESISTANCE STRING", "(X,Y)(RESISTANCE1,RESISTANCE2,SEP.HEAD,HEAD,WIDTH)<RETURN>", 5, {0, 1, 7, 6, 2}},
};

constexpr const char* kInputError = "+++ERROR IN CURVILINEAR ELEMENT INPUT FILE; INPUT IGNORED+++";

bool lineBlank() { return nv::isTrue(PARSESTATE.BLANK); }

// Reads and tokenizes one line of the dialogue; false when the engine is
// leaving (the dialogue is then abandoned).
bool dialogueLine() {
  // The line must be read before PRTOKEN splits it, since the blank test and the parameter getters
  // work on the tokenized result.
  IOLINE(STREAM_INPUT, 1);
  PRTOKEN();
  return !pr::leaving();
}

// Takes away the last string, so it may run only while the string being entered is still the
// newest one. Clearing the flags keeps a failed dialogue from leaving its error state to the next
// command.
void discard() {
  CUDROPLASTSTR();
  pr::clearFlags();
}

// The element section; true when BOUNDARY ended it with the string's
// flags set.
bool elementSection() {
  for (;;) {
    // Number errors from the previous ELEMENT line arrive here through the continue below and end
    // the dialogue. Flags that belong to a blank line are dropped instead, so an empty line merely
    // repeats the prompt.
    if (nv::flagged() && !lineBlank()) {
      nv::errorLine(kInputError);
      return false;
    }
    pr::clearFlags();
    io::message(STREAM_MESSAGES, std::string("<ELEMENT>(ELEMENT NUMBER,DOF,OVERSPECIFICATION FACTOR)") +
                                   "<BOUNDARY CONDITIONS>");
    if (!dialogueLine()) return false;
    if (lineBlank()) continue;
    int key = 0;
    PRKEYWORD("BOUNDARY$", 1, key);
    // A false result here makes CUREADSTRING discard the string, just like a syntax error.
    if (!nv::flagged()) return nv::isTrue(LFCUSETSTRENGTHFLAGS());
    // The failed match with BOUNDARY has raised flags; unless they are cleared, the test after the
    // ELEMENT match would reject a valid line.
    pr::clearFlags();
    PRKEYWORD("ELEMENT$", 1, key);
    if (nv::flagged()) {
      nv::errorLine(kInputError);
      return false;
    }
    int k = 0, order = 0;
    double factor = 1.0;
    PRGETI(k, 2);
    PRGETI(order, 3);
    PRGETD(factor, 4);
    if (nv::flagged()) continue;
    // Low values are raised silently rather than refused: an order of -2 becomes 0 and a factor of
    // 0.5 becomes 1.
    if (order < 0) order = 0;
    if (factor < 1.0) factor = 1.0;
    // The number of strings doubles as the index of the newest string, which is the one being
    // entered.
    const int s = CUGETNUMSTR();
    if (k < 1 || k > CUGETSTRNUMEL(s)) {
      nv::errorLine(std::string("ELEMENT NUMBER OUT OF RANGE; ") + "INPUT OF THE CURVILINEAR ELEMENT IS ABORTED");
      return false;
    }
    // The user counts elements from 1 within the string. If its first element is 41, entry 3
    // addresses element 43.
    const int e = CUGETSTRFIRSTEL(s) + k - 1;
    LFCUSETELORDER(e, order);
    LFCUSETELOVERSPEC(e, factor);
  }
}

// The boundary-condition section; true when RETURN completed the string.
bool dataSection(int type) {
  const TypeInput& in = kTypeInput[type];
  for (;;) {
    // The prompt shows the stored count plus one, fetched anew each round: with two conditions
    // stored it asks for number 3.
    const int s = CUGETNUMSTR();
    io::messageSet(1, "ENTER BOUNDARY CONDITION # " + fmt::iw(CUGETSTRNUMBC(s) + 1, 3) + in.literal);
    io::messageSet(2, in.fields);
    IOLINE(STREAM_MESSAGES, 2);
    pr::clearFlags();
    if (!dialogueLine()) return false;
    if (lineBlank()) continue;
    char first = ' ';
    PRGETCHAR(first, 1);
    // A leading letter marks the line as a command, and RETURN is the only one accepted; anything
    // else is read as a data point.
    if (nv::isTrue(PRISLETTER(first))) {
      int key = 0;
      PRKEYWORD("RETURN$", 1, key);
      if (nv::flagged()) {
        nv::errorLine(kInputError);
        return false;
      }
      if (CUGETSTRNUMBC(s) == 0) {
        nv::errorLine("+++THERE MUST BE AT LEAST 1' BOUNDARY CONDITION FOR THIS STRING+++");
        nv::errorLine(kInputError);
        return false;
      }
      if (type == CU_GIVEN) {
        CUGIVENSTRENGTHS();
        // A string whose control points found no room is gone already.
        return true;
      }
      return nv::isTrue(LFCUGENERATECON());
    }
    double xy[2] = {0.0, 0.0};
    // The slots that the type does not read stay zero and are passed on that way.
    double v[8] = {};
    PRGETD2(xy, 1);
    // Tokens 1 and 2 hold the location, so the fields start at token 3. For a multi-resistance
    // string tokens 3 to 7 go to slots 0, 1, 7, 6 and 2.
    for (int i = 0; i < in.count; ++i) PRGETD(v[in.index[i]], 3 + i);
    if (nv::flagged()) {
      nv::errorLine(kIllegalConditions);
      return false;
    }
    dcomplex z(xy[0], xy[1]);
    // Only a refusal ends the dialogue; any other outcome goes on to the next prompt.
    if (addDataPoint(z, v) == DataPoint::REFUSED) return false;
  }
}

}  // namespace cu

void CUREADSTRING(const int& g, const int& type, const int& layer, const double& q, const int& order,
                  const double& factor) {
  pr::clearFlags();
  // Returns without calling discard, which is reserved for a string that this call has set up;
  // dropping the last string here could hit an earlier one.
  if (!nv::isTrue(LFCUSETSTR(g, type, layer, q))) return;
  // The elements get the default order and factor first, because ELEMENT lines then overwrite
  // single elements and are checked against the string's element count.
  LFCUBUILDELEMENTS(order, factor);
  if (!cu::elementSection() || !cu::dataSection(type)) {
    cu::discard();
    return;
  }
  pr::clearFlags();
}

// ---------------------------------------------------------------------------
// The SD/CUREL menu
// ---------------------------------------------------------------------------

namespace {

// Each value is the position of its word in kSdKeys, counted from 1. The block from LEAK on must
// also follow the order of the string types, because SD computes the type from it.
enum class SdKey { LAYE = 1, DRAW, HELP, COMM, RETU, STRI, DOF, OVER, RESE, SBFA, SBTR,
                   LEAK, IMPE, CRAC, DRAI, QDRA, HEAD, GIVE, LDIS, RESI, MRES };
constexpr const char* kSdKeys =
    "LAYE DRAW HELP COMM RETU STRI DOF OVER RESE SBFA SBTR LEAK IMPE CRAC DRAI QDRA HEAD GIVE LDIS RESI MRES $";
static_assert(menu::ends(kSdKeys, static_cast<int>(SdKey::MRES), "MRES"), "SD/CUREL keywords");

constexpr menu::Frame kSdFrame = {"curel#", "+++ILLEGAL COMMAND IN SD/CUREL+++",
                                  "+++ILLEGAL OR MISSING PARAMETERS IN SD/CUREL+++"};

// The state of one visit of the menu.
struct Visit {
  int layer = 1;
  bool selected = false;
  // Valid only while selected is true; a failed lookup leaves the old number in place.
  int string = 0;
};

void banner(int layer) {
  io::messageSet(
      1, "\\\\\\  Module=SD/CUREL    Layer=" + fmt::iw(layer, 4) + "         Level=1, Routine=" + "INPUT        ///");
  io::messageSet(2, std::string("<STRING>(/KEY)<LAYER>(NR)<DRAWNODE>(<ON>/<OFF>)") + "<DOF>(DOF)<OVERSPEC>(FAC)");
  io::messageSet(3, std::string("<LEAKY><IMPERMEABLE><CRACK><DRAIN><QDRAIN>(TOT.DISCH.)") + "<HEAD><GIVEN>");
  io::messageSet(4, std::string("<LDISCHARGE><RESISTANCE><MRESISTANCE>") + "<SBFAR>(R)<HELP><RESET><RETURN>");
  IOLINE(STREAM_MESSAGES, 4);
}

void drawSwitch() {
  if (pr::wordExists(2)) {
    int which = 0;
    const int on = PRONOFF(which, 2);
    if (nv::flagged()) {
      // A word is present at this point, so a failure is reported as an illegal parameter and not
      // as a missing one. The setting stays as it was.
      PARSESTATE.MISSING = LFALSE;
      PARSESTATE.ILLEGAL = LTRUE;
      return;
    }
    CUSETTINGS.DRAWNODES = on;
  }
  io::message(STREAM_MESSAGES, nv::isTrue(CUSETTINGS.DRAWNODES) ? "PLOTTING OF NODAL POINTS IN LAYOUT ENABLED"
                                                          : "PLOTTING OF NODAL POINTS IN LAYOUT DISABLED");
}

void degrees() {
  if (pr::wordExists(2)) {
    // Parsing goes into a copy, so a bad entry leaves the default untouched. Without a parameter
    // the command only reports the current value.
    int dof = CUSETTINGS.DOF;
    PRGETI(dof, 2);
    if (nv::flagged()) return;
    CUSETTINGS.DOF = dof;
  }
  io::message(STREAM_MESSAGES, "DEFAULT DEGREES OF FREEDOM FOR CHEBYSHEV POLYNOMIALS:" + fmt::iw(CUSETTINGS.DOF, 5));
}

void overspecification() {
  if (pr::wordExists(2)) {
    double factor = CUSETTINGS.OVERSPEC;
    PRGETD(factor, 2);
    if (nv::flagged()) return;
    CUSETTINGS.OVERSPEC = factor < 1.0 ? 1.0 : factor;
  }
  io::message(STREAM_MESSAGES, "DEFAULT OVERSPECIFICATION FACTOR: " + fmt::pew(CUSETTINGS.OVERSPEC, 13, 5));
}

void selectString(Visit& v) {
  PRGETSTR(2);
  if (nv::flagged()) return;
  int len = PRLENTRIM2(STRBUFLEN, STRBUF);
  if (len > ST_KEYLEN) {
    nv::errorLine("+++MAXIMUM LENGTH OF KEY IS" + fmt::iw(ST_KEYLEN, 5) + " CHARACTERS; ENTRY TRUNCATED+++");
    len = ST_KEYLEN;
  }
  char key[ST_KEYLEN];
  // The key is a fixed-length, blank-padded field without a terminating null, which is why the
  // message below passes its length explicitly.
  std::memset(key, ' ', ST_KEYLEN);
  std::memcpy(key, STRBUF, static_cast<size_t>(len));
  int found = LFALSE, n = 0;
  STFINDKEY(found, n, key);
  // A key that is not found also cancels the earlier selection, so boundary commands are refused
  // until a valid string is chosen.
  v.selected = nv::isTrue(found);
  if (v.selected) {
    v.string = n;
    return;
  }
  nv::errorLine("+++STRING WITH KEY " + std::string(key, ST_KEYLEN) + " IS NOT FOUND+++");
}

void boundaryCommand(const Visit& v, int type) {
  GUREFRESHCU();
  int none = -1;
  CUSETLAYER(none);
  if (!v.selected) {
    nv::errorLine("+++A STRING MUST BE SPECIFIED PRIOR TO THIS COMMAND+++");
    return;
  }
  // Only the discharge drain takes a parameter; for the other types a total of zero is passed on.
  double q = 0.0;
  if (type == CU_QDRAIN) {
    PRGETD(q, 2);
    if (nv::flagged()) {
      pr::clearFlags();
      nv::errorLine("+++THE TOTAL DISCHARGE FOR A QDRAIN MUST BE SPECIFIED+++");
      return;
    }
  }
  // Checked before CUREADSTRING creates anything, so a refusal leaves nothing to discard.
  if (const std::string refused = cu::conditionRefusal(type, nv::isTrue(STGETOPEN(v.string))); !refused.empty()) {
    nv::errorLine(refused);
    return;
  }
  CUREADSTRING(v.string, type, v.layer, q, CUSETTINGS.DOF, CUSETTINGS.OVERSPEC);
  // The dialogue reported its own errors.
  pr::clearFlags();
}

}  // namespace

// Gives a message only for a left discharge condition on a closed string; the caller treats any
// text as a refusal.
std::string cu::conditionRefusal(int type, bool open) {
  if (type == CU_LDISCHARGE && !open)
    return std::string("+++CLOSED LEFT DISCHARGE SPECIFIED ELEMENTS ") + "ARE NOT IMPLEMENTED+++";
  return {};
}

void SD() {
  Visit v;
  v.layer = MNACTLAYER();
  pr::clearFlags();
  for (menu::Loop loop(kSdFrame);;) {
    loop.read([&v] { banner(v.layer); });
    int key = 0;
    if (!menu::match(kSdKeys, key)) continue;
    const SdKey k = static_cast<SdKey>(key);
    switch (k) {
      case SdKey::LAYE: aq::menuLayer(v.layer); break;
      case SdKey::DRAW: drawSwitch(); break;
      case SdKey::HELP: nv::showHelp("ZyCuIn.hlp"); break;
      case SdKey::COMM: break;
      // Runs on every RETURN, whether or not a string was added during the visit.
      case SdKey::RETU: SVINVALID(); return;
      case SdKey::STRI: selectString(v); break;
      case SdKey::DOF: degrees(); break;
      case SdKey::OVER: overspecification(); break;
      case SdKey::RESE:
        if (nv::isTrue(PRYESNO())) CURESET();
        break;
      case SdKey::SBFA: {
        float r = 0.0f;
        PRGETR(r, 2);
        // Half of the entered value is stored: an entry of 10 sets 5.
        if (!nv::flagged()) CUSETTINGS.SBFAR = r * 0.5f;
        break;
      }
      case SdKey::SBTR: {
        float r = CUSETTINGS.SBTR;
        PRGETR(r, 2);
        if (!nv::flagged()) CUSETTINGS.SBTR = r;
        break;
      }
      default:
        // Keywords from LEAK on map to types counted from 1. LEAK is 12 and HEAD is 17, so HEAD
        // gives 17 - 12 + 1 = 6, the head-specified row of kTypeInput. A new keyword that is not a
        // string type needs its own case, or it would end up here.
        boundaryCommand(v, key - static_cast<int>(SdKey::LEAK) + 1);
        break;
    }
  }
}

}  // namespace nuvek
