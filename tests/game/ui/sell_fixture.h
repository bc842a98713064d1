// The HUD set-up with the shipped windows of the museum's last loop (line, sell, flying reward,
// rating, dialog), the sundry entry template and its pictures, and the shipped sell counter
// and sell room cut out of the world template.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/ads/ad_service.h"
#include "engine/ads/analytics.h"
#include "game/ads/ad_manager.h"
#include "game/frame/object_pool.h"
#include "tests/common/scripted_ads.h"
#include "tests/game/ui/hud_fixture.h"

namespace curio::testing {

class SellTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    const std::filesystem::path shipped(GameContentDir());
    for (const char* f : {"ui/Win_LineWindow.json", "ui/Win_SellWindow.json", "ui/Win_FlyRewardWindow.json",
                          "ui/Win_RateWindow.json", "ui/Win_DialogWindow.json", "Model/SundriesItem.json",
                          "Atlas/Sundries.json", "texts/en.json", "texts/es.json", "texts/de.json"})
      Write(f, ReadFile(shipped / f));
    auto ads = std::make_unique<ScriptedAds>();
    ads_ = ads.get();
    ads_->rewarded = true;
    engine::AdService::set_current(std::move(ads));
    AdManager::Instance().Init();
    engine::Analytics::current().clear_recent();
  }
  void TearDown() override {
    HudTest::TearDown();
    engine::AdService::set_current(nullptr);
  }

  // The node named name anywhere in the shipped world template, written as template Test/name
  // and made under the scene root.
  engine::GameObject* MakeWorldPart(const std::string& name) {
    // Generated files may start with "//" comment lines.
    static const nlohmann::json world = nlohmann::json::parse(
        ReadFile(std::filesystem::path(GameContentDir()) / "World/World.json"), nullptr, true, true);
    const nlohmann::json* found = Find(world, name);
    EXPECT_NE(found, nullptr) << name;
    if (found == nullptr) return nullptr;
    nlohmann::json t = *found;
    t["kind"] = "template";
    t.erase("position");
    Write("Test/" + name + ".json", t.dump());
    return ObjectPool::Instance().Get("Test", name, nullptr, false);
  }

  static engine::PrefsStore& Store() { return engine::PrefsStore::current(); }
  static std::vector<std::string> Events() {
    const auto& r = engine::Analytics::current().recent();
    return {r.begin(), r.end()};
  }

  ScriptedAds* ads_ = nullptr;

 private:
  static const nlohmann::json* Find(const nlohmann::json& n, const std::string& name) {
    if (n.is_object() && n.value("name", std::string()) == name) return &n;
    if (n.is_object() && n.contains("children"))
      for (const auto& c : n["children"])
        if (const nlohmann::json* f = Find(c, name)) return f;
    return nullptr;
  }
};

}  // namespace curio::testing
