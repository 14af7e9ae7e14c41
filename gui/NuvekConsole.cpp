// The command console: its lines, the replay of the entry and return paths,
// the engine runs and the "Command Console" window.
#include "gui/NuvekConsole.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <utility>
#include <vector>

#include "gui/GraphicsWindow.h"
#include "gui/NuvekView.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/Misc.h"
#include "gui/model/ShellView.h"
#include "gui/ui/ImGuiUtil.h"

namespace aem {

namespace {

void ErrorBox(const std::string& text) { UserMessage(text, "Error", false, true, true); }

// A time mark: what happened, at the steady clock's time in seconds.
void TimeMark(const char* what, const std::string& line = std::string()) {
  const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  char at[48];
  std::snprintf(at, sizeof at, "%.6f", now);
  std::cout << "# " << what << " at " << at << " s" << (line.empty() ? "" : ": ") << line << std::endl;
}

// The user interface's keyboard navigation, switched off while the console
// has the keyboard so that arrows and Enter stay in its input field.
void SetKeyboardNavigation(bool on) {
  if (ImGui::GetCurrentContext() == nullptr) return;
  ImGuiIO& io = ImGui::GetIO();
  if (on) io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
  else io.ConfigFlags &= ~ImGuiConfigFlags_NavEnableKeyboard;
}

bool Plain(bool sectionInput, bool inTrace, bool auxiliary) { return !sectionInput && !inTrace && !auxiliary; }

void TrimTrailingBlanks(std::string& line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
}

// A popup (a menu, a box, a question) is on the screen: drawn in this frame
// or, for one drawn after the console, in the last.
bool PopupOnScreen() {
  for (const ImGuiPopupData& popup : ImGui::GetCurrentContext()->OpenPopupStack) {
    if (popup.Window != nullptr && (popup.Window->Active || popup.Window->WasActive)) return true;
  }
  return false;
}

}  // namespace

NuvekConsole::NuvekConsole() = default;

NuvekConsole::~NuvekConsole() { MirrorCompleteLines(true); }

// ---------------------------------------------------------------------------
// Output side
// ---------------------------------------------------------------------------

void NuvekConsole::MirrorCompleteLines(bool all) {
  if (!m_mirror) return;
  // The last line may still grow by characters (the progress dots).
  const std::size_t complete = all ? m_lines.size() : (m_lines.empty() ? 0 : m_lines.size() - 1);
  for (; m_mirrored < complete; ++m_mirrored) std::cout << m_lines[m_mirrored] << '\n';
  std::cout << std::flush;
}

void NuvekConsole::AddLine(std::string_view text) {
  m_lines.emplace_back(text);
  MirrorCompleteLines(false);
  m_scrollToBottom = true;
}

void NuvekConsole::AddEngineLine(std::string_view text) {
  if (m_entry != NuvekEntry::User) return;
  AddLine(text);
  m_needsPrompt = false;
}

void NuvekConsole::AddErrorLine(std::string_view text) {
  if (!m_hideErrorLines) {
    AddLine(text);
    m_needsPrompt = true;
  }
  m_errorLines.emplace_back(text);
}

void NuvekConsole::AppendChar(char c) {
  if (m_lines.empty()) m_lines.emplace_back();
  m_lines.back().push_back(c);
  m_scrollToBottom = true;
}

void NuvekConsole::ClearLines() {
  MirrorCompleteLines(true);
  m_mirrored = 0;
  m_lines.clear();
  m_errorLines.clear();
}

// ---------------------------------------------------------------------------
// Input side: the lines handed to the engine
// ---------------------------------------------------------------------------

void NuvekConsole::SetEntry(NuvekEntry entry) {
  m_entry = entry;
  m_pathIndex = 0;
}

void NuvekConsole::SetEntryPath(std::string_view path) {
  m_entryPath = std::string(path);
  m_entryPathLength = static_cast<std::int32_t>(m_entryPath.size());
  // A menu registers its path at the start of each pass, just before it
  // reads its command; a module's own input never does.
  m_atMenu = true;
}

bool NuvekConsole::EngineAtRest() const {
  if (!m_insideFortran) return true;
  return m_atMenu && m_lineAsked && m_entry == NuvekEntry::User;
}

bool NuvekConsole::TakeLastCommand(std::string& command) {
  if (!m_lastCommandValid) return false;
  command = std::move(m_lastCommand);
  m_lastCommand.clear();
  m_lastCommandValid = false;
  ++m_linesTaken;
  return true;
}

bool NuvekConsole::PullNextEntryCommand(std::string& command) {
  AEM_CHECK(Entry() != NuvekEntry::User);
  if (m_entry == NuvekEntry::User) return false;
  const bool entryPath = m_entry == NuvekEntry::EntryPath;
  const std::string& path = entryPath ? m_entryPath : m_returnPath;
  const std::int32_t length = entryPath ? m_entryPathLength : m_returnPathLength;
  AEM_CHECK(m_pathIndex < length);
  if (m_pathIndex >= length) return false;
  const std::size_t start = static_cast<std::size_t>(m_pathIndex);
  std::size_t end = path.find('#', start);
  if (end == std::string::npos || end > static_cast<std::size_t>(length)) end = static_cast<std::size_t>(length);
  command = path.substr(start, end - start);
  m_pathIndex = static_cast<std::int32_t>(end + 1);
  return true;
}

void NuvekConsole::UpdateGuiEntry() {
  switch (m_entry) {
    case NuvekEntry::EntryPath:
      // The path replayed, the engine asks at the menu it led back to.
      if (m_pathIndex >= m_entryPathLength) {
        SetEntry(NuvekEntry::User);
        m_atMenu = true;
      }
      break;
    case NuvekEntry::ReturnPath:
      // Five returns climb out of five module levels. A sixth request while
      // the engine is still inside means that its module refuses to return
      // (its data must be mended first, as layers whose separating boundary
      // would be negative): the engine stays there and waits for the user's
      // lines, never a read past the path.
      if (!m_insideFortran) {
        SetEntry(NuvekEntry::User);
      } else if (m_pathIndex >= m_returnPathLength) {
        SetEntry(NuvekEntry::User);
        m_returnRefused = true;
      }
      break;
    case NuvekEntry::User:
      if (m_initializing || m_reprompting) SetEntry(NuvekEntry::ReturnPath);
      break;
  }
}

std::string NuvekConsole::PullAndPrepareCommand() {
  std::string result;
  UpdateGuiEntry();
  if (m_entry == NuvekEntry::User) {
    if (m_timeMarks) TimeMark("Line asked");
    m_frameAfterAsk = m_timeMarks;
    m_scrollToBottom = true;
    if (m_returnRefused) WaitInRefusingModule();
    if (!TakeLastCommand(result)) {
      const GraphicsWindow* window = TheGraphicsWindow();
      const bool held = window != nullptr && window->HoldFlag();
      const bool viewLoop = theNuvekView != nullptr && theNuvekView->InSubLoop();
      if (!m_loadingFile && !m_runningStoredCommand && !held && !m_inSubLoop && !viewLoop) WaitForTypedLine();
      // No line came: the empty line reaches the engine in place of a
      // command, and its further requests get the return path.
      if (!TakeLastCommand(result)) SetEntry(NuvekEntry::ReturnPath);
    }
    if (m_timeMarks && m_entry == NuvekEntry::User) TimeMark("Line taken", result);
    m_frameAfterAsk = false;
    m_returnRefused = false;
    m_atMenu = false;
  } else if (!PullNextEntryCommand(result)) {
    AEM_CHECK(false && "PullNextEntryCommand should not have failed");
  }
  if (m_lineTap) m_lineTap(result, m_entry);
  return result;
}

// The engine's module refused every return: it keeps the engine until the
// user mends its data. A file being read is done with (its errors counted
// and reported), and the engine waits for the user's next line in a
// sub-loop that neither a click elsewhere nor a closed console ends, so that
// the refusal is not met again and again; only a line or the program's end
// ends it.
void NuvekConsole::WaitInRefusingModule() {
  if (m_loadingFile) FinishFileLoad();
  if (m_lastCommandValid || m_inSubLoop) return;
  // A window whose loop has ended cannot wait for a line: the program is
  // ending, and a module lets the engine go when it is told so.
  if (!m_subLoopHook && theNuvekView != nullptr && !theNuvekView->Renderer().isRunning()) {
    theNuvekView->RequestExit();
    return;
  }
  m_takeFocus = true;
  m_inSubLoop = true;
  StartSubLoop();
  m_inSubLoop = false;
}

void NuvekConsole::FinishFileLoad() {
  if (theNuvekView != nullptr) theNuvekView->EndCalculating();
  m_loadingFile = false;
  if (m_fileErrorCount > 0)
    ErrorBox(std::to_string(m_fileErrorCount) + " error(s) occured while opening file:\n\n" +
             m_loadFilePath.filename().string() + "\n\nSee Command Console for details.\n");
}

void NuvekConsole::FrameShown() {
  if (!m_frameAfterAsk) return;
  m_frameAfterAsk = false;
  TimeMark("Frame shown");
}

// A line typed ahead (while the engine worked) is the engine's at once;
// otherwise the sub-loop's frames run until one is typed or the console
// lets the keyboard go.
void NuvekConsole::WaitForTypedLine() {
  m_lineAsked = true;
  TakeTypedKeys();
  if (!m_lastCommandValid) {
    m_inSubLoop = true;
    StartSubLoop();
    m_inSubLoop = false;
    TakeTypedKeys();
  }
  m_lineAsked = false;
}

// The sub-loop's frames run while the engine waits inside its call: the
// program's one wait, which an exit under way does not let start. An engine
// that asks for a line in the middle of its work (a question after a solve)
// waits for the user's line: a playback paused for its "Calculating..." box
// plays the lines meanwhile.
void NuvekConsole::StartSubLoop() {
  if (theNuvekView == nullptr) {
    if (m_subLoopHook) m_subLoopHook();
    return;
  }
  theNuvekView->LiftPlaybackPause(true);
  theNuvekView->Wait(WaitFor::Line, m_subLoopHook);
  theNuvekView->LiftPlaybackPause(false);
}

void NuvekConsole::StopSubLoop() {
  if (!m_inSubLoop) return;
  if (theNuvekView != nullptr) theNuvekView->EndWait(WaitFor::Line);
  m_inSubLoop = false;
}

void NuvekConsole::EndLineWait() {
  m_commandReady = false;
  StopSubLoop();
}

// ---------------------------------------------------------------------------
// Typed lines and focus
// ---------------------------------------------------------------------------

void NuvekConsole::TypeText(std::string_view text) {
  if (!m_typed.empty() && m_typed.back().key == LineKey::Text) m_typed.back().text.append(text);
  else m_typed.push_back({LineKey::Text, std::string(text)});
}

void NuvekConsole::PressKey(LineKey key, bool shift, bool ctrl) {
  m_typed.push_back({key, std::string(), shift, ctrl});
}

void NuvekConsole::TypeLine(std::string_view line) {
  TypeText(line);
  PressKey(LineKey::Return);
  TakeTypedKeys();
}

bool NuvekConsole::PressPointer(float x, float y, int clicks, bool shift) {
  m_dragging = LineOnTopAt(x, y);
  if (!m_dragging) return false;
  TypedKey press{LineKey::PointerPress, std::string(), shift};
  press.x = x;
  press.clicks = clicks;
  m_typed.push_back(std::move(press));
  m_pressedOnLine = true;
  return true;
}

// Moves one after the other come to the last: only where the drag ends
// counts, however many moves a slow frame gathers.
void NuvekConsole::MovePointer(float x) {
  if (!m_dragging) return;
  if (m_typed.empty() || m_typed.back().key != LineKey::PointerDrag)
    m_typed.push_back({LineKey::PointerDrag, std::string()});
  m_typed.back().x = x;
}

void NuvekConsole::ReleasePointer() { m_dragging = false; }

// The input line as last drawn, on top at the point: the window the
// interface finds under a pointer there (the last of its windows, in the
// order it draws them, whose frame holds the point) is the console's.
bool NuvekConsole::LineOnTopAt(float x, float y) const { return m_field.Contains(x, y) && OnTopAt(x, y); }

bool NuvekConsole::WindowOnTopAt(float x, float y) const { return m_windowId != 0 && OnTopAt(x, y); }

bool NuvekConsole::OnTopAt(float x, float y) const {
  const ImGuiContext* g = ImGui::GetCurrentContext();
  if (g == nullptr) return false;
  for (int i = g->Windows.Size - 1; i >= 0; --i) {
    const ImGuiWindow* w = g->Windows[i];
    const bool active = g->WithinFrameScope ? w->WasActive : w->Active;
    if (!active || w->Hidden || (w->Flags & ImGuiWindowFlags_NoMouseInputs) != 0) continue;
    if (w->OuterRectClipped.Contains(ImVec2(x, y))) return w->RootWindow != nullptr && w->RootWindow->ID == m_windowId;
  }
  return false;
}

std::string NuvekConsole::ClipboardText() const {
  if (ImGui::GetCurrentContext() == nullptr) return m_clipboard;
  const char* text = ImGui::GetClipboardText();
  return text != nullptr ? std::string(text) : std::string();
}

// The program's window reads the system's clipboard whoever owns it; a
// clipboard that could not be read pastes nothing, and the console says so.
std::string NuvekConsole::TextToPaste() {
  sre::SDLRenderer* renderer = theNuvekView != nullptr ? &theNuvekView->Renderer() : nullptr;
  if (renderer == nullptr || renderer->getSDLWindow() == nullptr) return ClipboardText();
  std::string text;
  if (renderer->getClipboardText(text)) return text;
  AddLine("The clipboard could not be read.");
  return std::string();
}

void NuvekConsole::SetClipboardText(const std::string& text) {
  if (ImGui::GetCurrentContext() == nullptr) m_clipboard = text;
  else ImGui::SetClipboardText(text.c_str());
}

// A line is taken while the engine waits for the user's (in its sub-loop or
// at its line request), or out of the engine in a frame of the main loop;
// never while another line waits to be read, nor once the program ends.
bool NuvekConsole::LineCanBeTaken() const {
  if (m_lastCommandValid || m_commandReady) return false;
  if (theNuvekView != nullptr && theNuvekView->ExitRequested()) return false;
  // A new command waits for what the view's door kept while the engine held
  // the model: the engine climbs out first (the view's FollowTheDoor).
  const bool doorFirst = theNuvekView != nullptr && theNuvekView->Intake().HoldsPress() && WaitsAtMainMenu();
  if (m_insideFortran) return (m_lineAsked || m_inSubLoop) && !doorFirst;
  return theNuvekView == nullptr || theNuvekView->TakesTypedLine();
}

// The queue's keys in order: a Return enters the line when a line can be
// taken and otherwise waits, with all behind it; a paste reads the clipboard
// when its turn comes (so it pastes what a copy before it copied) and puts
// the keys of the pasted text in its place; the pointer's entries act on the
// line the keys before them left; the other keys edit the line.
void NuvekConsole::TakeTypedKeys() {
  while (!m_typed.empty()) {
    const LineKey key = m_typed.front().key;
    if (key == LineKey::Return) {
      if (!LineCanBeTaken()) return;
      m_typed.pop_front();
      EnterLine();
    } else if (key == LineKey::Paste) {
      m_typed.pop_front();
      const std::vector<TypedKey> pasted = PastedKeys(TextToPaste());
      m_typed.insert(m_typed.begin(), pasted.begin(), pasted.end());
    } else if (key == LineKey::PointerPress || key == LineKey::PointerDrag) {
      const TypedKey pointer = std::move(m_typed.front());
      m_typed.pop_front();
      ApplyPointer(m_input, pointer, m_field, FieldCharWidth());
    } else {
      const TypedKey typed = std::move(m_typed.front());
      m_typed.pop_front();
      if (const std::optional<std::string> copied = m_input.Apply(typed)) SetClipboardText(*copied);
    }
  }
}

void NuvekConsole::EnterLine() {
  std::string line = m_input.Take();
  TrimTrailingBlanks(line);
  m_lastCommand = line;
  m_lastCommandValid = true;
  if (theNuvekView != nullptr) theNuvekView->LineEntered();
  if (m_inTrace) {
    m_repeatableTraceCommand = std::move(line);
    m_repeatableTraceCommandValid = true;
  } else {
    m_repeatableTraceCommand.clear();
    m_repeatableTraceCommandValid = false;
  }
  m_field.scroll = 0.0f;
  // The engine waiting for a line takes it at once; otherwise ProcessInput
  // runs it.
  if (m_insideFortran) {
    m_commandReady = false;
    StopSubLoop();
  } else {
    m_commandReady = true;
  }
}

void NuvekConsole::SetFocused(bool focused) {
  if (focused && !m_windowFocused) {
    SetKeyboardNavigation(false);
  } else if (!focused && m_windowFocused) {
    SetKeyboardNavigation(true);
  }
  m_windowFocused = focused;
  // Clicking elsewhere while the engine waits lets it climb out through the
  // return path, freeing it for tools and dialogs.
  if (!focused && m_insideFortran && !m_returnRefused) {
    m_commandReady = false;
    StopSubLoop();
  }
}

// ---------------------------------------------------------------------------
// Engine runs
// ---------------------------------------------------------------------------

void NuvekConsole::RunEngine(void (*gateway)()) {
  m_insideFortran = true;
  gateway();
  m_insideFortran = false;
  m_returnRefused = false;
  // What the engine draws of the model may have changed.
  ModelDrawingChanged();
}

void NuvekConsole::RunMain() {
  RunEngine([] { FTRANguisetup(false, false); });
}

void NuvekConsole::SetupEngine() {
  SetEntry(NuvekEntry::User);
  FTRANguisetup(true, false);
  FTRANsendgridwin();
  DisplayCommandPrompt();
}

void NuvekConsole::Initialize() {
  SetEntry(NuvekEntry::User);
  m_insideFortran = true;
  m_initializing = true;
  FTRANguisetup(false, true);
  m_initializing = false;
  m_insideFortran = false;
  DisplayCommandPrompt();
}

void NuvekConsole::ProcessInput() {
  if (!m_insideFortran && m_deferredTraceCommandValid) {
    m_deferredTraceCommandValid = false;
    const std::string command = std::move(m_deferredTraceCommand);
    m_deferredTraceCommand.clear();
    RunTraceCommand(command);
  }
  // The keys typed since the last frame: in a frame drawn while the engine
  // works they only edit the line; a line they end runs here, or goes to
  // the engine that waits for it.
  TakeTypedKeys();
  // Nothing more without a typed command: the engine is not entered on
  // every frame.
  if (!m_commandReady || m_insideFortran) return;
  // A gesture of the map ends before the command touches the model.
  if (theNuvekView != nullptr) theNuvekView->EndGestureBeforeEngine(GestureEvent::EngineCommand);
  m_insideFortran = true;
  m_commandReady = false;
  ArrayContainer_c* container = TheArrayContainer();
  if (container != nullptr && (theNuvekView == nullptr || !theNuvekView->IsResultsMode())) {
    container->SendPart(Part::Polygons);
    container->RunChecks(0);
  }
  m_runningTypedLine = true;
  if (Plain(m_sectionInput, m_inTrace, m_auxiliaryMode)) {
    SetEntry(NuvekEntry::EntryPath);
    FTRANguisetup(false, false);
  } else {
    SetEntry(NuvekEntry::User);
    if (m_sectionInput) FTRANtracesec();
    else if (m_inTrace) FTRANtracecur();
    else FTRANguempty();
    if (Plain(m_sectionInput, m_inTrace, m_auxiliaryMode)) m_needsPrompt = true;
  }
  m_runningTypedLine = false;
  if (theNuvekView != nullptr) {
    if (!theNuvekView->ExitConfirmed() && container != nullptr && container->EngineDataChanged())
      theNuvekView->ReadModelBack();
    theNuvekView->UpdatePlotGridInfo();
  }
  m_insideFortran = false;
  ModelDrawingChanged();
  DisplayCommandPrompt();
}

void NuvekConsole::RunCommand(std::string_view command) {
  AEM_CHECK(!m_insideFortran);
  if (m_inSection) {
    ErrorBox("Cannot run command '" + std::string(command) + "' while in section mode.");
    return;
  }
  if (theNuvekView != nullptr) theNuvekView->EndGestureBeforeEngine(GestureEvent::EngineCommand);
  const bool wasTrace = ExitTrace();
  m_lastCommand = std::string(command);
  m_lastCommandValid = true;
  SetEntry(NuvekEntry::User);
  m_runningStoredCommand = true;
  RunMain();
  m_runningStoredCommand = false;
  DisplayCommandPrompt();
  if (theNuvekView != nullptr) theNuvekView->UpdatePlotGridInfo();
  if (wasTrace) EnterTrace();
}

void NuvekConsole::LoadFileIntoNUVEK(const std::filesystem::path& path) {
  AEM_CHECK(!m_insideFortran);
  const bool wasTrace = ExitTrace();
  m_fileErrorCount = 0;
  // "switch ", the path and the line end fit the engine's 80-character
  // line up to 72 characters of path; a longer path is named by its file
  // name, and the engine asks for the whole path when it opens the file.
  const std::string text = path.string();
  const std::string name = path.filename().string();
  m_lastCommand = text.size() > 72 ? "switch [long path placeholder] " + name : "switch " + text;
  m_lastCommand += '\n';
  m_lastCommandValid = true;
  SetEntry(NuvekEntry::User);
  m_loadFilePath = path;
  m_loadingFile = true;
  if (theNuvekView != nullptr) theNuvekView->ShowCalculating();
  RunMain();
  // Unless a module that refused to return has finished the load already.
  if (m_loadingFile) FinishFileLoad();
  DisplayCommandPrompt();
  if (wasTrace) EnterTrace();
}

// ---------------------------------------------------------------------------
// Trace mode
// ---------------------------------------------------------------------------

void NuvekConsole::EnterTrace() {
  if (m_inTrace) return;
  AEM_CHECK(!m_insideFortran);
  m_commandReady = false;
  AddLine("trace");
  m_lastCommand = "start";
  m_lastCommandValid = true;
  SetEntry(NuvekEntry::User);
  RunEngine(FTRANtrace);
  DisplayCommandPrompt();
  AEM_CHECK(InTrace());
}

bool NuvekConsole::ExitTrace() {
  if (!m_inTrace) return false;
  m_commandReady = false;
  AEM_CHECK(!m_insideFortran);
  m_lastCommand = "return";
  m_lastCommandValid = true;
  SetEntry(NuvekEntry::User);
  RunEngine(FTRANtracecur);
  m_needsPrompt = true;
  DisplayCommandPrompt();
  AEM_CHECK(!InTrace());
  return true;
}

void NuvekConsole::RunTraceCommand(std::string_view command) {
  if (m_insideFortran) {
    // The engine is busy: the command waits for ProcessInput.
    m_commandReady = false;
    StopSubLoop();
    m_deferredTraceCommand = std::string(command);
    m_deferredTraceCommandValid = true;
    return;
  }
  EnterTrace();
  m_lastCommand = std::string(command);
  m_lastCommandValid = true;
  SetEntry(NuvekEntry::User);
  RunEngine(FTRANtracecur);
  DisplayCommandPrompt();
}

void NuvekConsole::RepeatTraceCommand() {
  if (m_repeatableTraceCommandValid) {
    const std::string command = m_repeatableTraceCommand;
    RunTraceCommand(command);
    return;
  }
  ErrorBox(
      "No command in the TRACE module has been stored recently that can be repeated. Please enter a repeatable "
      "command in the TRACE module.");
}

void NuvekConsole::SetSectionInput(bool on) {
  m_sectionInput = on;
  if (m_repeatableTraceCommandValid) {
    m_repeatableTraceCommand.clear();
    m_repeatableTraceCommandValid = false;
  }
}

// ---------------------------------------------------------------------------
// Prompt
// ---------------------------------------------------------------------------

void NuvekConsole::Reprompt() {
  if (m_inSubLoop || m_insideFortran) return;
  AEM_CHECK(!m_lastCommandValid);
  m_lastCommand.clear();
  m_lastCommandValid = true;
  if (!Plain(m_sectionInput, m_inTrace, m_auxiliaryMode)) return;
  // The engine replays the entry path and gets the empty command, so that
  // the module at the end of the path shows its prompt.
  SetEntry(NuvekEntry::EntryPath);
  m_reprompting = true;
  RunMain();
  m_reprompting = false;
}

void NuvekConsole::DisplayCommandPrompt() {
  if (m_needsPrompt) {
    Reprompt();
    m_needsPrompt = false;
  }
  UpdateGuiEntry();
  m_scrollToBottom = true;
}

void NuvekConsole::DisplayCommandPromptForLayer() { Reprompt(); }

// ---------------------------------------------------------------------------
// The window
// ---------------------------------------------------------------------------

void NuvekConsole::ShowLines() {
  ImGui::BeginChild("ScrollingRegion", ImVec2(0.0f, -ImGui::GetFrameHeightWithSpacing()), false,
                    ImGuiWindowFlags_HorizontalScrollbar);
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImGuiCellsSize(0.6f, 0.08f));
  for (const std::string& line : m_lines) ImGui::TextUnformatted(line.data(), line.data() + line.size());
  ImGui::PopStyleVar();
  if (m_scrollToBottom || (m_autoScroll && ImGui::GetScrollY() >= ImGui::GetScrollMaxY())) ImGui::SetScrollHereY(1.0f);
  m_scrollToBottom = false;
  ImGui::EndChild();
}

// The input line as a text field, its cursor shown while the console holds
// the keyboard. A click on it gives the console's window the focus as well;
// what the pointer does to the line comes through the queue.
void NuvekConsole::ShowInput() {
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0.0f, 0.0f));
  DrawLineField(m_input, ImGui::GetWindowWidth() - 2.0f * ImGui::GetStyle().WindowPadding.x, m_field,
                m_windowFocused);
  ImGui::PopStyleVar();
}

bool NuvekConsole::HoldsKeyboard() const {
  if (m_pressedOnLine) return true;
  const ImGuiContext* g = ImGui::GetCurrentContext();
  if (g == nullptr || m_windowId == 0) return m_windowFocused;
  const ImGuiWindow* focus = g->NavWindow;
  if (focus != nullptr && focus->RootWindow != nullptr && focus->RootWindow->ID == m_windowId) return true;
  return m_windowFocused && theNuvekView != nullptr && theNuvekView->BoxLeavesKeys();
}

void NuvekConsole::ShowFocus() {
  bool focused = ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows);
  // A box that only shows that work goes on (it has no button to answer),
  // or that tells about the console's own line, takes the window's focus
  // from the console, not its keyboard: what is typed meanwhile is the
  // console's line, and the focus comes back to the console when the box
  // goes.
  if (!focused && m_windowFocused && theNuvekView != nullptr && theNuvekView->BoxLeavesKeys()) focused = true;
  // The interface has seen a press on the input line by now.
  m_pressedOnLine = false;
  // The input line has the keys whenever the console holds the keyboard.
  SetFocused(focused);
}

void NuvekConsole::Show(const char* title, bool* open) {
  // A press is the input line's only where this frame draws it.
  m_field.drawn = false;
  if (!*open) {
    if (m_insideFortran && !m_returnRefused) {
      m_commandReady = false;
      StopSubLoop();
    } else {
      m_windowFocused = false;
      SetKeyboardNavigation(true);
    }
    return;
  }
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  ImGuiSetNextWindowPosSize(display, ImGuiCellsSize(83.1f, 25.32f), &m_placeWindow, ImVec2(1.0f, 1.0f));
  // The engine waits in a module that refused to return: the console takes
  // the keyboard for the user's mending lines, once no menu or box is on
  // the screen (the focus would close the menu whose click let the engine
  // try to return, so that its items could not be chosen, and a box keeps
  // the keys until it is answered). While the view initialises the engine,
  // the console takes it on every frame.
  const bool initializing = theNuvekView != nullptr && theNuvekView->Initializing();
  if ((m_takeFocus && !PopupOnScreen()) || initializing) {
    ImGui::SetNextWindowFocus();
    m_takeFocus = false;
  }
  if (ImGui::Begin(title, open)) {
    m_windowId = ImGui::GetCurrentWindow()->ID;
    ShowFocus();
    ShowLines();
    ShowInput();
    CloseOnEscape(open, [] { return theNuvekView != nullptr && theNuvekView->TakeEscape(); });
  }
  ImGui::End();
}

void NuvekConsole::PlaceWindowAgain() { m_placeWindow = true; }

}  // namespace aem
