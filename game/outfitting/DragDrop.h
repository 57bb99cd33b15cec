#pragma once
// A module icon on the loadout page can be dragged. Dropped on an empty slot it moves there under
// the slot's rules; dropped on another icon the two exchange places: the dragged icon takes the
// other's slot at once and the other glides to where the drag began. A refused drop sends the
// icon back with the failure sound.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/outfitting/ComponentCommons.h"
#include "game/outfitting/ComponentStats.h"
#include "game/outfitting/InsideShipSlotInventory.h"
#include "game/outfitting/ShipNameInventory.h"

namespace fleet {

class DragDrop : public engine::Component {
    ENGINE_COMPONENT(DragDrop, engine::Component)
public:
    // The page's root panel and its sound source sit this far above every icon.
    static constexpr int kDragLayerDepth = 6;
    static constexpr int kSoundSourceFallbackDepth = 8;
    static constexpr float kSuccessVolume = 0.8f;
    static constexpr float kSwapSeconds = 0.3f;

    // The ship card enabled last: the one recounted around drags.
    static inline engine::Handle<ShipNameInventory> shipNameInventoryStatic;

    ENGINE_FIELD(engine::Handle<engine::RectTransform>, rectTransform);
    ENGINE_FIELD(engine::Handle<engine::CanvasGroup>, canvasGroup);
    // The slot the current drag began in.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, onBeginDragParent);
    ENGINE_FIELD(bool, dropAccepted, false);
    ENGINE_FIELD(bool, isWeapon, false);
    ENGINE_FIELD(bool, isUtility, false);
    ENGINE_FIELD(bool, isFighter, false);
    ENGINE_FIELD(bool, isSGW, false);
    ENGINE_FIELD(bool, isUpgrade, false);
    // Where the icon draws above every slot while dragged.
    ENGINE_FIELD(engine::Handle<engine::Transform>, parentWhileDrag);
    ENGINE_FIELD(engine::Handle<engine::AudioSource>, audioSource);
    ENGINE_FIELD(engine::Asset<engine::AudioClip>, audioSuccess);
    ENGINE_FIELD(engine::Asset<engine::AudioClip>, audioFailure);
    ENGINE_FIELD(bool, isResearched, false);
    ENGINE_FIELD(engine::Handle<ComponentStats>, componentStats);
    ENGINE_FIELD(engine::Handle<ComponentCommons>, componentCommons);
    ENGINE_FIELD(bool, isMissile, false);
    // The module slot holding the icon; empty while it lies in cargo.
    ENGINE_FIELD(engine::Handle<InsideShipSlotInventory>, insideShipSlotInventory);

    // Whether an icon is being dragged out of the slot right now.
    static bool IsDraggedOutOf(const engine::GameObject& slot);
    // Shows the page's refusal text for an unresearched module.
    void ShowResearchError() const;

    // The other icon of an exchange glides to `end` and takes the slot `dragged` came from.
    engine::Routine LerpSwap(engine::Vector3 end, engine::Handle<DragDrop> dragged);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnDrop(engine::PointerEventData& e) override;

private:
    static inline engine::Handle<DragDrop> dragged_;
    void BlockRays(bool block);
    void ReturnToSource();
    bool AcceptsExchangeWith(const DragDrop& dragged) const;
    void Recount() const;
    void FinishSwap();
    // The slot an exchange's glide is taking this icon to.
    engine::Handle<engine::GameObject> swapSlot_;
};

// The dragged object's icon, or nullptr with the log line when it carries none.
DragDrop* DroppedIcon(const engine::PointerEventData& e);

}  // namespace fleet
