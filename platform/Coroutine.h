#pragma once
// The coroutine library under one name: the standard <coroutine>, or, in a standard library that
// predates it (the browser's libc++), the same types from <experimental/coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
namespace sprout::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace sprout::coro
#else
#include <experimental/coroutine>
namespace sprout::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace sprout::coro
#endif
