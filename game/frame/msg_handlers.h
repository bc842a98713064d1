// A class's message handlers as one table: each row is a message and the method that
// handles it, registered in table order (the order in which handlers of one message run)
// and unregistered together.
//
//   constexpr MsgHandler<MyWindow> kHandlers[] = {
//       On<&MyWindow::Refresh>(SendType::GoldChange),   // void Refresh(Payload) or void Refresh()
//       On<&MyWindow::Close>(SendType::TotalReset),
//   };
//   void MyWindow::InitMsg() { RegisterHandlers(kHandlers, this); }
//   void MyWindow::ClearMsg() { UnregisterHandlers(kHandlers, this); }
#pragma once

#include <span>

#include "game/frame/send.h"

namespace curio {

template <class Owner>
struct MsgHandler {
  SendType type;
  BroadcastCallBack (*bind)(Owner*);
};

namespace detail {
template <class M>
struct MethodOwner;
template <class C, class R, class... A>
struct MethodOwner<R (C::*)(A...)> {
  using type = C;
};
template <class C, class R, class... A>
struct MethodOwner<R (C::*)(A...) const> {
  using type = C;
};
}  // namespace detail

// The row for Method (a member function of the owner taking a Payload or nothing).
template <auto Method>
constexpr MsgHandler<typename detail::MethodOwner<decltype(Method)>::type> On(SendType type) {
  using Owner = typename detail::MethodOwner<decltype(Method)>::type;
  return {type, [](Owner* self) { return BroadcastCallBack::Bind<Method>(self); }};
}

template <class Owner>
void RegisterHandlers(std::span<const MsgHandler<Owner>> table, Owner* self) {
  for (const MsgHandler<Owner>& h : table) Send::RegisterMsg(h.type, h.bind(self));
}
template <class Owner>
void UnregisterHandlers(std::span<const MsgHandler<Owner>> table, Owner* self) {
  for (const MsgHandler<Owner>& h : table) Send::UnregisterMsg(h.type, h.bind(self));
}
// Deduces the owner from a C array table.
template <class Owner, std::size_t N>
void RegisterHandlers(const MsgHandler<Owner> (&table)[N], Owner* self) {
  RegisterHandlers(std::span<const MsgHandler<Owner>>(table), self);
}
template <class Owner, std::size_t N>
void UnregisterHandlers(const MsgHandler<Owner> (&table)[N], Owner* self) {
  UnregisterHandlers(std::span<const MsgHandler<Owner>>(table), self);
}

}  // namespace curio
