#pragma once
// Makes the one instance of T reachable from anywhere: T derives from Singleton<T>,
// whose constructor records the object and whose destructor forgets it.

namespace ostrel {

template <typename T>
class Singleton {
 public:
  // The pointer is recorded as the base, while T is still being constructed, and
  // turned into a T only when asked for, once T exists.
  static T* GetInstance() { return static_cast<T*>(s_instance); }

 protected:
  Singleton() { s_instance = this; }
  ~Singleton() { s_instance = nullptr; }
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

 private:
  static inline Singleton* s_instance = nullptr;
};

}  // namespace ostrel
