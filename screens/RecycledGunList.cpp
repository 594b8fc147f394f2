/*
 * Keeps a pool of entries bound to the part of a weapon list that is near the viewport. Rebuild
 * turns the weapons into positions, and CountCells picks those that take a grid cell. Showing
 * converts the scroll offset into a range of cells, and Refresh binds entries to that range and
 * frees the others. LateUpdate repeats Refresh until the range has reached its full margin, then
 * rests until the scroll offset, the screen size or the number of cells changes. Indices in _cells
 * point into _positions, so CountCells has to run after a position's offered flag changes and
 * before the next Refresh.
 */
#include "screens/RecycledGunList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Screen.h"
#include "kit/ads/AdManager.h"
#include "screens/GunList.h"

namespace game {

void RecycledGunList::Rebuild(const GunItemUI& itemTemplate, const std::vector<std::shared_ptr<UnitInfo>>& weapons,
                              int firstSlot, Rows rows) {
    _template = const_cast<GunItemUI*>(&itemTemplate);
    _rows = std::move(rows);
    for (Position& position : _positions) {
        // Only weapon entries go back to the pool. An ad place's entry stays in _adPlaces, since
        // it holds its ad view.
        if (position.weapon && position.entry) {
            position.entry->gameObject()->SetActive(false);
            _free.push_back(position.entry);
        }
    }
    _positions.assign(weapons.size(), {});
    // ShowNativeAsync may call back before it returns, when _cells still describes the previous
    // build; the flag makes FillAdPlace leave counting and refreshing to this method.
    _building = true;
    for (auto& [at, place] : _adPlaces) {
        if (place) place->gameObject()->SetActive(false);
    }
    int slot = firstSlot;
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        Position& position = _positions[i];
        if (weapons[i]) {
            position.weapon = weapons[i];
            position.offered = _rows.offered(*weapons[i]);
            continue;
        }
        engine::Ref<GunItemUI>& place = _adPlaces[i];
        if (!place) place = engine::Instantiate(_template.get(), transform());
        place->gameObject()->setName("ad_place_" + std::to_string(i));
        position.entry = place;
        ZELK::AdManager* ads = ZELK::AdManager::Instant();
        // With native ads off the place keeps its hidden entry but takes no cell, as its offered
        // flag stays false.
        if (ads->offAdPositions()[static_cast<int>(ZELK::AD_TYPE::native)]) continue;
        ads->ShowNativeAsync(slot, [list = engine::Ref<RecycledGunList>(this), i](ZELK::AdNativeObject* view) {
            if (list && view) list->FillAdPlace(i, *view);
        });
        ++slot;
    }
    _building = false;
    _builtInFrame = engine::Time::frameCount();
    CountCells();
    // Set up in list order: the entries in view now, and what the others would log.
    const Window window = Showing(false);
    std::vector<bool> inView(_positions.size(), false);
    for (int cell = window.first; cell < window.end; ++cell)
        inView[_cells[static_cast<std::size_t>(cell)]] = true;
    // Entries in view are set up and the rest only announced, in one pass, so the offers are
    // logged in list order and once per build.
    for (std::size_t i = 0; i < _positions.size(); ++i) {
        Position& position = _positions[i];
        if (!position.weapon || !position.offered || position.entry) continue;
        if (inView[i]) {
            GunItemUI& entry = FreeEntry();
            entry.gameObject()->setName("item_" + position.weapon->gunId);
            entry.gameObject()->SetActive(true);
            _rows.setUp(entry, *position.weapon, true);
            position.entry = &entry;
        } else {
            GunItemUI::AnnounceIfLocked(*position.weapon, _rows.lockList);
        }
    }
    // Forced, because the range may equal that of the previous build while the positions behind it
    // are new.
    Refresh(true);
}

void RecycledGunList::FillAdPlace(std::size_t at, ZELK::AdNativeObject& view) {
    // An ad can arrive after a later build has shortened the list or put a weapon at this
    // position; it is then ignored.
    if (at >= _positions.size() || _positions[at].weapon || !_positions[at].entry) return;
    PlaceNativeAd(*_positions[at].entry, view);
    if (_building) {  // an ad that was in already: the build counts it with the rest
        _positions[at].offered = true;
        return;
    }
    if (!_positions[at].offered) {
        _positions[at].offered = true;
        CountCells();
    }
    Refresh(true);
}

void RecycledGunList::CountCells() {
    _cells.clear();
    for (std::size_t i = 0; i < _positions.size(); ++i) {
        if (_positions[i].offered) _cells.push_back(i);
    }
}

// Rows are counted from the content's top. With 2 columns, a pitch of 100, no padding, 250 units
// scrolled past and a viewport of 300, rows 2 to 5 show, which gives cells [4, 12). The margin of
// 300 widens that to rows 0 to 8, cells [0, 18), cut to the number of cells. Without a grid, a
// scroll view or a usable size, the whole list counts as showing.
RecycledGunList::Window RecycledGunList::Showing(bool withMargin) const {
    const int total = static_cast<int>(_cells.size());
    auto* grid = GetComponent<engine::GridLayoutGroup>();
    auto* scroll = GetComponentInParent<engine::ScrollRect>();
    if (!grid || !scroll) return {0, total};
    const engine::Transform& window = scroll->viewport ? *scroll->viewport.get() : *scroll->transform();
    const engine::Rect view = engine::Layout::ScreenRect(window);
    const engine::UIPlacement placed = engine::Layout::Place(*transform());
    if (placed.scale.y <= 0 || view.height <= 0) return {0, total};
    // In the content's units: how much of it is above the viewport, and how much shows.
    const float above = (view.y - placed.screenRect().y) / placed.scale.y;
    const float height = view.height / placed.scale.y;
    // At least 1, so that a grid with zero cell size does not divide by zero.
    const float pitch = std::max(1.f, grid->cellSize.y + grid->spacing.y);
    const float margin = withMargin ? std::max(pitch, height) : 0.f;
    const int columns = grid->columns();
    const int firstRow = std::max(0, static_cast<int>(std::floor((above - margin - grid->padding.top) / pitch)));
    const int lastRow = static_cast<int>(std::floor((above + height + margin - grid->padding.top) / pitch));
    return {std::min(total, firstRow * columns), std::clamp((lastRow + 1) * columns, 0, total)};
}

void RecycledGunList::Refresh(bool force) {
    // The cells bound stay one run: those in view, grown by a row a frame at either end towards
    // the margin, so that a list's first frame makes only what it shows.
    const Window view = Showing(false), reach = Showing(true);
    _askAhead = true;
    Window window = _window;
    // After a jump, or on the first build, the old range does not touch the view. Starting from
    // the view avoids binding the cells passed over.
    if (window.end <= view.first || window.first >= view.end) window = view;
    const int row = std::max(1, columns());
    // Growth by a row, traced with 2 columns, a view of [4, 12) and a reach of [0, 18): a range of
    // [4, 12) becomes [2, 14), then [0, 16), then [0, 18). The old range is cut to the reach
    // first, so cells left behind by scrolling are let go.
    window.first = std::max(reach.first, std::min(std::max(window.first, reach.first), view.first) - row);
    window.end = std::min(reach.end, std::max(std::min(window.end, reach.end), view.end) + row);
    // Set only once the range has its full margin; while it is empty, LateUpdate calls Refresh
    // again each frame.
    _settled = window == reach ? std::optional(SettledAt()) : std::nullopt;
    if (!force && window == _window) return;
    _window = window;
    std::vector<bool> inView(_positions.size(), false);
    for (int cell = window.first; cell < window.end; ++cell)
        inView[_cells[static_cast<std::size_t>(cell)]] = true;
    // Entries are released before new ones are bound, so those that scroll out can serve the rows
    // that scroll in during the same call.
    for (std::size_t i = 0; i < _positions.size(); ++i) {
        Position& position = _positions[i];
        if (!position.entry) continue;
        if (!position.weapon) {
            position.entry->gameObject()->SetActive(position.offered && inView[i]);
        } else if (!inView[i]) {
            position.entry->gameObject()->SetActive(false);
            position.entry->gameObject()->setName("gun_entry");
            _free.push_back(position.entry);
            position.entry = nullptr;
        }
    }
    // The entries in view, first among the content's children and in the order of their cells.
    int sibling = 0;
    for (int cell = window.first; cell < window.end; ++cell) {
        Position& position = _positions[_cells[static_cast<std::size_t>(cell)]];
        // A cell without an entry is taken to be a weapon's: an ad place gets its cell only after
        // FillAdPlace has found its entry.
        if (!position.entry) {
            GunItemUI& entry = FreeEntry();
            entry.gameObject()->setName("item_" + position.weapon->gunId);
            entry.gameObject()->SetActive(true);
            // No announcement here, as Rebuild has already logged this weapon's offer.
            _rows.setUp(entry, *position.weapon, false);
            position.entry = &entry;
        }
        engine::GameObject* object = position.entry->gameObject();
        if (object->GetSiblingIndex() != sibling) object->SetSiblingIndex(sibling);
        ++sibling;
    }
    if (auto* grid = GetComponent<engine::GridLayoutGroup>()) {
        // The grid lays its first child at this cell and reserves room for them all, so the
        // content keeps its full height and the scroll range does not depend on how many entries
        // are bound.
        grid->firstCell = window.first;
        grid->reservedCells = static_cast<int>(_cells.size());
    }
}

int RecycledGunList::columns() const {
    auto* grid = GetComponent<engine::GridLayoutGroup>();
    return grid ? grid->columns() : 1;
}

// Returns an entry that may still carry its last weapon's name and data; the caller names,
// activates and sets it up. A pooled entry that was destroyed meanwhile is dropped and a new one
// made.
GunItemUI& RecycledGunList::FreeEntry() {
    if (!_free.empty()) {
        engine::Ref<GunItemUI> entry = _free.back();
        _free.pop_back();
        if (entry) return *entry;
    }
    GunItemUI* made = engine::Instantiate(_template.get(), transform());
    _made.emplace_back(made);
    return *made;
}

bool RecycledGunList::Reveal(const std::string& gunId) {
    auto found = std::find_if(_cells.begin(), _cells.end(), [&](std::size_t at) {
        return _positions[at].weapon && _positions[at].weapon->gunId == gunId;
    });
    auto* grid = GetComponent<engine::GridLayoutGroup>();
    auto* scroll = GetComponentInParent<engine::ScrollRect>();
    auto* content = dynamic_cast<engine::RectTransform*>(transform());
    if (found == _cells.end() || !grid || !scroll || !content) return false;
    // The content's height is read below and must already include the cells reserved by the last
    // Refresh.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    const engine::Transform& window = scroll->viewport ? *scroll->viewport.get() : *scroll->transform();
    const engine::UIPlacement placed = engine::Layout::Place(*content);
    const float viewHeight = engine::Layout::ScreenRect(window).height / std::max(placed.scale.y, 1e-6f);
    const float range = content->rect().height - viewHeight;
    const int row = static_cast<int>(found - _cells.begin()) / grid->columns();
    const float top = grid->padding.top + static_cast<float>(row) * (grid->cellSize.y + grid->spacing.y);
    // Position 1 is the top and 0 the bottom. With a range of 1000, a row at 300 gives 0.7, and a
    // row at 1500 is held to 1000 and gives 0. Content that fits the viewport stays at the top.
    scroll->setVerticalNormalizedPosition(range > 0 ? 1 - std::min(top, range) / range : 1);
    // Binds the entries at the new position now instead of in the next LateUpdate; the layout pass
    // after it puts them in place.
    Refresh(false);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    return true;
}

bool RecycledGunList::RevealAnywhere(const std::string& gunId) {
    for (RecycledGunList* list : engine::FindObjectsOfType<RecycledGunList>()) {
        if (list->Reveal(gunId)) return true;
    }
    return false;
}

RecycledGunList::Settled RecycledGunList::SettledAt() const {
    auto* content = dynamic_cast<const engine::RectTransform*>(transform());
    return {content ? content->anchoredPosition : engine::Vector2{}, engine::Screen::width(), engine::Screen::height(),
            _cells.size()};
}

void RecycledGunList::AskAheadInView() {
    const Window view = Showing(false);
    for (int cell = view.first; cell < view.end; ++cell) {
        Position& position = _positions[_cells[static_cast<std::size_t>(cell)]];
        // Repeated calls cost little, since an entry asks once per weapon it is set up for.
        if (position.weapon && position.entry) position.entry->AskAhead();
    }
    _askAhead = false;
}

void RecycledGunList::LateUpdate() {
    // Nothing to do while the list rests with every entry it wants.
    if (!_settled || !(*_settled == SettledAt())) Refresh(false);
    // Runs after Refresh, which binds the entries and raises _askAhead, so rows that have just
    // scrolled in ask in the same frame.
    if (_askAhead && engine::Time::frameCount() > _builtInFrame) AskAheadInView();
}

}  // namespace game
