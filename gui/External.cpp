// The shell's side of the engine's callbacks: every request of the engine
// (lines, output, errors, progress, drawing, the canvas window, model
// notices, function keys) answered by the console, the view, the drawing
// window and the model container; and the fatal road.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/command/shell.h"
#include "gui/GraphicsWindow.h"
#include "gui/NuvekConsole.h"
#include "gui/NuvekView.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/GridKinds.h"
#include "gui/model/Misc.h"
#include "gui/model/ShellSettings.h"
#include "gui/model/ShellView.h"
#include "gui/store/InfArray.h"
#include "gui/tools/Toolkit.h"

using namespace aem;

namespace {

std::string Text(const EInt* codes, const EInt* len) { return EngineStringToString(codes, *len); }

// The view once its set-up has finished; callbacks that need it do nothing
// before.
NuvekView* ViewUp() { return theNuvekView != nullptr && theNuvekView->SetupDone() ? theNuvekView : nullptr; }
NuvekConsole* Console() { return theNuvekView != nullptr ? theNuvekView->Console() : nullptr; }
GraphicsWindow* Window() { return TheGraphicsWindow(); }
ArrayContainer_c* Container() { return TheArrayContainer(); }

void ErrorBox(const std::string& text) { UserMessage(text, "Error", false, true, true); }

// A family transfer of the container between the view's model-update marks.
template <class Step>
void Bracketed(NuvekView* view, Step&& step) {
  view->BeginModelUpdate();
  step(*Container());
  view->EndModelUpdate();
}

// The engine writes or asks for a line, or shows an error: work that put
// up no box of its own is over, and the box its progress ticks put up goes.
void EndBoxOfTicks() {
  if (NuvekView* view = ViewUp()) view->EndBoxOfTicks();
}

}  // namespace

// ---------------------------------------------------------------------------
// Console and command lines
// ---------------------------------------------------------------------------

void ECONSOLELINE(const EInt* codes, const EInt* len) {
  EndBoxOfTicks();
  if (NuvekConsole* c = Console()) c->AddEngineLine(Text(codes, len));
}

void EERRORLINE(const EInt* codes, const EInt* len) {
  EndBoxOfTicks();
  if (NuvekConsole* c = Console()) c->AddErrorLine(Text(codes, len));
}

void EPUTCHAR(const EInt* code) {
  if (NuvekConsole* c = Console()) c->AppendChar(static_cast<char>(*code == 13 ? 10 : *code));
}

void EREADLINE(EInt* codes, EInt* len) {
  EndBoxOfTicks();
  const std::string line = Console() != nullptr ? Console()->PullAndPrepareCommand() : std::string();
  // A line longer than the engine reads: the engine works on with its first
  // part, and the notice of what was cut holds nobody up. The user types on,
  // and what follows reaches the next lines whole.
  StringToEngineString(line, codes, len, [](std::string_view notice) {
    if (NuvekView* view = ViewUp()) view->ShowConsoleNotice(notice);
  });
}

void ESETENTRYPATH(const EInt* codes, const EInt* len) {
  if (NuvekConsole* c = Console()) c->SetEntryPath(Text(codes, len));
}

void EGUIBUSY(EInt* busy) { *busy = Console() != nullptr && Console()->Entry() != NuvekEntry::User ? 1 : 0; }

EBool EEXITREQUESTED() { return theNuvekView != nullptr && theNuvekView->ExitGoesAhead() ? 1 : 0; }
EBool ELOADINGFILE() { return Console() != nullptr && Console()->LoadingFile() ? 1 : 0; }

void ELOADINGNAME() {
  const std::string path = Console() != nullptr ? Console()->LoadFilePath().string() : std::string();
  int codes[256];
  int n = 256;
  StringToEngineString(path, codes, &n);
  FTRANprsetstrbuf(codes, &n);
}

void EERRORBOX(const EInt* codes, const EInt* len) {
  EndBoxOfTicks();
  if (ViewUp() != nullptr) ErrorBox(Text(codes, len));
}

void EERRORNOTE() {
  if (NuvekConsole* c = Console()) c->CountError();
}

EInt ERUNNINGSTORED() { return theNuvekView != nullptr && theNuvekView->RunningStoredCommands() ? 1 : 0; }
EBool EBELLSUPPRESSED() { return theNuvekView != nullptr && theNuvekView->IsCalculatingShown() ? 1 : 0; }

void EDUMPMODELANDSTOP(const EInt* codes, const EInt* len) {
  const std::string text = Text(codes, len);
  eDumpModelAndStop(text.c_str());
  std::exit(1);
}

void ECLEARCONSOLE() {
  if (NuvekConsole* c = Console()) c->ClearLines();
}

// ---------------------------------------------------------------------------
// Long computations
// ---------------------------------------------------------------------------

// A progress tick never ends the program: work that did not put its box up
// first gets it from the tick.
void EYIELDTONOTIFIER() {
  if (NuvekView* view = ViewUp()) view->ProgressTick();
}

void ECALCULATING() {
  if (NuvekView* view = ViewUp()) view->ShowProgressBox();
}

void EREFRESHVIEW() {
  if (NuvekView* view = ViewUp()) view->EndPleaseWait();
}

// ---------------------------------------------------------------------------
// Function keys and exit
// ---------------------------------------------------------------------------

void EREDRAW() {
  if (theNuvekView == nullptr) return;
  theNuvekView->DrawEngineFrame(false);
  theNuvekView->RequestCapture();
  theNuvekView->DrawEngineFrame(false);
}

namespace {
void Key(int number, bool shift) {
  if (theNuvekView != nullptr) theNuvekView->FunctionKey(number, shift);
}
}  // namespace

void EKEYF1() { Key(1, false); }
void EKEYF2() { Key(2, false); }
void EKEYF3() { Key(3, false); }
void EKEYF5() { Key(5, false); }
void EKEYF6() { Key(6, false); }
void EKEYF6S() { Key(6, true); }
void EKEYF7() { Key(7, false); }
void EKEYF7S() { Key(7, true); }
void EKEYF12() { Key(12, false); }
void EKEYF12S() { Key(12, true); }

void ESTOP() {
  if (theNuvekView != nullptr) theNuvekView->RequestExit();
}

// ---------------------------------------------------------------------------
// Model exchange
// ---------------------------------------------------------------------------

void EMODELCHANGED() {
  if (NuvekView* view = ViewUp()) view->BeginModelUpdate();
}

void EARRAYSFROMNUVEK() {
  if (NuvekView* view = ViewUp()) view->ReadModelBack();
}

void EARRAYSTONUVEK() {
  if (NuvekView* view = ViewUp()) Bracketed(view, [](ArrayContainer_c& c) { c.ToNUVEK(); });
}

void EREFRESHATARDS() {
  NuvekView* view = ViewUp();
  if (view == nullptr) return;
  Container()->SendPart(Part::Aquitards);
  Bracketed(view, [](ArrayContainer_c& c) {
    c.SendPart(Part::Varels);
    c.SendPart(Part::Warels);
  });
}

void EREFRESHVARELS() {
  NuvekView* view = ViewUp();
  if (view == nullptr) return;
  Container()->SendPart(Part::Aquitards);
  Bracketed(view, [](ArrayContainer_c& c) { c.SendPart(Part::Varels); });
}

void EREFRESHCURVI() {
  if (NuvekView* view = ViewUp()) Bracketed(view, [](ArrayContainer_c& c) { c.SendPart(Part::Strings); });
}

void EREFRESHDENSITY() {
  if (NuvekView* view = ViewUp()) Bracketed(view, [](ArrayContainer_c& c) { c.SendPart(Part::Densities); });
}

void EREFRESHWARELS() {
  NuvekView* view = ViewUp();
  if (view == nullptr) return;
  Container()->SendPart(Part::Wells);
  Container()->SendPart(Part::Aquitards);
  Bracketed(view, [](ArrayContainer_c& c) { c.SendPart(Part::Warels); });
}

void ELAYERCHANGED() {
  if (theNuvekView != nullptr) theNuvekView->LayerChanged();
}

// The engine's aquifer input keeps the view's inhomogeneity settings.
void ESETAQFLAG(const EBool* flag) {
  if (theNuvekView != nullptr) theNuvekView->Settings().autoGenerateDoublets = *flag != 0;
}
void ESETAQORDER(const EInt* value) {
  if (theNuvekView != nullptr) theNuvekView->Settings().doubletOrder = *value;
}
void ESETAQOVER(const EInt* value) {
  if (theNuvekView != nullptr) theNuvekView->Settings().doubletOverspec = *value;
}
EBool EGETAQFLAG() { return CurrentSettings().autoGenerateDoublets ? 1 : 0; }
EInt EGETAQORDER() { return CurrentSettings().doubletOrder; }
EInt EGETAQOVER() { return CurrentSettings().doubletOverspec; }

void EWRITEMODELLINE(const EInt* codes, const EInt* len) {
  // At most 256 characters, ended by a zero code when one comes earlier; a
  // line with no model file open has nowhere to go.
  std::FILE* file = Container() != nullptr ? Container()->ModelFile() : nullptr;
  if (file == nullptr) return;
  const int n = *len > 256 ? 256 : *len;
  std::string line;
  for (int i = 0; i < n && codes[i] != 0; ++i) line.push_back(static_cast<char>(codes[i] & 0xFF));
  line.push_back('\n');
  std::fputs(line.c_str(), file);
}

void EGETBOUNDINGPOLYGON(double* points, EInt* count, EInt* codes, EInt* len, EInt* value) {
  if (Container() != nullptr) {
    Container()->BoundingPolygonToEngine(points, count, codes, len, value);
    return;
  }
  *count = 0;
  *len = 0;
  *value = 0;
}

void EPUTBOUNDINGPOLYGON(const double* points, const EInt* count, const EInt* codes, const EInt* len,
                         const EInt* value) {
  if (Container() != nullptr) Container()->PutBoundingPolygon(points, *count, codes, *len, *value);
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

void ESETWINDOW(const float* x1, const float* y1, const float* x2, const float* y2) {
  if (Window() != nullptr) Window()->Canvas().SetByNUVEK(*x1, *y1, *x2, *y2);
}

void EFITWINDOW() {
  if (Window() != nullptr) Window()->Canvas().PushToNUVEK();
}

void ESAVECANVAS() {
  if (Window() != nullptr) Window()->Canvas().SaveCanvas();
}

void ERESTCANVAS() {
  if (Window() != nullptr) Window()->Canvas().RestoreCanvas();
}

void ESAVECANVAS2() {
  if (Window() != nullptr) Window()->Canvas().SaveWindow();
}

void ERESTCANVAS2() {
  if (Window() != nullptr) Window()->Canvas().RestoreWindow();
}

namespace {
// The engine's drawing during its work (a trace's pathlines) is paced as
// its progress ticks are.
void DrawingTick() {
  if (NuvekView* view = ViewUp()) view->DrawingTick();
}
}  // namespace

void EMOVETO(const double* x, const double* y) {
  if (Window() != nullptr) Window()->MoveTo(*x, *y);
  DrawingTick();
}

void EDRAWTO(const double* x, const double* y) {
  if (Window() != nullptr) Window()->DrawTo(*x, *y);
  DrawingTick();
}

void ECIRCLE(const float* x, const float* y, const float* r) { DrawCircleOfPixels(*x, *y, *r); }

void EMARKER(const double* x, const double* y, const EInt* size, const EInt* symbol) {
  const int half = static_cast<int>(*size * 0.5);
  switch (*symbol) {
    case 'O':
    case 'o': DrawCircleMarker(*x, *y, 5); break;
    case '+': DrawPlusMarker(*x, *y, half); break;
    case 'x':
    case '*': DrawCrossMarker(*x, *y, half); break;
    case '#': DrawSquareMarker(*x, *y, half); break;
    case 'T': DrawTriangleMarker(*x, *y, half); break;
    case 'Q': DrawSquareSpiral(*x, *y, half); break;
    default: break;
  }
}

void ESETPEN(const EInt* pen) {
  if (Window() != nullptr) Window()->PutPen(*pen);
}

void ESETMAPPEN(const EInt* colour) {
  if (Window() != nullptr) Window()->PutContourPenOverride(PenLevel(*colour));
}

void ESETSECTIONPEN(const EInt* colour) {
  if (Window() != nullptr) Window()->PutSectionPenOverride(PenLevel(*colour));
}

void ESETTRACEPEN(const EInt* colour) {
  if (Window() != nullptr) Window()->PutTracePenOverride(PenLevel(*colour));
}

void ECLEARPENOVERRIDE1() {
  if (Window() != nullptr) Window()->ClearPenWidthOverride();
}

void ECLEARPENOVERRIDE2() {
  if (Window() != nullptr) Window()->ClearPenWidthOverride2();
}

void ESETDRAWFLAGA(const EBool* flag) {
  if (Window() != nullptr) Window()->PutDrawFlag(*flag != 0);
  // The engine raises this flag when it has contoured the grid it holds.
  if (*flag != 0 && theNuvekView != nullptr) theNuvekView->NoteGridContoured();
}

void ESETDRAWFLAGB(const EBool* flag) {
  if (Window() != nullptr) Window()->PutDrawFlag2(*flag != 0);
}

void ECLEARDRAWFLAGC() {}

void ECLEARCANVAS() {
  if (Window() != nullptr) Window()->ClearDrawing(false);
}

void ECLEARDRAWING() {
  if (Window() != nullptr) Window()->ClearSectionDrawing();
}

void ECLEAROVERLAY() {
  if (Window() != nullptr) Window()->ClearOverlay();
}

void ESETGWINT(const EInt* value) {
  if (Window() != nullptr) Window()->PutPlotWord(*value);
}

void ESETGRIDKIND(const EInt* kind) {
  // The engine's kind to the grid dialog's choice; a number of no kind
  // leaves the choice as it is.
  const int index = GridKindIndex(*kind);
  if (theNuvekView != nullptr && index >= 0) theNuvekView->PutGridKindIndex(index);
}

void ESETGRIDSIZE(const EInt* n1, const EInt* n2) {
  // The engine is making a new grid for this layer and boundary.
  if (theNuvekView != nullptr) theNuvekView->NoteGridMade(*n1, *n2);
}

void EDEVICEINFO(EInt* a, EInt* b) {
  *a = 1;
  *b = 1;
}

void EDEVICESIZE(EInt* width, EInt* height) {
  int w = 1130, h = 625;
  if (Window() != nullptr) Window()->CanvasSize(w, h);
  *width = w;
  *height = h;
}

void ERESETMAPPEN() {
  if (Window() != nullptr) Window()->ClearContourPenOverride();
}

// ---------------------------------------------------------------------------
// Tools, tracing and sections
// ---------------------------------------------------------------------------

void EGETCOORDINATE(float* x, float* y) {
  double px = 0.0, py = 0.0;
  if (theNuvekView != nullptr) theNuvekView->RequestedCoordinate(px, py);
  *x = static_cast<float>(px);
  *y = static_cast<float>(py);
}

EBool ETOOLHASCOORDINATE() { return theNuvekView != nullptr && theNuvekView->ToolHasCoordinate() ? 1 : 0; }
float EPICKTOLERANCE() { return theNuvekView != nullptr ? static_cast<float>(theNuvekView->PixelDistance(7)) : 0.0f; }
float EZERO() { return 0.0f; }
EBool EINSECTION() { return Console() != nullptr && Console()->InSection() ? 1 : 0; }
EBool EINTRACE() { return Console() != nullptr && Console()->InTrace() ? 1 : 0; }
// The TRACE module draws while a path is replayed only when this answers 1.
EBool ECONSOLEMODEFLAG() { return 0; }

void ESETINSECTION(const EBool* flag) {
  if (NuvekConsole* c = Console()) c->SetInSection(*flag != 0);
}

void ESETINTRACE(const EBool* flag) {
  if (NuvekConsole* c = Console()) c->SetInTrace(*flag != 0);
}

void ESETCURSORINPUT(const EBool* flag) {
  if (NuvekConsole* c = Console()) c->SetSectionInput(*flag != 0);
}

void EVIEWOP() {}

// ---------------------------------------------------------------------------
// Platform and comparisons
// ---------------------------------------------------------------------------

// Paths are joined with '/': a backslash would break the SWITCH prefixes.
void EBACKSLASHPATHS(EInt* answer) { *answer = 0; }

EBool EREADNUMBER(const EInt* codes, const EInt* len, double* value) {
  std::istringstream in(Text(codes, len));
  double v = 0.0;
  if (in >> v) {
    *value = v;
    return 1;
  }
  *value = 0.0;
  return 0;
}

EBool ESAMEREAL(const float* a, const float* b) { return SameToFiveDigits(*a, *b) ? 1 : 0; }
EBool ESAMEDBLE(const double* a, const double* b) { return SameToFifteenDigits(*a, *b) ? 1 : 0; }

EBool ESAMEPOINT(const double* ax, const double* ay, const double* bx, const double* by) {
  const double p[2] = {*ax, *ay}, q[2] = {*bx, *by};
  return SamePointToFifteenDigits(p, q) ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Obsolete commands and no-operations
// ---------------------------------------------------------------------------

void EFONTOBSOLETE() { ErrorBox("The command <FONT> is no longer supported"); }
void ELOGSIZEOBSOLETE() { ErrorBox("It is no longer necessary to set the text log size."); }
void ENOOP() {}
EBool EFALSE() { return 0; }

// ---------------------------------------------------------------------------
// The fatal road
// ---------------------------------------------------------------------------

void aem::eDumpModelAndStop(const char* message) {
  const std::string text(message);
  if (NuvekConsole* c = Console()) c->FlushMirror();
  std::cout << text << '\n' << std::flush;
  NuvekView* view = theNuvekView;
  // A hidden run shows no box unless a dump was asked for; where no window
  // shows it (none yet, or hidden), the message goes to standard error.
  const bool showBox = view == nullptr || !view->Hidden() || view->DumpingModel();
  if (view == nullptr || !view->Renderer().isRunning() || !showBox) std::cerr << text << std::endl;
  // A fatal error during long work: the "Please Wait" box goes, so that the
  // error box is waited for rather than flashed before the program ends.
  if (showBox && view != nullptr) view->DropPleaseWait();
  if (showBox) UserMessage(text + "\n\nStopping program.\n\n", "Error", true, true, true);
  if (view != nullptr) {
    view->PutExitCode(1);
    view->RequestExit();
    view->StopEventRecording();
  }
  // The failed check reports where the program stopped; whatever its report
  // handler does, the program ends here with exit code 1 and never returns
  // to the engine.
  try {
    FailedCheck("false && \"Called DumpModelAndStop\"", __func__, __FILE__, __LINE__);
  } catch (...) {
  }
  EndProcess(1, 0);
}
