/*
 * Runs ServicesContentCheck::Check over scenes built in the test world and compares the returned
 * messages with an exact list, where an empty list means there is nothing to report. A fully wired
 * scene sets the baseline; the others leave fields out, drop the manager or swap in broken
 * templates. Rewording or reordering a message therefore fails here.
 */
#include "ServicesFixture.hpp"
#include "services/Utils/ServicesContentCheck.hpp"

using namespace services_test;
using TORVEXA::ServicesContentCheck;

namespace {

class ServicesContentCheckTest : public ServicesTest {};

TEST_F(ServicesContentCheckTest, TheFixturesWiredManagerPasses) {
    CreateAdsScene();
    EXPECT_EQ(ServicesContentCheck::Check(world->scene()), std::vector<std::string>{})
        << "the fixture's manager is wired and the cross-promotion templates are whole";
}

TEST_F(ServicesContentCheckTest, AFieldLeftEmptyInTheEditorIsReported) {
    // The token is empty and one adapter reference is missing.
    world->InstantiateJson(R"({"name": "AdsManager", "components": [{"type": "AdsManager",
        "max": {"ref": "MAX"}, "ironSource": {"ref": "IS"}, "admob": {"ref": "Admob"}}],
      "children": [{"name": "MAX", "components": [{"type": "MAXMediation"}]},
                   {"name": "IS", "components": [{"type": "IronSourceMediation"}]},
                   {"name": "Admob", "components": [{"type": "AdmobMediation"}]}]})");
    world->InstantiateJson(
        R"({"name": "Services", "components": [{"type": "ServicesManager", "topic": ""}]})");
    // adImpressionKeyAdjust and korvoAds are reported because the JSON leaves them out, topic
    // because it is given as an empty string.
    EXPECT_EQ(ServicesContentCheck::Check(world->scene()),
              (std::vector<std::string>{"/AdsManager: AdsManager.adImpressionKeyAdjust is empty",
                                        "/AdsManager: AdsManager.korvoAds is not set",
                                        "/Services: ServicesManager.topic is empty"}));
}

TEST_F(ServicesContentCheckTest, ASceneWithoutTheManagerIsReported) {
    // front() looks at the first message alone, so others may follow it.
    EXPECT_EQ(ServicesContentCheck::Check(world->scene()).front(), "the scene holds no AdsManager");
}

TEST_F(ServicesContentCheckTest, ABrokenPanelTemplateIsReported) {
    CreateAdsScene();
    engine::testing::TempFolder content;
    content.Write("CrossAds/CrossAdsView.json", R"({"width": 16, "height": 9})");
    content.Write("CrossAds/CrossAdsCanvas.json",
                  R"({"name": "C", "components": [{"type": "RectTransform"}]})");
    content.Write("CrossAds/CrossAds.json", R"({"name": "P", "components": [{"type": "CrossAdsPrefab",
        "viewFrame": {"ref": "Frame"}}], "children": [{"name": "Frame"}]})");
    // Templates now come from the temporary folder, while the manager created above stays in the
    // scene and adds no messages.
    world->UseContent(content.path());
    // The Frame child exists, so viewFrame resolves and is faulted for its missing CanvasGroup;
    // textGameName and objCrossAds are absent from the JSON and count as not set.
    EXPECT_EQ(
        ServicesContentCheck::Check(world->scene()),
        (std::vector<std::string>{"CrossAds/CrossAdsCanvas: no Canvas on its root",
                                  "CrossAds/CrossAds: CrossAdsPrefab.textGameName is not set",
                                  "CrossAds/CrossAds: CrossAdsPrefab.objCrossAds is not set",
                                  "CrossAds/CrossAds: CrossAdsPrefab.viewFrame has no CanvasGroup to fade",
                                  "CrossAds/CrossAds: CrossAdsPrefab.curveIn has fewer than two keys"}));
}

}  // namespace
