// Picks the standard coroutine header, or the experimental one of older toolchains (the web
// build's compiler ships only <experimental/coroutine>). Use engine::co:: for its names.
#pragma once

#if __has_include(<coroutine>) && !defined(RINGRUN_EXPERIMENTAL_COROUTINES)
#include <coroutine>
namespace engine::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::co
#else
#include <experimental/coroutine>
namespace engine::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::co
#endif
