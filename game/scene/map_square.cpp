/*
 * Shows one map square as either a search button with a price or an unlock button with a level,
 * and carries out the tap on each. SetData has to come first: it stores the index and a MapInfo
 * that the square does not own, and RefreshUI then picks the button from AreaMgr's unlock state.
 * An unlock goes to both MapInfo and AreaMgr before the map is told to refresh. A search is bought
 * through MapInfo, and only a completed purchase leads on to the warehouse.
 */
#include "game/scene/map_square.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/economy/currency_mgr.h"
#include "game/economy/grade_mgr.h"
#include "game/economy/tool_mgr.h"
#include "game/frame/player_log.h"
#include "game/frame/send.h"
#include "game/model/area_mgr.h"
#include "game/model/battle_mgr.h"
#include "game/model/guide_steps.h"
#include "game/model/map_info.h"
#include "game/scene/world_view.h"  // WorldViewMgr holds it by unique_ptr
#include "game/scene/world_view_mgr.h"
#include "game/ui/desc_mgr.h"
#include "game/ui/dialog_window.h"
#include "game/ui/window_mgr.h"

namespace curio {
namespace {

// The control at path, or else the first descendant named like its last step: the buttons
// may sit on a world canvas between the square and them.
template <class T>
T* FindControl(const engine::Transform* root, std::string_view path) {
  // Happens when the parent button was not found; that is already logged, so no second error is
  // raised here.
  if (root == nullptr) return nullptr;
  engine::Transform* t = root->find(path);
  if (t == nullptr) {
    const std::size_t slash = path.rfind('/');
    // For "Grade/txtGrade" this looks for "txtGrade" at any depth. If several descendants share
    // the name the first one is taken, so names under a square should be unique.
    t = root->find_descendant(slash == std::string_view::npos ? path : path.substr(slash + 1));
  }
  if (t == nullptr) {
    engine::Log::error("MapSquare " + root->game_object().name() + ": no child " + std::string(path));
    return nullptr;
  }
  T* c = t->game_object().get_component<T>();
  if (c == nullptr) engine::Log::error("MapSquare: " + std::string(path) + " lacks its component");
  return c;
}

void SetButtonSprite(engine::Button* button, bool on) {
  if (button == nullptr) return;
  auto* image = button->get_component<engine::Image>();
  if (image == nullptr) return;
  const char* name = on ? MapSquare::SPRITE_ON : MapSquare::SPRITE_OFF;
  if (!image->set_sprite(MapSquare::ATLAS, name))
    engine::Log::error(std::string("MapSquare: no sprite ") + MapSquare::ATLAS + "/" + name);
}

void SetShown(engine::Button* button, bool shown) {
  if (button) button->game_object().set_active(shown);
}

}  // namespace

void MapSquare::awake() { FindControls(); }

void MapSquare::start() {
  // A second listener would make one tap try to buy twice.
  if (hooked_) return;
  hooked_ = true;
  if (engine::Button* b = btnSearch_.get()) b->add_listener([this] { TrySearch(); });
  if (engine::Button* b = btnUnlock_.get()) b->add_listener([this] { TryUnlock(); });
}

void MapSquare::FindControls() {
  // Both awake and SetData call this, so the controls are there whichever runs first; the second
  // call does nothing.
  if (found_) return;
  found_ = true;
  const engine::Transform& root = transform();
  btnSearch_ = FindControl<engine::Button>(&root, "btnBuy");
  btnUnlock_ = FindControl<engine::Button>(&root, "btnUnlock");
  txtUnlockLevel_ =
      FindControl<engine::Text>(btnUnlock_ ? &btnUnlock_->transform() : nullptr, "Grade/txtGrade");
  txtsearchPrice_ = FindControl<engine::Text>(btnSearch_ ? &btnSearch_->transform() : nullptr, "txtPrice");
  unlockFX_ = FindControl<engine::ParticleSystem>(&root, "UnlockFX");
}

void MapSquare::SetData(int index, MapInfo* info) {
  FindControls();
  mapInfo_ = info;
  index_ = index;
  // With no info the level is 0, and RefreshUI logs the missing data and leaves the buttons alone.
  unlockLevel_ = info ? info->GetUnlockLevel(index) : 0;
  RefreshUI();
}

void MapSquare::RefreshUI() {
  if (mapInfo_ == nullptr) {
    engine::Log::error("MapSquare: RefreshUI before SetData");
    return;
  }
  const bool unlocked = AreaMgr::Instance().CheckUnlock(index_);
  SetShown(btnSearch_.get(), unlocked);
  SetShown(btnUnlock_.get(), !unlocked);
  if (unlocked) {
    const double price = mapInfo_->GetSearchPrice(index_);
    if (engine::Text* t = txtsearchPrice_.get())
      t->set_text(ToolMgr::Instance().ACNum(price, false, false, 3));
    // The sprite only shows whether the price can be met: 500 gold for a price of 500 is on, 499
    // is off. The button stays active either way, so a tap can still report the missing gold.
    SetButtonSprite(btnSearch_.get(), CurrencyMgr::Instance().Gold() >= price);
  } else {
    if (engine::Text* t = txtUnlockLevel_.get()) t->set_text(std::to_string(unlockLevel_));
    SetButtonSprite(btnUnlock_.get(), mapInfo_->CheckCanUnlock(index_));
  }
}

void MapSquare::TryUnlock() {
  if (mapInfo_ == nullptr) return;
  if (GradeMgr::Instance().CurGrade() < unlockLevel_) {
    // Squares are counted from 0 in the code and from 1 in the player's log.
    LogRefused(fmt::format("unlock square {}", index_ + 1),
               fmt::format("grade {} needed, {} reached", unlockLevel_, GradeMgr::Instance().CurGrade()));
    return;
  }
  // Unlocking again would reset the square's search count and so its price.
  if (AreaMgr::Instance().CheckUnlock(index_)) return;
  // Both records change before the message is sent, so that whoever refreshes on it reads the new
  // state.
  mapInfo_->Unlock(index_);
  AreaMgr::Instance().Unlock(index_);
  Send::SendMsg(SendType::RefreshMap);
  if (engine::ParticleSystem* fx = unlockFX_.get()) fx->play();
  // Index 1 is the second square, the only one with a text of its own on unlocking.
  if (index_ == 1) Send::SendMsg(SendType::SetDesc, {Arg(kSecondSquareUnlockedText)});
}

void MapSquare::Tap() {
  // Goes by the button that is showing, so a tap on the building does what the button offers.
  // After a purchase has hidden the search button, neither branch runs.
  if (engine::Button* b = btnSearch_.get(); b && b->game_object().active_in_hierarchy()) {
    TrySearch();
  } else if (engine::Button* u = btnUnlock_.get(); u && u->game_object().active_in_hierarchy()) {
    TryUnlock();
  }
}

MapSquare* MapSquare::OfBuilding(const engine::GameObject& o) {
  // Objects with another tag are an ordinary case and give nullptr without a log; a tagged
  // building without a square is logged.
  if (o.tag() != kBuildingTag) return nullptr;
  const engine::Transform* square = o.transform().parent();
  // The search starts at the building's parent, because the square sits beside the building and
  // not under it.
  MapSquare* s = square ? square->game_object().get_component_in_children<MapSquare>() : nullptr;
  if (s == nullptr) engine::Log::error("MapSquare: building " + o.name() + " has no square beside it");
  return s;
}

void MapSquare::TrySearch() {
  if (mapInfo_ == nullptr) return;
  // BuySearch decides and pays in one step, so the price is not checked here beforehand; the
  // sprite set by RefreshUI may be out of date by now.
  const MapInfo::Purchase bought = mapInfo_->BuySearch(index_);
  if (bought.result == MapInfo::BuyResult::NoGold) {
    LogNoGold(fmt::format("search square {}", index_ + 1), mapInfo_->GetSearchPrice(index_),
              CurrencyMgr::Instance().Gold());
    Send::SendMsg(SendType::EnableTips, {Arg(DescType::NotMoney)});
    return;
  }
  // Results other than Bought and NoGold end here without a message, and the mode does not change.
  if (bought.result != MapInfo::BuyResult::Bought) return;
  // The tutorial's pointer and dialog are closed before the mode changes, so they do not stay up
  // over the search.
  if (bought.firstSquareDone) {
    WorldViewMgr::Instance().DisableGuide();
    WindowMgr::Instance().CloseWindow(DialogWindow::kWindowName);
  }
  // Hidden at once, so a second tap through Tap cannot buy another search.
  SetShown(btnSearch_.get(), false);
  BattleMgr::Instance().SwitchState(BattleState::Search);
  // Sent after the switch to Search has been requested; the index tells receivers which square's
  // warehouse was bought.
  Send::SendMsg(SendType::SetWareHouse, {Arg(index_)});
}

}  // namespace curio
