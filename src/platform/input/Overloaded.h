#pragma once
// Lets one std::visit over an InputEvent list a lambda per event kind.

namespace vyr::input_detail {

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

} // namespace vyr::input_detail
