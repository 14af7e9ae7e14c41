// Bridge routines: the engine's only road to the shell's callbacks.
#include "engine/command/bridge.h"

#include <algorithm>
#include <cstring>

#include "engine/command/command_internal.h"
#include "engine/command/console.h"
#include "engine/command/fmt.h"
#include "engine/command/parse.h"
#include "engine/command/shell.h"

namespace nuvek {

// Passes the engine's requests to the shell, turning values into the form its callbacks take and
// answers back into the engine's form. Numbers and booleans go through locals whose addresses are
// handed over, and results are brought into range where the engine relies on it. Texts are turned
// into character codes in two shared buffers, box for messages and paths and line for command
// lines and numbers. A later call overwrites what an earlier one left there, so neither buffer can
// hold a text between calls.
NV_CONSTINIT cmd::BridgeCodes cmd::bridgeCodes;

namespace {

EBool toShell(int logical) { return nv::isTrue(logical) ? 1 : 0; }
// Any nonzero answer becomes LTRUE, not only 1, so engine code can rely on its own two logical
// values.
int fromShell(EBool b) { return b != 0 ? LTRUE : LFALSE; }

// Converts a fixed-length text (trailing blanks dropped) into cmd::bridgeCodes.box.
// The conversion keeps the blank that ends the text; the shell gets the text
// without it, so that a blank text is an empty one.
int boxText(const char* text, int n) {
  // This goes in as the room in the box and comes back as the converted length. For "AB" padded
  // with blanks the conversion leaves 3, and the loop below brings it to 2.
  int cap = 1000;
  CONVERTASTRINGTOISTRING(text, cmd::bridgeCodes.box, cap, std::min(n, 1000));
  while (cap > 0 && cmd::bridgeCodes.box[cap - 1] == ' ') --cap;
  return cap;
}

}  // namespace

// On entry length must be 80, the size of the buffer; on return it is the number of characters
// read. A caller that reads in a loop has to set it to 80 again before each call, or the program
// stops here.
void READGUIALINE(char* line, int& length) {
  if (length != 80) {
    std::string msg = "ALINE length not consistent with ILINE in READGUIALINE:";
    msg += " ILINE length = " + fmt::iw(80, 3) + " and ALINE length = " + fmt::iw(length, 3);
    GUFATAL(msg.c_str(), static_cast<int>(msg.size()));
  }
  EInt len = 80;
  EREADLINE(cmd::bridgeCodes.line, &len);
  // The shell's length is forced into 0 to 80 before it is used, because the padding below needs a
  // count that is not negative. A line of 5 characters gets 75 blanks after it.
  int n = std::clamp<int>(len, 0, 80);
  PRCODESTOTEXT(cmd::bridgeCodes.line, line, n);
  std::memset(line + n, ' ', 80 - n);
  length = n;
}

// The codes are handed on as they are, without passing through the shared buffers; only the length
// is copied, to give the shell an address of its own type.
void GUCONLINE(const EInt* codes, int len) {
  EInt l = len;
  ECONSOLELINE(codes, &l);
}
void GUERRORLINE(const EInt* codes, int len) {
  EInt l = len;
  EERRORLINE(codes, &l);
}
void GUCONCHAR(int code) {
  EInt c = code;
  EPUTCHAR(&c);
}
// The length is fixed at 1000, so the caller must supply a text padded to that size, not a short
// literal.
void GUERRORBOX(const char* text) {
  EInt len = boxText(text, 1000);
  EERRORBOX(cmd::bridgeCodes.box, &len);
}
void GUERRORNOTE() { EERRORNOTE(); }
int GURUNNINGSTORED() { return ERUNNINGSTORED(); }
int GUREPLAYING() {
  EInt busy = 0;
  EGUIBUSY(&busy);
  return fromShell(busy);
}
// Unlike the box texts, a path keeps its trailing blanks: exactly n codes are sent, up to the 1000
// used here.
void GUSETENTRYPATH(const char* text, int n) {
  n = std::clamp(n, 0, 1000);
  PRTEXTTOCODES(text, cmd::bridgeCodes.box, n);
  EInt len = n;
  ESETENTRYPATH(cmd::bridgeCodes.box, &len);
}
int GUEXITING() { return fromShell(EEXITREQUESTED()); }
int GULOADINGFILE() { return fromShell(ELOADINGFILE()); }
void GULOADINGNAME() { ELOADINGNAME(); }
void GUCLEARCONSOLE() { ECLEARCONSOLE(); }

int GUPARSENUM(const char* word, int n, double& value) {
  // The word must be a number as a whole: blanks around it, an optional sign,
  // digits with at most one point, and an optional exponent with the letter
  // E or D (the engine writes D exponents itself). A word that only begins
  // with a number is refused rather than read by its prefix.
  value = 0.0;
  // Only the first 80 characters count. Each step below copies at most one character for each one
  // it reads, so buf cannot overflow.
  n = std::clamp(n, 0, 80);
  char buf[81];
  int k = 0;
  int i = 0;
  while (i < n && word[i] == ' ') ++i;
  int end = n;
  while (end > i && word[end - 1] == ' ') --end;
  if (i >= end) return LFALSE;
  int p = i;
  if (word[p] == '+' || word[p] == '-') buf[k++] = word[p++];
  // Digits on both sides of the point are counted together, so "5." and ".5" are numbers while "."
  // and "+" are not.
  int digits = 0;
  while (p < end && word[p] >= '0' && word[p] <= '9') { buf[k++] = word[p++]; ++digits; }
  if (p < end && word[p] == '.') {
    buf[k++] = word[p++];
    while (p < end && word[p] >= '0' && word[p] <= '9') { buf[k++] = word[p++]; ++digits; }
  }
  if (digits == 0) return LFALSE;
  if (p < end && (word[p] == 'e' || word[p] == 'E' || word[p] == 'd' || word[p] == 'D')) {
    // Whichever letter was typed, the shell sees an E: "1.5D3" is sent as "1.5E3" and gives 1500.
    buf[k++] = 'E';
    ++p;
    if (p < end && (word[p] == '+' || word[p] == '-')) buf[k++] = word[p++];
    int expDigits = 0;
    while (p < end && word[p] >= '0' && word[p] <= '9') { buf[k++] = word[p++]; ++expDigits; }
    // An exponent letter needs digits after it, so "1E" and "1E+" are refused.
    if (expDigits == 0) return LFALSE;
  }
  // Something is left over after the number: in "12A" p stops at 2 while end is 3. A blank inside
  // the word ends here as well.
  if (p != end) return LFALSE;
  PRTEXTTOCODES(buf, cmd::bridgeCodes.line, k);
  EInt len = k;
  double v = 0.0;
  if (EREADNUMBER(cmd::bridgeCodes.line, &len, &v) == 0) return LFALSE;
  // For a finite number the difference is zero; for infinity it is not a number, which equals
  // nothing, so the test fails.
  if (!(v - v == 0.0)) return LFALSE;  // overflow to infinity
  value = v;
  return LTRUE;
}

int GUMODE() { return LTRUE; }
// The answer is passed on as the shell's own number and is not turned into LTRUE or LFALSE.
int GUPATHSEP() {
  EInt answer = 0;
  EBACKSLASHPATHS(&answer);
  return answer;
}
int GUBELLOFF() { return fromShell(EBELLSUPPRESSED()); }

// The function must not return, and callers such as READGUIALINE go on without a test after it.
// The clean-up therefore has to come before the callback that ends the program.
void GUFATAL(const char* message, int n) {
  EInt len = boxText(message, n);
  // The program ends here: its console placeholder files go with it, as
  // after STOP.
  io::deleteConsoleFiles();
  EDUMPMODELANDSTOP(cmd::bridgeCodes.box, &len);
}
// The length is counted up to the terminating null, so this form is for C strings and not for
// blank-padded texts.
void GUFATAL(const char* message) { GUFATAL(message, static_cast<int>(std::strlen(message))); }

void GUSTOP() { ESTOP(); }
void GUKEYF1() { EKEYF1(); }
void GUKEYF2() { EKEYF2(); }
void GUKEYF3() { EKEYF3(); }
void GUKEYF5() { EKEYF5(); }
void GUKEYF6() { EKEYF6(); }
void GUKEYF6S() { EKEYF6S(); }
void GUKEYF7() { EKEYF7(); }
void GUKEYF7S() { EKEYF7S(); }
void GUKEYF8() { EREDRAW(); }
void GUKEYF12() { EKEYF12(); }
void GUKEYF12S() { EKEYF12S(); }
void GUFONTOBSOLETE() { EFONTOBSOLETE(); }
void GULOGSIZEOBSOLETE() { ELOGSIZEOBSOLETE(); }

void GUYIELD() { EYIELDTONOTIFIER(); }
void GUCALCMSG() { ECALCULATING(); }
void GUREFRESHVIEW() { EREFRESHVIEW(); }
int GUCANCEL() { return fromShell(EFALSE()); }

void GUMODELCHANGED() { EMODELCHANGED(); }
// The names cross over: what goes to the GUI here is called from Nuvek by the shell, and the next
// routine is the reverse.
void GUMODELTOGUI() { EARRAYSFROMNUVEK(); }
void GUMODELFROMGUI() { EARRAYSTONUVEK(); }
void GUREFRESHAT() { EREFRESHATARDS(); }
void GUREFRESHVA() { EREFRESHVARELS(); }
void GUREFRESHCU() { EREFRESHCURVI(); }
void GUREFRESHVD() { EREFRESHDENSITY(); }
void GUREFRESHWA() { EREFRESHWARELS(); }
void GULAYERCHANGED() { ELAYERCHANGED(); }
// At most 256 characters are sent, and trailing blanks are dropped, so a blank line arrives with
// length 0.
void GUMODELLINE(const char* text, int n) {
  EInt len = boxText(text, std::min(n, 256));
  EWRITEMODELLINE(cmd::bridgeCodes.box, &len);
}
// The logical must be converted before its address is taken, since the engine's true is -1 and the
// shell's is 1.
void GUSETAQAUTO(int logical) {
  EBool b = toShell(logical);
  ESETAQFLAG(&b);
}
int GUGETAQAUTO() { return fromShell(EGETAQFLAG()); }
void GUSETAQORDER(int value) {
  EInt v = value;
  ESETAQORDER(&v);
}
int GUGETAQORDER() { return EGETAQORDER(); }
void GUSETAQOVER(int value) {
  EInt v = value;
  ESETAQOVER(&v);
}
int GUGETAQOVER() { return EGETAQOVER(); }

// The addresses are those of this function's own copies, so nothing the shell does to them reaches
// the caller.
void GUSETWINDOW(float x1, float y1, float x2, float y2) { ESETWINDOW(&x1, &y1, &x2, &y2); }
void GUFITWINDOW() { EFITWINDOW(); }
void GUSAVECANVAS() { ESAVECANVAS(); }
void GURESTCANVAS() { ERESTCANVAS(); }
void GUSAVECANVAS2() { ESAVECANVAS2(); }
void GURESTCANVAS2() { ERESTCANVAS2(); }
void GUPENMOVE(double x, double y) { EMOVETO(&x, &y); }
void GUPENDRAW(double x, double y) { EDRAWTO(&x, &y); }
void GUCIRCLE(float x, float y, float r) { ECIRCLE(&x, &y, &r); }
void GUMARKER(double x, double y, int size, char symbol) {
  EInt s = size;
  // The cast keeps codes above 127 positive where char is signed: the byte 0xE9 is sent as 233,
  // not as -23.
  EInt c = static_cast<unsigned char>(symbol);
  EMARKER(&x, &y, &s, &c);
}
void GUSETPEN(int pen) {
  EInt p = pen;
  ESETPEN(&p);
}
void GUSETMAPPEN(int colour) {
  EInt c = colour;
  ESETMAPPEN(&c);
}
void GUSETTRACEPEN(int colour) {
  EInt c = colour;
  ESETSECTIONPEN(&c);
}
void GUPENWIDRESET1() { ECLEARPENOVERRIDE1(); }
void GUSETSECTPEN(int colour) {
  EInt c = colour;
  ESETTRACEPEN(&c);
}
void GUPENWIDRESET2() { ECLEARPENOVERRIDE2(); }
void GUSETPLOTFLAG(int logical) {
  EBool b = toShell(logical);
  ESETDRAWFLAGA(&b);
}
void GUSETPLOTFLAG2(int logical) {
  EBool b = toShell(logical);
  ESETDRAWFLAGB(&b);
}
void GUCLEARPLOTFLAG3() { ECLEARDRAWFLAGC(); }
void GUCLEARCANVAS() { ECLEARCANVAS(); }
void GUCLEARDRAWING() { ECLEARDRAWING(); }
void GUCLEAROVERLAY() { ECLEAROVERLAY(); }
void GUSETGWINT(int value) {
  EInt v = value;
  ESETGWINT(&v);
}
void GUSETGRIDKIND(int kind) {
  EInt k = kind;
  ESETGRIDKIND(&k);
}
void GUSETGRIDSIZE(int n1, int n2) {
  EInt a = n1, b = n2;
  ESETGRIDSIZE(&a, &b);
}
void GUDEVCAPS(int& a, int& b) {
  // Both start at zero, so a callback that writes nothing gives 0 and not a stray value.
  EInt x = 0, y = 0;
  EDEVICEINFO(&x, &y);
  a = x;
  b = y;
}

void GUDEVSIZE(int& width, int& height) {
  EInt w = 0, h = 0;
  EDEVICESIZE(&w, &h);
  // A canvas not shown yet answers nothing; the device then keeps a square
  // of one pixel, so that no extent or character cell divides by zero.
  width = w > 0 ? w : 1;
  height = h > 0 ? h : 1;
}
void GUNEWPAGE() { ENOOP(); }
void GURESETMAPPEN() { ERESETMAPPEN(); }
// The shell writes straight into the caller's variables, without a local or a default in between.
void GUGETCOORD(float& x, float& y) { EGETCOORDINATE(&x, &y); }
int GUVIEWQUERY() { return fromShell(ETOOLHASCOORDINATE()); }
void GUVIEWOP12() { EVIEWOP(); }
float GUPICKTOL() { return EPICKTOLERANCE(); }
float GUZERO() { return EZERO(); }
void GUSETINSECTION(int logical) {
  EBool b = toShell(logical);
  ESETINSECTION(&b);
}
int GUINSECTION() { return fromShell(EINSECTION()); }
void GUSETINTRACE(int logical) {
  EBool b = toShell(logical);
  ESETINTRACE(&b);
}
int GUINTRACE() { return fromShell(EINTRACE()); }
void GUSETCURSORIN(int logical) {
  EBool b = toShell(logical);
  ESETCURSORINPUT(&b);
}
int GUGETCONFLAG2() { return fromShell(ECONSOLEMODEFLAG()); }

int GUSAMEREAL(float a, float b) { return fromShell(ESAMEREAL(&a, &b)); }
int GUSAMEDBLE(double a, double b) { return fromShell(ESAMEDBLE(&a, &b)); }
int GUSAMEPOINT(double ax, double ay, double bx, double by) {
  return fromShell(ESAMEPOINT(&ax, &ay, &bx, &by));
}

void GUNOOP() { ENOOP(); }
void GUNOOP(int) { ENOOP(); }

// The shell fills codes directly, so that array needs room for GUBOUNDCODES entries, and points
// needs room for GUBOUNDPOINTS. Only the counts are limited afterwards: a reported 250 points
// becomes 200, and a negative count becomes 0.
void GUGETBOUND(dcomplex* points, int& count, EInt* codes, int& ncodes, int& value) {
  double xy[2 * GUBOUNDPOINTS] = {};
  EInt n = 0, len = 0, v = 0;
  EGETBOUNDINGPOLYGON(xy, &n, codes, &len, &v);
  count = n < 0 ? 0 : (n > GUBOUNDPOINTS ? GUBOUNDPOINTS : n);
  ncodes = len < 0 ? 0 : (len > GUBOUNDCODES ? GUBOUNDCODES : len);
  value = v;
  // Coordinates come as x and y in turn, so point 3 is read from places 6 and 7.
  for (int i = 0; i < count; ++i) points[i] = {xy[2 * i], xy[2 * i + 1]};
}

void GUPUTBOUND(const dcomplex* points, const int& count, const EInt* codes, const int& ncodes, const int& value) {
  double xy[2 * GUBOUNDPOINTS] = {};
  // The limit keeps the loop inside xy: the last point, 199, fills places 398 and 399 of 400.
  // Places beyond the count stay zero.
  const EInt n = count < 0 ? 0 : (count > GUBOUNDPOINTS ? GUBOUNDPOINTS : count);
  const EInt len = ncodes < 0 ? 0 : (ncodes > GUBOUNDCODES ? GUBOUNDCODES : ncodes);
  const EInt v = value;
  for (int i = 0; i < n; ++i) {
    xy[2 * i] = points[i].real();
    xy[2 * i + 1] = points[i].imag();
  }
  EPUTBOUNDINGPOLYGON(xy, &n, codes, &len, &v);
}

}  // namespace nuvek
