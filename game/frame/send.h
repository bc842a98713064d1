// The message bus: a table from message kind to handlers in registration order, delivered
// synchronously over a copy of the list taken when delivery starts: a handler registered
// during a delivery is not called in it, and one unregistered during it (by itself, by an
// earlier handler, by its owner's destructor) is skipped from then on, at every nesting depth.
#pragma once

#include <functional>
#include <initializer_list>
#include <unordered_map>
#include <vector>

#include "game/frame/payload.h"
#include "game/frame/send_type.h"
#include "game/frame/singleton.h"

namespace curio {

// A handler: an object and one of its methods. Two handlers are equal when both match.
class BroadcastCallBack {
 public:
  using Thunk = void (*)(void*, Payload);

  BroadcastCallBack() = default;
  BroadcastCallBack(void* target, Thunk thunk) : target_(target), thunk_(thunk) {}

  // Method may take the payload or nothing: void (C::*)(Payload) or void (C::*)().
  template <auto Method, class C>
  static BroadcastCallBack Bind(C* obj) {
    return BroadcastCallBack(static_cast<void*>(obj), [](void* t, Payload p) {
      C* self = static_cast<C*>(t);
      if constexpr (std::is_invocable_v<decltype(Method), C*, Payload>)
        (self->*Method)(p);
      else {
        (void)p;
        (self->*Method)();
      }
    });
  }
  // A caller-owned function object; its address is its identity.
  static BroadcastCallBack Of(std::function<void(Payload)>* fn) {
    return BroadcastCallBack(static_cast<void*>(fn),
                             [](void* t, Payload p) { (*static_cast<std::function<void(Payload)>*>(t))(p); });
  }

  void operator()(Payload p) const { thunk_(target_, p); }
  explicit operator bool() const { return thunk_ != nullptr; }
  friend bool operator==(const BroadcastCallBack&, const BroadcastCallBack&) = default;

 private:
  void* target_ = nullptr;
  Thunk thunk_ = nullptr;
};

template <class T, class K>
class BaseSend : public Singleton<K> {
 public:
  void RegisterMsgImpl(T type, BroadcastCallBack callback) {
    auto& list = broadcastTable[type];
    for (const auto& c : list)
      if (c == callback) return;
    list.push_back(callback);
  }

  void UnregisterMsgImpl(T type, BroadcastCallBack callback) {
    auto it = broadcastTable.find(type);
    if (it == broadcastTable.end()) return;
    auto& list = it->second;
    for (auto c = list.begin(); c != list.end(); ++c) {
      if (*c == callback) {
        list.erase(c);
        SkipInDeliveries(type, callback);
        return;
      }
    }
  }

  void SendMsgImpl(T type, Payload objs) {
    auto it = broadcastTable.find(type);
    if (it == broadcastTable.end()) return;
    // One reusable copy buffer per nesting depth: delivery allocates nothing once warm.
    // Nested sends may grow copies_, so the level is indexed afresh on every step.
    const std::size_t level = depth_;
    if (level == copies_.size()) {
      copies_.emplace_back();
      copyTypes_.emplace_back();
    }
    copies_[level].assign(it->second.begin(), it->second.end());
    copyTypes_[level] = type;
    ++depth_;
    for (std::size_t i = 0; i < copies_[level].size(); ++i) {
      const BroadcastCallBack callback = copies_[level][i];
      if (callback) callback(objs);  // empty: unregistered since the copy was taken
    }
    --depth_;
  }

  bool HasHandler(T type, BroadcastCallBack callback) const {
    auto it = broadcastTable.find(type);
    if (it == broadcastTable.end()) return false;
    for (const auto& c : it->second)
      if (c == callback) return true;
    return false;
  }
  std::size_t HandlerCount(T type) const {
    auto it = broadcastTable.find(type);
    return it == broadcastTable.end() ? 0 : it->second.size();
  }

 protected:
  std::unordered_map<T, std::vector<BroadcastCallBack>> broadcastTable;

 private:
  // An unregistered handler may belong to an object that is being destroyed: blank it in every
  // delivery of its kind under way, so none of them calls it after this.
  void SkipInDeliveries(T type, const BroadcastCallBack& callback) {
    for (std::size_t level = 0; level < depth_; ++level) {
      if (!(copyTypes_[level] == type)) continue;
      for (BroadcastCallBack& c : copies_[level])
        if (c == callback) c = BroadcastCallBack();
    }
  }

  std::vector<std::vector<BroadcastCallBack>> copies_;
  std::vector<T> copyTypes_;  // the kind each delivery level is delivering
  std::size_t depth_ = 0;
};

// The game's one bus.
class Send : public BaseSend<SendType, Send> {
 public:
  static void RegisterMsg(SendType type, BroadcastCallBack callback) {
    Instance().RegisterMsgImpl(type, callback);
  }
  static void UnregisterMsg(SendType type, BroadcastCallBack callback) {
    Instance().UnregisterMsgImpl(type, callback);
  }
  static void SendMsg(SendType type, Payload objs) { Instance().SendMsgImpl(type, objs); }
  static void SendMsg(SendType type, std::initializer_list<Arg> objs) {
    Instance().SendMsgImpl(type, Payload(objs.begin(), objs.size()));
  }
  static void SendMsg(SendType type) { Instance().SendMsgImpl(type, Payload()); }
};

}  // namespace curio
