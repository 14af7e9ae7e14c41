// The shell's road into the engine: one flat function per engine routine the
// shell needs, named FTRAN and the routine's role in lower case.
//
// Each wrapper converts types and calls exactly one engine routine. The
// shell's classes see plain pointers only: integers and 4-byte engine
// logicals as int, reals as double (float where the engine's window works in
// single precision), a point or a complex number as two consecutive doubles
// (x, then y), a label as 16 character codes, a text as character codes with
// a separate length. Pointer arguments follow the engine routine's order;
// pointers to const are read only. Element numbers count from 1, and the
// engine does not check them: 0 or a number above the family's count must not
// be passed.
//
// Conversions: a shell bool argument reaches the engine as a 32-bit 1 or 0;
// an engine logical comes back as true when the whole word is non-zero (a
// change mark of 256 is a change); doubles are narrowed to single precision
// for the engine routines that work in it, and their single results widened.
// The element-data getters hand back every real the engine kept in single
// precision as the double of its shortest decimal (-74.3, not
// -74.30000305175781; gui/ftran/FromSingle.h), and its doubles as they are.
#pragma once

#include <string>

// ---------------------------------------------------------------------------
// Entry and gateways
// ---------------------------------------------------------------------------

// The engine's main command loop: set-up (setup), initialise (initialize,
// which reads the start-up command file) or, with both false, the commands
// the console hands out. Both true is a failed internal check; the engine is
// not entered.
void FTRANguisetup(bool setup, bool initialize);
// At the program's start: the dense solve's BLAS kernels on what the
// processor offers. May start the program again, once, with argv (null
// ended, as main receives it) and the environment.
void FTRANblascore(char** argv);
// At the program's start: the HELP prefix at the help files installed with
// the program, unless one is set.
void FTRANhelpbesideprogram();
// The TRACE module's loops: its main menu, cursor input, the section view.
void FTRANtrace();
void FTRANtracecur();
void FTRANtracesec();
// Contours of the current grid; the three levels cross in double precision
// and come back as the engine used them.
void FTRANcontour(int* automatic, int* levels, double* first, double* increment, double* last, int* status,
                  int* mode);
// The aquitard interpolation, the variable-strength set-up, the well-area
// build and the density defaults, each on the engine's work arrays.
void FTRANatarrays(int* flag);
void FTRANvaarrays();
void FTRANwaalloc();
void FTRANvddefaults();
// The grid values back from the default grid file, after the work arrays
// served as scratch.
void FTRANgridxfer();
// The current grid into the default grid file (sized to the window first
// when it has no size yet).
void FTRANsendgridwin();
// The empty gateway.
void FTRANguempty();

// ---------------------------------------------------------------------------
// Model state
// ---------------------------------------------------------------------------

int FTRANmnactlayer();
// Makes the layer active; a layer beyond the count adds one (after a console
// question when ask is set); with notify the shell hears of the change.
void FTRANmnsetlayerq(int* layer, bool* ask, bool* notify);
// Selects the upper (true) or lower separating boundary for leakage output.
void FTRANmnleakbndsetq(bool* upper, bool* notify);
bool FTRANmnupperflag();
// The separating boundary selected for leakage output, in its lowest byte.
int FTRANmnleakbound();
int FTRANaqnlayers();
// Every layer has its reference point and its aquifer properties; with print
// the first layer that has not is named on the console.
bool FTRANmnlayersready(bool* print);
// The first layer without reference point or properties; layers + 2 when
// none is missing.
int FTRANmnfirstuninit();
// False when a separating boundary has a negative thickness.
bool FTRANaqchkstack(const int* markEntered, const int* shellForm);

// Change marks: each element module keeps a current value that its commands
// set non-zero; the shell reads the family back and sets it to 0.
bool FTRANaqgetcurrent();
void FTRANaqsetcurrent(const int* value);
bool FTRANbngetcurrent();
void FTRANbnsetcurrent(const int* value);
bool FTRANgetrflayer();
void FTRANputrflayer(const int* value);
bool FTRANwlgetcur();
void FTRANwlsetcur(int* value);
// The WELL module's discharge factor (FACT), widened from single precision.
double FTRANwlfactor();
// Puts the factor back to 1, as FACT 1 does.
void FTRANwlunitfactor();
bool FTRANdbgetlayer();
void FTRANdbsetlayer(int* value);
bool FTRANcugetlayer();
int FTRANcusetlayer(int* value);  // the number of curvilinear strings
bool FTRANcugetstrlink();
int FTRANcusetstrlink(int* value);  // the number of geometry strings
bool FTRANatgetcur();
void FTRANatsetcur(int* value);
bool FTRANvagetlayer();
void FTRANvasetlayer(int* value);
bool FTRANwagetlayer();
void FTRANwasetlayer(int* value);
bool FTRANvdgetlayer();
void FTRANvdsetlayer(int* value);
bool FTRANgrgetstate();
void FTRANgrsetstate(int* value);

// Switches: DRAWSET AUTO, the SWITCH overwrite flag, FITW and the TRACE cursor.
int FTRANplgetauto();
void FTRANplsetauto(bool* on);
int FTRANiogetoverwrite();
void FTRANiosetoverwrite(bool* on);
bool FTRANplgetfitw();
bool FTRANtrcursoron();

// Limits.
int FTRANaqmaxlayers();
int FTRANaqmaxzones();
int FTRANaqmaxitems();
int FTRANbnmaxpoly();
int FTRANbnmaxsides();
int FTRANwlmaxwells();
int FTRANarmaxarels();
int FTRANatmaxpts();
int FTRANatmaxpoly();
int FTRANatmaxtab();
int FTRANatmaxsides();
int FTRANvamaxvarels();
int FTRANvamaxpoly();
int FTRANvamaxnodes();
int FTRANvamaxsides();
int FTRANvamaxpairs();
int FTRANcumaxbcpts();
int FTRANcumaxstr();
int FTRANcumaxnodes();
int FTRANstmaxstr();
int FTRANstmaxnodes();
int FTRANwamaxsystem();

// Counts.
int FTRANbncount();
int FTRANaqnitems();
int FTRANgvnponds();
int FTRANwlngiven();
int FTRANwlnhead();
int FTRANwlntrans();
int FTRANwlnmulti();
int FTRANlscount();
int FTRANdbcount();
int FTRANarngiven();
int FTRANarnres();
int FTRANarnmres();
int FTRANarnleaky();
int FTRANatnrres();
int FTRANatnlres();
int FTRANatnfhea();
int FTRANatnmres();
int FTRANatnmfhe();
int FTRANatmresntab(int* n);
int FTRANatmfhentab(int* n);
int FTRANvansvarel();
int FTRANvanrvarel();
int FTRANvanmrvarel();
int FTRANvanlvarel();
int FTRANvancvarel();
int FTRANwanelem();
int FTRANvdnpoints();
int FTRANcugetnumstr(int* out);  // also written to out
int FTRANstgetnumstr(int* out);  // also written to out

// ---------------------------------------------------------------------------
// Element data. A getter takes the element's number n over all lists of its
// kind (layer 1 first, boundary 1 before 2) and overwrites n with its number
// within its list; its reals come back as the values were written (above).
// ---------------------------------------------------------------------------

// Aquifer: layers, zones and data items (kind 1 conductivity, 2 thickness,
// 3 base, 4 porosity).
void FTRANaqgetlayer(const int* layer, double* base, double* conductivity, double* thickness, double* porosity,
                     int* entered);
void FTRANaqputlayer(const int* layer, const double* base, const double* conductivity, const double* thickness,
                     const double* porosity, const int* entered);
int FTRANaqaddzone(const int* layer, const int* polygon);
void FTRANaqadditem(const int* kind, const int* layer, const int* zone, const double* value, const double* position);
void FTRANaqgetitem(int* kind, int* layer, int* polygon, const int* n, double* value, double* position);
int FTRANaqitemlayer(const int* n);
int FTRANaqitempoly(const int* n);
void FTRANaqprops(const int* layer, const double* z, double* conductivity, double* thickness, double* base,
                  double* porosity);
void FTRANaqclear();

// Reference point and given flow.
void FTRANgetrfpoint(const int* layer, double* head, double* point, int* set);
void FTRANputrfpoint(const int* layer, const double* head, const double* point, const int* set);
bool FTRANlfrfset(const int* layer);
void FTRANputrfset(const int* layer, const int* set);
void FTRANgvgetpond(const int* n, double* centre, double* radius, double* rate);
void FTRANgvgetrain(double* rate, double* centre, double* a, double* b, double* angle);
void FTRANgvgetuniflow(const int* layer, double* rate, double* direction);

// Polygon store: nodes as points, keys as character codes (at most 32).
void FTRANbnaddpoly(const double* nodes, const int* n, const int* key, const int* keyLength);
void FTRANbngetpoly(double* nodes, int* n, int* key, int* keyLength, const int* polygon);
void FTRANbnbounds();
void FTRANbnclear();
bool FTRANbnpolycheck(const double* z, const int* n, const double* vertices);
// The number (from 1) of the node, among the n entered before it, that the
// polygon input refuses node z for coinciding with; 0 when it takes it.
// And the refusal's words in one line.
int FTRANbncoincidingnode(const double* entered, const int* n, const double* z);
std::string FTRANbncoincidingnodetext(const double* z, const int* node);
// What of the engine's rule of a key (a polygon's, a geometry string's)
// the text of `length` characters breaks: 0 none, 1 empty, 2 a first
// character that starts a number, 3 a blank, 4 another separator of the
// command line's words or a comment's mark.
int FTRANprkeyfault(const char* key, const int* length);

// Wells: kinds 1 given discharge, 2 given head, 5 multi-aquifer.
void FTRANwladdwell(int* layer, int* layers, int* kind, double* position, double* radius, double* value,
                    const int* label);
void FTRANwladdtwell(int* layer, double* position, double* radius, double* discharge, double* startTime,
                     double* specificYield, const int* label);
void FTRANwlgetgiven(int* layer, int* n, double* position, double* radius, double* discharge, int* label,
                     int* labelLength);
void FTRANwlgethead(int* layer, int* n, double* position, double* radius, double* head, int* label,
                    int* labelLength);
void FTRANwlgettrans(int* layer, int* n, double* position, double* radius, double* discharge, double* startTime,
                     double* specificYield, int* label, int* labelLength);
void FTRANwlgetmulti(int* topLayer, int* layers, int* n, double* position, double* radius, double* discharge,
                     int* label, int* labelLength);
void FTRANwlclear();

// Doublets.
void FTRANdbaddelem(const int* layer, const double* z1, const double* z2, const int* order, const int* overspec);
void FTRANdbgetelem(const int* n, int* layer, double* z1, double* z2, int* order, int* overspec);
void FTRANdbbylayer();
void FTRANdbclear();

// Area elements: kinds 1 given, 2 resistance, 3 multi-resistance, 4 leaky;
// the eight values are porosity, thickness, resistance, second resistance,
// separating head, head, second head, strength.
void FTRANaraddelement(const int* kind, const int* layer, const int* boundary, const int* iface,
                       const double* control, const double* c1, const double* c2, const double* c3, const double* c4,
                       const double* porosity, const double* thickness, const double* resistance,
                       const double* resistance2, const double* separatingHead, const double* head,
                       const double* head2, const double* strength, const int* label);
void FTRANargetelement(const int* kind, int* layer, int* top, int* iface, int* n, double* control, double* c1,
                       double* c2, double* c3, double* c4, double* porosity, double* thickness, double* resistance,
                       double* resistance2, double* separatingHead, double* head, double* head2, double* strength,
                       int* label, int* labelLength);
bool FTRANarctrlpoint(const double* c1, const double* c2, const double* c3, const double* c4, double* control);
void FTRANargeom(const int* first);
void FTRANarclear();

// Aquitard data: kinds 1 resistance, 2 leaky resistivity, 3 multi-resistance
// table, 4 fixed head, 5 multi-head table.
int FTRANataddpoly(int* layerCode, int* polygon);
void FTRANataddpoint(int* kind, int* layer, int* boundary, int* secondLayer, int* aquitardPolygon, double* position,
                     double* valueA, double* valueB, const double* tableX, const double* tableY, int* rows,
                     const int* label);
void FTRANatgetpoint(int* kind, int* layer, int* top, int* n, double* position, double* valueA, double* valueB,
                     double* tableX, double* tableY, int* rows, int* polygon, int* label, int* labelLength);
void FTRANatclear();
// Interpolated values at z (in single precision inside the engine).
double FTRANatrresat(const int* layer, const int* boundary, const double* z, const double* unused);
double FTRANatlresat(const int* unused, const int* boundary, const double* z, const double* unused2);
double FTRANatfheaat(const int* layer, const int* boundary, const double* z, const double* unused);

// Variable-strength area elements: kinds 1 given, 2 resistance,
// 3 multi-resistance, 4 leaky, -1 a constant-strength element.
int FTRANvaaddcont(const int* layer, const int* polygon, const int* boundary, const int* kind);
void FTRANvaaddelement(int* kind, const int* layer, const int* boundary, const int* iface, const int* useAquitard,
                       const int* polygon, const double* position, const int* extra, const double* porosity,
                       const double* thickness, double* resistance, const double* unused1, const double* unused2,
                       const double* head, const double* unused3, const double* strength, const int* label);
void FTRANvagetsvarel(int* layer, int* top, int* n, double* position, int* extra, double* strength, int* polygon,
                      int* label, int* labelLength);
void FTRANvagetrvarel(int* layer, int* top, int* n, double* position, int* useAquitard, int* extra,
                      double* resistance, double* head, double* thickness, int* polygon, int* label,
                      int* labelLength);
void FTRANvagetmrvarel(int* layer, int* top, int* n, double* position, int* extra, double* unused1, double* unused2,
                       double* unused3, double* unused4, double* unused5, double* thickness, int* polygon, int* label,
                       int* labelLength);
void FTRANvagetlvarel(int* iface, int* iface2, int* n, double* position, int* useAquitard, int* extra,
                      double* resistance, double* porosity, int* polygon, int* label, int* labelLength);
void FTRANvaclear();
// c[i] = (i + 1) a for i = 0..n-1 (points) and twice the real part of a.
void FTRANvalinseries(const double* unused1, const double* unused2, const double* a, double* twiceReal, double* c,
                      const int* n);

// Well-area elements.
void FTRANwaguisetbnd(const int* resetFirst, const int* boundary, const int* polygon, const double* resistance);
void FTRANwaaddgui(const int* layer, const int* topLayer, int* semiConfined, const double* centre,
                   const double* discharge, const double* radius, const int* label);
bool FTRANwagetelement(const int* n, const int* k, int* elementLayer, int* wellLayer, double* centre,
                       double* discharge, double* radius, int* polygon);
void FTRANwaclear();

// Density data.
void FTRANvdaddpoint(const int* layer, const double* position, const double* density, const double* elevation,
                     const int* switchedOff);
void FTRANvdgetpoint(int* n, int* layer, double* position, double* density, double* elevation, int* switchedOff);
void FTRANvdclear();
// The layers that hold density points, as bits (layer 1 the lowest), and
// the release of those of such layers that hold none now: their switch off.
int FTRANvdlayerswithpoints();
void FTRANvdswitchoffemptied(const int* layers);

// Geometry strings and curvilinear strings. A string is sent with
// cuaddstring, cuaddelements, cuelemnumber per element that differs,
// cuaddelement per data point, cuendstring and cuctrlpoints; after all
// strings cusetvalues.
bool FTRANstnewstring(const int* key, const int* keyLength, const int* open);
bool FTRANstaddstring(const int* tip, double* start, const double* end, double* anchor);
int FTRANstgetstring(const int* s, int* key, int* keyLength, int* open, double* tolerance, int* elements);
void FTRANstgetelement(const int* s, const int* i, int* tip, double* start, double* end, double* anchor);
void FTRANstclear();
bool FTRANcuaddstring(const int* geometryString, const int* type, const int* layer, const double* totalDischarge);
bool FTRANcuaddelements(const int* order, const double* overspec);
bool FTRANcuelemnumber(const int* n, const int* order, const double* overspec);
bool FTRANcuaddelement(double* location, const double* resistance, const double* resistance2,
                       const double* thickness, const double* porosity, const double* transmissivity,
                       const double* discharge, const double* head, const double* separatingHead);
bool FTRANcuendstring();
bool FTRANcuctrlpoints();
void FTRANcusetvalues();
void FTRANcugetstring(const int* s, int* geometryString, int* type, int* layer, double* totalDischarge,
                      int* dataPoints, int* controlPoints);
int FTRANcugetstrgeom(const int* s);
void FTRANcugetelparams(const int* s, const int* i, int* order, double* overspec);
void FTRANcugetelement(const int* s, const int* i, double* location, double* resistance, double* resistance2,
                       double* thickness, double* porosity, double* transmissivity, double* discharge, double* head,
                       double* separatingHead);
void FTRANcureset();
// A change of the data points of engine curvilinear string s alone, the
// strings standing as sent otherwise: a data point put in at place k
// (1-based; the record as cuaddelement takes it; false, nothing changed,
// where the string's input would not take it there), point k taken out
// (false for a string whose strengths its data give), what a solution left
// of the strings cleared as a send leaves it, and a string's total
// discharge as a send gives it.
bool FTRANcuinsertpoint(const int* s, const int* k, double* location, const double* resistance,
                        const double* resistance2, const double* thickness, const double* porosity,
                        const double* transmissivity, const double* discharge, const double* head,
                        const double* separatingHead);
bool FTRANcuremovepoint(const int* s, const int* k);
void FTRANcuclearsolution();
void FTRANcusettotaldischarge(const int* s, const double* totalDischarge);

// The engine's input checks of the values the shell's dialogs edit: the
// refusal the engine writes for the value, empty when it takes it.
// Aquifer properties by kind (1 conductivity, 2 thickness, 3 base,
// 4 porosity), and a layer's conductivity and thickness together.
std::string FTRANaqvaluerefusal(const int* kind, const double* value);
std::string FTRANaqproductrefusal(const double* conductivity, const double* thickness);
// The stacking of n layers with the bases and thicknesses given: the
// engine's report of the first negative separating boundary (lines ended by
// "\n"); empty when they stack.
std::string FTRANaqstackingrefusal(const int* n, const double* bases, const double* thicknesses);
// The zone doublets' order and overspecification: 0 when the aquifer input
// takes them, else 1 (the order), 2 (the overspecification) or 3 (their
// product) with the refusal in *why.
int FTRANaqdoubletsettingsrefusal(const int* order, const int* overspec, std::string* why);
// A well's radius (narrowed to single precision, as the well keeps it).
std::string FTRANwlradiusrefusal(const double* radius);
// A well's strength (times the WELL module's factor) or head, by the kind
// of the well add.
std::string FTRANwlvaluerefusal(const int* kind, const double* value);
// A typed resistance of a resistance or leaky varel, and the resistance of
// an area element of the kind (1 to 4; a multi-resistance element's second
// resistance taken as valid).
std::string FTRANvaresistancerefusal(const double* resistance);
std::string FTRANarresistancerefusal(const int* kind, const double* resistance);
// Whether a point may be a varel control point of the polygon of n vertices,
// and the first line of the refusal of one that may not.
bool FTRANvactrlpointinside(const double* z, const int* n, const double* vertices);
std::string FTRANvaoutsideboundary();
// Whether two control points of one varel polygon coincide, and the refusal
// of the later one.
bool FTRANvactrlpointscoincide(const double* a, const double* b);
std::string FTRANvacoincides();
// The refusal of an aquitard data point at the place of an earlier one.
std::string FTRANatcoincides();
// The place in a curvilinear data point's record (1 resistance, 2 second
// resistance, 3 thickness, 5 transmissivity) of the first value that a
// string of the condition type refuses, 0 when it takes them; and the
// refusal's words.
int FTRANcurefusedvalue(const int* type, const double* resistance, const double* resistance2,
                        const double* thickness, const double* transmissivity);
std::string FTRANcuillegalconditions();
// The refusal of a data point that a string ignores, the count-th of the
// string, in one line.
std::string FTRANcuignoredpoint(const int* count);
// The placing of a string's data points, the engine's own (its SD input
// places each point so). An element from start to end with its anchor and
// the engine's straight test's answer is shaped as the string's input
// shapes it: its nodes, BIG G, the bound of its bulge, chord and arc
// length, and whether it is straight (an anchor on the chord makes it so).
struct FtranCuShape {
  double start[2] = {0.0, 0.0}, end[2] = {0.0, 0.0}, bigG[2] = {0.0, 0.0};
  double dymima = 0.0, chord = 0.0, arc = 0.0;
  int straight = 1;
};
void FTRANcuelementshape(const double* start, const double* anchor, const double* end, const int* straight,
                         FtranCuShape* shape);
// Data points on the string of `count` elements of these shapes, in order:
// each of the n points z (two doubles each) becomes the point on the string
// where the engine puts it, with its element (from 1) and its arc length
// from the string's start.
void FTRANculocatepoints(const int* count, const FtranCuShape* shapes, const int* n, double* z, int* elements,
                         double* arcs);
// Whether a string ignores a data point at arc length `arc` that follows a
// point it took at `previous`.
bool FTRANcuignoredafter(const double* arc, const double* previous);
// The refusal's words of a string's condition type (1..10) on an open
// (open true) or closed string; empty when the string takes it.
std::string FTRANcuconditionrefusal(const int* type, const bool* open);
// The place given for a data point that the engine put at `placed` (its
// input's text of the place), when one was.
bool FTRANcugivenplace(const double* placed, double* given);

// ---------------------------------------------------------------------------
// Geometry and series. The complex-by-copy wrappers zero the caller's result
// (two doubles), let the engine write it and return its address.
// ---------------------------------------------------------------------------

// Z = (2z - z1 - z2) / (z2 - z1), and back.
double* FTRANlocalz(double* result, const double* z, const double* z1, const double* z2);
double* FTRANglobalz(double* result, const double* Z, const double* z1, const double* z2);
// The point of the arc element z1-z2 with mapping constant G at chord
// coordinate X.
double* FTRANcuarcpoint(double* result, const double* X, const double* G, const double* sagitta, const double* z1,
                        const double* z2);
// Sum of c[k] z^k for k = 0..n-1, and d/dz of sum of c[k-1] z^-k, k = 1..n.
double* FTRANcpolyval(double* result, const int* n, const double* c, const double* z);
double* FTRANcinvserd(double* result, const int* n, const double* c, const double* z);
// Li2(z); FTRANnmdilogtab must have run once before.
double* FTRANdilog(double* result, const double* z, const int* m);
void FTRANnmdilogtab();
void FTRANnmlogsercoef(const int* n, const int* m, const double* table, const void* unused, const double* z1,
                       const double* z0, const double* za, const double* zb, double* work, const double* R,
                       double* a);
void FTRANnmserpower(const double* p, const int* m, const int* n, const double* a, double* b);
void FTRANnmserlog(const int* m, const double* a, double* b);
bool FTRANlsnearseg(const double* z, const double* z1, const double* z2, double* nearest, double* distance,
                    const double* tolerance);
bool FTRANstnearline(const double* z1, const double* z, const double* z2);
int FTRANcuarcgeom(const double* z1, const double* z2, const double* a, const double* b);
bool FTRANcuangletest(const double* z, const double* z1, const double* z2, const double* angle);
bool FTRANcuprojectend(const double* z, const double* z1, const double* z2, double* p);
bool FTRANcuneararc(const double* z, const double* z1, const double* z2, const double* G, const double* sagitta,
                    double* nearest, double* distance, const double* tolerance);
void FTRANcuarcparams(const double* z1, const double* anchor, const double* z2, double* G, double* sagittaRatio,
                      double* t1, double* t2);

// ---------------------------------------------------------------------------
// Drawing, window, grids, model-file sections and engine buffers
// ---------------------------------------------------------------------------

// Pen 0 moves to p, 1 draws to it, -1 marks it (p narrowed to single).
void FTRANpldraw(const double* p, const int* pen);
// Hands the engine a colour number, which it keeps and does not draw with.
void FTRANplsetcolour(int* colour);
void FTRANdrawin();
void FTRANplreset();
void FTRANplgetwindow(float* x1, float* y1, float* x2, float* y2);
void FTRANplsetwindow(float* x1, float* y1, float* x2, float* y2);
void FTRANmnreportall(int* layer);
void FTRANlsdraw(int* layer);
void FTRANdrdraw(int* layer);
void FTRANgvdrawponds(const int* layer);
void FTRANmpdraw();

void FTRANgrsetkind(int* kind);
bool FTRANgrnotset();
void FTRANgrgetrange(double* minimum, double* maximum);
// The title of the selected grid quantity; empty when none is selected.
std::string FTRANgrkindname();

void FTRANlswritemodel();
void FTRANvdwritemodel();

void FTRANsvresetall();
void FTRANiobell();
// The SWITCH prefix of a kind (1 input .. 5 help) with its separator.
void FTRANiogetprefix(int* codes, const int* kind, int* length);
// The engine's string buffer, from which SWITCH takes file names.
void FTRANprsetstrbuf(const int* codes, const int* n);
