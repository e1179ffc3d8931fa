/*
 * Runs the layout pass over a scene's root canvases, walking flat cached lists instead of the
 * object tree. Sync rebuilds the lists when the structure or hierarchy version has changed. LayOut
 * then drives each root and visits its elements parents first, skipping hidden branches and
 * unchanged elements unless the whole canvas is due.
 */
#include "UiLayout.hpp"

#include <algorithm>

#include "engine/Canvas.hpp"
#include "engine/RectTransform.hpp"
#include "engine/Scene.hpp"

namespace engine {

namespace {
// Sibling indices from the scene's root down to the object: sorts in hierarchy order.
std::vector<int> HierarchyKey(const SceneObject* obj) {
    // Keys compare index by index and a prefix sorts first, so {0, 2} comes before {0, 2, 1}, and
    // that before {1}.
    std::vector<int> key;
    for (const Transform* t = obj->transform(); t; t = t->parent()) key.push_back(t->GetSiblingIndex());
    std::reverse(key.begin(), key.end());
    return key;
}
}  // namespace

std::vector<Canvas*>& UiLayout::LiveCanvases() {
    // A local static is built on first use, so canvases may register from any point of start-up.
    static std::vector<Canvas*> canvases;
    return canvases;
}

void UiLayout::CollectElements(SceneObject* obj, RectTransform* parent, std::vector<Element>& out) {
    for (Transform* child : obj->transform()->children()) {
        SceneObject* o = child->gameObject();
        RectTransform* rt = o->GetComponent<RectTransform>();
        // An index rather than a pointer, because the recursion may reallocate the list. An
        // element at 3 with two rectangles below it gets end 6.
        size_t at = out.size();
        if (rt) out.push_back({rt, parent, 0});
        // Below an object without a rectangle this passes null, the same parent that parentRect
        // finds.
        CollectElements(o, rt, out);
        if (rt) out[at].end = static_cast<uint32_t>(out.size());
    }
}

void UiLayout::Sync() {
    // The seen versions start at the largest value, so the first call rebuilds.
    if (seenStructure_ == structureVersion_ && seenHierarchy_ == scene_.hierarchyVersion()) return;
    seenStructure_ = structureVersion_;
    seenHierarchy_ = scene_.hierarchyVersion();

    std::vector<std::pair<std::vector<int>, Canvas*>> found;
    for (Canvas* c : LiveCanvases()) {
        SceneObject* o = c->gameObject();
        if (o && o->scene() == &scene_ && c->isRootCanvas()) found.emplace_back(HierarchyKey(o), c);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    roots_.clear();
    caches_.clear();
    for (auto& [key, c] : found) {
        roots_.push_back(c);
        CanvasCache cache{c, {}, {}, {}, true};
        CollectElements(c->gameObject(), c->GetComponent<RectTransform>(), cache.elements);
        caches_.push_back(std::move(cache));
    }
}

const std::vector<Canvas*>& UiLayout::RootCanvases() {
    Sync();
    return roots_;
}

void UiLayout::LayOut() {
    Sync();
    for (CanvasCache& cache : caches_) {
        SceneObject* obj = cache.canvas->gameObject();
        // A freshly built cache is laid out even when its canvas is inactive.
        if (obj->IsDestroying() || (!cache.full && !obj->activeInHierarchy())) continue;
        // Elements read the root's size_ and pivot, so the root must be driven first.
        RectTransform* root = cache.canvas->DriveRoot();
        if (!root) continue;
        // A new size of the canvas reaches hidden screens too, as a re-shown screen expects.
        bool full = cache.full || root->size_ != cache.size || root->pivot != cache.pivot;
        cache.full = false;
        cache.size = root->size_;
        cache.pivot = root->pivot;
        const std::vector<Element>& elements = cache.elements;
        for (size_t i = 0; i < elements.size();) {
            const Element& e = elements[i];
            if (!full && !e.rect->gameObject()->activeInHierarchy()) {
                i = e.end;  // everything below is inactive as well
                continue;
            }
            // In a partial pass a resized parent is caught here too, since its size is among the
            // compared inputs.
            if (full || e.rect->NeedsLayOut(e.parent)) e.rect->LayOut(e.parent);
            ++i;
        }
    }
}

}  // namespace engine
