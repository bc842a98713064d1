// The record cache of one record class: key -> record, iterated in the order of the table's
// rows. A record loaded under a key already present replaces the old one in its place.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace curio {

template <class TKey, class TValue>
class RefCache {
  using Slot = std::pair<TKey, std::unique_ptr<TValue>>;

 public:
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = TValue;
    using difference_type = std::ptrdiff_t;
    using pointer = const TValue*;
    using reference = const TValue&;

    const_iterator() = default;
    explicit const_iterator(typename std::vector<Slot>::const_iterator it) : it_(it) {}
    reference operator*() const { return *it_->second; }
    pointer operator->() const { return it_->second.get(); }
    const TKey& key() const { return it_->first; }
    const_iterator& operator++() {
      ++it_;
      return *this;
    }
    const_iterator operator++(int) {
      auto old = *this;
      ++it_;
      return old;
    }
    bool operator==(const const_iterator&) const = default;

   private:
    typename std::vector<Slot>::const_iterator it_{};
  };

  // nullptr when no record has key.
  const TValue* Find(const TKey& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : slots_[it->second].second.get();
  }
  bool Contains(const TKey& key) const { return index_.count(key) != 0; }

  // Returns false when it replaced an existing record.
  bool Set(const TKey& key, std::unique_ptr<TValue> value) {
    auto [it, added] = index_.try_emplace(key, slots_.size());
    if (added) {
      slots_.emplace_back(key, std::move(value));
    } else {
      slots_[it->second].second = std::move(value);
    }
    return added;
  }
  void Clear() {
    slots_.clear();
    index_.clear();
  }

  std::size_t size() const { return slots_.size(); }
  bool empty() const { return slots_.empty(); }
  // The record in row position i (0 <= i < size()).
  const TValue& at(std::size_t i) const { return *slots_.at(i).second; }
  const_iterator begin() const { return const_iterator(slots_.begin()); }
  const_iterator end() const { return const_iterator(slots_.end()); }

 private:
  std::vector<Slot> slots_;
  std::unordered_map<TKey, std::size_t> index_;
};

}  // namespace curio
