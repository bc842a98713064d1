// Every text of every shipped window fits its box at every text size in every language.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/res/resources.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/font.h"
#include "engine/ui/text.h"
#include "engine/ui/text_table.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_event_system.h"
#include "game/data/text_mgr.h"
#include "tests/common/game_fixture.h"
#include "tests/engine/ui/ui_fixture.h"

namespace curio {
namespace {

// Builds the path from the leaf upwards. insert returns the string itself, so each step puts "/"
// in front and then the parent's name: "BG" becomes "/BG", then "Root/BG". The walk ends at the
// topmost object, so a window's path starts with the canvas it hangs under.
std::string PathOf(const engine::GameObject& o) {
  std::string p = o.name();
  for (const engine::Transform* t = o.transform().parent(); t != nullptr; t = t->parent())
    p.insert(0, "/").insert(0, t->game_object().name());
  return p;
}

// Visits the object first and then its children, depth first. Active state is not tested here, so
// texts on hidden objects are collected along with visible ones.
void CollectTexts(engine::GameObject& o, std::vector<engine::Text*>& out) {
  if (auto* t = o.get_component<engine::Text>()) out.push_back(t);
  for (engine::Transform* c : o.transform().children()) CollectTexts(c->game_object(), out);
}

// The path is relative to root and leaves out root's own name. A null result lets the caller
// report the template and path in its assertion.
engine::GameObject* FindPath(engine::GameObject& root, const std::string& path) {
  engine::Transform* t = root.transform().find(path);
  return t ? &t->game_object() : nullptr;
}

// Texts the code puts into a template's box at run time (each must fit that box too); "{0}"
// placeholders stand for numbers or times.
struct RuntimeText {
  // This pointer and path are kept without copying the characters, so they must outlive the
  // struct; the entries below use string literals.
  const char* tmpl;
  const char* path;
  std::vector<std::string> ids;
};

std::vector<RuntimeText> RuntimeTexts() {
  std::vector<RuntimeText> out = {
      {"ui/Win_FlyRewardWindow", "Root/BG/title", {"fly.boost_title", "fly.coin_title"}},
      {"ui/Win_FlyRewardWindow", "Root/BG/txtNoAd", {"fly.no_ad", "fly.ad_failed"}},
      {"ui/Win_WelcomeBackWindow", "Root/BG/Reason", {"welcome.capped", "welcome.full", "welcome.pot_full"}},
  };
  // Families of texts by id, from the shipped English table.
  std::ifstream in(std::filesystem::path(testing::GameContentDir()) / "texts/en.json");
  // The two true arguments let parse errors throw and let comments in the file be ignored. A
  // missing or broken table therefore ends the test with an exception rather than giving empty
  // families.
  const nlohmann::json table = nlohmann::json::parse(in, nullptr, true, true);
  const auto family = [&](const char* tmpl, const char* path, std::string_view prefix,
                          std::string_view suffix) {
    RuntimeText r{tmpl, path, {}};
    // Both ends of the id must match: "area.x.name" goes to the name box and "area.x.desc" to the
    // description box. An empty suffix matches any ending, so the item family takes every id that
    // starts with "item.".
    for (const auto& [id, _] : table.at("texts").items())
      if (id.starts_with(prefix) && id.ends_with(suffix)) r.ids.push_back(id);
    // A family without ids would add no texts and pass unnoticed, so a renamed prefix or suffix
    // has to fail here.
    EXPECT_FALSE(r.ids.empty()) << prefix << "*" << suffix;
    out.push_back(std::move(r));
  };
  family("ui/AreaItem", "txtName", "area.", ".name");
  family("ui/AreaItem", "txtDesc", "area.", ".desc");
  family("ui/Win_ShowRoomWindow", "Root/Title/Text", "area.", ".name");
  family("ui/Win_SearchWindow", "Root/TargetBG/txtName", "item.", "");
  return out;
}

TEST(TextFit, EveryWindowTextFitsAtEverySizeInEveryLanguage) {
  engine::ComponentRegistry::reset();
  engine::register_scene_components();
  engine::register_ui_components();
  engine::Resources::set_root(testing::GameContentDir());
  engine::GlyphAtlas::instance().set_pixels_per_unit(1.f);
  engine::test::UiScene ui(750, 1334);
  engine::GameObject& canvas = ui.canvas("Canvas");
  std::vector<engine::Text*> texts;
  {
    engine::LogCapture quiet;  // window classes are not registered here; only texts matter
    for (const auto& f : std::filesystem::directory_iterator(testing::GameContentDir() + "/ui")) {
      if (f.path().extension() != ".json") continue;
      auto t = engine::Resources::load_template("ui/" + f.path().stem().string());
      // A template that does not load is passed over here, while the run-time list below asserts
      // that its templates load. The count check after the layout keeps the test from passing on
      // an almost empty list.
      if (!t) continue;
      if (engine::GameObject* w = engine::instantiate(ui.scene, *t, &canvas.transform()))
        CollectTexts(*w, texts);
    }
    // The world's own canvases (map squares, the car, the junk counter).
    if (auto world = engine::Resources::load_template("World/World"))
      if (engine::GameObject* w = engine::instantiate(ui.scene, *world, nullptr)) CollectTexts(*w, texts);
    for (const RuntimeText& r : RuntimeTexts()) {
      auto t = engine::Resources::load_template(r.tmpl);
      ASSERT_TRUE(t) << r.tmpl;
      for (const std::string& id : r.ids) {
        // Each id gets its own copy of the template, because a Text holds one id at a time and all
        // of them must stay in place through every language and size.
        engine::GameObject* w = engine::instantiate(ui.scene, *t, &canvas.transform());
        ASSERT_NE(w, nullptr) << r.tmpl;
        engine::GameObject* box = FindPath(*w, r.path);
        auto* text = box ? box->get_component<engine::Text>() : nullptr;
        ASSERT_NE(text, nullptr) << r.tmpl << " " << r.path;
        // The box is switched on before the layout pass below, whatever state the template gave
        // it. Only the box itself is switched, not its parents.
        box->set_active(true);
        text->set_text_id(id);
        texts.push_back(text);
      }
    }
  }
  // Layout runs once, after the last copy exists and before the first fits() call. The loops below
  // change the language and the text scale and rely on the box sizes set here.
  update_ui_layout(ui.scene);
  ASSERT_GT(texts.size(), 20u);
  // Both limits of the text scale are tried, as well as 1 and 1.2.
  const float scales[] = {engine::TextTable::kMinScale, 1.f, 1.2f, engine::TextTable::kMaxScale};
  for (const auto& lang : TextMgr::Languages()) {
    // If the switch failed, the loop would measure the previous language again under the wrong
    // code, so the test stops here.
    ASSERT_TRUE(TextMgr::Instance().UseLanguage(lang.code));
    for (float scale : scales) {
      engine::TextTable::set_text_scale(scale);
      for (engine::Text* t : texts) {
        // Emptiness is tested again for each language and scale, so a text that is empty in one
        // language is still measured in another.
        if (t->text().empty()) continue;
        EXPECT_TRUE(t->fits()) << lang.code << " at " << scale << "x: " << PathOf(t->game_object()) << " \""
                               << t->text() << "\" at " << t->applied_font_size();
      }
    }
  }
  // The text scale is static state and stands at its maximum after the loops; it is reset so that
  // later tests do not inherit it.
  engine::TextTable::reset();
  engine::ComponentRegistry::reset();
}

}  // namespace
}  // namespace curio
