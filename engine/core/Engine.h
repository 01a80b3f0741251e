#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace KestroEngine {

class Component;
class SceneObject;
class Scene;
class RoutineScheduler;

// Services of the engine layer that run at fixed points of the frame (physics, the UI event system,
// layout) hook in here rather than being components.
enum class FrameStage {
    AfterFixedStep,  // after each fixed step's FixedUpdate: physics step, then trigger events
    Input,           // input and pointer events
    AfterUpdate,     // after Update and routines, before LateUpdate
    BeforeEndOfFrame, // after LateUpdate: layout and canvas updates
    Render            // after BeforeEndOfFrame: cameras render
};

// The frame loop. One engine exists at a time; tests make one with a manual clock.
//
// Each frame: main-thread queue and messages, time, fixed steps (FixedUpdate, then AfterFixedStep
// hooks), Input hooks, first-frame hooks (Start), Update, routines, AfterUpdate hooks, LateUpdate,
// BeforeEndOfFrame hooks, Render hooks, then the end of frame: timed and queued destroys.
class Engine {
public:
    explicit Engine(std::unique_ptr<Clock> clock = std::make_unique<RealClock>());
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    // Destroys every scene object and ends every routine.
    ~Engine();

    static Engine& current();
    static Engine* currentOrNull() noexcept;

    Clock& clock() noexcept { return *m_clock; }
    TimeState& time() noexcept { return m_time; }
    RoutineScheduler& routines() noexcept { return *m_routines; }

    // Runs one frame.
    void Step();
    // Runs frames at the target frame rate until Application::Quit, `maxFrames` frames or `maxSeconds` of
    // real time (negative: no limit). Returns the number of frames run.
    int64_t Run(int64_t maxFrames = -1, double maxSeconds = -1.0);

    Scene& activeScene() noexcept { return *m_activeScene; }
    void SetActiveScene(Scene& scene) noexcept { m_activeScene = &scene; }
    // Scene of the objects that survive scene loads.
    Scene& survivorScene() noexcept { return *m_survivors; }
    std::vector<Scene*> scenes() const;
    Scene& CreateScene(std::string name);
    // Destroys a scene's objects and forgets the scene.
    void UnloadScene(Scene& scene);

    // Destroyed at the end of the frame, or after `delay` seconds of game time.
    void Destroy(Object* object, float delay = 0.0f);
    // Runs the disable and destruction hooks now and detaches the object.
    void DestroyImmediate(Object* object);

    int AddStageHook(FrameStage stage, std::function<void()> hook);
    void RemoveStageHook(int id);

    // Thread-safe: delivers `method(argument)` to the scene object named `objectName` on the main thread at
    // the start of the next frame.
    void PostMessage(std::string objectName, std::string method, std::string argument);

    void SetPaused(bool paused);
    bool paused() const noexcept { return m_paused; }
    // Tells every component the application quits.
    void NotifyQuit();

    // First active scene object with that name, in the active scene, then other scenes, then survivors.
    SceneObject* FindObject(std::string_view name) const;

    // Bookkeeping used by scene objects and components.
    void OnComponentEnabled(Component& component);
    void OnComponentDisabled(Component& component);
    void QueueStart(Component& component);
    void RunHook(Component& component, void (Component::*hook)());

private:
    struct StageHook {
        int id;
        FrameStage stage;
        std::function<void()> hook;
    };
    struct TimedDestroy {
        double at;
        Ref<Object> object;
    };

    void BeginFrameTime();
    void RunFixedSteps();
    void RunStage(FrameStage stage);
    void RunStarts();
    template <class Hook>
    void RunList(std::vector<Component*>& list, Hook hook);
    void Enlist(Component& component);
    void EndOfFrame();
    void Compact(std::vector<Component*>& list, int Component::*slot);
    void DeliverMessages();
    void DestroySceneObjectNow(SceneObject& object);
    void DestroyComponentNow(Component& component);

    std::unique_ptr<Clock> m_clock;
    TimeState m_time;
    std::unique_ptr<RoutineScheduler> m_routines;
    std::vector<std::unique_ptr<Scene>> m_scenes;
    Scene* m_activeScene = nullptr;
    Scene* m_survivors = nullptr;

    std::vector<Component*> m_update, m_late, m_fixed;  // not owning: slots cleared on disable
    bool m_updateDirty = false, m_lateDirty = false, m_fixedDirty = false;
    std::vector<Ref<Component>> m_pendingStarts;
    std::vector<Ref<Object>> m_destroyQueue;
    std::vector<TimedDestroy> m_timedDestroys;
    std::vector<StageHook> m_stageHooks;
    // Objects destroyed during the frame stay allocated until its end, so a frame list never dangles.
    std::vector<Ref<Object>> m_graveyard;
    int m_nextHookId = 1;
    bool m_paused = false;
    bool m_tearingDown = false;

    struct Messages;
    std::unique_ptr<Messages> m_messages;
};

// Free forms used throughout the host.
void Destroy(Object* object, float delay = 0.0f);
inline void Destroy(const Ref<Object>& object, float delay = 0.0f) { Destroy(object.get(), delay); }
void DestroyImmediate(Object* object);
// Moves a root scene object (or the root of `object`) into the survivor scene.
void DontDestroyOnLoad(SceneObject* object);

}  // namespace KestroEngine
