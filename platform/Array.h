#pragma once
// A shared array: copies of an Array refer to the same elements, so a table published by one screen
// stays valid after that screen is gone, and lists hold references to arrays rather than copies.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/Fault.h"

namespace sprout {

template <class T>
class Array {
public:
    // No array at all (a table that was never published).
    Array() = default;
    // A new array with these elements.
    Array(std::initializer_list<T> items) : items_(std::make_shared<std::vector<T>>(items)) {}
    // A new array holding `items`.
    explicit Array(std::vector<T> items) : items_(std::make_shared<std::vector<T>>(std::move(items))) {}
    // A new, empty array.
    static Array New() { return Array(std::vector<T>{}); }

    // True when an array is present (it may be empty).
    bool Present() const { return items_ != nullptr; }
    // Number of elements; 0 when no array is present.
    size_t size() const { return items_ ? items_->size() : 0; }
    bool empty() const { return size() == 0; }
    // Element i, or a fault when no array is present or i is beyond its end.
    const T& at(size_t i) const { return Items().at(i); }
    T& at(size_t i) { return Items().at(i); }
    // Element i as a signed index (negative indices are faults too).
    const T& at(int i) const { return at(Checked(i)); }
    T& at(int i) { return at(Checked(i)); }
    // Appends an element; creates the array when none is present.
    void push_back(T value) {
        if (!items_) items_ = std::make_shared<std::vector<T>>();
        items_->push_back(std::move(value));
    }
    // Removes every element (the array stays shared).
    void clear() { if (items_) items_->clear(); }
    auto begin() const { return items_ ? items_->cbegin() : Empty().cbegin(); }
    auto end() const { return items_ ? items_->cend() : Empty().cend(); }
    // The elements (a fault when no array is present).
    std::vector<T>& Items() const {
        if (!items_) throw Fault("use of an array that was never set");
        return *items_;
    }
    // True when both name the same shared array.
    bool SameAs(const Array& other) const { return items_ == other.items_; }

private:
    static size_t Checked(int i) {
        if (i < 0) throw Fault("negative index " + std::to_string(i));
        return static_cast<size_t>(i);
    }
    static const std::vector<T>& Empty() {
        static const std::vector<T> none;
        return none;
    }
    std::shared_ptr<std::vector<T>> items_;
};

}  // namespace sprout
