// The program as the tools and the dialogs see it: the narrow face of the
// model library (messages, questions, settings, the console's modes) and
// beside it the model container, the current layer's values, the pixel
// size, the one command queue, the console's lines and trace module, the
// camera, the current tool, mode and grid, the tools' choices and the
// dialogs' record, and the interface's keys.
// Nothing else of the view is reachable from them, so each can be driven by
// a small fake host.
//
// The view implements it and hands it in: to a tool when it is made (through
// its toolkit), to a dialog as an argument. The defaults below are what a
// host without a program answers, so that a fake host overrides only what
// its test watches.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/model/ShellSettings.h"
#include "gui/model/ShellView.h"

namespace aem {

class AEMObject_c;
class ArrayContainer_c;
class GraphicsWindow;
class Values_c;
struct DialogsState;
struct ToolSettings;

// The grid the next "grid" command makes: the grid dialog's kind index, and
// the layer and boundary number the grid is made for.
struct GridChoice {
  int kindIndex = 0;
  int layer = 0;
  int boundary = 0;
};

class Host_c : public ShellView_c {
 public:
  // ---- The model ----
  // (The container, the current layer's values and the drawing window are
  // the narrow face's Container(), Values() and DrawingWindow().)
  // The current layer, 1 without values.
  int Layer();
  // The current layer changed: the prompt and the drawing follow it.
  virtual void NoteLayerChanged() {}
  // The world length of n screen pixels: the tools' pick tolerances; 0
  // without a drawing window.
  virtual double PixelDistance(int) const { return 0.0; }
  // The size of the interface relative to its designed size.
  virtual float ScaleFactor() const { return 1.0f; }

  // ---- Messages ----
  // A message box as tools and dialogs show one: not in front, waited for,
  // with an OK button; titled "Error" by ShowError.
  void ShowMessage(std::string_view text, std::string_view title);
  void ShowError(std::string_view text) { ShowMessage(text, "Error"); }

  // ---- Commands and the console ----
  // An engine command runs on the next top-level frame, after those queued
  // before it.
  virtual void QueueCommand(std::string_view) {}
  // A command of the TRACE module runs (now, or when the engine is free);
  // the last repeatable one runs again.
  virtual void RunTrace(std::string_view) {}
  virtual void RepeatTrace() {}
  // The console takes the section's input.
  virtual bool SectionInputMode() const { return false; }
  // Goes back to the TRACE module after ExitTrace.
  virtual void ReturnToTrace() {}
  // A line of the console, and the console scrolled to its last line.
  virtual void PrintLine(std::string_view text);
  // The console's lines as a sink: where the number fields a tool or dialog
  // draws put their refusal notes.
  std::function<void(std::string_view)> LineSink() {
    return [this](std::string_view text) { PrintLine(text); };
  }
  virtual void ScrollConsoleToEnd() {}
  // The engine's error lines: kept out of the console while hidden, and
  // collected since they were last cleared.
  virtual void HideErrorLines(bool) {}
  virtual void ClearErrorLines() {}
  virtual std::vector<std::string> ErrorLines() const { return {}; }
  virtual bool ConsoleFocused() const { return false; }

  // ---- Questions ----
  // The answer to the question of that title (0 Yes, 1 No), taken once; 2
  // while it has none.
  virtual int TakeAnswer(std::string_view) { return 2; }

  // ---- The camera and the window ----
  // The map moves so that the point last under the pointer comes to (x, y);
  // it zooms by whole steps (positive out).
  virtual void PanView(double, double) {}
  virtual void ZoomView(int) {}
  // The pointer shows the move cursor while on.
  virtual void ShowMoveCursor(bool) {}
  // Draws one whole frame now; false when no window runs.
  virtual bool DrawOneFrame() { return false; }

  // ---- Tools, modes and the grid ----
  // The current toolkit's tool is put down.
  virtual void EndCurrentTool() {}
  // Results Mode is entered once the queued solve has run.
  virtual void EnterResultsAfterSolve() {}
  virtual GridChoice Grid() const { return {}; }
  virtual void PutGrid(const GridChoice&) {}

  // ---- What tools and dialogs keep while the program runs ----
  // The tools' choices (gui/tools/ToolSettings.h) and the program's own
  // dialogs' record (gui/dialogs/DialogState.h): the host owns both for its
  // whole life.
  virtual ToolSettings& ToolChoices() = 0;
  virtual DialogsState& DialogsRecord() = 0;

  // ---- The interface's keys ----
  // True once when Escape was pressed in this frame: the caller takes it.
  virtual bool TakeEscape() { return false; }
  // How long the pointer rests on an item before its tool tip shows.
  virtual float ToolTipDelaySeconds() const { return 0.3f; }
  virtual bool MenuBarShown() const { return false; }
};

}  // namespace aem
