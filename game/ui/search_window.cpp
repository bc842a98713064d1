// Search window. Sections: set-up and messages; the item's silhouettes and the magnifiers;
// found pieces and sundries; the finish button and the check panel.
#include "game/ui/search_window.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "game/data/ref_item.h"
#include "game/economy/currency_mgr.h"
#include "game/economy/tool_mgr.h"
#include "game/frame/co_delegator.h"
#include "game/frame/msg_handlers.h"
#include "game/frame/object_pool.h"
#include "game/frame/player_log.h"
#include "game/frame/send.h"
#include "game/model/battle_mgr.h"
#include "game/model/item_info.h"
#include "game/model/sundries_mgr.h"
#include "game/model/world_mgr.h"
#include "game/ui/desc_mgr.h"
#include "game/ui/hud_hand_targets.h"
#include "game/ui/hud_scene_links.h"
#include "game/ui/shop_window.h"
#include "game/ui/window_mgr.h"

namespace curio {
namespace {

// These overloads accept null, so callers can pass a reference's get() straight in when a control
// may be missing from the template.
void SetActive(const engine::Component* c, bool active) {
  if (c != nullptr) c->game_object().set_active(active);
}
void SetActive(engine::Transform* t, bool active) {
  if (t != nullptr) t->game_object().set_active(active);
}
void SetActive(engine::GameObject* go, bool active) {
  if (go != nullptr) go->set_active(active);
}

// Looks one level down and includes hidden children, which matters because the pictures searched
// for are normally still switched off. With equal names the first one wins.
engine::Transform* DirectChild(engine::Transform* root, std::string_view name) {
  if (root == nullptr) return nullptr;
  for (engine::Transform* c : root->children())
    if (c->game_object().name() == name) return c;
  return nullptr;
}

// The order of registration is the order in which handlers of one message run.
constexpr MsgHandler<SearchWindow> kHandlers[] = {
    On<&SearchWindow::SetSearch>(SendType::SetSearch),
    On<&SearchWindow::EnablePiece>(SendType::EnablePiece),
    On<&SearchWindow::GetSundries>(SendType::GetSundries),
    On<&SearchWindow::SetMagnifier>(SendType::SetMagnifier),
    On<&SearchWindow::SetSearchRate>(SendType::SetSearchRate),
    On<&SearchWindow::AddMagnifier>(SendType::AddMagnifier),
    // A quit during a hand-over still stores the piece.
    On<&SearchWindow::FinishPendingHandOvers>(SendType::SaveGame),
};

}  // namespace

// HandOver is a member coroutine; one resumed after this point would use a destroyed window.
SearchWindow::~SearchWindow() {
  for (PendingHandOver& p : pending_) CoDelegator::StopRoutine(p.routine);
}

// ---- set-up and messages -------------------------------------------------------------------

void SearchWindow::InitCtrl() {
  modelRoot_ = Control<engine::Transform>("Root/TargetModel");
  btnFinish_ = Control<engine::Button>("Root/btnFinish");
  magnifierRoot_ = Control<engine::Transform>("Root/magnifier/Light");
  btnAdd_ = Control<engine::Button>("Root/btnAdd");
  if (engine::Transform* m = Control<engine::Transform>("Root/fangdajing").get())
    magnifier_ = &m->game_object();
  boxAnim_ = Control<engine::Animator>("Root/imgBox");
  rate_ = Control<engine::Scrollbar>("Root/fangdajing/rate");
  sundries_ = Control<engine::Transform>("Root/Sundries");
  // The resting place is read once here, before a sundry's flight has moved the container.
  // OnPreOpen and the end of each flight put it back there.
  if (engine::Transform* s = sundries_.get())
    if (auto* r = s->game_object().get_component<engine::RectTransform>())
      defaultSundriesPos_ = r->anchored_position();
  items_ = Control<engine::Transform>("Root/Items");
  fxShow_ = Control<engine::ParticleSystem>("Root/ItemSparkleYellow");
  check_ = Control<engine::Transform>("Root/Check");
  checkRoot_ = Control<engine::Transform>("Root/Check/Check/CheckRoot");
  txtNone_ = Control<engine::Text>("Root/Check/Check/txtNone");
  txtName_ = Control<engine::Text>("Root/TargetBG/txtName");
  btnAgain_ = Control<engine::Button>("Root/Check/Check/btnAgain");
  btnBack_ = Control<engine::Button>("Root/Check/Check/btnFinish");
  btnCheckClose_ = Control<engine::Button>("Root/Check/btnClose");
  if (engine::Button* again = btnAgain_.get())
    txtPrice_ =
        engine::Ref<engine::Text>(UiUtil::GetChildControl<engine::Text>(&again->game_object(), "txtPrice"));
  if (!txtPrice_) engine::Log::error("SearchWindow: no control at txtPrice under btnAgain");
  // The hand targets ask through these functions when they need the point, so they get null rather
  // than a stale pointer if the button is missing.
  finishHand_.Install(HandTarget::FinishButton, [this] { return GetFinishButtonPoint(); });
  backHand_.Install(HandTarget::BackButton, [this] { return GetButtonBackPoint(); });
}

void SearchWindow::HideChildren(engine::Transform* root) {
  if (root == nullptr) return;
  for (engine::Transform* c : root->children()) c->game_object().set_active(false);
}

// Switches on the first count icons and hides the rest: with count 2, children 0 and 1 stay on.
// Zero hides the whole row.
void SearchWindow::ShowMagnifierIcons(int count) {
  engine::Transform* root = magnifierRoot_.get();
  if (root == nullptr) return;
  int i = 0;
  for (engine::Transform* c : root->children()) c->game_object().set_active(i++ < count);
}

void SearchWindow::ClearCheckList() {
  for (auto& c : checkList_) c->Clear();
  checkList_.clear();
}

void SearchWindow::OnPreOpen() {
  // A piece picked just before the player left is stored now rather than lost with the old
  // models.
  FinishPendingHandOvers();
  // A new number for each opening: a HandOver started in an earlier visit compares its own number
  // after a wait and ends without touching the new models.
  ++visit_;
  engine::TweenManager& tm = engine::TweenManager::global();
  // The tweens are stopped before the values are reset, otherwise one still running would write
  // over them in its next step.
  if (engine::Transform* s = sundries_.get()) {
    tm.kill_target(s);
    s->set_local_scale(engine::Vec3(1.f));
    if (auto* r = s->game_object().get_component<engine::RectTransform>())
      r->set_anchored_position(defaultSundriesPos_);
  }
  if (engine::Transform* it = items_.get()) {
    tm.kill_target(it);
    it->set_local_euler_angles(engine::Vec3(0.f));
  }
  if (tweener_.is_active()) tweener_.kill();
  if (checkTweener_.is_active()) checkTweener_.kill();
  // The icons and magnifierCount_ below must agree; every place that changes one changes the
  // other.
  ShowMagnifierIcons(kMagnifierCount);
  for (auto it = modelList_.rbegin(); it != modelList_.rend(); ++it) (*it)->Recycle();
  HideChildren(sundries_.get());
  HideChildren(items_.get());
  ClearCheckList();
  modelList_.clear();
  targetItem_ = nullptr;
  if (engine::Scrollbar* r = rate_.get()) r->set_size(0.f);
  magnifierCount_ = kMagnifierCount;
  SetActive(btnAdd_.get(), false);
  SetActive(btnFinish_.get(), false);
  SetActive(magnifier_.get(), false);
  SetActive(check_.get(), false);
}

void SearchWindow::OnClose() {
  HudSetShowBtnCar(false);
  BaseWindow::OnClose();
}

// Each hook captures this window, so whatever is added here has its counterpart in ClearMsg.
void SearchWindow::InitMsg() {
  RegisterHandlers(kHandlers, this);
  addHook_.Add(btnAdd_.get(), [this] { OnAddClick(); });
  finishHook_.Add(btnFinish_.get(), [this] { OnFinishClick(); });
  againHook_.Add(btnAgain_.get(), [this] { OnAgainClick(); });
  backHook_.Add(btnBack_.get(), [this] { OnBackClick(); });
  checkCloseHook_.Add(btnCheckClose_.get(), [this] { OnCheckCloseClick(); });
}

void SearchWindow::ClearMsg() {
  UnregisterHandlers(kHandlers, this);
  addHook_.Remove();
  finishHook_.Remove();
  againHook_.Remove();
  backHook_.Remove();
  checkCloseHook_.Remove();
}

// ---- silhouettes and magnifiers ------------------------------------------------------------

void SearchWindow::SetSearch(Payload objs) {
  // Builds one silhouette for each piece of the item. Without an item the silhouettes already
  // shown are left as they are.
  ItemInfo* item = PayloadGet<ItemInfo*>(objs, 0);
  if (item == nullptr) {
    engine::Log::error("SearchWindow: SetSearch without an item");
    return;
  }
  // A second SetSearch in one visit replaces the silhouettes instead of stacking them.
  FinishPendingHandOvers();
  // The hand-overs had to be finished before this, since they refer to models by their index in
  // this list.
  for (auto it = modelList_.rbegin(); it != modelList_.rend(); ++it) (*it)->Recycle();
  modelList_.clear();
  targetItem_ = item;
  if (engine::Text* t = txtName_.get()) t->set_text_id("item." + item->Name());
  const int count = item->refItem().PieceCount;
  for (int p = 0; p < count; ++p) {
    engine::GameObject* go = ObjectPool::Instance().Get("Model", "ItemModel", modelRoot_.get(), false);
    // A pooled object keeps the transform of its last use, so scale and position are set again.
    if (go != nullptr) {
      go->transform().set_local_scale(engine::Vec3(1.f));
      go->transform().set_local_position(engine::Vec3(0.f));
    }
    // An entry is added even when the pool gave no object, which keeps the place in the list equal
    // to the piece index.
    modelList_.push_back(std::make_unique<ItemModel>(go, item, p));
  }
}

void SearchWindow::SetMagnifier(Payload objs) {
  // The same message starts and ends a search, told apart by this flag. Starting spends one
  // magnifier; ending resets the bar and gives none back.
  const bool start = PayloadGet<bool>(objs, 2);
  if (start) {
    // Returning here means StartCount is not sent, so the box's count does not begin.
    if (magnifierCount_ <= 0) {
      LogRefused("search a box", "no magnifier left; the magnifier shop opens");
      WindowMgr::Instance().OpenWindow<ShopWindow>();
      return;
    }
    const engine::Vec3 pos = PayloadGet<engine::Vec3>(objs, 1);
    if (engine::GameObject* m = magnifier_.get())
      if (auto* r = m->get_component<engine::RectTransform>()) r->set_anchored_position({pos.x, pos.y});
    --magnifierCount_;
    ShowMagnifierIcons(magnifierCount_);
    // Tested after the decrement: with one magnifier left the count goes from 1 to 0, this search
    // still runs, and the buttons to get more or to finish appear beside it.
    if (magnifierCount_ == 0) {
      SetActive(btnAdd_.get(), true);
      EnableBtnFinish();
    }
    Send::SendMsg(SendType::StartCount, objs);
    SetActive(magnifier_.get(), true);
  } else {
    Send::SendMsg(SendType::StartCount, objs);
    if (engine::Scrollbar* r = rate_.get()) r->set_size(0.f);
    SetActive(magnifier_.get(), false);
  }
}

void SearchWindow::SetSearchRate(Payload objs) {
  if (engine::Scrollbar* r = rate_.get()) r->set_size(PayloadGet<float>(objs, 0));
}

// Fills up to the full number rather than adding to what is left.
void SearchWindow::AddMagnifier() {
  ShowMagnifierIcons(kMagnifierCount);
  magnifierCount_ = kMagnifierCount;
  SetActive(btnAdd_.get(), false);
}

// ---- found pieces and sundries -------------------------------------------------------------

void SearchWindow::EnablePiece(Payload objs) {
  // Shows the found piece's picture, swings it, and starts the delayed hand-over to the matching
  // silhouette. A name without a picture still credits the piece; it just has nothing to fly.
  const std::string_view name = PayloadGet<std::string_view>(objs, 0);
  engine::Transform* picture = DirectChild(items_.get(), name);
  if (picture != nullptr) {
    if (engine::ParticleSystem* fx = fxShow_.get()) fx->play();
    picture->game_object().set_active(true);
  }
  if (engine::Transform* it = items_.get()) {
    // A swing across the view, then it settles facing it: a flat picture turned further
    // would be seen edge-on as a thin line.
    engine::TweenManager::global().kill_target(it);
    // Starts turned one way, swings through to the same angle on the other side, then the
    // completion turns it back to 0. The sparkle stops after the first of these two turns.
    it->set_local_euler_angles(engine::Vec3(0.f, -kSwingAngle, 0.f));
    itemsTweener_ = engine::rotate_local(*it, {0.f, kSwingAngle, 0.f}, kFlipTime, engine::RotateMode::Euler);
    itemsTweener_.set_ease(engine::Ease::InOutSine).on_complete([this] {
      if (engine::ParticleSystem* fx = fxShow_.get()) fx->stop();
      if (engine::Transform* i = items_.get())
        itemsTweener_ = engine::rotate_local(*i, engine::Vec3(0.f), kFlipTime, engine::RotateMode::Euler)
                            .set_ease(engine::Ease::OutBack);
    });
  }
  for (std::size_t i = 0; i < modelList_.size(); ++i) {
    ItemModel& model = *modelList_[i];
    // Models that do not match or are already taken are passed over, and the loop ends after the
    // first fit, so one message credits at most one piece.
    if (!model.CheckIs(name) || model.CheckGet()) continue;
    // The model is marked at once, while GetPiece waits for the end of the hand-over.
    model.MarkPicked();
    PendingHandOver p;
    p.modelIndex = static_cast<int>(i);
    p.picture = engine::Ref<engine::Transform>(picture);
    // The hand-over moves the picture and shrinks it to nothing, so its place and size are noted
    // for putting it back afterwards.
    if (picture != nullptr) {
      p.position = picture->position();
      p.scale = picture->local_scale();
    }
    pending_.push_back(p);
    // The pending entry is already in the list when the routine starts. The list holds a copy of
    // p, so the handle has to be written into that copy; FinishPendingHandOvers and the destructor
    // stop the routine through it.
    const engine::RoutineHandle h = CoDelegator::StartRoutine(HandOver(p.picture, p.modelIndex, visit_));
    for (PendingHandOver& q : pending_)
      if (q.modelIndex == p.modelIndex) q.routine = h;
    delayEnable_ = h;
    break;
  }
}

engine::Routine SearchWindow::HandOver(engine::Ref<engine::Transform> picture, int modelIndex,
                                       unsigned visit) {
  // Leaves the picture on view for a moment, then flies it to its silhouette and stores the piece.
  // The picture is passed as a reference and the model as an index, because either may be gone
  // when a wait ends.
  co_await engine::WaitSeconds{kHandOverWait};
  if (visit != visit_) co_return;
  engine::Transform* pic = picture.get();
  ItemModel* model =
      modelIndex < static_cast<int>(modelList_.size()) ? modelList_[modelIndex].get() : nullptr;
  engine::Transform* target = model ? model->GetTargetPoint() : nullptr;
  if (pic != nullptr) {
    engine::scale(*pic, 0.f, kHandOverMove);
    // Without a target point the picture shrinks where it is.
    const engine::Vec3 to = target ? target->position() : pic->position();
    engine::move(*pic, to, kHandOverMove).set_ease(engine::Ease::Linear);
  }
  // The wait is as long as the two tweens above, so the clean-up falls at the end of the flight.
  co_await engine::WaitSeconds{kHandOverMove};
  // Checked again after the second wait, as the window may have been opened anew during the
  // flight.
  if (visit != visit_) co_return;
  // The entry is searched by model index, since its place can shift: with two pending, the first
  // to land erases entry 0 and the second moves down into it.
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    if (pending_[i].modelIndex != modelIndex) continue;
    PendingHandOver p = pending_[i];
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    if (engine::Transform* t = p.picture.get()) {
      // A tween still alive would go on writing position and scale after they are put back.
      engine::TweenManager::global().kill_target(t);
      t->game_object().set_active(false);
      t->set_position(p.position);
      t->set_local_scale(p.scale);
    }
    break;
  }
  if (model != nullptr) model->GetPiece();
  // An empty list does not count as complete, so the finish button is not raised when there are no
  // silhouettes.
  bool all = !modelList_.empty();
  for (const auto& m : modelList_) all = all && m->CheckSuccess();
  if (all) EnableBtnFinish();
}

// Does at once what each waiting HandOver would have done at its end: puts the picture away and
// stores the piece. It must run while modelList_ still holds the models the entries index.
void SearchWindow::FinishPendingHandOvers() {
  if (pending_.empty()) return;
  std::vector<PendingHandOver> pending;
  // The list is emptied before the work begins, so a call that comes back in here during GetPiece
  // finds nothing to store twice.
  pending.swap(pending_);
  for (PendingHandOver& p : pending) {
    // Stopped first, or the routine would resume later and call GetPiece for the same piece again.
    CoDelegator::StopRoutine(p.routine);
    if (engine::Transform* t = p.picture.get()) {
      engine::TweenManager::global().kill_target(t);
      t->game_object().set_active(false);
      t->set_position(p.position);
      t->set_local_scale(p.scale);
    }
    if (p.modelIndex >= 0 && p.modelIndex < static_cast<int>(modelList_.size()))
      modelList_[p.modelIndex]->GetPiece();
  }
}

void SearchWindow::GetSundries(Payload objs) {
  // A message whose flag is false shows nothing.
  if (!PayloadGet<bool>(objs, 0)) return;
  const std::string_view name = PayloadGet<std::string_view>(objs, 1);
  engine::Transform* s = sundries_.get();
  if (s == nullptr) return;
  // One sundry flies at a time: the one still flying lands at once.
  engine::TweenManager::global().kill_target(s, true);
  engine::Transform* child = DirectChild(s, name);
  if (child == nullptr) {
    engine::Log::warning("SearchWindow: no sundry picture named " + std::string(name));
    return;
  }
  child->game_object().set_active(true);
  engine::Transform* box = boxAnim_ ? &boxAnim_->transform() : nullptr;
  // The whole container flies and shrinks, not the single picture. That is why two sundries cannot
  // fly at once and why the completion below resets the container.
  engine::scale(*s, 0.f, kSundryMove).set_ease(engine::Ease::Linear);
  // With no box in the template the sundry shrinks in place.
  const engine::Vec3 to = box ? box->position() : s->position();
  const engine::Ref<engine::Transform> shown(child);
  sundryTweener_ = engine::move(*s, to, kSundryMove).set_ease(engine::Ease::Linear);
  // Hides the picture before the container returns to full size at its resting place; otherwise it
  // would flash up there again. The box plays its reaction last, once the sundry has arrived.
  sundryTweener_.on_complete([this, shown] {
    if (engine::Transform* c = shown.get()) c->game_object().set_active(false);
    if (engine::Transform* c = sundries_.get()) {
      c->set_local_scale(engine::Vec3(1.f));
      if (auto* r = c->game_object().get_component<engine::RectTransform>())
        r->set_anchored_position(defaultSundriesPos_);
    }
    if (engine::Animator* a = boxAnim_.get()) a->set_trigger("Get");
  });
}

// ---- the finish button and the check panel -------------------------------------------------

void SearchWindow::EnableBtnFinish() {
  // Called when the last magnifier is spent, when all pieces are in and when the check panel
  // closes. A button already showing is left alone, so a repeated call does not replay its pop.
  engine::Button* b = btnFinish_.get();
  if (b == nullptr || b->game_object().active_self()) return;
  b->game_object().set_active(true);
  b->transform().set_local_scale(engine::Vec3(0.f));
  // The tutorial message goes out when the button has reached full size, and just at the step that
  // waits for it.
  tweener_ = engine::scale(b->transform(), engine::Vec3(1.f), kFinishPopTime).on_complete([] {
    if (BattleMgr::Instance().AtGuide(GuideStep::FinishSearch))
      Send::SendMsg(SendType::SetGuide, {Arg(true)});
  });
}

void SearchWindow::OnFinishClick() {
  HudSetSearchHit(false);
  if (BattleMgr::Instance().AdvanceGuideFrom(GuideStep::FinishSearch))
    Send::SendMsg(SendType::SetGuide, {Arg(false)});
  // Killed without completing, so a click during the pop does not bring the tutorial's message up
  // after the one sent above turned it off.
  if (tweener_.is_active()) tweener_.kill(false);
  SetActive(btnFinish_.get(), false);
  engine::Transform* c = check_.get();
  if (c == nullptr) return;
  c->game_object().set_active(true);
  // The panel is filled before it starts to grow from zero.
  SetCheck();
  c->set_local_scale(engine::Vec3(0.f));
  if (checkTweener_.is_active()) checkTweener_.kill();
  checkTweener_ = engine::scale(*c, engine::Vec3(1.f), kCheckPopTime).on_complete([] {
    if (BattleMgr::Instance().AtGuide(GuideStep::RepairTable)) Send::SendMsg(SendType::SetGuide, {Arg(true)});
  });
}

void SearchWindow::SetCheck() {
  // The list is rebuilt from nothing on each opening, so pieces found since the last look appear
  // and none is listed twice.
  ClearCheckList();
  for (const auto& m : modelList_) {
    if (!m->CheckSuccess()) continue;
    engine::GameObject* go = ObjectPool::Instance().Get("Model", "CheckItem", checkRoot_.get(), false);
    if (go != nullptr) {
      go->transform().set_local_position(engine::Vec3(0.f));
      go->transform().set_local_scale(engine::Vec3(1.f));
    }
    checkList_.push_back(std::make_unique<CheckItem>(go, m->info(), m->pieceIndex()));
  }
  if (engine::Text* t = txtNone_.get()) t->game_object().set_active(checkList_.empty());
  // The found pieces side by side, centred on the panel; five pieces shrink to fit its row.
  const float n = static_cast<float>(checkList_.size());
  // The test keeps an empty list from dividing by zero. Otherwise the pieces keep the normal
  // spacing until the row is full, then share its width evenly.
  const float step = n > 0.f ? std::min(kCheckSpacing, kCheckRowWidth / n) : kCheckSpacing;
  // The size follows the spacing, so neighbours do not overlap; with room to spare it stays at 1.
  const float scale = std::min(1.f, step / kCheckItemSize);
  for (std::size_t i = 0; i < checkList_.size(); ++i) {
    engine::GameObject* go = checkList_[i]->itemGO();
    if (go == nullptr) continue;
    // Offsets are symmetric about 0: three pieces stand at -step, 0 and +step, two at minus and
    // plus half a step.
    const float x = (static_cast<float>(i) - (n - 1.f) * 0.5f) * step;
    if (auto* r = go->get_component<engine::RectTransform>())
      r->set_anchored_position({x, 0.f});
    else
      go->transform().set_local_position({x, 0.f, 0.f});
    go->transform().set_local_scale(engine::Vec3(scale, scale, 1.f));
  }
  if (engine::Text* t = txtPrice_.get())
    t->set_text(ToolMgr::Instance().ACNum(WorldMgr::Instance().GetAgainPrice(), true, false, 3));
}

void SearchWindow::OnCheckCloseClick() {
  if (BattleMgr::Instance().GuideLocked(GuideLock::CheckClose)) {
    LogRefused("close the check panel", "the tutorial asks to finish first");
    return;
  }
  HudSetSearchHit(true);
  engine::Transform* c = check_.get();
  if (c == nullptr) return;
  // The opening pop may still be running; two tweens on one scale would fight each other.
  if (checkTweener_.is_active()) checkTweener_.kill();
  checkTweener_ = engine::scale(*c, engine::Vec3(0.f), kCheckPopTime).on_complete([this] {
    // The panel stays on and filled until it has shrunk away. The finish button, hidden by
    // OnFinishClick, then comes back so the panel can be opened again.
    if (engine::Transform* panel = check_.get()) panel->game_object().set_active(false);
    ClearCheckList();
    EnableBtnFinish();
  });
}

void SearchWindow::OnAgainClick() {
  if (BattleMgr::Instance().GuideLocked(GuideLock::SearchAgain)) {
    LogRefused("search again", "the tutorial has not come to it yet");
    return;
  }
  // Having exactly the price is enough. This method takes no gold itself; it sends the message and
  // closes. Too little gold leaves the window open and shows a tip.
  if (CurrencyMgr::Instance().Gold() >= WorldMgr::Instance().GetAgainPrice()) {
    Send::SendMsg(SendType::SearchAgain);
    CloseWindow();
  } else {
    LogNoGold("search again", WorldMgr::Instance().GetAgainPrice(), CurrencyMgr::Instance().Gold());
    Send::SendMsg(SendType::EnableTips, {Arg(DescType::NotMoney)});
  }
  HudSetSearchHit(true);
}

// Leaves the search: the tutorial hand is dismissed and the state switched before the repair
// display is told to refresh, and the window closes after that.
void SearchWindow::OnBackClick() {
  Send::SendMsg(SendType::SetGuide, {Arg(false)});
  BattleMgr::Instance().SwitchState(BattleState::Show);
  Send::SendMsg(SendType::RefreshRepair);
  // This can allow the shop tutorial but does not take it back: with no sundries held the setting
  // stays as it was.
  if (SundriesMgr::Instance().CheckNotZero()) BattleMgr::Instance().SetCanGuideShop(true);
  CloseWindow();
  HudSetSearchHit(true);
}

void SearchWindow::OnAddClick() { WindowMgr::Instance().OpenWindow<ShopWindow>(); }

// Null when the template has no such button; the hand target installed in InitCtrl passes that on.
engine::Transform* SearchWindow::GetFinishButtonPoint() const {
  return btnFinish_ ? &btnFinish_->transform() : nullptr;
}

engine::Transform* SearchWindow::GetButtonBackPoint() const {
  return btnBack_ ? &btnBack_->transform() : nullptr;
}

}  // namespace curio
