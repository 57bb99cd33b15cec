/*
 * Lets the player drag a module icon out of its slot and exchange it with the icon it is dropped
 * on. One shared handle, dragged_, marks the drag in progress; the drag handlers and the drop
 * check it first, so a drag that never began or was cut short is ignored. An accepted drop moves
 * the dragged icon at once and sets dropAccepted, which must happen before OnEndDrag reads it. The
 * other icon then glides to the vacated slot, and FinishSwap stores the second half of the
 * exchange.
 */
#include "game/outfitting/DragDrop.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "game/outfitting/Slots.h"
#include "game/state/FirstMonoScript.h"

namespace fleet {

static engine::ResetHook resetDragDropStatics([] { DragDrop::shipNameInventoryStatic.reset(); });

namespace {

// Returns null when the hierarchy is shallower than asked; zero levels gives the transform itself.
engine::Transform* Ancestor(engine::Transform& from, int levels) {
    engine::Transform* at = &from;
    for (int i = 0; at && i < levels; ++i) at = at->parent();
    return at;
}

void ChangeTurretsIn(const std::string& holderName) {
    if (FirstMonoScript::instance) FirstMonoScript::instance->ChangeTurretsInShips(holderName);
}

// The name of the object three levels above the icon: the card holder when it sits in a ship slot.
std::string HolderAbove(engine::Transform& icon) {
    engine::Transform* holder = Ancestor(icon, 3);
    return holder ? holder->gameObject().name() : "";
}

bool WeaponOrSpecial(const DragDrop& icon) { return icon.isWeapon || icon.isSGW; }

// Weapons and SGW icons count as one group, so a weapon pairs with an SGW but not with a utility.
bool KindsPair(const DragDrop& a, const DragDrop& b) {
    return (WeaponOrSpecial(a) && WeaponOrSpecial(b)) || (a.isUtility && b.isUtility) ||
           (a.isFighter && b.isFighter) || (a.isUpgrade && b.isUpgrade);
}

}  // namespace

DragDrop* DroppedIcon(const engine::PointerEventData& e) {
    engine::GameObject* dropped = e.pointerDrag.get();
    DragDrop* icon = dropped ? dropped->GetComponent<DragDrop>() : nullptr;
    if (!icon) engine::Log::Error("dragDrop null");
    return icon;
}

// onBeginDragParent keeps its value after a drag ends, so the slot counts only while dragged_
// still holds an icon.
bool DragDrop::IsDraggedOutOf(const engine::GameObject& slot) {
    const DragDrop* icon = dragged_.get();
    return icon && icon->onBeginDragParent == &slot;
}

void DragDrop::ShowResearchError() const {
    if (componentCommons && componentCommons->errorText) componentCommons->errorText->SetActive(true);
}

void DragDrop::Awake() {
    engine::Transform* dragLayer = Ancestor(transform(), kDragLayerDepth);
    engine::AudioSource* sound = dragLayer ? dragLayer->GetComponent<engine::AudioSource>() : nullptr;
    if (!sound) {
        engine::Transform* fallback = Ancestor(transform(), kSoundSourceFallbackDepth);
        sound = fallback ? fallback->GetComponent<engine::AudioSource>() : nullptr;
    }
    audioSource = sound;
    rectTransform = engine::RectTransform::Of(gameObject());
    canvasGroup = GetComponent<engine::CanvasGroup>();
    componentStats = GetComponent<ComponentStats>();
    transform().SetLocalPosition(engine::Vector3{});
    // If the hierarchy is too shallow this stays null, and OnBeginDrag then refuses to start a
    // drag.
    parentWhileDrag = dragLayer;
}

void DragDrop::Start() { componentCommons = GetComponentInParent<ComponentCommons>(true); }

// Checked at each enable, so research finished while the icon was hidden counts when it shows
// again. The flag is only ever raised here.
void DragDrop::OnEnable() {
    if (componentStats && componentStats->IsResearched()) isResearched = true;
}

// A page hidden under a drag puts the icon back where it came from, and one hidden under an
// exchange's glide ends the exchange at once, so no key is dropped and no module lost.
void DragDrop::OnDisable() {
    FinishSwap();
    if (dragged_.get() != this) return;
    // With the handle cleared here, a later OnEndDrag for the same drag returns early and cannot
    // move the icon again.
    dragged_.reset();
    BlockRays(true);
    ReturnToSource();
    dropAccepted = false;
}

void DragDrop::BlockRays(bool block) {
    if (canvasGroup) canvasGroup->blocksRaycasts = block;
}

void DragDrop::ReturnToSource() {
    if (onBeginDragParent) transform().SetParent(&onBeginDragParent->transform(), true);
    transform().SetLocalPosition(engine::Vector3{});
}

void DragDrop::Recount() const {
    if (shipNameInventoryStatic) shipNameInventoryStatic->UpdateMissilesAndSGWCount();
}

void DragDrop::OnBeginDrag(engine::PointerEventData& e) {
    engine::Transform* slot = transform().parent();
    if (!slot || !parentWhileDrag) return;
    Recount();
    // A new drag clears the last refusal.
    if (componentCommons && componentCommons->errorText) componentCommons->errorText->SetActive(false);
    // The icon follows the pointer, so it must stop catching rays or it would hide the slot or
    // icon beneath it from the drop.
    BlockRays(false);
    onBeginDragParent = &slot->gameObject();
    // Must be set before the OnDrag call below, which ignores an icon that is not the one being
    // dragged.
    dragged_ = this;
    transform().SetParent(parentWhileDrag.get(), true);
    OnDrag(e);
}

// The pointer's point in the icon's own canvas, whatever that canvas's render mode.
void DragDrop::OnDrag(engine::PointerEventData& e) {
    if (dragged_.get() != this) return;
    engine::RectTransform* placement = rectTransform.get();
    engine::Canvas* canvas = placement ? placement->canvas() : nullptr;
    if (!canvas) return;
    const engine::Vector3 world = canvas->rootCanvas()->ScreenToWorld(e.position);
    transform().SetPosition({world.x, world.y, transform().position().z});
}

void DragDrop::OnEndDrag(engine::PointerEventData&) {
    if (dragged_.get() != this) return;
    dragged_.reset();
    BlockRays(true);
    if (dropAccepted) {
        if (audioSource) audioSource->PlayOneShot(audioSuccess, kSuccessVolume);
    } else {
        ReturnToSource();
        if (audioSource) audioSource->PlayOneShot(audioFailure);
    }
    // Reparenting kept the world position, so an accepted icon still sits where it was released
    // until this centres it in its new slot.
    transform().SetLocalPosition(engine::Vector3{});
    dropAccepted = false;
    Recount();
}

bool DragDrop::AcceptsExchangeWith(const DragDrop& dragged) const {
    const InsideShipSlotInventory* draggedFrom = dragged.insideShipSlotInventory.get();
    const InsideShipSlotInventory* mine = insideShipSlotInventory.get();
    // With neither icon in a ship slot, the exchange needs no match of kind or research.
    if (!draggedFrom && !mine) return true;
    if (!KindsPair(dragged, *this)) return false;
    if (!dragged.isResearched || !isResearched) {
        ShowResearchError();
        return false;
    }
    // The ship card receiving a missile or SGW decides, given the incoming icon first and the
    // outgoing one second. Here the dragged icon comes in; in the next case this icon goes to the
    // dragged one's ship. A slot without a card refuses.
    if (mine && (dragged.isMissile || dragged.isSGW)) {
        ShipNameInventory* card = mine->shipNameInventory.get();
        return card && card->AcceptDropSwap(dragged, *this);
    }
    if (draggedFrom && (isMissile || isSGW)) {
        ShipNameInventory* card = draggedFrom->shipNameInventory.get();
        return card && card->AcceptDropSwap(*this, dragged);
    }
    return true;
}

void DragDrop::OnDrop(engine::PointerEventData& e) {
    DragDrop* dragged = DroppedIcon(e);
    if (!dragged || dragged == this || dragged_.get() != dragged || !dragged->onBeginDragParent) return;
    engine::Transform* mySlot = transform().parent();
    if (!mySlot || !AcceptsExchangeWith(*dragged)) return;
    dragged->dropAccepted = true;
    dragged->transform().SetParent(mySlot, true);
    StoreSlotKey(mySlot->gameObject(), dragged->gameObject().name());
    // This icon is still in its old slot here, so the holder found is that of the slot just
    // filled; FinishSwap refreshes the other holder.
    if (isWeapon || isUtility || isSGW || isUpgrade) ChangeTurretsIn(HolderAbove(transform()));
    StartRoutine(LerpSwap(dragged->onBeginDragParent->transform().position(), dragged));
}

// Unscaled time, so an exchange made during a pause completes.
engine::Routine DragDrop::LerpSwap(engine::Vector3 end, engine::Handle<DragDrop> dragged) {
    if (!dragged || !dragged->onBeginDragParent) co_return;
    // Kept on this icon so that OnDisable can finish the exchange if the glide is cut short.
    swapSlot_ = dragged->onBeginDragParent;
    const engine::Vector3 start = transform().position();
    float elapsed = 0.0f;
    while (elapsed < kSwapSeconds) {
        transform().SetPosition(engine::Vector3::Lerp(start, end, elapsed / kSwapSeconds));
        elapsed += engine::Time::unscaledDeltaTime();
        co_await engine::NextFrame{};
    }
    // The last step inside the loop falls short of the end, since it runs only while elapsed is
    // below kSwapSeconds.
    transform().SetPosition(end);
    FinishSwap();
}

void DragDrop::FinishSwap() {
    engine::GameObject* slot = swapSlot_.get();
    // Cleared before the work, so the exchange is stored once: a call with no glide pending, such
    // as a plain OnDisable, does nothing.
    swapSlot_.reset();
    if (!slot) return;
    transform().SetParent(&slot->transform(), true);
    transform().SetLocalPosition(engine::Vector3{});
    StoreSlotKey(*slot, gameObject().name());
    ChangeTurretsIn(HolderAbove(transform()));
}

}  // namespace fleet
