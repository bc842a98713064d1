// Subscribers of a model event that a scene view listens to without the model knowing it
// (visitor spawning, the sell room's proceeds). Subscribe returns a token for Unsubscribe.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace curio {

template <class... Args>
class CallbackList {
 public:
  using Fn = std::function<void(Args...)>;

  // An empty function is not subscribed (token 0).
  int Subscribe(Fn fn) {
    if (!fn) return 0;
    const int token = ++lastToken_;
    entries_.push_back({token, std::move(fn), true});
    return token;
  }
  // Unknown tokens are ignored. Safe from inside a callback: the entry is marked now and
  // dropped once the call in progress is over.
  void Unsubscribe(int token) {
    for (auto& e : entries_)
      if (e.token == token) e.live = false;
    if (depth_ == 0) Compact();
  }
  // Calls every subscriber in subscription order; subscribers added during the call wait for
  // the next one.
  void Invoke(Args... args) {
    const std::size_t n = entries_.size();
    ++depth_;
    for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
      if (!entries_[i].live) continue;
      // A copy, so a subscriber that subscribes or unsubscribes cannot pull it from under us.
      Fn fn = entries_[i].fn;
      fn(args...);
    }
    if (--depth_ == 0) Compact();
  }
  std::size_t size() const {
    std::size_t n = 0;
    for (const auto& e : entries_) n += e.live ? 1 : 0;
    return n;
  }
  bool empty() const { return size() == 0; }

 private:
  struct Entry {
    int token;
    Fn fn;
    bool live;
  };
  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return !e.live; });
  }
  std::vector<Entry> entries_;
  int lastToken_ = 0;
  int depth_ = 0;
};

}  // namespace curio
