/*
 * Hands out one process-wide settings record, built on the first call.
 */
#include "gui/tools/ToolSettings.h"

namespace aem {

ToolSettings& TheToolSettings() {
  static ToolSettings settings;
  return settings;
}

}  // namespace aem
