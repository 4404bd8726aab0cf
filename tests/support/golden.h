#pragma once
// Golden window images: one text file per image under tests/golden/, so that a change
// in drawing reviews as a text diff. TRIMWELL_UPDATE_GOLDEN=1 rewrites the files
// instead of comparing.

#include <string>
#include <string_view>

namespace tw::testing {

// Compares `text` with tests/golden/<name>.txt (adds a failure showing both when they
// differ), or rewrites the file when TRIMWELL_UPDATE_GOLDEN is set.
void expectGolden(std::string_view name, const std::string& text);

}  // namespace tw::testing
