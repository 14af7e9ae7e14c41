#include "gui/app/Waits.h"

namespace aem {

bool WaitMayOpen(UserWait wait, const WaitScene& scene) {
  switch (wait) {
    case UserWait::Line: return !scene.drawing && !scene.anotherWait && !scene.exitUnderWay;
    case UserWait::Answer:
      return !scene.drawing && !scene.anotherWait && !scene.exitUnderWay && !scene.workBoxPending;
    case UserWait::ExitQuestion: return !scene.engineWorks && !scene.workBoxPending;
  }
  return false;
}

}  // namespace aem
