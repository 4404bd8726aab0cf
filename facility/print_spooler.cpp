#include "facility/print_spooler.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

extern char** environ;

namespace tw {

namespace {

[[noreturn]] void fail(const std::string& what) {
  throw PrinterError("Printer error: " + what);
}

[[noreturn]] void failErrno(const std::string& what, int err) {
  fail(what + ": " + std::strerror(err));
}

// One command with its job, from its start until the command has ended and the job was fed
// to it (or dropped). Two threads look after it: the watcher, from the start, reads the
// command's error output and learns when it ends; the feeder, from the release, writes the
// job. Whichever finishes second settles the job.
struct Job {
  std::string name;
  pid_t pid = -1;
  int fd = -1;     // the command's standard input (the feeder's)
  int errFd = -1;  // the command's error output (the watcher's)
  std::string bytes;
  // Under the spooler's lock:
  std::optional<PrintTrap> trap;
  bool handedOver = false;  // released or dropped: the feeder runs
  bool discard = false;     // dropped without release: stop the command
  bool fed = false;         // the feeder is done
  bool taken = false;       // every byte went out and the input was closed
  int writeError = 0;
  bool ended = false;  // the command has ended (and is reaped, or about to be)
  int status = 0;
  bool told = false;  // its failure is kept to be told
  std::string output;
};

// The jobs at work (released, not yet settled) and the failures not yet told. Never
// destroyed: a command left to finish at program end may still report while the program
// exits.
struct Spooler {
  std::mutex lock;
  std::condition_variable changed;
  std::vector<std::shared_ptr<Job>> running;
  // With its job: the trap is read when the failure is taken, since a command can fail
  // before the printer has given its device the trap.
  std::vector<std::pair<PrintFailure, std::shared_ptr<const Job>>> failures;
  std::function<void()> notify;
};

Spooler& spooler() {
  static Spooler* const instance = new Spooler;
  return *instance;
}

// Writes all of bytes; returns 0 or the errno of the failing write.
int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

// Keeps the start of a command's error output up to its first line end; the rest is read and
// dropped, so that a chatty command never blocks on a full pipe.
class FirstLine {
 public:
  void add(std::string_view chunk) {
    if (done_) return;
    const size_t end = chunk.find_first_of("\r\n");
    line_.append(chunk.substr(0, std::min(end, kMost - line_.size())));
    done_ = end != std::string_view::npos || line_.size() >= kMost;
  }
  const std::string& line() const { return line_; }

 private:
  static constexpr size_t kMost = 512;
  std::string line_;
  bool done_ = false;
};

// Reads what is there to read from fd into line; false at its end or on an error.
bool readSome(int fd, FirstLine& line) {
  char buffer[4096];
  ssize_t n;
  do {
    n = ::read(fd, buffer, sizeof buffer);
  } while (n < 0 && errno == EINTR);
  if (n <= 0) return false;
  line.add(std::string_view(buffer, static_cast<size_t>(n)));
  return true;
}

// Reads the command's error output until the command has ended. Its end is watched through a
// process descriptor, so that a program it left behind holding the output open does not
// hold us; without one (an old kernel), until the output ends.
std::string watchOutput(pid_t pid, int errFd) {
  FirstLine line;
  const int pidFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (pidFd < 0) {
    while (readSome(errFd, line)) {
    }
    return line.line();
  }
  bool open = true;
  while (true) {
    pollfd fds[2] = {{pidFd, POLLIN, 0}, {open ? errFd : -1, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[1].revents != 0 && !readSome(errFd, line)) open = false;
    if (fds[0].revents != 0) break;
  }
  // What it wrote just before it ended is still in the pipe.
  if (open) {
    fcntl(errFd, F_SETFL, fcntl(errFd, F_GETFL) | O_NONBLOCK);
    while (readSome(errFd, line)) {
    }
  }
  ::close(pidFd);
  return line.line();
}

// The command's own verdict says more than the broken pipe it caused.
std::string verdict(const Job& job) {
  if (WIFSIGNALED(job.status))
    return job.name + " was ended by signal " + std::to_string(WTERMSIG(job.status));
  if (WIFEXITED(job.status) && WEXITSTATUS(job.status) != 0)
    return job.name + " exited with status " + std::to_string(WEXITSTATUS(job.status));
  if (job.writeError != 0)
    return "cannot write to " + job.name + ": " + std::strerror(job.writeError);
  return {};
}

// Under the lock: keeps the job's failure to be told, once.
void tell(Spooler& s, const std::shared_ptr<Job>& job, std::string reason) {
  if (job->told || reason.empty()) return;
  job->told = true;
  s.failures.push_back({{std::move(reason), job->output, std::nullopt}, job});
  if (s.notify) s.notify();
}

// Under the lock, once the command has ended and the feeder is done: the job is settled.
void settle(Spooler& s, const std::shared_ptr<Job>& job) {
  if (!job->ended || !job->fed) return;
  std::erase(s.running, job);
  if (!job->discard) tell(s, job, verdict(*job));
  if (s.notify) s.notify();
  s.changed.notify_all();
}

void watch(const std::shared_ptr<Job>& job) {
  std::string output = watchOutput(job->pid, job->errFd);
  ::close(job->errFd);
  job->errFd = -1;
  // Ended but not yet reaped: the feeder may still stop it by its number until it is.
  siginfo_t info{};
  while (waitid(P_PID, static_cast<id_t>(job->pid), &info, WEXITED | WNOWAIT) < 0 &&
         errno == EINTR) {
  }
  Spooler& s = spooler();
  const std::lock_guard<std::mutex> hold(s.lock);
  job->output = std::move(output);
  job->ended = true;
  while (waitpid(job->pid, &job->status, 0) < 0 && errno == EINTR) {
  }
  // A command that fails before its job is released cannot print it: told now, not at a
  // release that may come much later.
  if (!job->handedOver &&
      (WIFSIGNALED(job->status) || (WIFEXITED(job->status) && WEXITSTATUS(job->status) != 0)))
    tell(s, job, verdict(*job));
  settle(s, job);
}

void feed(const std::shared_ptr<Job>& job) {
  const int err = job->discard ? 0 : writeAll(job->fd, job->bytes);
  ::close(job->fd);
  job->fd = -1;
  job->bytes.clear();
  Spooler& s = spooler();
  const std::lock_guard<std::mutex> hold(s.lock);
  job->fed = true;
  job->writeError = err;
  job->taken = err == 0 && !job->discard;
  if (job->discard && !job->ended) kill(job->pid, SIGTERM);
  settle(s, job);
}

// Runs work on a thread of its own that takes no signals: they stay with the program's main
// thread, whose handlers expect them there. False when no thread can be had.
bool startThread(void (*work)(const std::shared_ptr<Job>&), std::shared_ptr<Job> job) {
  sigset_t all, old;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &old);
  bool started = true;
  try {
    std::thread(work, std::move(job)).detach();
  } catch (const std::system_error&) {
    started = false;
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  return started;
}

// Hands the job to its feeder.
void start(const std::shared_ptr<Job>& job) {
  Spooler& s = spooler();
  {
    const std::lock_guard<std::mutex> hold(s.lock);
    job->handedOver = true;
    s.running.push_back(job);
  }
  if (startThread(feed, job)) return;
  // No feeder: the command is stopped, and its watcher settles it.
  ::close(job->fd);
  job->fd = -1;
  {
    const std::lock_guard<std::mutex> hold(s.lock);
    job->discard = true;
    job->fed = true;
    if (!job->ended) kill(job->pid, SIGTERM);
    settle(s, job);
  }
  fail("cannot hand the job to " + job->name);
}

class CommandDevice : public PrintDevice {
 public:
  explicit CommandDevice(std::string_view command) {
    const std::vector<std::string> words = splitPrinterCommand(command);
    if (words.empty()) fail("no print command given in TRIMWELL_PRINTER");
    name_ = words.front();

    int in[2];
    if (pipe2(in, O_CLOEXEC) < 0) failErrno("cannot start " + name_, errno);
    int err[2];
    if (pipe2(err, O_CLOEXEC) < 0) {
      const int e = errno;
      ::close(in[0]);
      ::close(in[1]);
      failErrno("cannot start " + name_, e);
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    // The command's own chatter must not land on the program's screen; the first line of
    // its error output says why it failed, should it fail.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);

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
    const int spawned = posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(err[1]);
    if (spawned != 0) {
      ::close(in[1]);
      ::close(err[0]);
      failErrno("cannot start " + name_, spawned);
    }
    job_ = std::make_shared<Job>();
    job_->name = name_;
    job_->pid = pid;
    job_->fd = in[1];
    job_->errFd = err[0];
    if (!startThread(watch, job_)) {
      ::close(in[1]);
      ::close(err[0]);
      kill(pid, SIGTERM);
      while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
      }
      job_.reset();
      fail("cannot hand the job to " + name_);
    }
  }
  ~CommandDevice() override {
    // A discarded job: the command is stopped rather than handed a partial job, and reaped
    // beside the program, since it may take its time to stop.
    if (job_) {
      try {
        handOver(true);
      } catch (const std::exception&) {
        // The command was stopped; its watcher reaps it.
      }
    }
  }
  CommandDevice(const CommandDevice&) = delete;
  CommandDevice& operator=(const CommandDevice&) = delete;

  void write(std::string_view bytes) override { bytes_.append(bytes); }

  void close() override { handOver(false); }

  void setTrap(const std::optional<PrintTrap>& trap) override {
    const std::lock_guard<std::mutex> hold(spooler().lock);
    job_->trap = trap;
  }

  bool failed() const override {
    const std::lock_guard<std::mutex> hold(spooler().lock);
    return job_ && job_->told;
  }

 private:
  void handOver(bool discard) {
    const std::shared_ptr<Job> job = std::move(job_);
    job->bytes = std::exchange(bytes_, {});
    job->discard = discard;
    start(job);
  }

  std::string name_;
  std::shared_ptr<Job> job_;
  std::string bytes_;
};

}  // namespace

std::unique_ptr<PrintDevice> openCommandDevice(std::string_view command) {
  return std::make_unique<CommandDevice>(command);
}

std::vector<PrintFailure> takePrintFailures() {
  Spooler& s = spooler();
  const std::lock_guard<std::mutex> hold(s.lock);
  std::vector<PrintFailure> taken;
  for (auto& [failure, job] : std::exchange(s.failures, {})) {
    failure.trap = job->trap;
    taken.push_back(std::move(failure));
  }
  return taken;
}

bool printFailuresWaiting() {
  Spooler& s = spooler();
  const std::lock_guard<std::mutex> hold(s.lock);
  return !s.failures.empty();
}

bool printJobsRunning() {
  Spooler& s = spooler();
  const std::lock_guard<std::mutex> hold(s.lock);
  return !s.running.empty();
}

void onPrintJobEnded(std::function<void()> notify) {
  Spooler& s = spooler();
  const std::lock_guard<std::mutex> hold(s.lock);
  s.notify = std::move(notify);
}

bool finishPrintJobs(std::chrono::milliseconds limit) {
  Spooler& s = spooler();
  std::unique_lock<std::mutex> hold(s.lock);
  if (s.changed.wait_for(hold, limit, [&] { return s.running.empty(); })) return true;
  auto stillTaking = [&] {
    for (const auto& job : s.running)
      if (!job->taken) return true;
    return false;
  };
  for (const auto& job : s.running)
    if (!job->taken) kill(job->pid, SIGTERM);
  // A moment for the stopped commands to be reaped, so that their failure can still be told.
  s.changed.wait_for(hold, std::chrono::milliseconds(500), [&] { return !stillTaking(); });
  return false;
}

}  // namespace tw
