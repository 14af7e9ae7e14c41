/*
 * Judges waits, exits and the work box purely from the WaitScene passed in; nothing is kept
 * between calls, so each needs a scene filled in afresh.
 */
#include "gui/app/Waits.h"

namespace aem {

bool WaitMayOpen(UserWait wait, const WaitScene& scene) {
  switch (wait) {
    case UserWait::Line: return !scene.drawing && !scene.anotherWait && !scene.exitUnderWay;
    case UserWait::Answer:
      return !scene.drawing && !scene.anotherWait && !scene.exitUnderWay && !scene.workBoxPending;
    case UserWait::ExitQuestion: return !scene.engineWorks && !scene.workBoxPending;
  }
  // Reached only with a value outside the enumerators, which is refused.
  return false;
}

WorkMoment MomentOf(const WaitScene& scene) {
  // Tested first: with engineWorks also set, the next test would give BeforeTheBox.
  if (scene.workBoxOnScreen) return WorkMoment::UnderTheBox;
  if (scene.engineWorks || scene.workBoxPending) return WorkMoment::BeforeTheBox;
  return WorkMoment::AtRest;
}

const char* MomentName(WorkMoment moment) {
  switch (moment) {
    case WorkMoment::AtRest: return "at rest";
    case WorkMoment::BeforeTheBox: return "before the box";
    case WorkMoment::UnderTheBox: return "under the box";
  }
  return "";
}

UserExit UserExitAt(const WaitScene& scene) {
  // A seen box outranks the wait table, so the bell answers even with the engine at rest.
  if (scene.boxSeen) return UserExit::Bell;
  return WaitMayOpen(UserWait::ExitQuestion, scene) ? UserExit::Ask : UserExit::Keep;
}

bool WorkBoxMayOpen(const WaitScene& scene) { return !scene.popupShown && !scene.pressUnheard; }

}  // namespace aem
