// One map square's buttons: buy a search when unlocked, unlock by grade when locked.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object_ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

namespace curio {

class MapInfo;

class MapSquare : public engine::Behaviour {
 public:
  static constexpr const char* kTypeName = "MapSquare";
  static constexpr const char* ATLAS = "UI";
  static constexpr const char* SPRITE_ON = "anniu";
  static constexpr const char* SPRITE_OFF = "anniu hui";
  static constexpr const char* kBuildingTag = "MapSquare";
  const char* type_name() const override { return kTypeName; }

  // Stores the square, reads its unlock grade, repaints.
  void SetData(int index, MapInfo* info);
  void RefreshUI();
  // Buy button: MapInfo::BuySearch; too little gold shows the tip; a bought search hides the
  // tutorial's pointer and dialog when it ended FirstSquare, hides the button, switches to
  // Search and raises SetWareHouse [index].
  void TrySearch();
  // Unlock button: below the grade nothing; else unlock square and area, RefreshMap, effect,
  // and for square 1 the dialog text 2.
  void TryUnlock();
  // A tap on the square's building: what the button it shows does (search, else unlock).
  void Tap();
  // The square whose building o is (tag "MapSquare"); nullptr for anything else.
  static MapSquare* OfBuilding(const engine::GameObject& o);

  int index() const { return index_; }
  int unlockLevel() const { return unlockLevel_; }
  MapInfo* mapInfo() const { return mapInfo_; }
  engine::Button* btnSearch() const { return btnSearch_.get(); }
  engine::Button* btnUnlock() const { return btnUnlock_.get(); }
  engine::Text* txtUnlockLevel() const { return txtUnlockLevel_.get(); }
  engine::Text* txtsearchPrice() const { return txtsearchPrice_.get(); }
  engine::ParticleSystem* unlockFX() const { return unlockFX_.get(); }

 protected:
  void awake() override;
  void start() override;

 private:
  // Finds the children once (awake or the first SetData, whichever comes first).
  void FindControls();

  MapInfo* mapInfo_ = nullptr;
  engine::Ref<engine::Button> btnSearch_;
  engine::Ref<engine::Button> btnUnlock_;
  engine::Ref<engine::Text> txtUnlockLevel_;
  engine::Ref<engine::Text> txtsearchPrice_;
  engine::Ref<engine::ParticleSystem> unlockFX_;
  int index_ = 0;
  int unlockLevel_ = 0;
  bool found_ = false;
  bool hooked_ = false;
};

}  // namespace curio
