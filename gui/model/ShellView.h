// The main view as the window-free part of the shell sees it: the model
// container, the layer values and the drawing window it owns, its message
// boxes and questions, its settings, and what a failed internal check of the
// shell does. The wider face that tools
// and dialogs are handed derives from it (gui/host/Host.h); the view
// implements that one.
//
// The view registers itself when it is created; TheArrayContainer(),
// TheValues() and TheGraphicsWindow() answer what the registered view owns.
// Without a view (the shell's code run on its own), there is no container,
// no values and no drawing window, messages go to standard error, questions
// stay unanswered and a failed check raises std::runtime_error.
#pragma once

#include <string_view>

#include "gui/ftran/Check.h"
#include "gui/model/Refusal.h"

namespace aem {

class AEMObject_c;
class ArrayContainer_c;
class GraphicsWindow;
class Values_c;
struct CUDefaultValues;
struct DoubletSettings;
struct ShellSettings;

class ShellView_c {
 public:
  virtual ~ShellView_c() = default;
  // What the view owns for the model library: null until it is made.
  virtual ArrayContainer_c* Container() { return nullptr; }
  virtual Values_c* Values() { return nullptr; }
  virtual GraphicsWindow* DrawingWindow() { return nullptr; }
  // A message box: put in front of the queue or last, waited for or not,
  // with an OK button or kept open while *keepOpen is true.
  virtual void ShowUserMessage(std::string_view text, std::string_view title, bool inFront, bool waitForUser,
                               bool showOk, bool* keepOpen) = 0;
  // A Yes/No question: 0 Yes, 1 No, 2 not answered (yet).
  virtual int AskUserQuestion(std::string_view question, std::string_view name) = 0;
  // The "Calculating..." box is up (the engine's earlier drawing is kept
  // meanwhile).
  virtual bool IsCalculatingShown() const = 0;
  // Stops a running event recording before the program fails.
  virtual void StopEventRecording() = 0;
  // Reports a failed check that has been written to standard error; the
  // program ends unless a replaced report handler returns.
  virtual void ReportAssertion(const char* function, const char* file, int line) = 0;
  // The engine set a new world window: the camera is fitted to it at once,
  // so that what the engine draws next has the window's pixel size.
  virtual void RefitCamera() {}
  // The shell's settings, which the view owns for the whole run, lent to
  // be read. What a tool or a dialog changes of them goes through the
  // setters below, which ask the engine where it has a rule.
  virtual const ShellSettings& Settings() const = 0;
  // A default of new string data points (a member of CUDefaultValues), for
  // the type of data point the field serves: refused, and not stored, when
  // the engine refuses new points of the type with it (CUDefaultsRefusal).
  Refusal PutCUDefault(float CUDefaultValues::*member, float value, int type);
  // The defaults of new aquitard data points.
  void PutAquitardDefaults(float delta, float head, float rResistance, float lResistance);
  // The zone doublets' generation, order and overspecification: only a
  // pair the engine takes together is stored (PutDoubletSettings), with the
  // aquifers' changed flag raised for a change.
  Refusal PutDoubletSettings(const DoubletSettings& wanted);

  // ---- What the model objects and the container ask of the view ----
  // The console runs an engine command.
  virtual bool InsideEngine() const { return false; }
  // Changed flags are not raised: the engine runs a command or its model is
  // being read back (the read-back that follows a command brings the model
  // up to date). Edits made in the frames of the console's sub-loop, while
  // the engine waits for a line, count.
  virtual bool IgnoresChanges() const { return InsideEngine(); }
  // A frame runs while the engine is inside a call (its yields, the
  // console's sub-loop): no transfer may enter the engine from it.
  virtual bool TransfersBlocked() const { return false; }
  // The engine's tables may not be read back now: it works on them (its
  // yields). A frame in which it waits for a line may read them.
  virtual bool ReadBackBlocked() const { return TransfersBlocked(); }
  // A frame runs while the engine works (its yields): its tables are not
  // drawn from.
  virtual bool EngineBusy() const { return false; }
  // The view's set-up has finished.
  virtual bool SetupDone() const { return true; }
  virtual bool IsResultsMode() const { return false; }
  // The console is in section mode, in the TRACE module's input, or leaves
  // it (true when it was in it).
  virtual bool InSection() const { return false; }
  virtual bool InTrace() const { return false; }
  virtual bool ExitTrace() { return false; }
  // The prompt names the layer: it is shown again after a layer change.
  virtual void DisplayCommandPrompt() {}
  // The grid picture is drawn anew on the next frame.
  virtual void RequestGridRedraw() {}
  // Brackets a change of many objects (deleting the user's selection).
  virtual void BeginModelUpdate() {}
  virtual void EndModelUpdate() {}
  // The properties dialog of an object is queued; an object being deleted
  // is forgotten by the dialogs and tools that hold it.
  virtual void OpenProperties(AEMObject_c*) {}
  virtual void ForgetObject(const AEMObject_c*) {}
  // The current tool draws its marks, and the open properties dialog the
  // preview of its object at the position typed.
  virtual void DrawToolOverlay() {}
  // The code of the current tool of the current toolkit, "" without one.
  virtual const char* CurrentToolCode() const { return ""; }

 private:
  // The record the setters above change, the settings the view owns.
  virtual ShellSettings& SettingsToChange() = 0;
};

ShellView_c* ShellView();
void SetShellView(ShellView_c* view);

}  // namespace aem
