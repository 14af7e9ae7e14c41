// The tools of the two toolkits, made in their button order.
#pragma once

#include <memory>
#include <vector>

namespace aem {

class Tool_c;
class Toolkit_c;

// Each tool joins its toolkit as it is made; the caller owns them.
void CreateTools(Toolkit_c* input, Toolkit_c* results, std::vector<std::unique_ptr<Tool_c>>& tools);

}  // namespace aem
