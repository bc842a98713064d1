// Records the bus messages of chosen kinds as readable texts ("GoldChange[500,620]"), in the
// order they were delivered, to check payloads and their order.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/frame/send.h"

namespace curio::testing {

// Subscribes one callback per requested kind to the Send bus for the recorder's lifetime and
// appends each delivery to messages_ as text built by Describe. The constructor registers and the
// destructor unregisters, so a recorder hears only what is sent while it exists. kinds_ and fns_
// run in step: index i in both belongs to the same registration.
class MessageRecorder {
 public:
  explicit MessageRecorder(std::initializer_list<SendType> kinds) : kinds_(kinds) {
    for (SendType k : kinds_) {
      // Each callable lives on the heap because the bus is handed its address: when fns_ grows
      // only the unique_ptr moves, and the destructor can unregister with the same pointer.
      auto fn = std::make_unique<std::function<void(Payload)>>(
          [this, k](Payload p) { messages_.push_back(Describe(k, p)); });
      Send::RegisterMsg(k, BroadcastCallBack::Of(fn.get()));
      fns_.push_back(std::move(fn));
    }
  }
  ~MessageRecorder() {
    // If the singletons were dropped first, there is no bus left to unregister from.
    if (!Send::HasInstance()) return;
    for (std::size_t i = 0; i < kinds_.size(); ++i)
      Send::UnregisterMsg(kinds_[i], BroadcastCallBack::Of(fns_[i].get()));
  }
  // The callbacks capture this, so the recorder has to stay at one address while registered.
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;

  const std::vector<std::string>& messages() const { return messages_; }
  void clear() { messages_.clear(); }

  // The suffix keeps widths apart: an int 5 gives "[5]" after the kind's name, a 64-bit 5 gives
  // "[5L]". Strings are not quoted, and an empty payload leaves "[]".
  static std::string Describe(SendType kind, Payload p) {
    std::string s = fmt::format("{}[", SendTypeName(kind));
    for (std::size_t i = 0; i < p.size(); ++i) {
      if (i) s += ",";
      const Arg& a = p[i];
      switch (a.kind()) {
        case Arg::Kind::Null:
          s += "null";
          break;
        case Arg::Kind::Bool:
          s += a.Get<bool>() ? "true" : "false";
          break;
        case Arg::Kind::Int:
          s += fmt::format("{}", a.Get<int>());
          break;
        case Arg::Kind::Long:
          s += fmt::format("{}L", a.Get<std::int64_t>());
          break;
        case Arg::Kind::Float:
          s += fmt::format("{}f", a.Get<float>());
          break;
        case Arg::Kind::Double:
          s += fmt::format("{}", a.Get<double>());
          break;
        case Arg::Kind::String:
          s += std::string(a.Get<std::string_view>());
          break;
        default:
          s += Arg::KindName(a.kind());
          break;
      }
    }
    return s + "]";
  }

 private:
  std::vector<SendType> kinds_;
  std::vector<std::unique_ptr<std::function<void(Payload)>>> fns_;
  std::vector<std::string> messages_;
};

}  // namespace curio::testing
