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

// A table of line starts that will hold more than a huge page (2 MiB) is laid in huge pages:
// written in small pages, its thousand page faults took a third of a large document's open
// time. Whether it will is judged from the lines of the first 64 KiB, so that a smaller one
// never takes a huge page; one judged wrongly keeps at most part of a huge page unused.
void* tableFor(const char* bytes, size_t size, size_t tableBytes) {
  constexpr size_t kHuge = size_t{2} << 20, kSample = size_t{64} << 10;
  size_t lines = 0;
  if (size >= kHuge) {
    for (size_t i = 0; i < kSample; ++i) lines += bytes[i] == '\n' || bytes[i] == '\r';
  }
  // Line ends of two bytes count twice: halved, a guess on the small side.
  if (lines / 2 * (size / kSample) * sizeof(uint32_t) < kHuge) return mapAnonymous(tableBytes);
  // Mapped a huge page larger, then trimmed to start on a huge page's boundary.
  auto* raw = static_cast<char*>(mapAnonymous(tableBytes + kHuge));
  const auto at = (reinterpret_cast<uintptr_t>(raw) + kHuge - 1) & ~(kHuge - 1);
  char* table = reinterpret_cast<char*>(at);
  if (table > raw) ::munmap(raw, static_cast<size_t>(table - raw));
  ::munmap(table + tableBytes, static_cast<size_t>(raw + kHuge - table));
  ::madvise(table, tableBytes, MADV_HUGEPAGE);
  return table;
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
// A scan reads `blocks` whole blocks from `bytes` on and returns where its stores end; `low`
// is the low 32 bits of the first block's place in the file.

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
__attribute__((always_inline)) inline uint32_t* store(uint32_t* out, uint64_t starts, int n,
                                                      uint32_t low) {
  for (int k = 0; k < 4; ++k) {
    out[k] = low + static_cast<uint32_t>(__builtin_ctzll(starts | (uint64_t{1} << 63)));
    starts &= starts - 1;
  }
  for (int k = 4; k < n; ++k) {
    out[k] = low + static_cast<uint32_t>(__builtin_ctzll(starts));
    starts &= starts - 1;
  }
  return out + n;
}

uint32_t* scanSse2(const unsigned char* bytes, size_t blocks, uint32_t* out, uint32_t low,
                   BlockState& state) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
  for (size_t b = 0; b < blocks; ++b, bytes += 64, low += 64) {
    uint64_t crs = 0, lfs = 0;
    for (int k = 0; k < 4; ++k) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * k));
      crs |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr))))
             << (16 * k);
      lfs |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf))))
             << (16 * k);
    }
    const uint64_t starts = startsIn(crs, lfs, state);
    out = store(out, starts, bitCount(starts), low);
  }
#else
  (void)bytes, (void)blocks, (void)low, (void)state;
#endif
  return out;
}

#if defined(__x86_64__)
__attribute__((target("avx2,popcnt,bmi"))) uint32_t* scanAvx2(const unsigned char* bytes,
                                                              size_t blocks, uint32_t* out,
                                                              uint32_t low, BlockState& state) {
  const __m256i cr = _mm256_set1_epi8('\r'), lf = _mm256_set1_epi8('\n');
  for (size_t b = 0; b < blocks; ++b, bytes += 64, low += 64) {
    _mm_prefetch(reinterpret_cast<const char*>(bytes + 1024), _MM_HINT_T0);
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
    const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 32));
    const auto crX = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(x, cr)));
    const auto crY = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(y, cr)));
    const auto lfX = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(x, lf)));
    const auto lfY = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(y, lf)));
    const uint64_t starts = startsIn(crX | uint64_t{crY} << 32, lfX | uint64_t{lfY} << 32, state);
    out = store(out, starts, __builtin_popcountll(starts), low);
  }
  return out;
}

__attribute__((target("avx512f,avx512bw,popcnt,bmi"))) uint32_t* scanAvx512(
    const unsigned char* bytes, size_t blocks, uint32_t* out, uint32_t low, BlockState& state) {
  const __m512i cr = _mm512_set1_epi8('\r'), lf = _mm512_set1_epi8('\n');
  for (size_t b = 0; b < blocks; ++b, bytes += 64, low += 64) {
    // Fetched ahead, across the page ends where the processor's own fetching stops.
    _mm_prefetch(reinterpret_cast<const char*>(bytes + 1024), _MM_HINT_T0);
    const __m512i v = _mm512_loadu_si512(bytes);
    const uint64_t starts =
        startsIn(_mm512_cmpeq_epi8_mask(v, cr), _mm512_cmpeq_epi8_mask(v, lf), state);
    out = store(out, starts, __builtin_popcountll(starts), low);
  }
  return out;
}

// The block's starts packed as byte offsets in one instruction and widened to sixteen
// entries in one store: the bit-by-bit stores above cost twice the scan itself, while this
// keeps up with the memory (a block holding more than sixteen starts stores the rest apart).
__attribute__((target("avx512f,avx512bw,avx512vbmi2,popcnt,bmi"))) uint32_t* scanAvx512Compress(
    const unsigned char* bytes, size_t blocks, uint32_t* out, uint32_t low, BlockState& state) {
  const __m512i cr = _mm512_set1_epi8('\r'), lf = _mm512_set1_epi8('\n');
  const __m512i offsets = _mm512_set_epi8(
      63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44, 43, 42, 41,
      40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18,
      17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
  for (size_t b = 0; b < blocks; ++b, bytes += 64, low += 64) {
    _mm_prefetch(reinterpret_cast<const char*>(bytes + 1024), _MM_HINT_T0);
    const __m512i v = _mm512_loadu_si512(bytes);
    const uint64_t starts =
        startsIn(_mm512_cmpeq_epi8_mask(v, cr), _mm512_cmpeq_epi8_mask(v, lf), state);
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
  return out;
}
#endif

using Scan = uint32_t* (*)(const unsigned char*, size_t, uint32_t*, uint32_t, BlockState&);

bool scans(TextLines::Width width) {
  using W = TextLines::Width;
#if defined(__x86_64__)
  switch (width) {
    case W::Widest:
    case W::Sse2:
      return true;
    case W::Avx2:
      return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
    case W::Avx512:
      return __builtin_cpu_supports("avx512bw");
    case W::Avx512Compress:
      return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi2");
  }
  return false;
#else
  return width == W::Widest || width == W::Sse2;
#endif
}

// The widest comparisons the processor has, unless told otherwise: the scan is most of a
// large document's open time.
Scan scanFor(TextLines::Width width) {
  using W = TextLines::Width;
#if defined(__x86_64__)
  if (width == W::Widest)
    width = scans(W::Avx512Compress) ? W::Avx512Compress
            : scans(W::Avx512)       ? W::Avx512
            : scans(W::Avx2)         ? W::Avx2
                                     : W::Sse2;
  if (!scans(width)) width = W::Sse2;
  switch (width) {
    case W::Avx512Compress:
      return scanAvx512Compress;
    case W::Avx512:
      return scanAvx512;
    case W::Avx2:
      return scanAvx2;
    default:
      break;
  }
#else
  (void)width;
#endif
  return scanSse2;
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
  // Room for the most lines the bytes can hold, and a few entries of slack for the
  // unconditional stores below; only the part written costs memory.
  tableBytes_ = ((size_ + 2 + 64) * sizeof(uint32_t) + 4095) / 4096 * 4096;
  starts_ = static_cast<uint32_t*>(tableFor(data_, size_, tableBytes_));
  uint32_t* out = starts_;
  *out++ = 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(data_);
  const Scan scan = scanFor(width);
  // Whole blocks, a stretch of 4 GiB at a time: each further stretch notes its first line.
  BlockState state;
  const size_t whole = size_ / 64 * 64;
  constexpr size_t kStretch = size_t{1} << 32;
  for (size_t i = 0; i < whole; i += kStretch) {
    if (i > 0) wraps_.push_back(static_cast<size_t>(out - starts_));
    out = scan(bytes + i, std::min(whole - i, kStretch) / 64, out, 0, state);
  }
  for (size_t j = std::max<size_t>(whole, 1); j <= size_; ++j) {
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
