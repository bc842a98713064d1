// Shared set-up of the areas and exhibition window tests: the HUD fixture with the shipped
// templates of both windows, the room's kinds, copies made through the model, and drags by
// pointer events between slots.
#pragma once

#include <string>

#include "engine/ads/analytics.h"
#include "engine/ui/ui_screen.h"
#include "game/model/area_item_info.h"
#include "game/model/area_mgr.h"
#include "game/model/battle_mgr.h"
#include "game/model/item_info.h"
#include "game/model/item_mgr.h"
#include "game/ui/show_main_window.h"
#include "game/ui/show_room_window.h"
#include "tests/game/ui/hud_fixture.h"

namespace curio::testing {

class ExhibitTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    const std::filesystem::path shipped(GameContentDir());
    for (const char* f : {"ui/Win_ShowMainWindow.json", "ui/AreaItem.json", "ui/Win_ShowRoomWindow.json",
                          "ui/ShowRoomItem.json", "ui/BegPage.json", "ui/Win_DialogWindow.json",
                          "Atlas/UI/Area.json", "Atlas/UI/Level.json"})
      Write(f, ReadFile(shipped / f));
    tea_ = ItemMgr::Instance().GetInfoByIndex(101);
    vase_ = ItemMgr::Instance().GetInfoByIndex(102);
    area_ = AreaMgr::Instance().GetAreaByIndex(101);
    ASSERT_TRUE(tea_ && vase_ && area_);
  }

  // n bag copies of kind at level, made as a player makes them: repairs, then merges.
  static void Give(ItemInfo* kind, int level, int n = 1) {
    for (int c = 0; c < n; ++c) {
      for (int i = 0; i < (1 << (level - 1)); ++i) kind->AddItem();
      for (int l = 1; l < level; ++l)
        for (int m = 0; m < (1 << (level - 1 - l)); ++m) kind->LevelUp(l, false);
    }
  }
  // A copy of kind at level on display in its room.
  static void Display(ItemInfo* kind, int level) {
    Give(kind, level);
    kind->SetShow(level);
    AreaMgr::Instance().SetShow(kind);
  }

  ShowRoomWindow* OpenRoom(int index = 101) {
    Mgr().OpenWindow<ShowRoomWindow>();
    Send::SendMsg(SendType::SetShowRoom, {Arg(index)});
    Run(0.3f);  // the slide in
    return ShowRoomWindow::Instance();
  }

  static engine::Vec2 At(const ShowRoomItem& s) {
    const engine::Vec3 p = s.GetFirstItem()->transform().position();
    return {p.x, p.y};
  }
  // The pointer at a point in UI units, each followed by one game frame.
  void Press(engine::Vec2 units) {
    const engine::Vec2 p = engine::UiScreen::current().to_pixels(units);
    PointerDown(p.x, p.y);
  }
  void Move(engine::Vec2 units) {
    const engine::Vec2 p = engine::UiScreen::current().to_pixels(units);
    PointerMove(p.x, p.y);
  }
  void Release(engine::Vec2 units) {
    const engine::Vec2 p = engine::UiScreen::current().to_pixels(units);
    PointerUp(p.x, p.y);
  }
  // Press on one slot, a frame of following half way, release on the other.
  void Drag(const ShowRoomItem& from, const ShowRoomItem& to) {
    const engine::Vec2 a = At(from), b = At(to);
    Press(a);
    Move((a + b) * 0.5f);
    Release(b);
  }
  void TapAt(engine::Vec2 units) {
    Press(units);
    Release(units);
  }
  // Tap instead of drag: a tap on one slot (the copy waits, picked), then one on the other.
  void TapTap(const ShowRoomItem& from, const ShowRoomItem& to) {
    TapAt(At(from));
    EXPECT_TRUE(from.picked());
    TapAt(At(to));
  }

  static std::string Describe(const ShowRoomItem& s) {
    if (s.itemInfo() == nullptr) return "-";
    return s.itemInfo()->Name() + std::to_string(s.level());
  }
  // "stands / first bag slots", e.g. "TeaBowl2,-,-,-,- / TeaBowl1,-,-".
  static std::string Slots(ShowRoomWindow& w, std::size_t bagSlots = 3) {
    std::string out;
    for (const ShowRoomItem& s : w.showList()) out += (out.empty() ? "" : ",") + Describe(s);
    out += " /";
    const auto& bag = w.pageList().front().showItemList();
    for (std::size_t i = 0; i < bagSlots && i < bag.size(); ++i) out += (i ? "," : " ") + Describe(bag[i]);
    return out;
  }
  // The model's side: displayed level, bag counts and the room's display list.
  std::string Model() const {
    return std::to_string(tea_->ItemShowingLevel()) + " " + Counts(tea_) + " " + area_->EncodeShowList();
  }
  static std::string Counts(const ItemInfo* kind) {
    std::string s;
    for (int c : kind->CountList()) s += (s.empty() ? "" : "/") + std::to_string(c);
    return s;
  }
  static std::vector<std::string> Events() {
    const auto& r = engine::Analytics::current().recent();
    return {r.begin(), r.end()};
  }

  ItemInfo* tea_ = nullptr;
  ItemInfo* vase_ = nullptr;
  AreaItemInfo* area_ = nullptr;
};

}  // namespace curio::testing
