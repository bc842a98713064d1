// Every text of every shipped window fits its box at every text size in every language.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

std::string PathOf(const engine::GameObject& o) {
  std::string p = o.name();
  for (const engine::Transform* t = o.transform().parent(); t != nullptr; t = t->parent())
    p = t->game_object().name() + "/" + p;
  return p;
}

void CollectTexts(engine::GameObject& o, std::vector<engine::Text*>& out) {
  if (auto* t = o.get_component<engine::Text>()) out.push_back(t);
  for (engine::Transform* c : o.transform().children()) CollectTexts(c->game_object(), out);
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
      if (!t) continue;
      if (engine::GameObject* w = engine::instantiate(ui.scene, *t, &canvas.transform()))
        CollectTexts(*w, texts);
    }
  }
  update_ui_layout(ui.scene);
  ASSERT_GT(texts.size(), 20u);
  const float scales[] = {engine::TextTable::kMinScale, 1.f, 1.2f, engine::TextTable::kMaxScale};
  for (const auto& lang : TextMgr::Languages()) {
    ASSERT_TRUE(TextMgr::Instance().UseLanguage(lang.code));
    for (float scale : scales) {
      engine::TextTable::set_text_scale(scale);
      for (engine::Text* t : texts) {
        if (t->text().empty()) continue;
        EXPECT_TRUE(t->fits()) << lang.code << " at " << scale << "x: " << PathOf(t->game_object()) << " \""
                               << t->text() << "\" at " << t->applied_font_size();
      }
    }
  }
  engine::TextTable::reset();
  engine::ComponentRegistry::reset();
}

}  // namespace
}  // namespace curio
