/*
 * Compares a text byte for byte with a stored file, or overwrites that file when an environment
 * variable asks for it. Both paths open the file in binary mode, so line ends count as part of the
 * text.
 */
#include "support/golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tw::testing {

void expectGolden(std::string_view name, const std::string& text) {
  std::filesystem::path file =
      std::filesystem::path(TRIMWELL_TEST_DIR) / "golden" / (std::string(name) + ".txt");
  const char* update = std::getenv("TRIMWELL_UPDATE_GOLDEN");
  // Unset, empty and "0" all mean compare; other values, "no" included, rewrite the file and
  // return with nothing checked.
  if (update != nullptr && *update != '\0' && std::string(update) != "0") {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "no golden image " << file
                  << " (run the test with TRIMWELL_UPDATE_GOLDEN=1 to write it)\n"
                  << text;
    return;
  }
  std::ostringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(expected.str(), text) << "window image differs from " << file
                                  << " (TRIMWELL_UPDATE_GOLDEN=1 rewrites it)";
}

}  // namespace tw::testing
