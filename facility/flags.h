#pragma once
// Bit-set operations for the facility's flag enums (modifier keys, cell styles): an
// enum class opts in with `template <> inline constexpr bool kIsFlags<E> = true;`.

#include <type_traits>

namespace tw {

template <class E>
inline constexpr bool kIsFlags = false;

template <class E>
concept Flags = std::is_enum_v<E> && kIsFlags<E>;

template <Flags E>
constexpr E operator|(E a, E b) {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(static_cast<U>(a) | static_cast<U>(b));
}
template <Flags E>
constexpr E& operator|=(E& a, E b) {
  return a = a | b;
}
// Whether `set` holds any flag of `f`.
template <Flags E>
constexpr bool hasFlag(E set, E f) {
  using U = std::underlying_type_t<E>;
  return (static_cast<U>(set) & static_cast<U>(f)) != 0;
}
// The flags of `a` without those of `b`.
template <Flags E>
constexpr E without(E a, E b) {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(static_cast<U>(a) & static_cast<U>(~static_cast<U>(b)));
}

}  // namespace tw
