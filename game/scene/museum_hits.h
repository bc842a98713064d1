// Taps on the museum, by the tag of the hit collider: a repair table opens the repair mode,
// the main hall and a room fly the camera there and open their window, the sell room and
// the ticket line open theirs. The tutorial's steps that end with such a tap advance here.
#pragma once

namespace engine {
class GameObject;
}

namespace curio {

class CameraMgr;
class ItemInfo;

class MuseumHits {
 public:
  explicit MuseumHits(CameraMgr& cam) : cam_(cam) {}

  void Check(engine::GameObject* hit);
  // The item of the last repair table tapped (handed to the repair window).
  ItemInfo* offsetInfo() const { return offsetInfo_; }

 private:
  CameraMgr& cam_;
  ItemInfo* offsetInfo_ = nullptr;
  int tappedRoom_ = 0;  // the area id of the running room flight (101 + room position)
};

}  // namespace curio
