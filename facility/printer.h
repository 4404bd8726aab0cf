#pragma once
// The printer: the program-wide printer stream, printer file channels, and the devices a
// released job goes to (a spool file or a print command, chosen by TRIMWELL_PRINTER).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/failure.h"
#include "facility/message_box.h"
#include "facility/screen.h"

namespace tw {

class PrinterError : public Failure {
 public:
  using Failure::Failure;
};

// The box a print shows when it fails: its own, for a failure that is only learnt after its
// job was handed over to a print command.
struct PrintTrap {
  std::string text;
  MsgType type;
  std::string title;
};

// Where one print job goes. Bytes written are held until close, which releases the whole
// job at once; a device destroyed without close discards its job.
class PrintDevice {
 public:
  virtual ~PrintDevice() = default;
  virtual void write(std::string_view bytes) = 0;
  // Releases the job; throws PrinterError when it cannot be delivered.
  virtual void close() = 0;
  // The box that tells a failure of this job learnt later (none: the facility's own box).
  virtual void setTrap(const std::optional<PrintTrap>& trap) { (void)trap; }
  // Whether the job can no longer be delivered, its failure being kept to be told.
  virtual bool failed() const { return false; }
};

// Opens the device named by TRIMWELL_PRINTER (unset or empty: append to LPT1.PRN in the
// current directory; "|command words": a command fed the job on its standard input, started
// without a shell, that works beside the program and reports its failure later, see
// print_spooler.h; anything else: a file to append to). Throws PrinterError when the file
// cannot be opened for appending or the command cannot be started.
std::unique_ptr<PrintDevice> openPrintDevice();

// The words of a print command: split on blanks and tabs, single or double quotes group
// (the quotes themselves dropped), nothing else is interpreted. Throws PrinterError on an
// unbalanced quote.
std::vector<std::string> splitPrinterCommand(std::string_view command);

// The byte printed for a screen character code: line drawing becomes + - |, arrows ^ v < >,
// shades and blocks # =, the bullet *. Other control codes (below 32) print as a blank, since
// they would break the printed layout; every other code is printed unchanged.
uint8_t printedCode(uint8_t screenCode);

// A numbered output file on the device "LPT1": its own job, independent of the stream.
class PrinterChannel {
 public:
  explicit PrinterChannel(std::unique_ptr<PrintDevice> device);
  ~PrinterChannel();  // closes, swallowing a failure
  PrinterChannel(const PrinterChannel&) = delete;
  PrinterChannel& operator=(const PrinterChannel&) = delete;

  // Writes text then CR LF; a failure throws and leaves the channel closed.
  void writeLine(std::string_view text);
  // Releases the job; closing a closed channel does nothing.
  void close();
  bool isOpen() const { return device_ != nullptr; }

 private:
  std::unique_ptr<PrintDevice> device_;
};

// The program-wide printer stream "LPT1:". Opened by the first output, released by endDoc
// or at program end. Any failure throws PrinterError and discards the open job, so the next
// output starts a fresh one.
class Printer {
 public:
  using DeviceFactory = std::function<std::unique_ptr<PrintDevice>()>;

  explicit Printer(DeviceFactory factory = openPrintDevice);
  ~Printer();  // releases an open stream, swallowing a failure
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // Raw bytes, nothing added.
  void print(std::string_view bytes);
  // Text then CR LF.
  void printLine(std::string_view text);
  // One form feed.
  void newPage();
  // Releases the stream's job when open; writes nothing itself.
  void endDoc();
  bool isOpen() const { return stream_ != nullptr; }
  // Drops the stream's job when its print command has failed (its failure being told), so
  // that the next print starts a job of its own. Until then what is printed joins the lost
  // job: one print is never split over two jobs.
  void dropFailedJob();
  // Each row of the image as one line of exactly image.width() printed codes, then CR LF.
  void printImage(const ScreenBuffer& image);

  // A printer file channel on a device of its own.
  std::unique_ptr<PrinterChannel> openChannel();

  // While a trap lives, a job that the prints start (the stream's or a channel's) is told
  // with its box should its print command fail later; a job already open keeps the box of
  // the print that started it.
  //
  //   const Printer::Trap trap(printer, {"The Form could not be printed.", {}, ""});
  class Trap {
   public:
    Trap(Printer& printer, PrintTrap box);
    ~Trap();
    Trap(const Trap&) = delete;
    Trap& operator=(const Trap&) = delete;

   private:
    Printer& printer_;
    std::optional<PrintTrap> outer_;
  };

 private:
  void output(std::string_view bytes);

  DeviceFactory factory_;
  std::unique_ptr<PrintDevice> stream_;
  std::optional<PrintTrap> trap_;
};

}  // namespace tw
