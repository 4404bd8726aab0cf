#include "facility/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "common/file_io.h"

extern char** environ;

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

// Keeps a signal (SIGPIPE, SIGXFSZ) from killing the program while the device writes: the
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
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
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
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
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

// A print command started at once (so a missing program fails at the job's first output),
// fed the whole job on its standard input at release and waited for.
class CommandDevice : public PrintDevice {
 public:
  explicit CommandDevice(std::string_view command) {
    const std::vector<std::string> words = splitPrinterCommand(command);
    if (words.empty()) fail("no print command given in TRIMWELL_PRINTER");
    name_ = words.front();

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) < 0) failErrno("cannot start " + name_, errno);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    // The command's own chatter must not land on the program's screen.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int sig : {SIGPIPE, SIGXFSZ, SIGINT, SIGQUIT, SIGTERM, SIGHUP}) sigaddset(&defaults, sig);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);

    pid_t pid = -1;
    const int err = posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[0]);
    if (err != 0) {
      ::close(fds[1]);
      failErrno("cannot start " + name_, err);
    }
    pid_ = pid;
    fd_ = fds[1];
  }
  ~CommandDevice() override {
    // A discarded job: the command is stopped rather than handed a partial job.
    if (fd_ >= 0) ::close(fd_);
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
    }
  }
  CommandDevice(const CommandDevice&) = delete;
  CommandDevice& operator=(const CommandDevice&) = delete;

  void write(std::string_view bytes) override { job_.append(bytes); }

  void close() override {
    const int fd = std::exchange(fd_, -1);
    const pid_t pid = std::exchange(pid_, -1);
    int err = 0;
    size_t written = 0;
    {
      const SignalShield shield(SIGPIPE);
      err = writeAll(fd, job_, written);
    }
    ::close(fd);
    job_.clear();
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
      if (errno != EINTR) failErrno("cannot wait for " + name_, errno);
    }
    // The command's own verdict says more than the broken pipe it caused.
    if (WIFSIGNALED(status))
      fail(name_ + " was ended by signal " + std::to_string(WTERMSIG(status)));
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
      fail(name_ + " exited with status " + std::to_string(WEXITSTATUS(status)));
    if (err != 0) failErrno("cannot write to " + name_, err);
  }

 private:
  std::string name_;
  pid_t pid_ = -1;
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
  if (setting.front() == '|') return std::make_unique<CommandDevice>(setting.substr(1));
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
    if (!stream_) stream_ = factory_();
    if (!stream_) fail("no printer device");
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
  device->close();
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
  return std::make_unique<PrinterChannel>(std::move(device));
}

}  // namespace tw
