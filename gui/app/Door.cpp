// The view's door (gui/app/Intake.h): what the program waits on at each
// moment, the one queue kept while the engine holds the model, the wait
// pointer that tells the user so, and the queue handed back to the window's
// loop once the engine is at rest.
#include <SDL.h>

#include "gui/NuvekConsole.h"
#include "gui/NuvekView.h"
#include "gui/ui/ImGuiUtil.h"
#include "sre/ImGuiCompat.hpp"

namespace aem {

namespace {

// The event's pointer in window points, as the console's window is found.
bool PointerOf(const SDL_Event& e, const sre::SDLRenderer& renderer, glm::vec2& at) {
  if (e.type == SDL_MOUSEMOTION) {
    at = glm::vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
    return true;
  }
  if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
    at = glm::vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
    return true;
  }
  return e.type == SDL_MOUSEWHEEL && renderer.eventPointer(at);
}

}  // namespace

DoorScene NuvekView::DoorSceneFor(const SDL_Event& e) const {
  DoorScene scene;
  scene.engineHoldsModel = DoorHolds();
  // The box of long work waits for no answer; every other modal box does.
  scene.boxAwaitsAnswer = ImGuiIsModalOpen() && !WorkBoxShown();
  scene.consoleWaitsForLine = nuvek != nullptr && nuvek->WaitsForLine();
  scene.moduleRefuses = nuvek != nullptr && nuvek->WaitsInRefusingModule();
  glm::vec2 at;
  scene.overConsole = nuvek != nullptr && m_windows.showConsole && PointerOf(e, m_renderer, at) &&
                      nuvek->WindowOnTopAt(at.x, at.y);
  scene.consoleKey = ConsoleKeyFor(e).taken;
  scene.onExitRoad = MomentOf(SceneNow()) == WorkMoment::BeforeTheBox && m_exitRoad.Lies(e);
  return scene;
}

bool NuvekView::KeepAtDoor(SDL_Event& e) {
  const DoorScene scene = DoorSceneFor(e);
  const bool kept = m_intake.Hear(e, scene);
  ShowWaitPointer(m_intake.Holds());
  return kept;
}

// The door keeps what comes while the engine holds the model. An exit that
// goes ahead keeps nobody's model: nothing waits for it. A module that
// refuses to return holds the model like any other wait for a line: what the
// user does meanwhile (on the map, in the toolkits and the menus) is done
// once the typed lines have mended its data and the engine is out, since
// done at once it would be undone by the read-back that ends the command.
bool NuvekView::DoorHolds() const { return EngineHoldsModel() && !m_exit.machine.GoesAhead(); }

// A press kept at the door took the console's focus, as it would have at
// rest: the engine that waits (or comes to wait) for a typed line climbs
// out, and the press acts once it is out. A module that refuses to return
// does not let the engine go on a click: what was kept there waits for the
// lines that mend its data and end the command. Back at its main menu the
// engine climbs out for any press kept, which is done before the next
// command.
void NuvekView::FollowTheDoor() {
  if (nuvek == nullptr || !nuvek->WaitsForLine()) return;
  if (m_intake.HoldsFocusingPress() || (m_intake.HoldsPress() && nuvek->WaitsAtMainMenu())) nuvek->SetFocused(false);
}

bool NuvekView::HandBackKeptEvents() {
  if (!m_intake.Holds() || DoorHolds()) return false;
  m_renderer.replayEvents(m_intake.TakeAll());
  ShowWaitPointer(false);
  return true;
}

// The wait pointer shows while the door keeps anything; a pointer a tool
// set (the pan's) is left alone.
void NuvekView::ShowWaitPointer(bool on) {
  using Cursor = sre::SDLRenderer::Cursor;
  const Cursor now = m_renderer.getCursorType();
  if (on && now == Cursor::Arrow) m_renderer.Begin(Cursor::Wait);
  else if (!on && now == Cursor::Wait) m_renderer.End(Cursor::Wait);
}

}  // namespace aem
