// A list of callbacks with ids: add returns an id, remove takes it. Delivery goes over a
// snapshot, so listeners may add or remove listeners (themselves included) while being called;
// one removed during a delivery is not called after its removal. No allocation per delivery
// once warm.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = std::uint32_t;

template <class... Args>
class UiListeners {
 public:
  using Fn = std::function<void(Args...)>;

  ListenerId add(Fn fn) {
    const ListenerId id = ++next_id_;
    entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(fn), true}));
    return id;
  }
  // False when no listener has this id.
  bool remove(ListenerId id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if ((*it)->id == id) {
        (*it)->live = false;
        entries_.erase(it);
        return true;
      }
    }
    return false;
  }
  void clear() {
    for (auto& e : entries_) e->live = false;
    entries_.clear();
  }
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }

  void invoke(Args... args) {
    if (entries_.empty()) return;
    std::vector<std::shared_ptr<Entry>> local;
    local.swap(spare_);  // a nested delivery finds spare_ empty and makes its own
    local.assign(entries_.begin(), entries_.end());
    for (const auto& e : local) {
      if (e->live) e->fn(args...);
    }
    local.clear();
    if (local.capacity() > spare_.capacity()) spare_.swap(local);
  }

 private:
  struct Entry {
    ListenerId id;
    Fn fn;
    bool live;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  std::vector<std::shared_ptr<Entry>> spare_;
  ListenerId next_id_ = 0;
};

}  // namespace engine
