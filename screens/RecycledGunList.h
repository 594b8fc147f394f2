#pragma once
// RecycledGunList: the entries of a weapon list, made only for the rows that show and a margin
// of a view's height around them (a row a frame once the rows in view are made), and handed from
// weapon to weapon as the list scrolls, so that a list costs the same however many weapons it
// offers. It sits on the list's content and tells the content's
// grid which cell its first entry takes and how many cells the whole list holds. An ad place
// keeps an entry of its own (its native ad view lives there) and takes a cell once its ad has
// come. Entries are named as before: "item_" + the weapon's gunId, "ad_place_" + the position.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/UnitInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "screens/GunItemUI.h"

namespace ZELK {
class AdNativeObject;
}

namespace game {

class RecycledGunList : public engine::Component {
  public:
    // What the list's screen says about its weapons.
    struct Rows {
        // Whether the weapon gets an entry.
        std::function<bool(const UnitInfo&)> offered;
        // Sets up an entry for the weapon; `announce` is false when the entry comes back into
        // view in the same build of the list (what setting it up logs is logged once a build).
        std::function<void(GunItemUI& entry, const UnitInfo& weapon, bool announce)> setUp;
        // The family's lock list: a locked weapon out of view is announced as its entry would.
        std::vector<std::string> lockList;
    };

    // Builds the list anew for `weapons` (an empty record is an ad place, which asks for the
    // next native slot from `firstSlot` on unless native ads are switched off).
    void Rebuild(const GunItemUI& itemTemplate, const std::vector<std::shared_ptr<UnitInfo>>& weapons,
                 int firstSlot, Rows rows);
    // Scrolls the list until the weapon's entry shows; false when the list does not offer it.
    bool Reveal(const std::string& gunId);
    // Reveal on the first shown list that offers the weapon.
    static bool RevealAnywhere(const std::string& gunId);
    // The entries made so far, in use or not.
    int entriesMade() const { return static_cast<int>(_made.size()); }

    // Follows the scrolling: entries for the rows that came into view, and the files of the
    // weapons that came on the screen asked for ahead of a pick.
    void LateUpdate() override;

  private:
    struct Position {
        std::shared_ptr<UnitInfo> weapon;  // none: an ad place
        bool offered = false;              // a weapon with an entry, or an ad place whose ad came
        engine::Ref<GunItemUI> entry;      // bound now (weapons), or the place's own entry
    };
    // The cells [first, end) that show, with the margin.
    struct Window {
        int first = 0, end = 0;
        friend bool operator==(const Window&, const Window&) = default;
    };

    void FillAdPlace(std::size_t position, ZELK::AdNativeObject& view);
    // Which positions take a cell, in order.
    void CountCells();
    // The cells in view, or with a margin of a view's height above and below.
    Window Showing(bool withMargin) const;
    int columns() const;
    // Binds the entries of the cells in view, lets go of the rest.
    void Refresh(bool force);
    GunItemUI& FreeEntry();
    // Has the entries of the cells in view ask ahead for their weapons' files.
    void AskAheadInView();
    // What the bound cells depend on: while it stays, a list that has all it wants rests.
    struct Settled {
        engine::Vector2 scrolled;
        int screenWidth, screenHeight;
        std::size_t cells;
        friend bool operator==(const Settled&, const Settled&) = default;
    };
    Settled SettledAt() const;

    engine::Ref<GunItemUI> _template;
    Rows _rows;
    std::vector<Position> _positions;
    std::vector<std::size_t> _cells;  // the positions that take a cell
    std::vector<engine::Ref<GunItemUI>> _made;
    std::vector<engine::Ref<GunItemUI>> _free;
    // Ad places' entries by position, kept across builds.
    std::map<std::size_t, engine::Ref<GunItemUI>> _adPlaces;
    Window _window{-1, -1};
    std::optional<Settled> _settled;
    bool _building = false;
    // Whether the cells in view may have changed since the entries there last asked ahead, and
    // the frame of the last build (its entries ask from the next frame on, once laid out).
    bool _askAhead = false;
    std::int64_t _builtInFrame = 0;
};

}  // namespace game
