// The files delivered in data/, held to what the windows showing them can show.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "evaluation/time2form.h"
#include "shell/doc1form.h"
#include "support/window_test.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

using DeliveredFiles = testing::WindowTest;

std::string lowerCase(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Every line of every document fits the viewer's list beside its scroll bar, and every message
// fits the message window's; every file keeps CR LF line ends. The record files (questions,
// foods, conversions) are read field by field and shown otherwise, so only their line ends
// are checked.
TEST_F(DeliveredFiles, DocumentsFitTheirWindowsAndLinesEndWithCrLf) {
  const size_t viewerColumns = static_cast<size_t>(Doc1form().List1.width - 1);
  const size_t messageColumns = static_cast<size_t>(Time2form().List1.width - 1);
  int documents = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(TRIMWELL_DATA_DIR)) {
    const std::string name = entry.path().filename().string();
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string content = bytes.str();

    const std::string lower = lowerCase(name);
    const bool records = lower.ends_with(".dta") || lower == "diet_qes.txt";
    const size_t columns = lower == "dietmess.txt" ? messageColumns : viewerColumns;
    documents += records ? 0 : 1;

    size_t start = 0, number = 1;
    while (start < content.size()) {
      size_t end = content.find_first_of("\r\n", start);
      if (end == std::string::npos) end = content.size();
      const size_t width = end - start;
      if (!records) {
        EXPECT_LE(width, columns) << name << " line " << number << " is " << width << " wide";
      }
      const bool crLf =
          end + 1 < content.size() && content[end] == '\r' && content[end + 1] == '\n';
      EXPECT_TRUE(crLf || end == content.size()) << name << " line " << number << " lacks CR LF";
      start = end + (crLf ? 2 : 1);
      ++number;
    }
  }
  EXPECT_GE(documents, 18);
}

}  // namespace
}  // namespace tw
