#include "common/text_lines.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <new>
#include <system_error>
#include <type_traits>
#include <utility>

#include "common/failure.h"
#include "common/file_io.h"

#if defined(__x86_64__)
#include <immintrin.h>
// The C library's header is C with _Bool, which g++ takes and clang's C++ does not.
#if __has_include(<sys/platform/x86.h>) && !defined(__clang__)
#include <sys/platform/x86.h>
#endif
#endif

namespace tw {

namespace {

// ---- Mapped files that are cut short
//
// Reading a mapped page past the end of a file that someone has shortened raises SIGBUS.
// The handler puts blank (zero) pages in place of that file's mapping, so that the
// reading goes on; any other SIGBUS goes to the handler that was there before.

struct Guarded {
  std::atomic<uintptr_t> base{0};
  std::atomic<size_t> length{0};
};
constexpr int kGuards = 32;
Guarded gGuarded[kGuards];
struct sigaction gPreviousBus {};
std::atomic<bool> gBusInstalled{false};

void onBus(int sig, siginfo_t* info, void* context) {
  const auto addr = reinterpret_cast<uintptr_t>(info->si_addr);
  for (Guarded& g : gGuarded) {
    const uintptr_t base = g.base.load();
    const size_t length = g.length.load();
    if (base != 0 && addr >= base && addr < base + length) {
      ::mmap(reinterpret_cast<void*>(base), length, PROT_READ,
             MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
      return;
    }
  }
  if (gPreviousBus.sa_flags & SA_SIGINFO) {
    gPreviousBus.sa_sigaction(sig, info, context);
  } else if (gPreviousBus.sa_handler != SIG_DFL && gPreviousBus.sa_handler != SIG_IGN) {
    gPreviousBus.sa_handler(sig);
  } else {
    // The fault happens again on return, with the default action.
    signal(sig, SIG_DFL);
  }
}

// A guard slot for a mapping, or -1 when all are taken (the caller then copies instead).
int guard(const char* base, size_t length) {
  if (!gBusInstalled.exchange(true)) {
    struct sigaction sa {};
    sa.sa_sigaction = onBus;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_SIGINFO;
    sigaction(SIGBUS, &sa, &gPreviousBus);
  }
  for (int i = 0; i < kGuards; ++i) {
    uintptr_t expected = 0;
    if (gGuarded[i].base.compare_exchange_strong(expected, 1)) {
      gGuarded[i].length.store(length);
      gGuarded[i].base.store(reinterpret_cast<uintptr_t>(base));
      return i;
    }
  }
  return -1;
}

void unguard(int slot) {
  gGuarded[slot].base.store(0);
  gGuarded[slot].length.store(0);
}

void* mapAnonymous(size_t bytes) {
  void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  return p;
}

// The number of bits set, without the instruction that not every x86-64 has.
int bitCount(uint64_t x) {
  x -= (x >> 1) & 0x5555555555555555;
  x = (x & 0x3333333333333333) + ((x >> 2) & 0x3333333333333333);
  x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0f;
  return static_cast<int>((x * 0x0101010101010101) >> 56);
}

[[noreturn]] void throwReadFailure(const std::filesystem::path& path, int error) {
  throw Failure("Cannot read " + path.filename().string() + ": " +
                std::generic_category().message(error));
}

// ---- Line starts, 64 bytes at a time
//
// Each scan takes the masks of the carriage returns and line feeds in a block and marks
// where lines start; a sink stores the starts or counts them. A start lies after a line
// feed, or after a carriage return that no line feed follows. A scan reads `blocks` whole
// blocks from `bytes` on, `at` being the first block's place in the file; the scalar loops
// of the callers finish what is left.

// The table is written a chunk of lines at a time, the first time one of its lines is asked
// for: opening a document counts its lines (and notes where each chunk begins) and writes the
// first chunk, which is what the first page and the scroll bar need. Counting reads the file
// at the memory's speed; writing every start as well cost half as much again, and the
// table's pages as much (a thousand page faults for a 1,000,000-line document).
constexpr size_t kChunkLines = size_t{1} << 16;
// Entries past a chunk's end that its unconditional stores may write over.
constexpr size_t kSpill = 64;

struct BlockState {
  uint64_t carryLf = 0, carryCr = 0;
};

__attribute__((always_inline)) inline uint64_t startsIn(uint64_t crs, uint64_t lfs, BlockState& s) {
  const uint64_t starts = ((lfs << 1) | s.carryLf) | (((crs << 1) | s.carryCr) & ~lfs);
  s.carryLf = lfs >> 63;
  s.carryCr = crs >> 63;
  return starts;
}

// Stores the starts as the low 32 bits of their places: four stores whatever the count, so
// that the usual block takes no unforeseen branch.
struct Store {
  uint32_t* out;
  __attribute__((always_inline)) void operator()(uint64_t starts, int n, size_t at) {
    const auto low = static_cast<uint32_t>(at);
    for (int k = 0; k < 4; ++k) {
      out[k] = low + static_cast<uint32_t>(__builtin_ctzll(starts | (uint64_t{1} << 63)));
      starts &= starts - 1;
    }
    for (int k = 4; k < n; ++k) {
      out[k] = low + static_cast<uint32_t>(__builtin_ctzll(starts));
      starts &= starts - 1;
    }
    out += n;
  }
};

// Counts the lines, noting where each chunk's first line starts.
struct Count {
  size_t entries;  // the starts met so far, the file's beginning among them
  std::vector<size_t>* chunks;
  __attribute__((always_inline)) void operator()(uint64_t starts, int n, size_t at) {
    const size_t before = entries;
    entries += static_cast<size_t>(n);
    if (__builtin_expect((entries - 1) / kChunkLines != (before - 1) / kChunkLines, 0))
      mark(starts, before, at);
  }
  void add(size_t at) {
    if (entries % kChunkLines == 0) chunks->push_back(at);
    ++entries;
  }
  // The start that begins a chunk, among a block's.
  __attribute__((noinline)) void mark(uint64_t starts, size_t before, size_t at) {
    for (size_t k = (before - 1) / kChunkLines * kChunkLines + kChunkLines - before; k > 0; --k)
      starts &= starts - 1;
    chunks->push_back(at + static_cast<size_t>(__builtin_ctzll(starts)));
  }
};

template <class Sink>
Sink scanSse2(const unsigned char* bytes, size_t blocks, size_t at, BlockState& state, Sink sink) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
  for (size_t b = 0; b < blocks; ++b, bytes += 64, at += 64) {
    uint64_t crs = 0, lfs = 0;
    for (int k = 0; k < 4; ++k) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * k));
      crs |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr))))
             << (16 * k);
      lfs |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf))))
             << (16 * k);
    }
    const uint64_t starts = startsIn(crs, lfs, state);
    sink(starts, bitCount(starts), at);
  }
#else
  (void)bytes, (void)blocks, (void)at, (void)state;
#endif
  return sink;
}

#if defined(__x86_64__)
template <class Sink>
__attribute__((target("avx2,popcnt,bmi"))) Sink scanAvx2(const unsigned char* bytes, size_t blocks,
                                                         size_t at, BlockState& state, Sink sink) {
  const __m256i cr = _mm256_set1_epi8('\r'), lf = _mm256_set1_epi8('\n');
  for (size_t b = 0; b < blocks; ++b, bytes += 64, at += 64) {
    _mm_prefetch(reinterpret_cast<const char*>(bytes + 1024), _MM_HINT_T0);
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
    const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 32));
    const auto crX = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(x, cr)));
    const auto crY = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(y, cr)));
    const auto lfX = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(x, lf)));
    const auto lfY = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(y, lf)));
    const uint64_t starts = startsIn(crX | uint64_t{crY} << 32, lfX | uint64_t{lfY} << 32, state);
    sink(starts, __builtin_popcountll(starts), at);
  }
  return sink;
}

template <class Sink>
__attribute__((target("avx512f,avx512bw,popcnt,bmi"))) Sink scanAvx512(const unsigned char* bytes,
                                                                       size_t blocks, size_t at,
                                                                       BlockState& state,
                                                                       Sink sink) {
  const __m512i cr = _mm512_set1_epi8('\r'), lf = _mm512_set1_epi8('\n');
  for (size_t b = 0; b < blocks; ++b, bytes += 64, at += 64) {
    // Fetched ahead, across the page ends where the processor's own fetching stops.
    _mm_prefetch(reinterpret_cast<const char*>(bytes + 1024), _MM_HINT_T0);
    const __m512i v = _mm512_loadu_si512(bytes);
    const uint64_t starts =
        startsIn(_mm512_cmpeq_epi8_mask(v, cr), _mm512_cmpeq_epi8_mask(v, lf), state);
    sink(starts, __builtin_popcountll(starts), at);
  }
  return sink;
}

// The block's starts packed as byte offsets in one instruction and widened to sixteen
// entries in one store: the bit-by-bit stores above cost twice the scan itself, while this
// keeps up with the memory (a block holding more than sixteen starts stores the rest apart).
__attribute__((target("avx512f,avx512bw,avx512vbmi2,popcnt,bmi"))) Store scanAvx512Compress(
    const unsigned char* bytes, size_t blocks, size_t at, BlockState& state, Store sink) {
  const __m512i cr = _mm512_set1_epi8('\r'), lf = _mm512_set1_epi8('\n');
  const __m512i offsets = _mm512_set_epi8(
      63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44, 43, 42, 41,
      40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18,
      17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
  uint32_t* out = sink.out;
  for (size_t b = 0; b < blocks; ++b, bytes += 64, at += 64) {
    _mm_prefetch(reinterpret_cast<const char*>(bytes + 1024), _MM_HINT_T0);
    const __m512i v = _mm512_loadu_si512(bytes);
    const uint64_t starts =
        startsIn(_mm512_cmpeq_epi8_mask(v, cr), _mm512_cmpeq_epi8_mask(v, lf), state);
    const auto low = static_cast<uint32_t>(at);
    const __m512i packed = _mm512_maskz_compress_epi8(starts, offsets);
    // (The masked forms: GCC 12's plain ones start from a value it takes as unset.)
    const __m128i first = _mm512_maskz_extracti32x4_epi32(0xf, packed, 0);
    _mm512_storeu_si512(out, _mm512_add_epi32(_mm512_maskz_cvtepu8_epi32(0xffff, first),
                                              _mm512_set1_epi32(static_cast<int>(low))));
    const int n = __builtin_popcountll(starts);
    if (__builtin_expect(n > 16, 0)) {
      alignas(64) uint8_t rest[64];
      _mm512_store_si512(rest, packed);
      for (int k = 16; k < n; ++k) out[k] = low + rest[k];
    }
    out += n;
  }
  return Store{out};
}
#endif

#if defined(__x86_64__)
// The C library has read the processor's features before main (and the system's support
// for the wide registers); asking it spares the compiler's own reading of them at every
// start, a dozen cpuid instructions, each a trap to the host in a virtual machine.
#if defined(CPU_FEATURE_ACTIVE)
#define TW_HAS(glibc, gcc) CPU_FEATURE_ACTIVE(glibc)
#else
#define TW_HAS(glibc, gcc) __builtin_cpu_supports(gcc)
#endif
#endif

bool scans(TextLines::Width width) {
  using W = TextLines::Width;
#if defined(__x86_64__)
  // Each wide scan is compiled for popcnt and bmi as well: those are asked for too.
  const bool bits = TW_HAS(POPCNT, "popcnt") && TW_HAS(BMI1, "bmi");
  switch (width) {
    case W::Widest:
    case W::Sse2:
      return true;
    case W::Avx2:
      return bits && TW_HAS(AVX2, "avx2");
    case W::Avx512:
      return bits && TW_HAS(AVX512F, "avx512f") && TW_HAS(AVX512BW, "avx512bw");
    case W::Avx512Compress:
      return bits && TW_HAS(AVX512F, "avx512f") && TW_HAS(AVX512BW, "avx512bw") &&
             TW_HAS(AVX512_VBMI2, "avx512vbmi2");
  }
  return false;
#else
  return width == W::Widest || width == W::Sse2;
#endif
}

// The widest comparisons the processor has, unless told otherwise: the scan is most of a
// large document's open time.
TextLines::Width widthFor(TextLines::Width width) {
  using W = TextLines::Width;
  if (width == W::Widest)
    width = scans(W::Avx512Compress) ? W::Avx512Compress
            : scans(W::Avx512)       ? W::Avx512
            : scans(W::Avx2)         ? W::Avx2
                                     : W::Sse2;
  return scans(width) ? width : W::Sse2;
}

template <class Sink>
using Scan = Sink (*)(const unsigned char*, size_t, size_t, BlockState&, Sink);

template <class Sink>
Scan<Sink> scanFor(TextLines::Width width) {
  using W = TextLines::Width;
#if defined(__x86_64__)
  if constexpr (std::is_same_v<Sink, Store>) {
    if (width == W::Avx512Compress) return scanAvx512Compress;
  }
  switch (width) {
    case W::Avx512Compress:
    case W::Avx512:
      return scanAvx512<Sink>;
    case W::Avx2:
      return scanAvx2<Sink>;
    default:
      break;
  }
#else
  (void)width;
#endif
  return scanSse2<Sink>;
}

bool startsAt(const unsigned char* bytes, size_t size, size_t j) {
  const unsigned char before = bytes[j - 1];
  return before == '\n' || (before == '\r' && (j == size || bytes[j] != '\n'));
}

}  // namespace

TextLines TextLines::fromFile(const std::filesystem::path& path) {
  size_t size = 0;
  const int fd = openRegularFile(path, size);
  TextLines text;
  if (size > 0) {
    // Mapped, the bytes come straight from the page cache: no copy, no fresh memory.
    void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (p != MAP_FAILED) {
      text.guard_ = guard(static_cast<const char*>(p), size);
      if (text.guard_ < 0) {
        ::munmap(p, size);
      } else {
        text.data_ = static_cast<const char*>(p);
        text.size_ = text.mapped_ = size;
      }
    }
    if (text.data_ == nullptr) {
      // A file system that cannot map, or too many documents at once: read a copy.
      char* copy = static_cast<char*>(mapAnonymous(size));
      text.data_ = copy;
      text.mapped_ = size;
      size_t got = 0;
      while (got < size) {
        const ssize_t n = ::read(fd, copy + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
          const int error = errno;
          ::close(fd);
          throwReadFailure(path, error);
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
      }
      text.size_ = got;
    }
  }
  ::close(fd);
  text.index();
  return text;
}

bool TextLines::has(Width width) {
  return scans(width);
}

TextLines::TextLines(std::string_view bytes, Width width) {
  if (!bytes.empty()) {
    char* copy = static_cast<char*>(mapAnonymous(bytes.size()));
    std::memcpy(copy, bytes.data(), bytes.size());
    data_ = copy;
    size_ = mapped_ = bytes.size();
  }
  index(width);
}

TextLines::TextLines(TextLines&& other) noexcept {
  *this = std::move(other);
}

TextLines& TextLines::operator=(TextLines&& other) noexcept {
  if (this != &other) {
    release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    mapped_ = std::exchange(other.mapped_, 0);
    guard_ = std::exchange(other.guard_, -1);
    starts_ = std::exchange(other.starts_, nullptr);
    tableBytes_ = std::exchange(other.tableBytes_, 0);
    wraps_ = std::move(other.wraps_);
    chunks_ = std::move(other.chunks_);
    filled_ = std::move(other.filled_);
    width_ = other.width_;
    count_ = std::exchange(other.count_, 0);
    endsWithLineEnd_ = other.endsWithLineEnd_;
    widest_ = other.widest_;
  }
  return *this;
}

TextLines::~TextLines() {
  release();
}

void TextLines::release() {
  if (guard_ >= 0) unguard(guard_);
  guard_ = -1;
  if (mapped_ > 0) ::munmap(const_cast<char*>(data_), mapped_);
  if (starts_ != nullptr) ::munmap(starts_, tableBytes_);
  data_ = nullptr;
  starts_ = nullptr;
  size_ = mapped_ = tableBytes_ = count_ = 0;
}

// A line starts at the file's beginning and after each line end: after a line feed, and
// after a carriage return that no line feed follows.
void TextLines::index(Width width) {
  width_ = widthFor(width);
  const auto* bytes = reinterpret_cast<const unsigned char*>(data_);
  chunks_.push_back(0);
  Count count{1, &chunks_};
  const Scan<Count> scan = scanFor<Count>(width_);
  // Whole blocks, a stretch of 4 GiB at a time: each further stretch notes its first line.
  BlockState state;
  const size_t whole = size_ / 64 * 64;
  constexpr size_t kStretch = size_t{1} << 32;
  for (size_t i = 0; i < whole; i += kStretch) {
    if (i > 0) wraps_.push_back(count.entries);
    count = scan(bytes + i, std::min(whole - i, kStretch) / 64, i, state, count);
  }
  for (size_t j = std::max<size_t>(whole, 1); j <= size_; ++j) {
    if (startsAt(bytes, size_, j)) {
      while ((j >> 32) > wraps_.size()) wraps_.push_back(count.entries);
      count.add(j);
    }
  }
  endsWithLineEnd_ = size_ == 0 || bytes[size_ - 1] == '\n' || bytes[size_ - 1] == '\r';
  if (!endsWithLineEnd_) {
    while ((size_ >> 32) > wraps_.size()) wraps_.push_back(count.entries);
    count.add(size_);
  }
  count_ = count.entries - 1;
  // Room for as many entries as there are bytes, and what the stores may spill past the
  // last, so that no chunk writes beyond it even in a file changed since; only the part
  // written costs memory.
  tableBytes_ = ((size_ + 2 + kSpill) * sizeof(uint32_t) + 4095) / 4096 * 4096;
  starts_ = static_cast<uint32_t*>(mapAnonymous(tableBytes_));
  filled_.assign(chunks_.size(), false);
  fill(0);
}

// Writes the starts of a chunk's lines, found again between where it begins and where the
// next begins. Should the file have changed since it was counted, missing lines read as
// empty and the table never holds a place beyond the bytes.
void TextLines::fill(size_t chunk) const {
  const auto* bytes = reinterpret_cast<const unsigned char*>(data_);
  const size_t first = chunk * kChunkLines;
  const size_t last = std::min(first + kChunkLines, count_ + 1);
  const bool final = chunk + 1 == chunks_.size();
  const size_t from = chunks_[chunk], to = final ? size_ : chunks_[chunk + 1];
  uint32_t* const end = starts_ + last;
  uint32_t kept[kSpill];
  std::memcpy(kept, end, sizeof kept);
  starts_[first] = static_cast<uint32_t>(from);
  // From a line's start on: the byte before it marks nothing here.
  BlockState state;
  const size_t blocks = (to - from) / 64;
  uint32_t* out = starts_ + first + 1;
  if (blocks > 0) out = scanFor<Store>(width_)(bytes + from, blocks, from, state, Store{out}).out;
  for (size_t j = std::max(from + 64 * blocks, from + 1);
       out < end && (j < to || (final && j == to)); ++j)
    if (startsAt(bytes, size_, j)) *out++ = static_cast<uint32_t>(j);
  out = std::min(out, end);
  while (out < end) *out++ = static_cast<uint32_t>(to);
  std::memcpy(end, kept, sizeof kept);
  filled_[chunk] = true;
}

size_t TextLines::start(size_t i) const {
  if (!filled_[i / kChunkLines]) fill(i / kChunkLines);
  const auto high =
      static_cast<size_t>(std::upper_bound(wraps_.begin(), wraps_.end(), i) - wraps_.begin());
  return std::min(high << 32 | starts_[i], size_);
}

std::string_view TextLines::line(size_t i) const {
  const size_t from = start(i), next = start(i + 1);
  // (Only a file changed since it was counted has lines out of order.)
  if (next <= from) return {data_ + from, 0};
  size_t end = next;
  if (i + 1 < count_ || endsWithLineEnd_) {
    end = next - 1;
    if (data_[end] == '\n' && end > from && data_[end - 1] == '\r') --end;
  }
  return {data_ + from, end - from};
}

size_t TextLines::lineAt(size_t offset) const {
  if (count_ == 0) return 0;
  // The chunk first, by where each begins, then the last line in it that starts at or
  // before the offset.
  const auto chunk =
      std::min(static_cast<size_t>(std::upper_bound(chunks_.begin(), chunks_.end(), offset) -
                                   chunks_.begin()),
               chunks_.size()) -
      1;
  size_t low = std::min(chunk * kChunkLines, (count_ - 1) / kChunkLines * kChunkLines);
  size_t high = std::min(low + kChunkLines, count_);
  while (high - low > 1) {
    const size_t mid = low + (high - low) / 2;
    if (start(mid) <= offset)
      low = mid;
    else
      high = mid;
  }
  return low;
}

size_t TextLines::widest() const {
  if (widest_ != SIZE_MAX) return widest_;
  widest_ = 0;
  // Part by part, from the table itself: each line's length is where the next starts less
  // its own start and its line end.
  for (size_t chunk = 0; chunk < chunks_.size(); ++chunk) {
    if (!filled_[chunk]) fill(chunk);
    if (chunk + 1 < chunks_.size() && !filled_[chunk + 1]) fill(chunk + 1);
    const size_t first = chunk * kChunkLines, last = std::min(first + kChunkLines, count_);
    if (!wraps_.empty()) {
      for (size_t i = first; i < last; ++i) widest_ = std::max(widest_, line(i).size());
      continue;
    }
    for (size_t i = first; i < last; ++i) {
      const size_t from = starts_[i], next = std::min<size_t>(starts_[i + 1], size_);
      if (next <= from) continue;
      size_t end = next;
      if (i + 1 < count_ || endsWithLineEnd_) {
        end = next - 1;
        if (data_[end] == '\n' && end > from && data_[end - 1] == '\r') --end;
      }
      widest_ = std::max(widest_, end - from);
    }
  }
  return widest_;
}

}  // namespace tw
