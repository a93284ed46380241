#pragma once

#include <memory>

// A pointer that knows whether what it points at still stands. A plain timer or transition that
// outlives its room checks it before it touches the stage or the prop: a stage's handle expires
// when that build of the stage is destroyed, a prop's when the prop is.
template <class T>
class WeakHandle {
  public:
    WeakHandle() = default;
    WeakHandle(T* object, std::weak_ptr<const bool> alive) : _object(object), _alive(std::move(alive)) {}

    bool expired() const { return !_object || _alive.expired(); }
    // nullptr once expired.
    T* get() const { return expired() ? nullptr : _object; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return !expired(); }

  private:
    T* _object = nullptr;
    std::weak_ptr<const bool> _alive;
};
