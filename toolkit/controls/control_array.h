#pragma once
// A control array: elements of one kind sharing a name, each knowing its
// index, so that one handler serves them all.
#include <functional>
#include <memory>
#include <vector>

namespace tk {

template <class T>
class ControlArray {
 public:
  ControlArray(int count, const std::function<std::unique_ptr<T>(int)>& make) {
    for (int i = 0; i < count; ++i) {
      items_.push_back(make(i));
      items_.back()->setIndex(i);
    }
  }
  T& operator[](int i) { return *items_.at(static_cast<size_t>(i)); }
  const T& operator[](int i) const { return *items_.at(static_cast<size_t>(i)); }
  int size() const { return static_cast<int>(items_.size()); }

 private:
  std::vector<std::unique_ptr<T>> items_;
};

}  // namespace tk
