/*
 * Compares the group's saved choice with this element's id at enable and, on a match, pulls the
 * shared frame over. Since the frame is reparented, it leaves its previous element by itself.
 */
#include "game/Widgets/OutlineElement.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/AnchoredRect.h"
#include "game/Manager/EasySaveManager.h"

std::optional<int> OutlineElement::SavedChoice(eGroupOutline group) {
    switch (group) {
    case eGroupOutline::LIVERY:
        return EasySaveManager::Livery();
    case eGroupOutline::VELG:
        return EasySaveManager::Velg();
    case eGroupOutline::KLAKSON:
        return EasySaveManager::Klakson();
    case eGroupOutline::FBUMPER:
        return EasySaveManager::FRONT_BUMPER();
    case eGroupOutline::RBUMPER:
        return EasySaveManager::REAR_BUMPER();
    case eGroupOutline::STROBO:
        return EasySaveManager::USED_STROBO();
    // These groups give no value, so enabling their elements never moves the frame.
    case eGroupOutline::NONE:
    case eGroupOutline::BIMBARO:
        break;
    }
    return std::nullopt;
}

void OutlineElement::SetActive() {
    engine::SceneObject* frame = outline.Get();
    if (!frame) return;
    // The frame keeps its place on screen through the reparenting, so the anchored position has to
    // be zeroed afterwards to bring it to this element.
    frame->SetParent(&Owner(), true);
    if (auto* rect = frame->GetComponent<engine::AnchoredRect>()) rect->SetAnchoredPosition({0.f, 0.f});
    // First, so that it draws behind the button's face and label.
    frame->SetSiblingIndex(0);
    if (!frame->ActiveSelf()) frame->SetActive(true);
}

void OutlineElement::Deactive() {
    // The frame is hidden even if it now sits on another element of the group.
    if (outline) outline->SetActive(false);
}

void OutlineElement::OnEnable() {
    const std::optional<int> saved = SavedChoice(group);
    if (saved && *saved == id) SetActive();
}
