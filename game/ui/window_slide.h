// A window's Root sliding up from below the screen as it opens and back down as it closes, for
// the windows that rise over the museum instead of using WindowInfo's open animation.
#pragma once

#include <functional>

#include "engine/scene/object_ref.h"
#include "engine/tween/tween.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace curio {

class WindowSlide {
 public:
  WindowSlide(float hiddenY, float seconds) : hiddenY_(hiddenY), seconds_(seconds) {}
  ~WindowSlide() { Stop(); }
  WindowSlide(const WindowSlide&) = delete;
  WindowSlide& operator=(const WindowSlide&) = delete;

  // Drops a slide under way, without its completion.
  void Stop();
  // Before an opening: a slide out still running must not hide the new opening.
  void Hide(engine::RectTransform* root);
  // Up to y 0; then arrived runs. Nothing happens without a root.
  void In(engine::RectTransform* root, const engine::GameObject& window, std::function<void()> arrived);
  // Down out of sight; then gone runs (at once without a root, so the window still closes).
  void Out(engine::RectTransform* root, const engine::GameObject& window, std::function<void()> gone);

  bool sliding() const { return slide_.is_active(); }

 private:
  void Start(engine::RectTransform& root, float y, const engine::GameObject& window,
             std::function<void()> done);

  float hiddenY_;
  float seconds_;
  engine::Tween slide_;
};

}  // namespace curio
