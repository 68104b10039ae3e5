// Copies of parse and drawing nodes in an arena: a pass's memory, or an
// attempt's scratch memory, given back as a whole without running any
// destructor. So only trivially destructible types may go there.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory_resource>
#include <new>
#include <type_traits>

namespace querval {

// A copy of the value in the arena.
template <class T>
T* copyToArena(std::pmr::memory_resource& arena, const T& value) {
  static_assert(std::is_trivially_destructible_v<T>, "the arena never runs destructors");
  return new (arena.allocate(sizeof(T), alignof(T))) T(value);
}

// Room for `count` values in the arena, left uninitialised; never null, even
// for no values.
template <class T>
T* arenaArray(std::pmr::memory_resource& arena, std::size_t count) {
  static_assert(std::is_trivially_destructible_v<T>, "the arena never runs destructors");
  return static_cast<T*>(arena.allocate(sizeof(T) * std::max<std::size_t>(count, 1), alignof(T)));
}

}  // namespace querval
