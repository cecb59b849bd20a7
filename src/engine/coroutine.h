#pragma once
// The coroutine traits from whichever header the C++ library has: libc++ 13 (the browser
// toolchain's) ships only <experimental/coroutine>, every newer library <coroutine>. Code names
// them through engine::coro so it reads the same on both.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif
