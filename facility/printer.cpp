#include "facility/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "common/file_io.h"
#include "common/io_seam.h"
#include "facility/print_spooler.h"

namespace tw {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr char kFormFeed = '\f';
constexpr const char* kDefaultSpoolFile = "LPT1.PRN";

[[noreturn]] void fail(const std::string& what) {
  throw PrinterError("Printer error: " + what);
}

[[noreturn]] void failErrno(const std::string& what, int err) {
  fail(what + ": " + std::strerror(err));
}

// Keeps a signal (SIGXFSZ) from killing the program while the device writes: the
// signal is blocked, and one raised meanwhile is taken back before the mask is restored, so
// the failure reaches the caller as an errno instead.
class SignalShield {
 public:
  explicit SignalShield(int sig) : sig_(sig) {
    sigemptyset(&set_);
    sigaddset(&set_, sig_);
    pthread_sigmask(SIG_BLOCK, &set_, &old_);
    sigset_t pending;
    sigpending(&pending);
    wasPending_ = sigismember(&pending, sig_) == 1;
  }
  ~SignalShield() {
    if (!wasPending_) {
      sigset_t pending;
      sigpending(&pending);
      if (sigismember(&pending, sig_) == 1) {
        const timespec now{};
        sigtimedwait(&set_, nullptr, &now);
      }
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  SignalShield(const SignalShield&) = delete;
  SignalShield& operator=(const SignalShield&) = delete;

 private:
  int sig_;
  sigset_t set_{}, old_{};
  bool wasPending_ = false;
};

// Writes all of bytes to fd; returns 0 or the errno of the failing write, and in written
// how many bytes went out.
int writeAll(int fd, std::string_view bytes, size_t& written) {
  written = 0;
  while (written < bytes.size()) {
    const ssize_t n = io::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A device that takes nothing would be asked again for ever.
    if (n == 0) return EIO;
    written += static_cast<size_t>(n);
  }
  return 0;
}

// A file the job is appended to. The file is opened at once so a bad path fails at the
// job's first output; the job is appended whole or not at all.
class FileDevice : public PrintDevice {
 public:
  explicit FileDevice(std::string path) : path_(std::move(path)) {
    // Non-blocking only for the open, so a FIFO without a reader fails instead of hanging.
    fd_ = io::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd_ < 0) failErrno("cannot open " + path_, errno);
    const int flags = fcntl(fd_, F_GETFL);
    if (flags >= 0) fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
  }
  ~FileDevice() override {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDevice(const FileDevice&) = delete;
  FileDevice& operator=(const FileDevice&) = delete;

  void write(std::string_view bytes) override { job_.append(bytes); }

  void close() override {
    const int fd = std::exchange(fd_, -1);
    struct stat st {};
    const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    int err = 0;
    size_t written = 0;
    {
      const SignalShield shield(SIGXFSZ);
      err = writeAll(fd, job_, written);
    }
    if (err != 0 && regular && written > 0) {
      // Take back the part that went out: a half job would print as garbage.
      while (ftruncate(fd, st.st_size) < 0 && errno == EINTR) {
      }
    }
    if (::close(fd) < 0 && err == 0 && errno != EINTR) err = errno;
    job_.clear();
    if (err != 0) failErrno("cannot write to " + path_, err);
  }

 private:
  std::string path_;
  int fd_ = -1;
  std::string job_;
};

}  // namespace

std::vector<std::string> splitPrinterCommand(std::string_view command) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  char quote = 0;
  for (const char c : command) {
    if (quote != 0) {
      if (c == quote)
        quote = 0;
      else
        word += c;
    } else if (c == ' ' || c == '\t') {
      if (inWord) words.push_back(std::exchange(word, {}));
      inWord = false;
    } else if (c == '\'' || c == '"') {
      quote = c;
      inWord = true;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quote != 0) fail("unbalanced quote in print command");
  if (inWord) words.push_back(std::move(word));
  return words;
}

std::unique_ptr<PrintDevice> openPrintDevice() {
  const char* env = std::getenv("TRIMWELL_PRINTER");
  const std::string_view setting = env != nullptr ? env : "";
  if (setting.empty()) return std::make_unique<FileDevice>(findFile(kDefaultSpoolFile).string());
  if (setting.front() == '|') return openCommandDevice(setting.substr(1));
  return std::make_unique<FileDevice>(std::string(setting));
}

uint8_t printedCode(uint8_t screenCode) {
  switch (screenCode) {
    case 24:
    case 30:
      return '^';
    case 25:
    case 31:
      return 'v';
    case 26:
      return '>';
    case 27:
      return '<';
    case 176:
      return '#';
    case 179:
    case 180:
    case 185:
    case 186:
    case 195:
    case 204:
      return '|';
    case 18:
    case 187:
    case 188:
    case 191:
    case 192:
    case 200:
    case 201:
    case 217:
    case 218:
      return '+';
    case 193:
    case 196:
    case 202:
    case 205:
    case 254:
      return '-';
    case 219:
      return '=';
    case 7:
      return '*';
    default:
      // A line feed, carriage return, form feed or escape inside a row would break the
      // printed layout; a blank keeps the row its width.
      return screenCode < 32 ? ' ' : screenCode;
  }
}

PrinterChannel::PrinterChannel(std::unique_ptr<PrintDevice> device) : device_(std::move(device)) {}

PrinterChannel::~PrinterChannel() {
  try {
    close();
  } catch (const std::exception&) {
    // Nobody is left to tell; the job is lost either way.
  }
}

void PrinterChannel::writeLine(std::string_view text) {
  if (!device_) fail("printer channel is not open");
  std::string line(text);
  line += kLineEnd;
  try {
    device_->write(line);
  } catch (...) {
    device_.reset();
    throw;
  }
}

void PrinterChannel::close() {
  if (!device_) return;
  const std::unique_ptr<PrintDevice> device = std::move(device_);
  device->close();
}

Printer::Printer(DeviceFactory factory) : factory_(std::move(factory)) {}

Printer::~Printer() {
  try {
    endDoc();
  } catch (const std::exception&) {
    // Program end: there is no one left to show the failure to.
  }
}

void Printer::output(std::string_view bytes) {
  try {
    if (!stream_) {
      stream_ = factory_();
      if (!stream_) fail("no printer device");
      stream_->setTrap(trap_);
    }
    stream_->write(bytes);
  } catch (...) {
    stream_.reset();
    throw;
  }
}

void Printer::print(std::string_view bytes) {
  output(bytes);
}

void Printer::printLine(std::string_view text) {
  std::string line(text);
  line += kLineEnd;
  output(line);
}

void Printer::newPage() {
  output(std::string_view(&kFormFeed, 1));
}

void Printer::endDoc() {
  if (!stream_) return;
  const std::unique_ptr<PrintDevice> device = std::move(stream_);
  // Dropped without release when its command has failed: that failure is told already.
  if (!device->failed()) device->close();
}

void Printer::dropFailedJob() {
  if (stream_ && stream_->failed()) stream_.reset();
}

void Printer::printImage(const ScreenBuffer& image) {
  std::string lines;
  lines.reserve(static_cast<size_t>((image.width() + 2) * image.height()));
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x)
      lines += static_cast<char>(printedCode(image.at(x, y).code));
    lines += kLineEnd;
  }
  output(lines);
}

std::unique_ptr<PrinterChannel> Printer::openChannel() {
  std::unique_ptr<PrintDevice> device = factory_();
  if (!device) fail("no printer device");
  device->setTrap(trap_);
  return std::make_unique<PrinterChannel>(std::move(device));
}

Printer::Trap::Trap(Printer& printer, PrintTrap box)
    : printer_(printer), outer_(std::exchange(printer.trap_, std::move(box))) {}

Printer::Trap::~Trap() {
  printer_.trap_ = std::move(outer_);
}

}  // namespace tw
