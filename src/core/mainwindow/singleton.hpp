#pragma once
// Makes the one instance of T reachable from anywhere: T derives from Singleton<T>,
// whose constructor records the object and whose destructor forgets it.

namespace ostrel {

template <typename T>
class Singleton {
 public:
  static T* GetInstance() { return s_instance; }

 protected:
  Singleton() { s_instance = static_cast<T*>(this); }
  ~Singleton() { s_instance = nullptr; }
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

 private:
  static inline T* s_instance = nullptr;
};

}  // namespace ostrel
