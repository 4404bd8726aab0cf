/*
 * Makes the input files of the benchmarks on first request and returns their paths. Each public
 * function passes cached a name that includes the size and a lambda that fills a string; cached
 * writes the string into one temporary folder and remembers the path, so asking again for the same
 * size costs only a lookup. The contents depend on the size alone, which keeps runs comparable.
 */
#include "bench_files.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string_view>

namespace tw::bench {

namespace {

struct Folder {
  std::filesystem::path path;
  Folder() {
    // mkdtemp overwrites the X's in place, so it needs this writable string, which afterwards
    // holds the real name.
    std::string templ = (std::filesystem::temp_directory_path() / "trimwell-bench.XXXXXX").string();
    if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("no temporary folder");
    path = templ;
  }
  ~Folder() {
    // With an error code remove_all reports a failed removal without throwing; an exception
    // leaving a destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

const std::filesystem::path& folder() {
  static Folder f;
  return f.path;
}

// The returned reference stays valid when other files are added, since a std::map does not move
// its entries.
template <class Make>
const std::filesystem::path& cached(const std::string& name, Make make) {
  static std::map<std::string, std::filesystem::path> made;
  auto it = made.find(name);
  if (it != made.end()) return it->second;
  const auto path = folder() / name;
  std::string bytes;
  make(bytes);
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // its path is returned.
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return made.emplace(name, path).first->second;
}

constexpr std::string_view kWords[] = {
    "calories", "the",  "a",         "weight", "of",       "meal",  "protein", "and",
    "daily",    "walk", "vegetable", "fat",    "grams",    "water", "to",      "goal",
    "slowly",   "eat",  "breakfast", "is",     "exercise", "fibre", "sleep",   "less"};

}  // namespace

const std::filesystem::path& documentFile(int lines) {
  return cached("doc" + std::to_string(lines), [lines](std::string& out) {
    // Lines average 44 columns plus CR LF, so 48 each is usually enough without growing.
    out.reserve(static_cast<size_t>(lines) * 48);
    unsigned seed = 12345;
    for (int i = 0; i < lines; ++i) {
      // The fixed seed gives the same document in each run. The upper bits are used below because
      // the low bits of such a generator repeat quickly.
      seed = seed * 1103515245 + 12345;
      const int length = 14 + static_cast<int>((seed >> 16) % 61);  // 14 to 74 columns
      size_t start = out.size();
      unsigned w = seed;
      while (static_cast<int>(out.size() - start) < length) {
        w = w * 1103515245 + 12345;
        if (out.size() > start) out += ' ';
        out += kWords[(w >> 16) % std::size(kWords)];
      }
      // The last word usually overshoots, so the line is cut to its exact length, often inside a
      // word.
      out.resize(start + static_cast<size_t>(length));
      out += "\r\n";
    }
  });
}

const std::filesystem::path& foodFile(int records) {
  return cached("food" + std::to_string(records), [records](std::string& out) {
    for (int i = 0; i < records; ++i) {
      out += "Food item number " + std::to_string(i) + "," + std::to_string(40 + i % 700) + "," +
             std::to_string(30 + i % 300) + ",." + std::to_string(i % 10) + "," +
             std::to_string(i % 40) + ".5\r\n";
    }
  });
}

// The second label is quoted because it holds a comma. Record 7 ends in 32, as every seventh does
// from 0 on; the others end in 0.
const std::filesystem::path& conversionFile(int records) {
  return cached("conv" + std::to_string(records), [records](std::string& out) {
    for (int i = 0; i < records; ++i) {
      out += "1,Unit " + std::to_string(i) + ",2.54" + std::to_string(i % 100) + ",\"Other, unit " +
             std::to_string(i) + "\"," + (i % 7 == 0 ? "32" : "0") + "\r\n";
    }
  });
}

// Record 3 is "-.28 " and then the quoted date "Apr 4, 1993". Days stop at 28, so each date exists
// in its month.
const std::filesystem::path& weightFile(int records) {
  return cached("weight" + std::to_string(records), [records](std::string& out) {
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 0; i < records; ++i) {
      out += (i % 3 == 0 ? "-" : " ") + std::string(".") + std::to_string(25 + i % 75) + " \r\n";
      out += "\"" + std::string(kMonths[i % 12]) + " " + std::to_string(1 + i % 28) + ", " +
             std::to_string(1990 + i % 40) + "\"\r\n";
    }
  });
}

}  // namespace tw::bench
