/*
 * Draws a line's world points as interface bars laid out under this object. Every late update
 * walks neighbouring points, takes one bar per stretch from a pool that grows on demand, and hands
 * it to Place to be sized, turned and centred. Bars beyond those needed are hidden, not destroyed,
 * so a later, longer route can use them again.
 */
#include "game/galaxy/MapRouteLine.h"

#include <cmath>

#include "engine/core/Log.h"

namespace fleet {

void MapRouteLine::LateUpdate() {
    if (!line) return;
    const std::vector<engine::Vector3>& points = line->positions;
    std::size_t used = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        // Two equal points make a stretch with no length and no direction, so it takes no bar.
        if (points[i] == points[i + 1]) continue;
        if (used == bars.size()) {
            if (!segmentPrefab) {
                engine::Log::Error("MapRouteLine: segmentPrefab is null");
                return;
            }
            auto* bar = engine::Instantiate(*segmentPrefab, &transform())->GetComponent<engine::RectTransform>();
            if (!bar) {
                engine::Log::Error("MapRouteLine: segmentPrefab has no RectTransform");
                return;
            }
            bars.emplace_back(bar);
        }
        engine::RectTransform* bar = bars[used++].get();
        if (!bar) continue;
        bar->gameObject().SetActive(true);
        Place(*bar, points[i], points[i + 1]);
    }
    // Going from five distinct points to three leaves used at 2, so bars 2 and 3 of the earlier
    // route are switched off here.
    for (std::size_t i = used; i < bars.size(); ++i)
        if (bars[i] && bars[i]->gameObject().activeSelf()) bars[i]->gameObject().SetActive(false);
}

// The bar's centre on the midpoint, its length the distance, turned along the stretch.
void MapRouteLine::Place(engine::RectTransform& bar, engine::Vector3 from, engine::Vector3 to) const {
    // Both ends go into this object's local space first, because the bars are its children and are
    // placed in local coordinates. From (0, 0) to (3, 4) gives length 5, a turn of about 53
    // degrees and centre (1.5, 2); the bar's own height is kept as the thickness.
    const engine::Vector3 a = transform().InverseTransformPoint(from);
    const engine::Vector3 b = transform().InverseTransformPoint(to);
    const engine::Vector3 along = b - a;
    bar.SetSizeDelta({std::hypot(along.x, along.y), bar.sizeDelta().y});
    bar.transform().SetLocalRotation(engine::Quaternion::FromZ(std::atan2(along.y, along.x) * engine::Mathf::Rad2Deg));
    bar.transform().SetLocalPosition({(a.x + b.x) / 2, (a.y + b.y) / 2, 0.0f});
    bar.Sync();
}

}  // namespace fleet
