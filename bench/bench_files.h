#pragma once
// Large generated files for the reader benchmarks, written once per run into a
// temporary folder that is removed at exit.

#include <filesystem>
#include <string>

namespace tw::bench {

// A document of `lines` lines of ordinary prose of varied length, CR LF ended.
const std::filesystem::path& documentFile(int lines = 1000000);
// Food records: name, then four numbers, one record per line.
const std::filesystem::path& foodFile(int records = 100000);
// Conversion records: number, label, number, label, number.
const std::filesystem::path& conversionFile(int records = 100000);
// Weight entries: an amount line, then a quoted date line.
const std::filesystem::path& weightFile(int records = 100000);

}  // namespace tw::bench
