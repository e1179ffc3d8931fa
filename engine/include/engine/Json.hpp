#pragma once
// Plain records (and components) to and from JSON through their registered descriptions.
//
//   struct CrossAdsInfo { int id = 0; std::string videoUrl, gameUrl, gameName;
//       static void Describe(engine::TypeBuilder<CrossAdsInfo>& t) { t.Field("id", &CrossAdsInfo::id); ... }
//       };
//   std::string text = engine::JsonUtility::ToJson(info);   // {"id":7,"videoUrl":"..."} in field order
//   std::optional<CrossAdsInfo> back = engine::JsonUtility::FromJson<CrossAdsInfo>(text);
//
// ToJson writes every described field in declaration order; a component is written with the
// fields of its exact registered type. References are written as absolute scene paths. FromJson
// starts from a fresh record, sets the members present, keeps the defaults of the others, and
// refuses (false or nullopt, with the reason in `error`) text that is not a JSON object, holds an
// unknown member or a value of the wrong type. It logs nothing: the caller decides. An
// unregistered type is a programming error: ToJson logs it and returns an empty text.
#include <optional>
#include <string>
#include <typeinfo>

#include "engine/Registry.hpp"

namespace engine {

class JsonUtility {
public:
    template <class T>
    static std::string ToJson(const T& value, bool prettyPrint = false) {
        const TypeInfo* type = TypeOf(value);
        if (!type) {
            Unregistered(typeid(value));
            return {};
        }
        return ToJson(*type, SelfOf(*type, value), prettyPrint);
    }

    template <class T>
    static bool FromJsonOverwrite(const std::string& json, T& target, std::string* error = nullptr) {
        const TypeInfo* type = TypeOf(target);
        if (!type) {
            if (error) *error = Unregistered(typeid(target));
            return false;
        }
        return FromJsonOverwrite(*type, const_cast<void*>(SelfOf(*type, target)), json, error);
    }

    template <class T>
    static std::optional<T> FromJson(const std::string& json, std::string* error = nullptr) {
        static_assert(!std::is_base_of_v<Object, T>, "components are read with FromJsonOverwrite");
        T value{};
        if (!FromJsonOverwrite(json, value, error)) return std::nullopt;
        return value;
    }

    // Type-erased forms: `self` points to an instance of `type`.
    static std::string ToJson(const TypeInfo& type, const void* self, bool prettyPrint = false);
    static data::OrderedJson ToJsonValue(const TypeInfo& type, const void* self);
    static bool FromJsonOverwrite(const TypeInfo& type, void* self, const std::string& json,
                                  std::string* error = nullptr);
    static bool FromJsonValue(const TypeInfo& type, void* self, const data::Json& json,
                              std::string* error = nullptr);

private:
    template <class T>
    static const TypeInfo* TypeOf(const T& value) {
        if constexpr (std::is_polymorphic_v<T>)
            return Registry::Instance().Find(typeid(value));
        else
            return Registry::Instance().Find(typeid(T));
    }
    template <class T>
    static const void* SelfOf(const TypeInfo& type, const T& value) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return type.FromObject(const_cast<Object*>(static_cast<const Object*>(&value)));
        } else if constexpr (std::is_polymorphic_v<T>) {
            return dynamic_cast<const void*>(&value);  // the most-derived object, as its fields expect
        } else {
            return &value;
        }
    }
    // Logs the misuse and returns its text.
    static std::string Unregistered(const std::type_info& type);
};

}  // namespace engine
