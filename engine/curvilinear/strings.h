// Geometry strings: named polylines of straight, curved and tip elements on
// which curvilinear strings are laid. Fixed tables of at most 250 strings
// and 2500 node slots; element k of string s lives in slot
// first(s) + k - 1 and runs from NODE(e) to NODE(e + 1).
#pragma once

#include <complex>

namespace nuvek {

constexpr int ST_MAXSTRINGS = 250;
constexpr int ST_MAXSLOTS = 2500;
constexpr int ST_KEYLEN = 32;

struct StTables {
  int NUMSTR = 0;
  int FIRSTEL[ST_MAXSTRINGS + 1] = {};
  int NUMENDNODE[ST_MAXSTRINGS + 1] = {};
  int NUMEL[ST_MAXSTRINGS + 1] = {};
  int OPEN[ST_MAXSTRINGS + 1] = {};
  char KEY[ST_MAXSTRINGS + 1][ST_KEYLEN] = {};
  std::complex<double> NODE[ST_MAXSLOTS + 1] = {};
  std::complex<double> ANCHOR[ST_MAXSLOTS + 1] = {};
  int TIP[ST_MAXSLOTS + 1] = {};
  int STRAIGHT[ST_MAXSLOTS + 1] = {};
  double DYMIMA[ST_MAXSLOTS + 1] = {};
  std::complex<double> BIGG[ST_MAXSLOTS + 1] = {};
};
extern StTables STTABLES;

// Module settings: the straight-segment tolerance (negative at load; its
// magnitude is what counts) and the drawing switch of the STRING menu.
struct StSettings {
  double STOL = -0.0001;
  int DRAWSTRINGS = 0;
  int OPENDEFAULT = -1;
  double RESERVED = 0.0;  // a real the solution file carries; nothing uses it
};
extern StSettings STSETTINGS;

int STGETNUMSTR();
int STGETFIRSTEL(const int& n);
int STGETNUMENDNODE(const int& n);
int STGETNUMEL(const int& n);
int STGETOPEN(const int& n);
void STGETKEY(char* key, const int& n);  // 32 characters
std::complex<double> STGETNODE(const int& e);
std::complex<double> STGETANCHOR(const int& e);
int STGETELTIP(const int& e);
int STGETELSTRAIGHT(const int& e);
double STGETELDYMIMA(const int& e);
std::complex<double> STGETELBIGG(const int& e);

// Setters store and answer true; an index above the table's bound ends the
// program (callers check the counts first, these are the backstop).
int STSETNUMSTR(const int& count);
int STSETFIRSTEL(const int& n, const int& value);
int STSETNUMENDNODE(const int& n, const int& value);
int STSETNUMEL(const int& n, const int& value);
int STSETOPEN(const int& n, const int& open);
int STSETKEY(const int& n, const char* key);
int STSETNODE(const int& e, const std::complex<double>& z);
int STSETANCHOR(const int& e, const std::complex<double>& z);
int STSETELTIP(const int& e, const int& tip);
int STSETELSTRAIGHT(const int& e, const int& straight);
int STSETELDYMIMA(const int& e, const double& dymima);
int STSETELBIGG(const int& e, const std::complex<double>& g);

// Begins a new string; false (nothing stored) when 250 strings exist.
int STBEGINSTRING(const int* keyCodes, const int& keyLength, const int& open);
// Appends an element to the last string. start and anchor also receive the
// start node really used and the anchor stored. False, storing nothing, when
// there is no string, the slots are full, the chord has no length, or a
// curved element's anchor lies outside the circle on the chord.
int STADDELEMENT(const int& tip, std::complex<double>& start, const std::complex<double>& end,
                 std::complex<double>& anchor);
int STISSTRAIGHT(const std::complex<double>& start, const std::complex<double>& anchor,
                 const std::complex<double>& end);
void STFINDKEY(int& found, int& n, const char* key);
void STCLEAR();
int STCOUNT(int& count);
int STSTRINGINFO(const int& n, int* keyCodes, int& keyLength, int& open, double& tolerance, int& elements);
void STELEMENTINFO(const int& n, const int& k, int& tip, std::complex<double>& start, std::complex<double>& end,
                   std::complex<double>& anchor);
double STGETTOL();

// Drawing of geometry strings: one string, or all of them when the STRING
// menu's drawing switch is on.
void STDRAWSTRING(const int& n);
void STDRAWALL();

// The range of the string check: first and last string number listed, and
// whether a RANG set it. Kept between visits of the check; a reset of the
// strings unsets it.
struct StCheckRange {
  int START = 1;
  int END = 0;
  int SET = 0;
};
extern StCheckRange STRCHECKRANGE;

// The string check (CHECK STRI) and its summary line.
void STSUMM();

// The module's record of the solution file inside an open buffered stream
// (direction 41 writes, 73 reads); a refused count sets the status.
void RSSTRINGIO(int& direction, int& unit, int& status);

}  // namespace nuvek
