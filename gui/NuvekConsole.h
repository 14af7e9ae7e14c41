// The command console: the only road by which text reaches the engine's
// command interpreter, and the window that shows what the engine prints.
//
// The engine never owns the event loop. The console enters it from its main
// menu for every command, replays the entry path (the menu commands that lead
// back down to the module the user was in, their output unseen), hands over
// the command, and then hands out the return path "ret#ret#ret#ret#ret#", on
// which the engine climbs back out and its entry returns. While the user
// keeps the console's focus, a further line request of the engine runs a
// nested event sub-loop until the next line is typed.
//
// The console builds its input line from the window's ordered input stream:
// the key presses and typed text that the window receives while the console
// holds the keyboard, and the pointer's presses on the input line with the
// drags that follow them, go in order into one queue that the console owns.
// The keys edit the line as in any text field (selection, copy, cut, paste,
// undo and redo, moves and erasures by word; see LineEditor), and the
// pointer acts on the line as it stands after the keys before it, in the
// field as that line shows, however slow the frames; a Return ends
// it exactly where it stands in the stream, whatever the frames, the load or
// a box: when the engine cannot take a line (it works, or another line waits
// for it), the Return and all typed after it wait in the queue for the next
// line. A paste reads the clipboard when its turn comes, and each line end
// of the pasted text is a Return where it stands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/ui/LineEditor.h"

namespace aem {

enum class NuvekEntry : std::int32_t { EntryPath = 0, ReturnPath = 1, User = 2 };

class NuvekConsole {
 public:
  NuvekConsole();
  ~NuvekConsole();
  NuvekConsole(const NuvekConsole&) = delete;
  NuvekConsole& operator=(const NuvekConsole&) = delete;

  // Output side.
  void AddLine(std::string_view text);
  // An output line of the engine: shown only while lines come from the user
  // (nothing printed while a path is replayed is seen).
  void AddEngineLine(std::string_view text);
  // An error line: shown unless error lines are hidden, always collected.
  void AddErrorLine(std::string_view text);
  // One character appended to the last line.
  void AppendChar(char c);
  void ClearLines();
  void ClearErrorLines() { m_errorLines.clear(); }
  void ScrollToBottom() { m_scrollToBottom = true; }
  void SetHideErrorLines(bool hide) { m_hideErrorLines = hide; }
  const std::vector<std::string>& Lines() const { return m_lines; }
  const std::vector<std::string>& ErrorLines() const { return m_errorLines; }
  // With a hidden window nobody sees the console: each line it shows is
  // written to standard output as well, once it is complete.
  void SetMirrorToStandardOutput(bool on) { m_mirror = on; }
  bool MirrorsToStandardOutput() const { return m_mirror; }
  // Writes the lines not yet copied, the last one too (the program ends).
  void FlushMirror() { MirrorCompleteLines(true); }
  // Time marks on standard output, for timing the engine's commands: each
  // time the engine asks for the user's next line ("# Line asked at 12.345678
  // s") and takes it ("# Line taken at 12.345678 s: GRID 199"), on the
  // steady clock, as they happen (the mirror copies a line only once the
  // next has begun); and the first frame shown after a line is asked ("#
  // Frame shown at 12.345678 s"), when the user sees what the command did,
  // unless the next line was taken before any frame.
  void SetTimeMarks(bool on) { m_timeMarks = on; }
  // A frame has reached the screen (the view's renderer).
  void FrameShown();

  // Input side: the next line for the engine (the line-request callback).
  std::string PullAndPrepareCommand();
  void SetEntryPath(std::string_view path);
  const std::string& EntryPathText() const { return m_entryPath; }
  NuvekEntry Entry() const { return m_entry; }
  void SetEntry(NuvekEntry entry);

  // The keyboard's stream, in the order typed: text (control characters
  // are dropped) and the keys that end or edit the line (Shift extends the
  // selection, Ctrl moves or erases by word).
  void TypeText(std::string_view text);
  void PressKey(LineKey key, bool shift = false, bool ctrl = false);
  // The pointer's events in the same stream (window points): a left press on
  // the input line as last drawn, where no other window covers it, goes into
  // the queue, and the pointer's moves extend its drag until the button is
  // released. `clicks` counts the press in a run of quick clicks at one
  // place (2: a double click). False when the press is not the line's.
  bool PressPointer(float x, float y, int clicks, bool shift);
  void MovePointer(float x);
  void ReleasePointer();
  // How many lines the engine has taken from the user or the shell.
  unsigned LinesTaken() const { return m_linesTaken; }
  // The queue's keys that wait for the engine to take their line.
  const std::deque<TypedKey>& TypedKeys() const { return m_typed; }
  // The input line as typed so far, its cursor (a byte offset) and its
  // selection.
  const std::string& InputLine() const { return m_input.Text(); }
  std::size_t Cursor() const { return m_input.Cursor(); }
  const LineEditor& InputField() const { return m_input; }
  // The clipboard of Copy, Cut and Paste: the interface's (the system's in
  // the program), or the console's own where no interface runs.
  std::string ClipboardText() const;
  void SetClipboardText(const std::string& text);
  // A line typed and entered (its text and a Return, in the queue).
  void TypeLine(std::string_view line);
  // Whether the console holds the keyboard: its window has the focus, or a
  // box that only tells that work goes on took it from the console. Losing
  // it while the engine waits for a line lets the engine climb out.
  void SetFocused(bool focused);
  bool Focused() const { return m_windowFocused; }
  // Whether a key typed now is the console's: its window has the
  // interface's keyboard focus as it stands now (given back by a box closed
  // since the last draw), or held it when a box that only shows work took
  // it.
  bool HoldsKeyboard() const;
  // The console takes the keyboard in the next frame drawn without a popup
  // on the screen: a box that took the keys gives them back as it closes.
  void TakeKeyboardFocus() { m_takeFocus = true; }

  // Running the engine.
  void SetupEngine();
  void Initialize();
  void ProcessInput();
  void RunCommand(std::string_view command);
  void LoadFileIntoNUVEK(const std::filesystem::path& path);
  void EnterTrace();
  bool ExitTrace();
  void RunTraceCommand(std::string_view command);
  void RepeatTraceCommand();
  void DisplayCommandPrompt();
  // The prompt after the current layer changed.
  void DisplayCommandPromptForLayer();
  // Draws the "Command Console" window; PlaceWindowAgain puts it back at its
  // default place and size on its next showing.
  void Show(const char* title, bool* open);
  void PlaceWindowAgain();

  // Modes that the engine sets and asks for.
  bool InTrace() const { return m_inTrace; }
  void SetInTrace(bool on) { m_inTrace = on; }
  bool InSection() const { return m_inSection; }
  void SetInSection(bool on) { m_inSection = on; }
  bool SectionInput() const { return m_sectionInput; }
  void SetSectionInput(bool on);
  bool AuxiliaryMode() const { return m_auxiliaryMode; }
  void SetAuxiliaryMode(bool on) { m_auxiliaryMode = on; }
  bool InsideFortran() const { return m_insideFortran; }
  bool InSubLoop() const { return m_inSubLoop; }
  // The engine waits inside its call for a line the user types.
  bool WaitsForLine() const { return m_insideFortran && (m_lineAsked || m_inSubLoop); }
  // The engine's module refused every return and waits for the user's
  // lines that mend its data.
  bool WaitsInRefusingModule() const { return m_insideFortran && m_inSubLoop && m_returnRefused; }
  // The engine waits for a line at its main menu: the command it ran is
  // done, and its next line is a new command.
  bool WaitsAtMainMenu() const { return WaitsForLine() && m_atMenu && m_entryPath.empty(); }
  // A line entered, or a trace command deferred, waits for the next
  // top-level frame to run.
  bool CommandWaits() const { return m_commandReady || m_deferredTraceCommandValid; }
  // The console's window as last drawn is on top at the point (window
  // points): the window the interface finds under a pointer there.
  bool WindowOnTopAt(float x, float y) const;
  // The engine is at rest: out of its call, or waiting for the user's
  // command at a menu that the entry path leads back to (the menu registered
  // its path since the engine took its last line). Only then may the window
  // read the model back, send it or mend it: inside a module's input (a
  // polygon's nodes, a string, a well-area element's well and boundaries, a
  // boundary-condition list, a question) the engine holds half-entered data
  // that a read-back would take for the model, and a return path would end.
  bool EngineAtRest() const;
  // Ends the wait for a typed line: the engine, given no line, climbs out
  // through the return path (the program's exit).
  void EndLineWait();
  bool LoadingFile() const { return m_loadingFile; }
  // The engine runs the lines the user types into the console (from the
  // command that a Return entered to the engine's way out).
  bool RunsTypedLine() const { return m_runningTypedLine; }
  const std::filesystem::path& LoadFilePath() const { return m_loadFilePath; }
  // Only the errors of lines the engine read as commands count: the returns
  // of the return path that a module refuses are not the file's errors.
  void CountError() {
    if (m_entry == NuvekEntry::User) ++m_fileErrorCount;
  }
  int FileErrorCount() const { return m_fileErrorCount; }
  void SetFileErrorCount(int n) { m_fileErrorCount = n; }

  // The nested sub-loop while the engine waits for a line: the rendering
  // layer's when a window runs; a hook runs it instead (a test's frames), and
  // with neither no line can come.
  void SetSubLoopHook(std::function<void()> hook) { m_subLoopHook = std::move(hook); }
  // Sees every line handed to the engine with the state it was handed in.
  void SetLineTap(std::function<void(std::string_view, NuvekEntry)> tap) { m_lineTap = std::move(tap); }

 private:
  bool TakeLastCommand(std::string& command);
  bool PullNextEntryCommand(std::string& command);
  void UpdateGuiEntry();
  // The queue's keys edit the line, and its Returns enter lines while a line
  // can be taken; the first Return that cannot be taken stops it.
  void TakeTypedKeys();
  bool LineCanBeTaken() const;
  // The engine asks for the user's line: one typed ahead, or the sub-loop's.
  void WaitForTypedLine();
  void StartSubLoop();
  void WaitInRefusingModule();
  void FinishFileLoad();
  void StopSubLoop();
  void RunEngine(void (*gateway)());
  void RunMain();
  void Reprompt();
  void EnterLine();
  void ShowLines();
  void ShowInput();
  void ShowFocus();
  bool LineOnTopAt(float x, float y) const;
  // The root window on top at the point is the console's.
  bool OnTopAt(float x, float y) const;
  std::string TextToPaste();
  void MirrorCompleteLines(bool all);

  LineEditor m_input;
  std::vector<std::string> m_lines;
  std::vector<std::string> m_errorLines;
  std::string m_lastCommand;
  bool m_lastCommandValid = false;
  std::string m_repeatableTraceCommand;
  bool m_repeatableTraceCommandValid = false;
  bool m_autoScroll = true;
  bool m_scrollToBottom = false;
  bool m_windowFocused = false;
  // The queue of typed keys and pointer entries, and where the input line
  // was drawn (its place, and how far it is scrolled to keep the cursor in
  // sight).
  std::deque<TypedKey> m_typed;
  LineFieldView m_field;
  // A press on the input line was queued: its moves are the drag's until
  // the release; and the press gives the console the keys typed after it,
  // before the window's focus follows at the next draw.
  bool m_dragging = false;
  bool m_pressedOnLine = false;
  // The engine asks for the user's line and may wait for it.
  bool m_lineAsked = false;
  // A menu registered its entry path (or the replayed path led to one)
  // since the engine took its last line from the user or the shell.
  bool m_atMenu = false;
  unsigned m_linesTaken = 0;
  bool m_insideFortran = false;
  bool m_commandReady = false;
  bool m_initializing = false;
  bool m_inSubLoop = false;
  bool m_runningStoredCommand = false;
  bool m_runningTypedLine = false;
  std::string m_deferredTraceCommand;
  bool m_deferredTraceCommandValid = false;
  bool m_auxiliaryMode = false;
  bool m_inTrace = false;
  bool m_sectionInput = false;
  bool m_inSection = false;
  bool m_needsPrompt = false;
  bool m_reprompting = false;
  NuvekEntry m_entry = NuvekEntry::User;
  std::int32_t m_pathIndex = 0;
  std::string m_entryPath;
  std::int32_t m_entryPathLength = 0;
  std::string m_returnPath = "ret#ret#ret#ret#ret#";
  std::int32_t m_returnPathLength = 20;
  bool m_loadingFile = false;
  std::filesystem::path m_loadFilePath;
  std::int32_t m_fileErrorCount = 0;
  bool m_hideErrorLines = false;
  // The engine's module refused every return of the return path; it waits
  // there for the user's lines.
  bool m_returnRefused = false;
  bool m_takeFocus = false;
  bool m_placeWindow = false;
  // The interface's id of the console's window (0 before its first draw).
  unsigned m_windowId = 0;
  bool m_mirror = false;
  std::size_t m_mirrored = 0;
  bool m_timeMarks = false;
  // A line was asked and no frame has been shown since.
  bool m_frameAfterAsk = false;
  // Copied text where no interface runs.
  std::string m_clipboard;
  std::function<void()> m_subLoopHook;
  std::function<void(std::string_view, NuvekEntry)> m_lineTap;
};

}  // namespace aem
