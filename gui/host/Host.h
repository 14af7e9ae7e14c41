// The program as the tools, the dialogs and the widget helpers see it: the
// model container, the one command queue, the console's lines and trace
// module, the questions answered, the camera, the current tool, mode and
// grid, and the interface's keys and settings. Nothing else of the view is
// reachable from them, so each can be driven by a small fake host.
//
// The main view registers itself when it is created. Without a registered
// host (the code run on its own) Host() is null; each caller does what it
// did without a program. The defaults below are what a host without a
// program answers, so that a fake host overrides only what its test watches.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace aem {

class AEMObject_c;
class ArrayContainer_c;

// The grid the next "grid" command makes: the grid dialog's kind index, and
// the layer and boundary number the grid is made for.
struct GridChoice {
  int kindIndex = 0;
  int layer = 0;
  int boundary = 0;
};

class Host_c {
 public:
  virtual ~Host_c() = default;

  // ---- The model ----
  virtual ArrayContainer_c* Container() = 0;
  // The properties dialog of the object is queued.
  virtual void OpenProperties(AEMObject_c*) {}
  // The current layer changed: the prompt and the drawing follow it.
  virtual void NoteLayerChanged() {}

  // ---- Commands and the console ----
  // An engine command runs on the next top-level frame, after those queued
  // before it.
  virtual void QueueCommand(std::string_view) {}
  // A command of the TRACE module runs (now, or when the engine is free);
  // the last repeatable one runs again.
  virtual void RunTrace(std::string_view) {}
  virtual void RepeatTrace() {}
  // The console is in section mode, or takes the section's input.
  virtual bool SectionMode() const { return false; }
  virtual bool SectionInputMode() const { return false; }
  // Leaves the TRACE module (true when it was in it) and goes back to it.
  virtual bool LeaveTrace() { return false; }
  virtual void ReturnToTrace() {}
  // A line of the console, and the console scrolled to its last line.
  virtual void PrintLine(std::string_view text);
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
  virtual int TakeQuestionAnswer(std::string_view) { return 2; }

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

  // ---- The interface's keys and settings ----
  // True once when Escape was pressed in this frame: the caller takes it.
  virtual bool TakeEscape() { return false; }
  // How long the pointer rests on an item before its tool tip shows.
  virtual float ToolTipDelaySeconds() const { return 0.3f; }
  virtual bool MenuBarShown() const { return false; }
};

Host_c* Host();
void SetHost(Host_c* host);
// The host's container; null without a host.
ArrayContainer_c* HostContainer();

}  // namespace aem
