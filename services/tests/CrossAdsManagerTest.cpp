/*
 * Checks the cross-promotion manager from the list text to the tap on the panel, with scripted
 * HTTP answers. A list is split into records, missing videos are downloaded into files named by
 * game id, and records are stored in Prefs by list index; the tests compare these two stores with
 * the requests made. Later tests put the panel into a container, step time past its delay and tap
 * it. Cases within one test build on each other: files, stored records, request counts and opened
 * links carry over from step to step, so the order of the steps matters.
 */
#include "CrossAdsFixture.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/testing/CaseTable.hpp"

using namespace services_test;
using TORVEXA::CrossAdsInfo;

namespace {

const char* kTwoGames =
    "1-https://cdn.example/v1.mp4-market://details?id=com.alpha-Alpha;"
    "2-http://cdn.example/v2.mp4-https://play.example/beta-Beta";

class CrossAdsManagerTest : public CrossAdsTest {
protected:
    void SetUp() override {
        // The base SetUp must run first because it sets net, which Route uses.
        CrossAdsTest::SetUp();
        Route("https://cdn.example/v1.mp4", "VIDEO-1");
        Route("http://cdn.example/v2.mp4", "VIDEO-2");
        Route("https://cdn.example/v3.mp4", "VIDEO-3");
    }
    std::vector<std::string> Requested() const { return net->requested(); }
};

TEST_F(CrossAdsManagerTest, AListIsParsedItsVideosDownloadedAndItsRecordsStored) {
    // The set-up writes log lines of its own, and the exact comparison of Lines() below would
    // include them.
    world->log().Clear();
    Process(kTwoGames);
    EXPECT_EQ(Requested(),
              (std::vector<std::string>{"https://cdn.example/v1.mp4", "http://cdn.example/v2.mp4"}))
        << "both downloads run at once";
    EXPECT_EQ(CachedText(1), "VIDEO-1");
    EXPECT_EQ(CachedText(2), "VIDEO-2");
    EXPECT_EQ(Total(), 2);
    // The Prefs key uses the index in the list while the file name uses the id, so the game with
    // id 1 is stored under index 0 but cached as cache1.mp4.
    EXPECT_EQ(
        Stored(0),
        R"({"id":1,"videoUrl":"https://cdn.example/v1.mp4","gameUrl":"market://details?id=com.alpha","gameName":"Alpha"})");
    EXPECT_EQ(
        Stored(1),
        R"({"id":2,"videoUrl":"http://cdn.example/v2.mp4","gameUrl":"https://play.example/beta","gameName":"Beta"})");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Init Cross Ads", "Downloading...https://cdn.example/v1.mp4",
                                                 "Downloading...http://cdn.example/v2.mp4",
                                                 "Completed Download!", "Completed Download!"}));
    EXPECT_EQ(Files(), (std::vector<std::string>{"cache1.mp4", "cache2.mp4"})) << "no temporary file is left";
}

// The base class holds the case name, which is why each entry below starts with a nested pair of
// braces.
struct MalformedList : engine::testing::NamedCase {
    const char* list;
    size_t parsedBefore;
    const char* problem;
};

class CrossAdsMalformedListTest : public CrossAdsManagerTest,
                                  public ::testing::WithParamInterface<MalformedList> {};

// Several lists begin with a good record, yet even its video must not be requested: the whole list
// has to pass before anything is downloaded or stored. parsed() still holds the records ahead of
// the bad one, so its size does not show that a list was accepted.
TEST_P(CrossAdsMalformedListTest, AMalformedListStoresAndDownloadsNothing) {
    const MalformedList& c = GetParam();
    Process(c.list);
    EXPECT_EQ(Total(), -1) << "the count is not written";
    EXPECT_EQ(Stored(0), "");
    EXPECT_TRUE(Requested().empty());
    EXPECT_TRUE(Files().empty());
    EXPECT_EQ(manager->parsed().size(), c.parsedBefore) << "the records before it stay parsed";
    EXPECT_EQ(world->log().Lines(engine::LogLevel::Error), std::vector<std::string>{c.problem});
}

// Record numbers in the messages start at 0. A trailing ';' leaves an empty second record, so
// "1-...-Alpha;" is refused at record 1 for having too few fields, with one record parsed before
// it. In the overlong case the literal is split after \xaf because the following b is a hex digit
// and would otherwise be read as part of the escape. The cut case ends after two bytes of a
// three-byte character.
INSTANTIATE_TEST_SUITE_P(
    Lists, CrossAdsMalformedListTest,
    ::testing::Values(
        MalformedList{{"TrailingSeparator"},
                      "1-https://cdn.example/v1.mp4-market://a-Alpha;",
                      1,
                      "Cross Ads list refused at record 1 (fewer than four fields); nothing is stored"},
        MalformedList{
            {"EmptyRecordBetween"},
            "1-https://cdn.example/v1.mp4-market://a-Alpha;;2-http://cdn.example/v2.mp4-market://b-Beta",
            1,
            "Cross Ads list refused at record 1 (fewer than four fields); nothing is stored"},
        MalformedList{{"ThreeFields"},
                      "1-https://cdn.example/v1.mp4-market://a",
                      0,
                      "Cross Ads list refused at record 0 (fewer than four fields); nothing is stored"},
        MalformedList{{"IdNotANumber"},
                      "x-https://cdn.example/v1.mp4-market://a-Alpha",
                      0,
                      "Cross Ads list refused at record 0 (the id is not a whole number); nothing is stored"},
        MalformedList{{"IdWithAFraction"},
                      "1.5-https://cdn.example/v1.mp4-market://a-Alpha",
                      0,
                      "Cross Ads list refused at record 0 (the id is not a whole number); nothing is stored"},
        MalformedList{
            {"IdUsedTwice"},
            "1-https://cdn.example/v1.mp4-market://a-Alpha;1-http://cdn.example/v2.mp4-market://b-Beta",
            1,
            "Cross Ads list refused at record 1 (the id 1 is used twice); nothing is stored"},
        // The stored record would not be the one shown: JSON replaces what is not UTF-8.
        MalformedList{
            {"NotUtf8InTheName"},
            "1-https://cdn.example/v1.mp4-market://a-Alpha;2-http://cdn.example/v2.mp4-market://b-B\xe9ta",
            1,
            "Cross Ads list refused at record 1 (it is not UTF-8 text); nothing is stored"},
        MalformedList{{"NotUtf8InTheVideoAddress"},
                      "1-https://cdn.example/\x92.mp4-market://a-Alpha",
                      0,
                      "Cross Ads list refused at record 0 (it is not UTF-8 text); nothing is stored"},
        MalformedList{{"AnOverlongSlash"},
                      "1-https://cdn.example/v1.mp4-market://a\xc0\xaf"
                      "b-Alpha",
                      0,
                      "Cross Ads list refused at record 0 (it is not UTF-8 text); nothing is stored"},
        MalformedList{{"ASurrogate"},
                      "1-https://cdn.example/v1.mp4-market://a-Al\xed\xa0\x80pha",
                      0,
                      "Cross Ads list refused at record 0 (it is not UTF-8 text); nothing is stored"},
        MalformedList{{"CutInsideACharacter"},
                      "1-https://cdn.example/v1.mp4-market://a-Alph\xe2\x82",
                      0,
                      "Cross Ads list refused at record 0 (it is not UTF-8 text); nothing is stored"}),
    engine::testing::CaseName());

// The name holds characters of two, three and four bytes, and it is compared after being read back
// from the stored record, so it has survived the JSON in both directions.
TEST_F(CrossAdsManagerTest, NamesInAnyScriptAreStoredAsGiven) {
    Process("1-https://cdn.example/v1.mp4-market://a-B\xc3\xa9ta \xe2\x82\xac \xf0\x9f\x8e\xae");
    ASSERT_TRUE(manager->LoadCrossAdsInfo(0));
    EXPECT_EQ(manager->LoadCrossAdsInfo(0)->gameName, "B\xc3\xa9ta \xe2\x82\xac \xf0\x9f\x8e\xae");
}

TEST_F(CrossAdsManagerTest, ADashInAFieldStartsTheNextFieldAndAWhiteSpacedIdIsTaken) {
    // The request goes to the address as cut at the dash, so the answer has to be registered for
    // that shorter address.
    Route("https://cdn.example/my", "CUT");
    Process(" 4 -https://cdn.example/my-video.mp4-market://details?id=x-Game-extra");
    ASSERT_EQ(manager->parsed().size(), 1u);
    const CrossAdsInfo& info = manager->parsed()[0];
    EXPECT_EQ(info.id, 4);
    EXPECT_EQ(info.videoUrl, "https://cdn.example/my");
    EXPECT_EQ(info.gameUrl, "video.mp4");
    EXPECT_EQ(info.gameName, "market://details?id=x") << "the fifth field is ignored";
    EXPECT_EQ(CachedText(4), "CUT");
}

TEST_F(CrossAdsManagerTest, VideosAreCachedByIdAndAChangedOrRemovedIdIsReplaced) {
    Process(kTwoGames);
    ASSERT_EQ(Requested().size(), 2u);

    // The same ids at the same indexes with their files: nothing to download.
    Process(kTwoGames);
    EXPECT_EQ(Requested().size(), 2u);

    // A missing file is downloaded again.
    std::filesystem::remove(Cache(2));
    Process(kTwoGames);
    EXPECT_EQ(Requested().size(), 3u);
    EXPECT_EQ(Requested().back(), "http://cdn.example/v2.mp4");
    EXPECT_TRUE(Cached(2));

    // Index 1 changes to id 3: its video is downloaded, and once stored, id 2's file goes.
    net->autoRespond = false;
    // Id 1 keeps its place at index 0 with a different game link, and its video is not requested
    // again: the id decides, not the rest of the record.
    manager->InitCrossAds(
        "1-https://cdn.example/v1.mp4-market://a-Alpha;3-https://cdn.example/v3.mp4-market://c-Gamma");
    world->Step();
    EXPECT_EQ(Requested().back(), "https://cdn.example/v3.mp4");
    EXPECT_TRUE(Cached(2)) << "the old record may still be shown until the new one is complete";
    EXPECT_EQ(manager->LoadCrossAdsInfo(1).value().id, 2);
    // The held answer is delivered here; the frames after it let the manager store the new file
    // and record and remove cache2.mp4.
    net->RespondPending();
    world->Step(2);
    EXPECT_EQ(manager->LoadCrossAdsInfo(1).value().id, 3);
    EXPECT_EQ(CachedText(3), "VIDEO-3");
    EXPECT_EQ(Files(), (std::vector<std::string>{"cache1.mp4", "cache3.mp4"}));

    // A shorter list lowers the count; the video of the game that left goes too.
    net->autoRespond = true;
    Process("1-https://cdn.example/v1.mp4-market://a-Alpha");
    EXPECT_EQ(Total(), 1);
    EXPECT_EQ(Files(), std::vector<std::string>{"cache1.mp4"});
    // The total is two for the first list, one for the removed file and one for id 3. Shortening
    // the list adds none.
    EXPECT_EQ(Requested().size(), 4u);

    // A game still listed at another index keeps its file.
    Process("3-https://cdn.example/v3.mp4-market://c-Gamma;1-https://cdn.example/v1.mp4-market://a-Alpha");
    // The shorter list removed cache3.mp4, so id 3 has to be fetched afresh. Index 0 changes from
    // id 1 to id 3, but cache1.mp4 must stay because id 1 has moved to index 1.
    EXPECT_EQ(Files(), (std::vector<std::string>{"cache1.mp4", "cache3.mp4"}));
    EXPECT_EQ(manager->LoadCrossAdsInfo(0).value().id, 3);
    EXPECT_EQ(manager->LoadCrossAdsInfo(1).value().id, 1);
}

TEST_F(CrossAdsManagerTest, OnlyASuccessWithABodyIsCachedAndStored) {
    Process(kTwoGames);
    // These answers replace the ones registered in SetUp for the same addresses. The second has
    // status 200 but no body, which must count as a failure too.
    Route("https://cdn.example/v1.mp4", "", 404);
    Route("http://cdn.example/v2.mp4", "");
    // With the files still present the manager would have nothing to download, and the failing
    // answers would not be used.
    std::filesystem::remove(Cache(1));
    std::filesystem::remove(Cache(2));
    world->log().Clear();
    Process("1-https://cdn.example/v1.mp4-market://a-Alpha;2-http://cdn.example/v2.mp4-market://b-Beta");
    EXPECT_TRUE(world->log().Contains("Download Error: HTTP/1.1 404 Not Found"));
    EXPECT_TRUE(world->log().Contains("Download Error: the response body is empty"));
    EXPECT_FALSE(world->log().Contains("Completed Download!"));
    EXPECT_TRUE(Files().empty());
    EXPECT_EQ(manager->LoadCrossAdsInfo(0).value().gameUrl, "market://details?id=com.alpha")
        << "the old record stays";
    EXPECT_EQ(manager->LoadCrossAdsInfo(1).value().gameUrl, "https://play.example/beta");

    // A stored record that does not read back is logged and downloaded again.
    engine::Prefs::SetString("CROSS_ADS_INFO0", "{\"id\": \"one\"}");
    Route("https://cdn.example/v1.mp4", "VIDEO-1");
    Process("1-https://cdn.example/v1.mp4-market://a-Alpha");
    EXPECT_TRUE(world->log().Contains("Can't load Cross Ads Info"));
    EXPECT_EQ(CachedText(1), "VIDEO-1");
    EXPECT_EQ(manager->LoadCrossAdsInfo(0).value().id, 1);
}

TEST_F(CrossAdsManagerTest, ThePanelShowsADownloadedVideoAfterItsDelayAndNothingBefore) {
    engine::SceneObject* screen = world->Create("Screen");
    engine::SceneObject* footer = world->Create("Footer", screen);
    // A sibling after the footer is needed so that the move to the last place can be seen: the
    // footer starts as child 0 and must end as child 1.
    world->Create("Later", screen);
    TORVEXA::CrossAdsPrefab* panel = &engine::testing::Must(manager->panel());
    engine::SceneObject* frame = &engine::testing::Must(panel->viewFrame.Get());
    EXPECT_FALSE(engine::testing::Must(panel->gameObject()).activeSelf()) << "hidden after the set-up";

    // Nothing downloaded yet: the panel stands in the container with nothing visible.
    world->log().Clear();
    manager->ShowCrossAds(footer->transform(), 0.5f);
    EXPECT_EQ(screen->transform()->GetChild(1), footer->transform()) << "drawn above its siblings";
    EXPECT_EQ(panel->transform()->parent(), footer->transform());
    EXPECT_TRUE(engine::testing::Must(panel->gameObject()).activeSelf());
    // This is three times the delay of 0.5 seconds, so a reveal that was merely late would show up
    // in the checks.
    world->StepSeconds(1.5);
    EXPECT_FALSE(frame->activeSelf());
    EXPECT_FALSE(engine::testing::Must(manager->player()).isPlaying());
    EXPECT_TRUE(Lines().empty());

    Process("2-http://cdn.example/v2.mp4-https://play.example/beta-Beta");
    manager->ShowCrossAds(footer->transform(), 0.5f);
    manager->HideCrossAds();  // does not stop the reveal under way
    // 0.45 seconds is just short of the 0.5-second delay, and the next 0.1 takes the total to
    // 0.55, just past it. The last 0.4 seconds leave time for the frame to reach full scale and
    // opacity.
    world->StepSeconds(0.45);
    EXPECT_FALSE(frame->activeSelf());
    world->StepSeconds(0.1);
    EXPECT_TRUE(frame->activeSelf());
    EXPECT_TRUE(panel->objCrossAds->activeSelf());
    EXPECT_TRUE(engine::testing::Must(manager->player()).isPlaying());
    EXPECT_TRUE(engine::testing::Must(manager->player()).isLooping);
    // The list has one record, at index 0, but the player's file is named by its id, 2.
    EXPECT_EQ(engine::testing::Must(manager->player()).url, Cache(2));
    EXPECT_EQ(panel->textGameName->text, "Beta");
    world->StepSeconds(0.4);
    EXPECT_EQ(frame->transform()->localScale(), engine::Vector3(1, 1, 1));
    EXPECT_FLOAT_EQ(frame->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
}

TEST_F(CrossAdsManagerTest, TheTapOpensTheShownGamesStoreLinkOnlyOnlineAndOnlyForWebOrStoreLinks) {
    engine::SceneObject* footer = world->Create("Footer");
    TORVEXA::CrossAdsPrefab* panel = manager->panel();
    manager->ShowCrossAds(footer->transform(), 0);
    // The tap is tried online and then offline with no game shown. The offline one must not even
    // write the connection message, so the text stays empty.
    panel->ClickCrossAds();
    world->SetReachable(false);
    panel->ClickCrossAds();
    EXPECT_TRUE(engine::Application::OpenedURLs().empty()) << "no game shown: the tap does nothing";
    EXPECT_EQ(panel->textGameName->text, "");

    world->SetReachable(true);
    Process("2-http://cdn.example/v2.mp4-https://play.example/beta-Beta");
    manager->ShowCrossAds(footer->transform(), 0);
    // Even with a delay of 0 the test gives the reveal frames to run before it taps.
    world->Step(2);
    panel->ClickCrossAds();
    EXPECT_EQ(engine::Application::OpenedURLs(), std::vector<std::string>{"https://play.example/beta"});

    world->SetReachable(false);
    panel->ClickCrossAds();
    // The offline message takes the place of the game name, and the count of opened links stays at
    // the one from the earlier tap.
    EXPECT_EQ(panel->textGameName->text, "Connect Internet!");
    EXPECT_EQ(engine::Application::OpenedURLs().size(), 1u);

    // A link from remote data that is not a web or store link is never opened.
    world->SetReachable(true);
    Route("https://cdn.example/v9.mp4", "VIDEO-9");
    // The link contains no '-', so it stays one field and reaches the record whole; the check on
    // the link comes at the tap.
    Process("9-https://cdn.example/v9.mp4-javascript:alert(1)-Nine");
    manager->ShowCrossAds(footer->transform(), 0);
    world->Step(2);
    // Without this check the test could pass for the wrong reason, since a tap with no game shown
    // opens nothing either.
    ASSERT_TRUE(manager->shown());
    ASSERT_EQ(manager->shown()->id, 9);
    panel->ClickCrossAds();
    EXPECT_EQ(engine::Application::OpenedURLs().size(), 1u);
    EXPECT_TRUE(
        world->log().Contains("Cross Ads: refused to open a link that is not http, https or a store link"));
}

}  // namespace
