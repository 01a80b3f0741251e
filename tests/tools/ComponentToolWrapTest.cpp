/*
 * Calls ComponentTool from Lua and checks that arguments and results cross the binding correctly.
 * The fixture registers the wrapped functions, the test puts a few scene objects into script
 * globals, and Eval returns the text of a script result for comparison. Later expressions depend
 * on changes made by earlier ones, so their order matters. The last part feeds in wrong arguments
 * and checks the error messages.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"
#include "tests/tools/LogRecorder.h"
#include "tests/tools/ToolsWrapsFixture.h"
#include "tools/ComponentToolWrap.h"
#include "ui/ScreenTool.h"

namespace {

using namespace KestroEngine;

class ComponentToolWrapTest : public ToolsTest::ToolsWrapsTest {
protected:
    void RegisterWraps(KestroLua::Registrar& reg) override { ComponentToolWrap::Register(reg); }
};

TEST_F(ComponentToolWrapTest, FindsAndChangesObjectsByPath) {
    Ref<SceneObject> canvas = SceneObject::Create("canvas");
    Ref<SceneObject> window = SceneObject::Create("window");
    Ref<SceneObject> button = SceneObject::Create("button");
    window->transform().SetParent(&canvas->transform(), false);
    button->transform().SetParent(&window->transform(), false);
    // Switched off so that the path lookups have to pass through an inactive object, and so that
    // the first SafeSetActive below has something to change.
    window->SetActive(false);
    Ref<SceneObject> eye = SceneObject::Create("eye");
    Camera* camera = static_cast<Camera*>(eye->AddComponent("Camera"));
    ASSERT_NE(camera, nullptr);
    // Passed as the Component base, yet SafeGoScreenPos later accepts this global as a Camera and
    // rejects a Transform, so the check goes by the object's real type.
    SetGlobal("camera", static_cast<Component*>(camera));
    SetGlobal("canvas", canvas.get());
    harness.Step();

    KestroTest::LogRecorder log;
    EXPECT_EQ(Eval("ComponentTool.SafeFindGo('canvas/window/button', false).name"), "button");
    EXPECT_EQ(Eval("ComponentTool.GetGoPath(ComponentTool.SafeFindGo('canvas/window/button', false))"),
              "canvas/window/button");
    EXPECT_EQ(Eval("ComponentTool.SafeFindGo('canvas/nowhere', false)"), "nil");
    EXPECT_TRUE(log.entries.empty());
    // Component types are given by name in a script. Reading sceneObject.name from the result
    // shows which object the component was found on.
    EXPECT_EQ(Eval("ComponentTool.FindFromName(canvas.transform, 'button', 'Transform').sceneObject.name"),
              "button");
    EXPECT_EQ(Eval("ComponentTool.FindFromNameStart(canvas.transform, 'wind', 'Transform').sceneObject.name"),
              "window");
    // A nil type is accepted and gives nil, whereas an unknown type name raises an error, as the
    // first entry of the error table shows.
    EXPECT_EQ(Eval("ComponentTool.FindFromPath(canvas.transform, 'window/button', nil)"), "nil");
    EXPECT_EQ(Eval("ComponentTool.SafeSetActive('canvas/window', true)"), "true");
    EXPECT_EQ(Eval("ComponentTool.SafeSetActive('canvas/window', true)"), "false");
    EXPECT_EQ(Eval("ComponentTool.SafeGetActive('canvas/window')"), "true");
    EXPECT_EQ(Eval("ComponentTool.SafeSetPos('canvas/window', Vector3(1, 2, 3), true)"), "true");
    EXPECT_EQ(Eval("ComponentTool.SafeGetPos('canvas/window', true) == Vector3(1, 2, 3)"), "true");
    EXPECT_EQ(Eval("ComponentTool.SafeGetPos('missing', false) == Vector3(0, 0, 0)"), "true");
    // The warning comes from the SafeGetPos call on 'missing'. The failed SafeFindGo further up
    // passed false and logged nothing.
    EXPECT_TRUE(log.Has("safeFindGo failed: missing", LogType::Warning));
    EXPECT_EQ(Eval("ComponentTool.SafeGetComponent('canvas', 'Camera')"), "nil");
    EXPECT_TRUE(log.Contains("safeGetComponent failed: canvas com: Camera"));
    Run("ComponentTool.SetAllLayer(canvas.transform, 5)");
    EXPECT_EQ(button->layer(), 5);

    // The camera sits at the origin looking down +z: a point behind it is parked, offset to the centre.
    canvas->transform().setPosition({0, 0, -5});
    // Half the scaled screen size is taken off because results are measured from the screen
    // centre. A scaled width of 1000, for instance, would give 99999 - 500 = 99499.
    const float culledX = 99999.0f - ScreenTool::scaleWidth() * 0.5f;
    const float culledY = 99999.0f - ScreenTool::scaleHeight() * 0.5f;
    EXPECT_EQ(Eval("ComponentTool.SafeGoScreenPos('canvas', camera) == Vector3(" + std::to_string(culledX) +
                   ", " + std::to_string(culledY) + ", 0)"),
              "true");
    // Now the point lies in front of the camera on its viewing axis, so it falls on the screen
    // centre, which is (0, 0, 0) once the offset is applied.
    canvas->transform().setPosition({0, 0, 5});
    EXPECT_EQ(Eval("ComponentTool.SafeGoScreenPos('canvas', camera) == Vector3(0, 0, 0)"), "true");

    struct Case {
        std::string chunk;
        std::string message;
    };
    // Each entry pairs a faulty call with the message it must produce: an unknown type name, a
    // wrong Lua type, a wrong component type, a missing argument and one too many.
    const Case cases[] = {
        {"ComponentTool.SafeGetComponent('canvas', 'NoSuchType')",
         "bad argument #2 to 'SafeGetComponent' (no component type named 'NoSuchType')"},
        {"ComponentTool.SafeAddComponent('canvas', 42)",
         "bad argument #2 to 'SafeAddComponent' (component type name expected, got number)"},
        {"ComponentTool.SafeGoScreenPos('canvas', canvas.transform)",
         "bad argument #2 to 'SafeGoScreenPos' (Camera expected, got Transform)"},
        {"ComponentTool.SafeSetActive('canvas')",
         "bad argument #2 to 'SafeSetActive' (boolean expected, got no value)"},
        {"ComponentTool.GetGoPath(canvas, 1)",
         "wrong number of arguments to 'GetGoPath' (1 expected, got 2)"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.chunk);
        // Only a part of the error is looked for, so text around it, such as a chunk position,
        // does not matter.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.chunk << " gave " << error;
    }
}

}  // namespace
