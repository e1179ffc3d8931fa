/*
 * Converts between registered types and JSON by handing the work to the data layer's record
 * functions. Reading goes from text to parsed JSON, then to a compiled record, and last onto the
 * object; parse and load errors come back as false with an optional message.
 */
#include "engine/Json.hpp"

#include "engine/Engine.hpp"
#include "engine/Log.hpp"

namespace engine {

data::OrderedJson JsonUtility::ToJsonValue(const TypeInfo& type, const void* self) {
    data::WriteContext ctx{&Registry::Instance()};
    return data::WriteRecord(type, self, ctx);
}

std::string JsonUtility::ToJson(const TypeInfo& type, const void* self, bool prettyPrint) {
    // Invalid UTF-8 in a string is replaced rather than thrown: ToJson never fails on content.
    return ToJsonValue(type, self)
        .dump(prettyPrint ? 4 : -1, ' ', false, data::OrderedJson::error_handler_t::replace);
}

bool JsonUtility::FromJsonValue(const TypeInfo& type, void* self, const data::Json& json,
                                std::string* error) {
    data::CompileContext ctx(Registry::Instance(), nullptr);
    try {
        // Compiling is not given self, so JSON that fails here leaves the object unchanged.
        data::CompiledRecord record = data::CompileRecord(json, ctx, type);
        data::ApplyContext apply;
        // Without a running engine the apply context keeps its default scene.
        if (Engine* e = Engine::Current()) apply.scene = &e->scene();
        data::ApplyRecord(self, record, apply);
        return true;
    } catch (const data::LoadError& e) {
        if (error) *error = e.pointer() + ": " + e.message();
        return false;
    }
}

bool JsonUtility::FromJsonOverwrite(const TypeInfo& type, void* self, const std::string& json,
                                    std::string* error) {
    data::Json j;
    try {
        j = data::Json::parse(json);
    } catch (const data::Json::exception& e) {
        if (error) *error = std::string("invalid JSON: ") + e.what();
        return false;
    }
    return FromJsonValue(type, self, j, error);
}

// Both logs the message and returns it, so the caller can pass on the same text.
std::string JsonUtility::Unregistered(const std::type_info& type) {
    std::string message = "JsonUtility: type " + TypeName(type) + " is not registered";
    Log::Error(message);
    return message;
}

}  // namespace engine
