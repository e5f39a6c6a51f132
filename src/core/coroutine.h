#pragma once
// The coroutine library types under one name: some standard libraries (emscripten's) still
// ship them only as the Coroutines TS.
#if __has_include(<coroutine>)
#include <coroutine>
namespace core {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace core
#else
#include <experimental/coroutine>
namespace core {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace core
#endif
