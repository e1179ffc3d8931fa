/*
 * Looks through a live scene and the cross-promotion templates and gathers a line of text for each
 * tested field, component or asset that is missing. Check runs the advertisement part and then the
 * cross-promotion part, both appending to one vector, so an empty result means that no test
 * failed. A failed test does not end the run; a part stops early just where the object it would
 * look into is absent.
 */
#include "services/Utils/ServicesContentCheck.hpp"

#include "engine/Canvas.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/Resources.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Template.hpp"
#include "services/AdsManager/AdsManager.hpp"
#include "services/CrossAdsManager/CrossAdsPrefab.hpp"
#include "services/ServicesManager/ServicesManager.hpp"

namespace TORVEXA {

namespace {

// Without a manager there are no fields to read, so that single line is reported and the return
// also skips the topic test at the end.
void CheckAdsManager(engine::Scene& scene, std::vector<std::string>& problems) {
    AdsManager* ads = scene.FindObjectOfType<AdsManager>();
    if (!ads) {
        problems.push_back("the scene holds no AdsManager");
        return;
    }
    const std::string name = ads->transform()->Path();
    if (ads->adImpressionKeyAdjust.empty())
        problems.push_back(name + ": AdsManager.adImpressionKeyAdjust is empty");
    if (!ads->max) problems.push_back(name + ": AdsManager.max is not set");
    if (!ads->ironSource) problems.push_back(name + ": AdsManager.ironSource is not set");
    if (!ads->admob) problems.push_back(name + ": AdsManager.admob is not set");
    if (!ads->korvoAds) problems.push_back(name + ": AdsManager.korvoAds is not set");
    // The services manager is optional here: a scene without one passes, and one with an empty
    // topic is reported under its own path.
    if (ServicesManager* services = scene.FindObjectOfType<ServicesManager>();
        services && services->topic.empty())
        problems.push_back(services->transform()->Path() + ": ServicesManager.topic is empty");
}

// Instantiates a template for a look at its components; null (with the problem noted) when it
// does not load.
engine::SceneObject* Place(engine::Scene& scene, const std::string& path,
                           std::vector<std::string>& problems) {
    // A template that fails to load and one that loads but yields no object give the same line.
    // The caller has to destroy the returned object, as it stays in the scene otherwise.
    auto original = engine::Resources::Load<engine::Template>(path);
    engine::SceneObject* object = original ? original->Instantiate(scene) : nullptr;
    if (!object) problems.push_back(path + ": does not load");
    return object;
}

void CheckCrossAds(engine::Scene& scene, std::vector<std::string>& problems) {
    if (!engine::Resources::Load<engine::RenderTexture>("CrossAds/CrossAdsView"))
        problems.push_back("CrossAds/CrossAdsView: does not load");
    // Place has already noted a failed load, so a null canvas needs no further line and the panel
    // is still checked afterwards.
    if (engine::SceneObject* canvas = Place(scene, "CrossAds/CrossAdsCanvas", problems)) {
        if (!canvas->GetComponent<engine::Canvas>())
            problems.push_back("CrossAds/CrossAdsCanvas: no Canvas on its root");
        scene.Destroy(canvas);
    }
    engine::SceneObject* panel = Place(scene, "CrossAds/CrossAds", problems);
    if (!panel) return;
    const std::string file = "CrossAds/CrossAds: CrossAdsPrefab.";
    if (CrossAdsPrefab* prefab = panel->GetComponent<CrossAdsPrefab>()) {
        if (!prefab->textGameName) problems.push_back(file + "textGameName is not set");
        if (!prefab->objCrossAds) problems.push_back(file + "objCrossAds is not set");
        if (!prefab->viewFrame)
            problems.push_back(file + "viewFrame is not set");
        else if (!prefab->viewFrame->GetComponent<engine::CanvasGroup>())
            problems.push_back(file + "viewFrame has no CanvasGroup to fade");
        // A curve without keys evaluates to 0: the frame would stay scaled to nothing.
        if (prefab->curveIn.keys.size() < 2) problems.push_back(file + "curveIn has fewer than two keys");
    } else {
        problems.push_back("CrossAds/CrossAds: no CrossAdsPrefab on its root");
    }
    // Reached with or without a CrossAdsPrefab on the root, so a panel that was instantiated does
    // not remain in the scene.
    scene.Destroy(panel);
}

}  // namespace

std::vector<std::string> ServicesContentCheck::Check(engine::Scene& scene) {
    std::vector<std::string> problems;
    CheckAdsManager(scene, problems);
    CheckCrossAds(scene, problems);
    return problems;
}

}  // namespace TORVEXA
