#pragma once
// OwnedList<T>: an ordered list that owns its elements (objects: children, root objects,
// components) and gives one up in constant time. Every element knows its place in the list
// (Object::ownedSlot), so taking it out leaves a hole where it was instead of moving every
// later element; holes are closed, once for however many there are, before the list is next
// read or changed in another way. Destroying many siblings is therefore linear in their number.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class OwnedList {
  public:
    // The elements in order, with no holes.
    const std::vector<std::unique_ptr<T>>& items() const {
        Close();
        return _items;
    }
    std::size_t size() const { return _items.size() - _holes; }

    // Adds an element at `index` (at the end when out of range) and returns it.
    T* Insert(std::unique_ptr<T> item, int index = -1) {
        Close();
        T* raw = item.get();
        if (index < 0 || static_cast<std::size_t>(index) >= _items.size()) {
            raw->ownedSlot() = _items.size();
            _items.push_back(std::move(item));
        } else {
            _items.insert(_items.begin() + index, std::move(item));
            Renumber(static_cast<std::size_t>(index), _items.size());
        }
        return raw;
    }

    void Reserve(std::size_t count) { _items.reserve(count); }

    // Gives up the element, or answers nullptr when it is not in this list.
    std::unique_ptr<T> Take(const T* item) {
        const std::size_t slot = item ? item->ownedSlot() : kNowhere;
        if (slot >= _items.size() || _items[slot].get() != item) return nullptr;
        std::unique_ptr<T> owned = std::move(_items[slot]);
        if (slot + 1 == _items.size()) {
            _items.pop_back();
        } else {
            ++_holes;
        }
        owned->ownedSlot() = kNowhere;
        return owned;
    }

    // The element's position, or -1 when it is not in this list.
    int IndexOf(const T* item) const {
        Close();
        const std::size_t slot = item->ownedSlot();
        if (slot >= _items.size() || _items[slot].get() != item) return -1;
        return static_cast<int>(slot);
    }

    // Moves an element of this list to `index` (clamped to the list), keeping the others in order.
    void MoveTo(const T* item, int index) {
        const int from = IndexOf(item);
        if (from < 0 || _items.empty()) return;
        const int to = std::clamp(index, 0, static_cast<int>(_items.size()) - 1);
        if (from == to) return;
        auto first = _items.begin();
        if (from < to) {
            std::rotate(first + from, first + from + 1, first + to + 1);
        } else {
            std::rotate(first + to, first + from, first + from + 1);
        }
        Renumber(static_cast<std::size_t>(std::min(from, to)),
                 static_cast<std::size_t>(std::max(from, to)) + 1);
    }

    // Puts `item` in the place of the element at `index` and gives the old one up.
    std::unique_ptr<T> Replace(std::size_t index, std::unique_ptr<T> item) {
        Close();
        item->ownedSlot() = index;
        std::unique_ptr<T> old = std::exchange(_items[index], std::move(item));
        old->ownedSlot() = kNowhere;
        return old;
    }

    // Gives up every element, in order.
    std::vector<std::unique_ptr<T>> TakeAll() {
        Close();
        for (auto& item : _items)
            item->ownedSlot() = kNowhere;
        return std::exchange(_items, {});
    }

  private:
    static constexpr std::size_t kNowhere = static_cast<std::size_t>(-1);

    void Close() const {
        if (_holes == 0) return;
        std::erase(_items, nullptr);
        _holes = 0;
        Renumber(0, _items.size());
    }
    void Renumber(std::size_t from, std::size_t to) const {
        for (std::size_t i = from; i < to; ++i)
            _items[i]->ownedSlot() = i;
    }

    mutable std::vector<std::unique_ptr<T>> _items;
    mutable std::size_t _holes = 0;
};

}  // namespace engine
