#pragma once
// Records where their owner keeps them (in a list, behind shared or unique
// pointers, as a derived type), seen as one list of R without a copy: the
// save store encodes a view exactly as the list of R it stands for.
#include <cstddef>
#include <type_traits>

namespace eng {

template <class R>
class RecordsView {
 public:
  RecordsView() = default;
  // `items` (anything indexable with a size whose elements are, or point
  // to, an R) must outlive the view.
  template <class C>
  explicit RecordsView(const C& items) : items_(&items), count_(items.size()), at_(&At<C>) {}

  size_t size() const { return count_; }
  const R& operator[](size_t i) const { return at_(items_, i); }

 private:
  template <class C>
  static const R& At(const void* items, size_t i) {
    const auto& e = (*static_cast<const C*>(items))[i];
    if constexpr (std::is_convertible_v<decltype(e), const R&>)
      return e;
    else
      return *e;
  }

  const void* items_ = nullptr;
  size_t count_ = 0;
  const R& (*at_)(const void*, size_t) = nullptr;
};

}  // namespace eng
