/*
 * Checks the type descriptions in the Registry: what a derived type inherits, the defaults it
 * reports, and which registrations are refused. The tests find a TypeInfo by name or by C++ type,
 * pick a field or method from it and use that on a live component. Registry::Instance() is shared,
 * so what one test registers is still there for the next, and the fixture simply registers its
 * types again each time.
 */
#include <gtest/gtest.h>

#include "DataTestTypes.hpp"
#include "engine/testing/TestWorld.hpp"

using namespace engine;
using namespace datatest;
using engine::testing::TestWorld;

namespace {

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestTypes(); }
    TestWorld world;
    Registry& reg = Registry::Instance();
};

TEST_F(RegistryTest, DerivedTypesInheritFieldsAndOperationsAndMayReplaceThem) {
    const TypeInfo* loud = reg.Find("LoudProbe");
    const TypeInfo* probe = reg.Find<Probe>();
    ASSERT_TRUE(loud && probe);
    EXPECT_EQ(loud->base(), probe);
    EXPECT_TRUE(loud->IsA(*probe));
    EXPECT_TRUE(loud->IsA(*reg.Find("Behaviour")));
    EXPECT_FALSE(probe->IsA(*loud));
    EXPECT_TRUE(loud->CanCreate());
    // Being registered does not make a type creatable: Behaviour and Transform can be looked up by
    // name, but CanCreate refuses both.
    EXPECT_FALSE(reg.Find("Behaviour")->CanCreate());
    EXPECT_FALSE(reg.Find("Transform")->CanCreate());

    // Inherited fields come first, in declaration order, the type's own after them.
    ASSERT_NE(loud->FindField("enabled"), nullptr);
    ASSERT_NE(loud->FindField("label"), nullptr);
    ASSERT_NE(loud->FindField("volume"), nullptr);
    EXPECT_EQ(loud->fields().front()->name(), "enabled");
    EXPECT_EQ(loud->fields().back()->name(), "volume");
    EXPECT_EQ(loud->FindField("steps")->typeName(), "vector<Step>");
    EXPECT_EQ(loud->FindField("otherProbe")->typeName(), "Ref<Probe>");
    EXPECT_EQ(loud->FindField("mode")->typeName(), "enum Mode");
    EXPECT_EQ(loud->FindField("clip")->typeName(), "AudioClip");
    EXPECT_EQ(loud->FindField("onToggle")->typeName(), "Event<bool>");

    // The base's field works on the derived object through the derived description.
    SceneObject* o = world.Create("O");
    auto* lp = o->AddComponent<LoudProbe>();
    lp->label = "x";
    data::OrderedJson out;
    // Field calls take the pointer that FromObject makes from the component, not the component
    // pointer itself.
    loud->FindField("label")->Write(loud->FromObject(lp), out, data::WriteContext{&reg});
    EXPECT_EQ(out, "x");

    // Operations: the replaced one calls the derived function, the others are the base's.
    loud->FindMethod("Ping")->Invoke(*lp, {});
    loud->FindMethod("Add")->Invoke(*lp, EventArg{3});
    EXPECT_EQ(lp->calls, (std::vector<std::string>{"Ping2", "Add 3"}));
    EXPECT_EQ(loud->FindMethod("Touch")->argKind(), ArgKind::Object);
    EXPECT_EQ(loud->FindMethod("Say")->argKind(), ArgKind::String);
    EXPECT_EQ(reg.Find("SceneObject")->FindMethod("SetActive")->argKind(), ArgKind::Bool);
}

TEST_F(RegistryTest, DefaultsAreWhatAFreshInstanceHolds) {
    auto d = reg.Find<Step>()->Defaults(reg);
    // The whole text is compared, so adding, removing or reordering a field of Step changes the
    // expected string. The enum is written as its number.
    EXPECT_EQ(d.dump(), R"({"mode":0,"count":0,"weight":0.5,"label":"","where":null,"shows":[],"done":[]})");
    auto n = reg.Find<NetSettings>()->Defaults(reg);
    EXPECT_EQ(n["version"], "1.0");
    EXPECT_EQ(n["retries"], 3);
    auto p = reg.Find<Probe>()->Defaults(reg);
    EXPECT_EQ(p["enabled"], true);
    EXPECT_EQ(p["color"].dump(), R"({"r":1.0,"g":1.0,"b":1.0,"a":1.0})");
    // Behaviour cannot be created, so there is no fresh instance to read and the result is null.
    EXPECT_TRUE(reg.Find("Behaviour")->Defaults(reg).is_null());
}

TEST_F(RegistryTest, RegisteringAgainIsHarmlessButNamesAndTypesCannotBeShared) {
    const TypeInfo* before = reg.Find<Probe>();
    RegisterTestTypes();
    // The address stays the same, so TypeInfo pointers taken before a repeated registration remain
    // usable.
    EXPECT_EQ(reg.Find<Probe>(), before);
    EXPECT_EQ(before->fields().size(), reg.Find<Probe>()->fields().size());
    EXPECT_THROW(reg.Register<Marker>("SomethingElse"), std::logic_error);
    // Here the name is taken by another type, whereas the line above gives a second name to a
    // known type. The extra parentheses keep the macro from splitting its argument at the
    // template's comma.
    EXPECT_THROW((reg.Register<Stranger, Behaviour>("Probe")), std::logic_error);
    // Probe is registered but Orphan is not, so a known grandparent is not enough for OrphanChild.
    struct Orphan : Probe {};
    struct OrphanChild : Orphan {};
    EXPECT_THROW((reg.Register<OrphanChild, Orphan>("OrphanChild")), std::logic_error)
        << "the base must be registered first";
}

TEST_F(RegistryTest, EnabledFromDataGoesThroughSetEnabled) {
    SceneObject* o = world.Create("O");
    auto* p = o->AddComponent<Probe>();
    // Cleared after the component is added, so that the journal holds just what applying the field
    // causes.
    Journal().clear();
    const TypeInfo* type = reg.Find<Probe>();
    data::CompileContext ctx(reg, nullptr);
    // A value from data goes in by two steps: Compile turns the JSON into a prepared value, and
    // Apply puts that on the object.
    auto compiled = type->FindField("enabled")->Compile(false, ctx);
    type->FindField("enabled")->Apply(type->FromObject(p), *compiled, data::ApplyContext{});
    EXPECT_FALSE(p->enabled());
    // Writing the flag directly would also make enabled() false but would leave the journal empty;
    // the entry shows that the callback ran.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"OnDisable O"}));
}

}  // namespace
