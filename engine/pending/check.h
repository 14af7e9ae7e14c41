// Placeholder of the model-checking module until it is built.
#pragma once

void CHECK();
