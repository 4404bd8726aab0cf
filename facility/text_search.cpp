#include "facility/text_search.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tw {

namespace {

bool isLetter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

TextSearch::TextSearch(std::string_view text) {
  for (unsigned char c : text) {
    const bool letter = isLetter(c);
    folded_.push_back(static_cast<char>(letter ? c | 0x20 : c));
    masks_.push_back(static_cast<char>(letter ? 0x20 : 0));
  }
}

// Or-ing 0x20 into a byte gives the lower-case letter from either case of that letter and
// from nothing else, so one compare serves both cases.
bool TextSearch::at(const unsigned char* p) const {
  for (size_t k = 0; k < folded_.size(); ++k)
    if ((p[k] | static_cast<unsigned char>(masks_[k])) != static_cast<unsigned char>(folded_[k]))
      return false;
  return true;
}

// Candidates are the places where both the first and the last byte of the text fit,
// sixteen places at a time; few of them need the whole text compared.
size_t TextSearch::in(std::string_view hay) const {
  const size_t n = folded_.size();
  if (n == 0 || hay.size() < n) return std::string_view::npos;
  const auto* h = reinterpret_cast<const unsigned char*>(hay.data());
  const size_t last = hay.size() - n;  // the last place the text can start
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i firstMask = _mm_set1_epi8(masks_.front()), first = _mm_set1_epi8(folded_.front());
  const __m128i lastMask = _mm_set1_epi8(masks_.back()), lastByte = _mm_set1_epi8(folded_.back());
  for (; i + 16 <= last + 1; i += 16) {
    const __m128i a =
        _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i)), firstMask);
    const __m128i b =
        _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i + n - 1)), lastMask);
    auto bits = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, lastByte))));
    while (bits != 0) {
      const size_t at = i + static_cast<size_t>(__builtin_ctz(bits));
      if (this->at(h + at)) return at;
      bits &= bits - 1;
    }
  }
#endif
  for (; i <= last; ++i)
    if (this->at(h + i)) return i;
  return std::string_view::npos;
}

size_t TextSearch::lastIn(std::string_view hay) const {
  const size_t n = folded_.size();
  if (n == 0 || hay.size() < n) return std::string_view::npos;
  const auto* h = reinterpret_cast<const unsigned char*>(hay.data());
  size_t end = hay.size() - n + 1;  // places [0, end) are still to look at
#if defined(__SSE2__)
  const __m128i firstMask = _mm_set1_epi8(masks_.front()), first = _mm_set1_epi8(folded_.front());
  const __m128i lastMask = _mm_set1_epi8(masks_.back()), lastByte = _mm_set1_epi8(folded_.back());
  for (; end >= 16; end -= 16) {
    const size_t i = end - 16;
    const __m128i a =
        _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i)), firstMask);
    const __m128i b =
        _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i + n - 1)), lastMask);
    auto bits = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, lastByte))));
    while (bits != 0) {
      const int top = 31 - __builtin_clz(bits);
      if (this->at(h + i + static_cast<size_t>(top))) return i + static_cast<size_t>(top);
      bits &= ~(1u << top);
    }
  }
#endif
  while (end > 0) {
    --end;
    if (this->at(h + end)) return end;
  }
  return std::string_view::npos;
}

}  // namespace tw
