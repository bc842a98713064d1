// Process-wide single instances of plain manager classes, created on first use.
#pragma once

namespace curio {

class ISingleton {
 public:
  virtual ~ISingleton() = default;
};

namespace detail {
// Remembers how to drop each created instance, so tests can start from nothing.
void RegisterSingletonReset(void (*reset)());
}  // namespace detail

template <class T>
class Singleton : public ISingleton {
 public:
  static T& Instance() {
    if (_instance == nullptr) {
      _instance = new T();
      detail::RegisterSingletonReset(&Reset);
    }
    return *_instance;
  }
  static bool HasInstance() { return _instance != nullptr; }

 protected:
  Singleton() = default;

 private:
  static void Reset() {
    delete _instance;
    _instance = nullptr;
  }
  static inline T* _instance = nullptr;
};

// Test only: destroys every single instance, newest first, so each test starts from nothing.
void DropAllSingletonsForTests();

}  // namespace curio
