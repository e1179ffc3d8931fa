#include <string_view>
#include <unordered_set>

#include "engine/DataCodec.hpp"

namespace engine::data {

namespace {

// The open arrays and objects while parsing, for the path of an error and the keys seen so far.
struct Frame {
    bool array = false;
    size_t index = 0;
    std::string key;
    std::unordered_set<std::string> keys;
};

std::string PathOf(const std::vector<Frame>& frames) {
    CompileContext::Tokens tokens;
    for (const Frame& f : frames) tokens.push_back(f.array ? std::to_string(f.index) : f.key);
    return CompileContext::PointerOf(tokens);
}

}  // namespace

Json ParseContent(const std::string& text) {
    std::vector<Frame> frames;
    auto completed = [&frames] {
        if (!frames.empty() && frames.back().array) ++frames.back().index;
    };
    auto open = [&frames](bool array) {
        if (frames.size() >= kMaxContentDepth)
            throw LoadError(PathOf(frames),
                            "nested deeper than " + std::to_string(kMaxContentDepth) + " levels");
        frames.emplace_back();
        frames.back().array = array;
    };
    using Event = Json::parse_event_t;
    return Json::parse(text, [&](int, Event event, Json& parsed) {
        switch (event) {
            case Event::object_start:
                open(false);
                break;
            case Event::array_start:
                open(true);
                break;
            case Event::key: {
                Frame& f = frames.back();
                f.key = parsed.get_ref<const std::string&>();
                if (!f.keys.insert(f.key).second)
                    throw LoadError(PathOf(frames), "the key '" + f.key + "' is given twice in one object");
                break;
            }
            case Event::object_end:
            case Event::array_end:
                frames.pop_back();
                completed();
                break;
            case Event::value:
                completed();
                break;
        }
        return true;
    });
}

}  // namespace engine::data
