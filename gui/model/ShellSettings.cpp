// The settings the model objects follow.
#include "gui/model/ShellSettings.h"

#include "gui/model/ShellView.h"

namespace aem {

const ShellSettings& CurrentSettings() {
  static const ShellSettings kStartValues;
  const ShellView_c* view = ShellView();
  return view != nullptr ? view->Settings() : kStartValues;
}

}  // namespace aem
