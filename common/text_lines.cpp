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
#include <utility>

#include "common/failure.h"
#include "common/file_io.h"

#if defined(__x86_64__)
#include <immintrin.h>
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
// Each scan takes the masks of the carriage returns and line feeds in a block, marks where
// lines start and stores them; the scalar loop after it finishes the last, short block.
// A start lies after a line feed, or after a carriage return that no line feed follows.

struct BlockState {
  uint64_t carryLf = 0, carryCr = 0;
};

__attribute__((always_inline)) inline uint64_t startsIn(uint64_t crs, uint64_t lfs, BlockState& s) {
  const uint64_t starts = ((lfs << 1) | s.carryLf) | (((crs << 1) | s.carryCr) & ~lfs);
  s.carryLf = lfs >> 63;
  s.carryCr = crs >> 63;
  return starts;
}

// Four stores whatever the count, so that the usual block takes no unforeseen branch.
__attribute__((always_inline)) inline void store(uint32_t*& out, uint64_t starts, int n, size_t i) {
  const auto low = static_cast<uint32_t>(i);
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

__attribute__((always_inline)) inline void noteWrap(size_t i, const uint32_t* out,
                                                    const uint32_t* table,
                                                    std::vector<size_t>& wraps) {
  if ((i >> 32) > wraps.size()) wraps.push_back(static_cast<size_t>(out - table));
}

size_t scanSse2(const unsigned char* bytes, size_t size, uint32_t*& out, const uint32_t* table,
                std::vector<size_t>& wraps) {
  size_t i = 0;
#if defined(__SSE2__)
  BlockState state;
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
  for (; i + 64 <= size; i += 64) {
    noteWrap(i, out, table, wraps);
    uint64_t crs = 0, lfs = 0;
    for (int k = 0; k < 4; ++k) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i + 16 * k));
      crs |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr))))
             << (16 * k);
      lfs |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf))))
             << (16 * k);
    }
    const uint64_t starts = startsIn(crs, lfs, state);
    store(out, starts, bitCount(starts), i);
  }
#else
  (void)bytes, (void)size, (void)out, (void)table, (void)wraps;
#endif
  return i;
}

#if defined(__x86_64__)
__attribute__((target("avx2,popcnt,bmi"))) size_t scanAvx2(const unsigned char* bytes, size_t size,
                                                           uint32_t*& out, const uint32_t* table,
                                                           std::vector<size_t>& wraps) {
  const __m256i cr = _mm256_set1_epi8('\r'), lf = _mm256_set1_epi8('\n');
  BlockState state;
  size_t i = 0;
  for (; i + 64 <= size; i += 64) {
    noteWrap(i, out, table, wraps);
    _mm_prefetch(reinterpret_cast<const char*>(bytes + i + 1024), _MM_HINT_T0);
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + i));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + i + 32));
    const auto crA = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, cr)));
    const auto crB = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(b, cr)));
    const auto lfA = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, lf)));
    const auto lfB = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(b, lf)));
    const uint64_t crs = crA | uint64_t{crB} << 32;
    const uint64_t lfs = lfA | uint64_t{lfB} << 32;
    const uint64_t starts = startsIn(crs, lfs, state);
    store(out, starts, __builtin_popcountll(starts), i);
  }
  return i;
}

__attribute__((target("avx512f,avx512bw,popcnt,bmi"))) size_t scanAvx512(
    const unsigned char* bytes, size_t size, uint32_t*& out, const uint32_t* table,
    std::vector<size_t>& wraps) {
  const __m512i cr = _mm512_set1_epi8('\r'), lf = _mm512_set1_epi8('\n');
  BlockState state;
  size_t i = 0;
  for (; i + 64 <= size; i += 64) {
    noteWrap(i, out, table, wraps);
    // Fetched ahead, across the page ends where the processor's own fetching stops.
    _mm_prefetch(reinterpret_cast<const char*>(bytes + i + 1024), _MM_HINT_T0);
    const __m512i v = _mm512_loadu_si512(bytes + i);
    const uint64_t starts =
        startsIn(_mm512_cmpeq_epi8_mask(v, cr), _mm512_cmpeq_epi8_mask(v, lf), state);
    store(out, starts, __builtin_popcountll(starts), i);
  }
  return i;
}
#endif

// The widest comparisons the processor has: the scan is most of a large document's
// open time. Returns where the whole blocks end.
size_t scan(const unsigned char* bytes, size_t size, uint32_t*& out, const uint32_t* table,
            std::vector<size_t>& wraps) {
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx512bw")) return scanAvx512(bytes, size, out, table, wraps);
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt"))
    return scanAvx2(bytes, size, out, table, wraps);
#endif
  return scanSse2(bytes, size, out, table, wraps);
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

TextLines::TextLines(std::string_view bytes) {
  if (!bytes.empty()) {
    char* copy = static_cast<char*>(mapAnonymous(bytes.size()));
    std::memcpy(copy, bytes.data(), bytes.size());
    data_ = copy;
    size_ = mapped_ = bytes.size();
  }
  index();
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
void TextLines::index() {
  // Room for the most lines the bytes can hold, and a few entries of slack for the
  // unconditional stores below; only the part written costs memory.
  tableBytes_ = (size_ + 2 + 64) * sizeof(uint32_t);
  starts_ = static_cast<uint32_t*>(mapAnonymous(tableBytes_));
  uint32_t* out = starts_;
  *out++ = 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(data_);
  const size_t i = scan(bytes, size_, out, starts_, wraps_);
  for (size_t j = std::max<size_t>(i, 1); j <= size_; ++j) {
    const unsigned char before = bytes[j - 1];
    if (before == '\n' || (before == '\r' && (j == size_ || bytes[j] != '\n'))) {
      while ((j >> 32) > wraps_.size()) wraps_.push_back(static_cast<size_t>(out - starts_));
      *out++ = static_cast<uint32_t>(j);
    }
  }
  const auto entries = static_cast<size_t>(out - starts_);
  endsWithLineEnd_ = start(entries - 1) == size_;
  if (!endsWithLineEnd_) {
    while ((size_ >> 32) > wraps_.size()) wraps_.push_back(entries);
    *out++ = static_cast<uint32_t>(size_);
  }
  count_ = static_cast<size_t>(out - starts_) - 1;
  // Gives back the room not used, in place.
  const size_t used =
      ((static_cast<size_t>(out - starts_) + 64) * sizeof(uint32_t) + 4095) / 4096 * 4096;
  if (used < tableBytes_ && ::mremap(starts_, tableBytes_, used, 0) != MAP_FAILED)
    tableBytes_ = used;
}

size_t TextLines::start(size_t i) const {
  const auto high =
      static_cast<size_t>(std::upper_bound(wraps_.begin(), wraps_.end(), i) - wraps_.begin());
  return high << 32 | starts_[i];
}

std::string_view TextLines::line(size_t i) const {
  const size_t from = start(i), next = start(i + 1);
  size_t end = next;
  if (i + 1 < count_ || endsWithLineEnd_) {
    end = next - 1;
    if (data_[end] == '\n' && end > from && data_[end - 1] == '\r') --end;
  }
  return {data_ + from, end - from};
}

size_t TextLines::lineAt(size_t offset) const {
  // The last line that starts at or before the offset.
  size_t low = 0, high = count_;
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
  if (widest_ == SIZE_MAX) {
    widest_ = 0;
    for (size_t i = 0; i < count_; ++i) widest_ = std::max(widest_, line(i).size());
  }
  return widest_;
}

}  // namespace tw
