/*
 * Holds what the command-line modes share: splitting arguments, making text printable, reporting,
 * and writing the result. parseModeArgs records a mistake instead of printing it, and the mode
 * passes it to usageError, which returns 2. Messages go to standard error, so standard output
 * carries only help and results. Failures while writing return 1.
 */
#include "app/mode_support.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "common/failure.h"
#include "common/file_io.h"

namespace tw {

// argv starts with the first word after the mode's name, so index 0 is a real argument. The loop
// stops at the first error.
ModeArgs parseModeArgs(int argc, char** argv, bool takesOutput, bool takesDryRun) {
  ModeArgs args;
  bool optionsEnded = false;
  for (int i = 0; i < argc && args.error.empty(); ++i) {
    const std::string_view arg = argv[i];
    // A lone "-" and negative numbers such as -5 or -.5 count as operands, as does every word
    // after "--".
    const bool operand = optionsEnded || arg.size() < 2 || arg[0] != '-' ||
                         (arg[1] >= '0' && arg[1] <= '9') || arg[1] == '.';
    if (operand) {
      args.operands.emplace_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      args.help = true;
    } else if (takesDryRun && arg == "--dry-run") {
      args.dryRun = true;
    } else if (takesOutput && (arg == "-o" || arg == "--output" || arg.starts_with("--output=") ||
                               arg.starts_with("-o"))) {
      std::string_view value;
      if (arg == "-o" || arg == "--output") {
        // The next word is taken whatever it looks like, even with a leading dash. When there is
        // none, value stays empty.
        if (i + 1 < argc) value = argv[++i];
      } else {
        // 9 is the length of "--output=", so "--output=a.csv" and "-oa.csv" both give "a.csv".
        value = arg.substr(arg.starts_with("-o") ? 2 : 9);  // -oOUT, --output=OUT
      }
      // Refusing an empty name here lets writeResult read an empty name as standard output.
      if (value.empty()) args.error = "option -o needs a file name";
      args.output = value;
    } else {
      args.error = "unknown option '" + visible(arg) + "'";
    }
  }
  return args;
}

namespace {

// The length of the well-formed UTF-8 sequence of two or more bytes at text[i], or 0.
size_t utf8Sequence(std::string_view text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
  const unsigned char lead = byte(0);
  size_t n = 0;
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3;
    // The narrowed ranges shut out overlong forms (E0 80 80), surrogates (ED A0 80) and values
    // above U+10FFFF (F4 90 80 80).
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  }
  // The length is tested before byte(1) is read, so a sequence cut off at the end of the text
  // gives 0.
  if (n == 0 || i + n > text.size() || byte(1) < low || byte(1) > high) return 0;
  for (size_t k = 2; k < n; ++k)
    if (byte(k) < 0x80 || byte(k) > 0xBF) return 0;
  return n;
}

}  // namespace

std::string visible(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const auto u = static_cast<unsigned char>(text[i]);
    const size_t n = u >= 0x80 ? utf8Sequence(text, i) : 0;
    // A UTF-8 character stays whole, but not U+0080 to U+009F, the C1 controls.
    if (n > 0 && !(u == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0)) {
      out.append(text.substr(i, n));
      i += n;
    } else if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0) || n > 0) {
      // U+0085, the bytes C2 85, comes out as \xc2\x85: the lead byte is escaped here, and the
      // other on the next round.
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", u);
      out += hex;
      ++i;
    } else {
      // Besides printable ASCII, bytes from 0xA0 up that begin no well-formed sequence also pass
      // unchanged.
      out += static_cast<char>(u);
      ++i;
    }
  }
  return out;
}

void tell(const std::string& message) {
  std::fprintf(stderr, "trimwell: %s\n", message.c_str());
}

int usageError(const std::string& message, const char* usage, const char* helpCommand) {
  std::fprintf(stderr, "trimwell: %s\nUsage: %s\nTry '%s'.\n", message.c_str(), usage, helpCommand);
  return 2;
}

int printHelp(const char* text) {
  std::fputs(text, stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

namespace {

// Control bytes other than the line ends and tabs, shown rather than sent to a terminal.
std::string forTerminal(std::string_view bytes) {
  std::string out;
  size_t from = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n' || c == '\t') continue;
    const std::string shown = visible(bytes.substr(i, 1));
    // One character back means the byte can stay; an escaped one has four, as \x1b for Esc.
    if (shown.size() == 1) continue;
    // Unchanged bytes are copied in runs: the run before the escaped byte goes out first, then
    // from moves past that byte.
    out.append(bytes.substr(from, i - from));
    out += shown;
    from = i + 1;
  }
  out.append(bytes.substr(from));
  return out;
}

}  // namespace

int writeResult(std::string_view bytes, const std::string& out,
                const std::filesystem::path& input) {
  if (!out.empty()) {
    std::error_code ec;
    // This compares the files and not the spelling, so a link to the input is caught too. An OUT
    // that does not exist yet gives false, and the write goes on.
    if (std::filesystem::equivalent(out, input, ec)) {
      tell(visible(out) + " is the file being read; the result goes to another file");
      return 1;
    }
    try {
      replaceFileAtomically(out, bytes);
    } catch (const Failure& e) {
      tell(visible(e.what()));
      return 1;
    }
    return 0;
  }
  // Declared outside the if because bytes becomes a view of it and is read until the loop ends.
  std::string shown;
  // Only a terminal gets the escaped text; a pipe or a redirected file receives the exact bytes.
  if (::isatty(STDOUT_FILENO) == 1) {
    shown = forTerminal(bytes);
    bytes = shown;
  }
  // A reader that goes away (| head) is an EPIPE here rather than a signal.
  std::signal(SIGPIPE, SIG_IGN);
  while (!bytes.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // A reader that left early is not reported, but the status is still 1.
      if (errno != EPIPE) tell(std::string("cannot write the output: ") + std::strerror(errno));
      return 1;
    }
    // write may take less than it was offered: if 4096 of 5000 bytes went out, the next round
    // sends the remaining 904.
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

}  // namespace tw
