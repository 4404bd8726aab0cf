#include "facility/print_spooler.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

// One command with its job, from release until the command has ended.
struct Job {
  std::string name;
  pid_t pid = -1;
  int fd = -1;  // the command's standard input
  std::string bytes;
  bool discard = false;  // a job dropped without release: stop the command
  bool taken = false;    // every byte went out and the input was closed (under the lock)
};

// The jobs at work and the failures not yet told. Never destroyed: a command left to finish
// at program end may still report while the program exits.
struct Spooler {
  std::mutex lock;
  std::condition_variable changed;
  std::vector<std::shared_ptr<Job>> running;
  std::vector<std::string> failures;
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

// Feeds the job to its command and waits for the command, beside the program.
void work(const std::shared_ptr<Job>& job) {
  const int err = job->discard ? 0 : writeAll(job->fd, job->bytes);
  ::close(job->fd);
  job->bytes.clear();
  {
    const std::lock_guard<std::mutex> hold(spooler().lock);
    job->taken = err == 0;
  }
  if (job->discard) kill(job->pid, SIGTERM);
  int status = 0;
  pid_t reaped;
  do {
    reaped = waitpid(job->pid, &status, 0);
  } while (reaped < 0 && errno == EINTR);

  // The command's own verdict says more than the broken pipe it caused.
  std::string failure;
  if (job->discard || reaped < 0) {
  } else if (WIFSIGNALED(status)) {
    failure = job->name + " was ended by signal " + std::to_string(WTERMSIG(status));
  } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
    failure = job->name + " exited with status " + std::to_string(WEXITSTATUS(status));
  } else if (err != 0) {
    failure = "cannot write to " + job->name + ": " + std::strerror(err);
  }

  Spooler& s = spooler();
  const std::lock_guard<std::mutex> hold(s.lock);
  std::erase(s.running, job);
  if (!failure.empty()) s.failures.push_back("Printer error: " + failure);
  if (s.notify) s.notify();
  s.changed.notify_all();
}

// Hands the job to a thread of its own. The thread takes no signals: they stay with the
// program's main thread, whose handlers expect them there.
void start(std::shared_ptr<Job> job) {
  Spooler& s = spooler();
  {
    const std::lock_guard<std::mutex> hold(s.lock);
    s.running.push_back(job);
  }
  sigset_t all, old;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &old);
  try {
    std::thread(work, job).detach();
  } catch (const std::system_error&) {
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    {
      const std::lock_guard<std::mutex> hold(s.lock);
      std::erase(s.running, job);
    }
    ::close(job->fd);
    kill(job->pid, SIGTERM);
    while (waitpid(job->pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    fail("cannot hand the job to " + job->name);
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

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
    // A discarded job: the command is stopped rather than handed a partial job, and reaped
    // beside the program, since it may take its time to stop.
    if (pid_ > 0) {
      try {
        handOver(true);
      } catch (const std::exception&) {
        // The command was stopped and reaped there and then.
      }
    }
  }
  CommandDevice(const CommandDevice&) = delete;
  CommandDevice& operator=(const CommandDevice&) = delete;

  void write(std::string_view bytes) override { job_.append(bytes); }

  void close() override { handOver(false); }

 private:
  void handOver(bool discard) {
    auto job = std::make_shared<Job>();
    job->name = name_;
    job->pid = std::exchange(pid_, -1);
    job->fd = std::exchange(fd_, -1);
    job->bytes = std::exchange(job_, {});
    job->discard = discard;
    start(std::move(job));
  }

  std::string name_;
  pid_t pid_ = -1;
  int fd_ = -1;
  std::string job_;
};

}  // namespace

std::unique_ptr<PrintDevice> openCommandDevice(std::string_view command) {
  return std::make_unique<CommandDevice>(command);
}

std::vector<std::string> takePrintFailures() {
  Spooler& s = spooler();
  const std::lock_guard<std::mutex> hold(s.lock);
  return std::exchange(s.failures, {});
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
