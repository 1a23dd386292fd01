/*
 * Joins a request and the event that later answers it into one task. Process opens a completion
 * source and sends the request, calls made meanwhile share that source, and Resolve completes it
 * and makes the helper idle again. Nothing here locks, so calls must not overlap across threads.
 */
#pragma once

#include <optional>
#include <utility>

#include "async/TaskCompletionSource.h"
#include "vell/ads/model/IAsyncHelper.h"

namespace Vell::Internal {

template <class T>
class AsyncHelper : public IAsyncHelper<T> {
 public:
  using typename IAsyncHelper<T>::Processor;
  using typename IAsyncHelper<T>::Finalizer;

  bool IsProcessing() const override { return _isProcessing; }

  async::Task<T> Process(const Processor& processor, Finalizer finalizer) override {
    if (!_isProcessing) {
      _source.emplace();
      _isProcessing = true;
      _finalizer = std::move(finalizer);
      try {
        processor();
      } catch (...) {
        // A request that never went out is never answered: do not stay busy for ever.
        auto source = std::move(*_source);
        Reset();
        source.TrySetException(std::current_exception());
        return source.GetTask();
      }
    }
    return _source->GetTask();
  }

  void Resolve(const T& result) override {
    if (!_isProcessing) return;
    auto finalizer = std::move(_finalizer);
    _finalizer = nullptr;
    // Still busy here: a Process call made by the finalizer joins this request instead of starting
    // another.
    if (finalizer) finalizer(result);
    auto source = std::move(*_source);
    // Idle before the result is set, so code resumed by it can start the next request at once.
    Reset();
    source.TrySetResult(result);
  }

 private:
  void Reset() {
    _source.reset();
    _finalizer = nullptr;
    _isProcessing = false;
  }

  std::optional<async::TaskCompletionSource<T>> _source;
  Finalizer _finalizer;
  bool _isProcessing = false;
};

}  // namespace Vell::Internal
