/*
 * Runs the frame loop and owns the scenes, the routines and the lifecycle of components. Enabling
 * a component queues its Start, and once started it joins the update, late and fixed lists that
 * Step walks. Destroy only queues an object; EndOfFrame carries the destruction out, closes the
 * gaps left in the lists and then releases the graveyard, which keeps destroyed objects in memory
 * until no pass can still reach them. Apart from the mutex-guarded message queue, this state has
 * no locking and belongs to the thread that calls Step.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include "engine/assets/BuiltinResources.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace KestroEngine {

namespace {
// Set by the constructor and cleared as the destructor's last step, so hooks that run during
// teardown still find the engine.
Engine* g_current = nullptr;
}

struct Engine::Messages {
    struct Message {
        std::string object, method, argument;
    };
    std::mutex mutex;
    std::vector<Message> pending;
};

Engine::Engine(std::unique_ptr<Clock> clock)
    : m_clock(std::move(clock)),
      m_routines(std::make_unique<RoutineScheduler>()),
      m_messages(std::make_unique<Messages>()) {
    // Thrown before g_current is assigned, so the running engine stays registered.
    if (g_current) throw std::logic_error("an engine is already running");
    g_current = this;
    RegisterEngineTypes();
    m_time.realStart = m_clock->Now();
    m_time.lastFrameReal = m_time.realStart;
    m_activeScene = &CreateScene("Main");
    m_survivors = &CreateScene("DontDestroyOnLoad");
}

Engine::~Engine() {
    // No EndOfFrame follows, so from here on destruction releases objects at once instead of
    // parking them in the graveyard.
    m_tearingDown = true;
    m_routines->StopAll();
    // The built-in templates are detached trees this engine made; destroying them breaks their cycles.
    BuiltinResources::Clear();
    for (auto& scene : m_scenes) {
        // Destroying a root takes it out of the scene's own list, so the loop walks a copy.
        auto roots = scene->m_roots;
        for (auto& root : roots) DestroyImmediate(root.get());
    }
    m_destroyQueue.clear();
    m_timedDestroys.clear();
    m_pendingStarts.clear();
    m_graveyard.clear();
    m_scenes.clear();
    PhysicsWorld::Release();
    m_stageHooks.clear();
    g_current = nullptr;
}

Engine& Engine::current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

Engine* Engine::currentOrNull() noexcept {
    return g_current;
}

Scene& Engine::CreateScene(std::string name) {
    // Static, so handles do not repeat when a second engine is made in the same process.
    static int nextHandle = 1;
    m_scenes.push_back(std::make_unique<Scene>(std::move(name), nextHandle++));
    return *m_scenes.back();
}

std::vector<Scene*> Engine::scenes() const {
    std::vector<Scene*> out;
    for (auto& s : m_scenes)
        if (s.get() != m_survivors) out.push_back(s.get());
    return out;
}

void Engine::UnloadScene(Scene& scene) {
    if (&scene == m_survivors) throw std::logic_error("the survivor scene cannot be unloaded");
    // Unloading destroys the objects at once rather than through the queue. The copy is needed
    // because each root leaves the scene's list as it is destroyed.
    auto roots = scene.m_roots;
    for (auto& root : roots) DestroyImmediate(root.get());
    scene.m_loaded = false;
    auto it = std::find_if(m_scenes.begin(), m_scenes.end(), [&](auto& s) { return s.get() == &scene; });
    // Keeps the scene alive until the function returns, so it can still be compared with the
    // active one after leaving the list.
    std::unique_ptr<Scene> gone = std::move(*it);
    m_scenes.erase(it);
    if (m_activeScene == gone.get()) {
        auto remaining = scenes();
        // There must be an active scene at all times, since FindObject dereferences it. The oldest
        // remaining scene takes over, or a new empty one.
        m_activeScene = remaining.empty() ? &CreateScene("Main") : remaining.front();
    }
}

// ---- frame ----

void Engine::Step() {
    // Queued calls and messages run before the clock advances, so they still see the previous
    // frame's time values.
    MainThreadQueue::Main().Drain();
    DeliverMessages();
    BeginFrameTime();
    Input::BeginFrame();
    RunFixedSteps();
    RunStage(FrameStage::Input);
    // Starts come before the update pass, so a component gets Start and its first Update in the
    // same frame. Its first FixedUpdate waits for a later frame, as the fixed steps have already
    // run.
    RunStarts();
    RunList(m_update, [](Component* c) { c->Update(); });
    m_routines->Resume(m_time);
    RunStage(FrameStage::AfterUpdate);
    RunList(m_late, [](Component* c) { c->LateUpdate(); });
    RunStage(FrameStage::BeforeEndOfFrame);
    RunStage(FrameStage::Render);
    EndOfFrame();
}

// A negative limit means no limit, and 0 frames runs none. Limits are tested between frames, so a
// frame that has begun is finished.
int64_t Engine::Run(int64_t maxFrames, double maxSeconds) {
    int64_t frames = 0;
    double start = m_clock->Now();
    while (!Application::quitRequested()) {
        if (maxFrames >= 0 && frames >= maxFrames) break;
        if (maxSeconds >= 0 && m_clock->Now() - start >= maxSeconds) break;
        double frameStart = m_clock->Now();
        Step();
        ++frames;
        int fps = Application::targetFrameRate();
        // Measured from the start of the frame, so the work counts towards it: at 50 fps a frame
        // that took 0.005 s waits another 0.015 s.
        if (fps > 0) m_clock->SleepUntil(frameStart + 1.0 / fps);
    }
    return frames;
}

void Engine::BeginFrameTime() {
    double now = m_clock->Now();
    double real = now - m_time.lastFrameReal;
    if (real < 0) real = 0;
    m_time.lastFrameReal = now;
    if (m_time.frameCount == 0) real = 0;  // the first frame has no previous one
    // A long gap is cut, not spread over later frames, because lastFrameReal has already moved on.
    // With a maximum of 0.1 and a time scale of 0.5, a gap of 0.4 s gives 0.1 unscaled and 0.05
    // scaled.
    float unscaled = static_cast<float>(std::min<double>(real, m_time.maximumDeltaTime));
    m_time.unscaledDeltaTime = unscaled;
    m_time.deltaTime = unscaled * m_time.timeScale;
    m_time.unscaledTime += unscaled;
    m_time.time += m_time.deltaTime;
    ++m_time.frameCount;
}

void Engine::RunFixedSteps() {
    if (m_time.fixedDeltaTime <= 0) return;
    // Bounded so a long stall cannot cascade into endless catch-up steps.
    int steps = 0;
    // With a step of 0.02, fixedTime 1.00 and time 1.05, two steps run, to 1.02 and 1.04, and the
    // remaining 0.01 carries over. The small tolerance keeps rounding from delaying a step that is
    // due.
    while (m_time.fixedTime + m_time.fixedDeltaTime <= m_time.time + 1e-9 && steps < 8) {
        m_time.fixedTime += m_time.fixedDeltaTime;
        m_time.inFixedStep = true;
        RunList(m_fixed, [](Component* c) { c->FixedUpdate(); });
        RunStage(FrameStage::AfterFixedStep);
        m_time.inFixedStep = false;
        ++steps;
    }
    // Still behind after eight steps: the backlog is dropped. From 1.00 with time at 1.50, the
    // steps reach 1.16 and fixedTime then jumps to 1.50.
    if (m_time.fixedTime + m_time.fixedDeltaTime <= m_time.time) m_time.fixedTime = m_time.time;
}

void Engine::RunStage(FrameStage stage) {
    // Copy ids first: a hook may add or remove hooks.
    for (size_t i = 0; i < m_stageHooks.size(); ++i) {
        if (m_stageHooks[i].stage != stage) continue;
        // The copy keeps the callable alive while it runs, even if the hook removes itself or the
        // vector reallocates.
        auto hook = m_stageHooks[i].hook;
        try {
            hook();
        } catch (const std::exception& e) {
            Log::Exception("Exception in engine stage hook: ", e);
        }
    }
}

void Engine::RunStarts() {
    // Components queued by a Start hook land in the emptied member list and wait for the next
    // frame.
    auto starts = std::move(m_pendingStarts);
    m_pendingStarts.clear();
    for (auto& c : starts) {
        // Cleared even when Start is skipped below, so a component disabled in the meantime can be
        // queued again on its next enable.
        c->m_startQueued = false;
        if (c->m_started || !c->isActiveAndEnabled()) continue;
        // Set before the hook, so a Start that switches its own component off and on does not
        // queue a second Start.
        c->m_started = true;
        RunHook(*c, &Component::Start);
        // Frame lists hold started components only, so the pump needs no per-call test.
        if (c->m_enabledCalled && !c->IsDestroyed()) Enlist(*c);
    }
}

template <class Hook>
void Engine::RunList(std::vector<Component*>& list, Hook hook) {
    // Components enlisted during the pass wait for the next one.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        // Indexing, not iterators, because a hook may enlist components and make the vector
        // reallocate. A null entry is a component disabled since the last Compact.
        Component* c = list[i];
        if (!c) continue;
        try {
            hook(c);
        } catch (const std::exception& e) {
            Log::Exception("Exception in frame hook of " + c->Path() + ": ", e);
        } catch (...) {
            Log::Exception("Unknown exception in frame hook of " + c->Path());
        }
    }
}

// Exceptions stop here, so one failing hook does not cut short an enable or destroy sequence.
// Callers update the state flags first, so a hook that threw is not run again for the same change.
void Engine::RunHook(Component& component, void (Component::*hook)()) {
    try {
        (component.*hook)();
    } catch (const std::exception& e) {
        Log::Exception("Exception in hook of " + component.Path() + ": ", e);
    } catch (...) {
        Log::Exception("Unknown exception in hook of " + component.Path());
    }
}

void Engine::EndOfFrame() {
    if (!m_timedDestroys.empty()) {
        std::vector<Ref<Object>> due;
        std::erase_if(m_timedDestroys, [&](TimedDestroy& t) {
            // Delays count in scaled time: an object destroyed at time 10 with a delay of 2 goes
            // in the first frame whose time is at least 12. A time scale of 0 holds it back.
            if (t.at > m_time.time) return false;
            due.push_back(std::move(t.object));
            return true;
        });
        for (auto& o : due) m_destroyQueue.push_back(std::move(o));
    }
    // OnDestroy hooks may call Destroy, so the queue is drained until it stays empty, all within
    // this frame.
    while (!m_destroyQueue.empty()) {
        auto queue = std::move(m_destroyQueue);
        m_destroyQueue.clear();
        for (auto& o : queue) DestroyImmediate(o.get());
    }
    // Runs after the destructions, which leave gaps of their own, and outside any pass over the
    // lists, since it moves entries.
    if (m_updateDirty) Compact(m_update, &Component::m_updateSlot), m_updateDirty = false;
    if (m_lateDirty) Compact(m_late, &Component::m_lateSlot), m_lateDirty = false;
    if (m_fixedDirty) Compact(m_fixed, &Component::m_fixedSlot), m_fixedDirty = false;
    // Last, once the lists no longer point at destroyed components.
    m_graveyard.clear();
}

// Keeps the order and rewrites the slot of each entry: A, null, B becomes A, B, and B's slot goes
// from 2 to 1.
void Engine::Compact(std::vector<Component*>& list, int Component::*slot) {
    size_t out = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) continue;
        list[out] = list[i];
        list[out]->*slot = static_cast<int>(out);
        ++out;
    }
    list.resize(out);
}

// ---- enable bookkeeping ----

void Engine::Enlist(Component& c) {
    auto enlist = [](std::vector<Component*>& list, int& slot, Component& comp) {
        // A slot of -1 means not in the list, so enlisting twice has no effect.
        if (slot >= 0) return;
        slot = static_cast<int>(list.size());
        list.push_back(&comp);
    };
    if (c.m_frameHooks & Component::kUpdate) enlist(m_update, c.m_updateSlot, c);
    if (c.m_frameHooks & Component::kLateUpdate) enlist(m_late, c.m_lateSlot, c);
    if (c.m_frameHooks & Component::kFixedUpdate) enlist(m_fixed, c.m_fixedSlot, c);
}

void Engine::OnComponentEnabled(Component& c) {
    if (c.m_enabledCalled) return;
    // The flag and the list entries are in place before OnEnable runs, so a hook that disables its
    // own component has complete state to undo. OnEnable runs now even when Start is still to
    // come.
    c.m_enabledCalled = true;
    if (c.m_started)
        Enlist(c);
    else
        QueueStart(c);
    RunHook(c, &Component::OnEnable);
}

void Engine::OnComponentDisabled(Component& c) {
    if (!c.m_enabledCalled) return;
    c.m_enabledCalled = false;
    auto delist = [](std::vector<Component*>& list, int& slot, bool& dirty) {
        if (slot < 0) return;
        // The entry is nulled, not erased, because erasing would shift the slots of the others and
        // upset a pass in progress.
        list[slot] = nullptr;
        slot = -1;
        dirty = true;
    };
    delist(m_update, c.m_updateSlot, m_updateDirty);
    delist(m_late, c.m_lateSlot, m_lateDirty);
    delist(m_fixed, c.m_fixedSlot, m_fixedDirty);
    RunHook(c, &Component::OnDisable);
}

void Engine::QueueStart(Component& c) {
    if (c.m_startQueued || c.m_started) return;
    c.m_startQueued = true;
    m_pendingStarts.emplace_back(&c);
}

// ---- destruction ----

void Engine::Destroy(Object* object, float delay) {
    // A queued object stays usable until the end of the frame. It may be queued twice, as
    // DestroyImmediate ignores one that is already destroyed.
    if (!object || object->IsDestroyed()) return;
    if (delay > 0) {
        m_timedDestroys.push_back({m_time.time + delay, Ref<Object>(object)});
        return;
    }
    m_destroyQueue.emplace_back(object);
}

// Scene objects take their whole hierarchy along and components leave their owner; other objects
// are only marked and told.
void Engine::DestroyImmediate(Object* object) {
    if (!object || object->IsDestroyed()) return;
    if (auto* so = dynamic_cast<SceneObject*>(object)) {
        DestroySceneObjectNow(*so);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c) && c->sceneObject())
            throw std::logic_error("a transform cannot be destroyed apart from its scene object");
        DestroyComponentNow(*c);
    } else {
        object->MarkDestroyed();
        object->OnDestroyed();
    }
}

void Engine::DestroySceneObjectNow(SceneObject& object) {
    // Detaching may drop the last other handle, so this one holds the object to the end.
    Ref<SceneObject> keep(&object);
    // Disable hooks run first across the hierarchy, then destruction hooks.
    if (object.m_activeInHierarchy) {
        object.m_activeSelf = false;
        SceneObject* parent = object.parentObject();
        object.RefreshActive(parent ? parent->activeInHierarchy() : true);
    }
    // A disable hook may itself have destroyed this object; the nested call then did all the work.
    if (object.IsDestroyed()) return;
    // Collected after the disable hooks, so changes they made to the hierarchy are included.
    std::vector<Ref<SceneObject>> all;
    object.VisitHierarchy(true, [&](const SceneObject& o) {
        all.emplace_back(const_cast<SceneObject*>(&o));
        return true;
    });
    for (auto& o : all) {
        // The size is read again on each turn because OnDestroy may add components.
        for (size_t i = 0; i < o->m_components.size(); ++i) {
            Ref<Component> c = o->m_components[i];
            if (c->m_awakened && !c->IsDestroyed()) {
                // Cleared before the hook, so a nested destroy does not run OnDestroy a second
                // time. Components that never awoke get no OnDestroy.
                c->m_awakened = false;
                RunHook(*c, &Component::OnDestroy);
            }
        }
    }
    if (object.IsDestroyed()) return;
    // Detach from the parent or the scene.
    Ref<SceneObject> detached;
    if (Transform* parent = object.m_transform->parent()) {
        object.m_transform->DetachFromParent();
        if (parent->sceneObject()) parent->sceneObject()->transform().NotifyChildrenChanged();
    } else if (object.m_scene) {
        detached = object.m_scene->RemoveRoot(&object);
    }
    for (auto& o : all)
        for (auto& c : o->m_components) m_routines->StopOwnedBy(*c);
    // Every object is marked and its components lose their owner before the links are cut in the
    // next loop. The graveyard takes a handle to each, so callers further up the stack still hold
    // valid memory.
    for (auto& o : all) {
        o->MarkDestroyed();
        o->m_scene = nullptr;
        for (auto& c : o->m_components) {
            c->MarkDestroyed();
            c->OnDestroyed();
            c->m_owner = nullptr;
            m_graveyard.push_back(c);
        }
        m_graveyard.push_back(o);
    }
    // Children and components go; memory goes when the last handle does.
    for (auto& o : all) {
        // A child kept alive by an outside handle must not point at a parent that is gone.
        for (auto& child : o->m_transform->m_children) child->m_transform->m_parent = nullptr;
        o->m_transform->m_children.clear();
        o->m_components.clear();
        o->m_transform = nullptr;
    }
    if (detached) m_graveyard.push_back(std::move(detached));
    if (m_tearingDown) m_graveyard.clear();
}

void Engine::DestroyComponentNow(Component& c) {
    Ref<Component> keep(&c);
    // OnDisable comes before OnDestroy, and this call also takes the component out of the frame
    // lists.
    if (c.m_enabledCalled) OnComponentDisabled(c);
    if (c.m_awakened) {
        c.m_awakened = false;
        RunHook(c, &Component::OnDestroy);
    }
    // Either hook may have destroyed the component already.
    if (c.IsDestroyed()) return;
    m_routines->StopOwnedBy(c);
    c.MarkDestroyed();
    c.OnDestroyed();
    // Comes after OnDestroyed, which can still reach the owner.
    if (SceneObject* owner = c.m_owner) owner->RemoveComponent(&c);
    c.m_owner = nullptr;
    if (!m_tearingDown) m_graveyard.push_back(std::move(keep));
}

int Engine::AddStageHook(FrameStage stage, std::function<void()> hook) {
    int id = m_nextHookId++;
    // Hooks of the same stage run in the order they were added.
    m_stageHooks.push_back({id, stage, std::move(hook)});
    return id;
}

void Engine::RemoveStageHook(int id) {
    std::erase_if(m_stageHooks, [id](const StageHook& h) { return h.id == id; });
}

// ---- messages, pause, quit ----

void Engine::PostMessage(std::string objectName, std::string method, std::string argument) {
    std::lock_guard lock(m_messages->mutex);
    m_messages->pending.push_back({std::move(objectName), std::move(method), std::move(argument)});
}

void Engine::DeliverMessages() {
    std::vector<Messages::Message> batch;
    {
        std::lock_guard lock(m_messages->mutex);
        // The swap frees the lock before any receiver runs. A message posted by a receiver goes
        // into the next batch.
        batch.swap(m_messages->pending);
    }
    for (auto& m : batch) {
        // Looked up for each message in turn, so an object created or renamed by an earlier one is
        // found.
        SceneObject* target = FindObject(m.object);
        if (!target) {
            Log::Warning("message " + m.method + " for missing scene object " + m.object);
            continue;
        }
        if (!target->SendMessage(m.method, m.argument))
            Log::Warning("message " + m.method + " not taken by scene object " + m.object);
    }
}

SceneObject* Engine::FindObject(std::string_view name) const {
    auto search = [&](const Scene& scene) -> SceneObject* {
        SceneObject* found = nullptr;
        for (auto& root : scene.rootObjects()) {
            root->VisitHierarchy(false, [&](const SceneObject& o) {
                if (o.name() == name) found = const_cast<SceneObject*>(&o);
                return found == nullptr;
            });
            if (found) break;
        }
        return found;
    };
    // The active scene wins when names repeat; the others follow in creation order, survivor scene
    // included.
    if (SceneObject* o = search(*m_activeScene)) return o;
    for (auto& s : m_scenes)
        if (s.get() != m_activeScene)
            if (SceneObject* o = search(*s)) return o;
    return nullptr;
}

template <class Hook>
static void ForEachComponent(Engine& engine, Hook hook) {
    // Handles are gathered before the first hook runs, so hooks may create or destroy objects
    // freely.
    std::vector<Ref<Component>> all;
    for (Scene* scene : engine.scenes())
        for (auto& root : scene->rootObjects())
            for (auto* c : root->GetComponentsInChildren<Component>(true)) all.emplace_back(c);
    // Walked separately because scenes() leaves the survivor scene out.
    for (auto& root : engine.survivorScene().rootObjects())
        for (auto* c : root->GetComponentsInChildren<Component>(true)) all.emplace_back(c);
    // Tested right before each call, so a component disabled by an earlier hook is passed over.
    for (auto& c : all)
        if (c->isActiveAndEnabled()) hook(*c);
}

void Engine::SetPaused(bool paused) {
    // Hooks run on a change only, not on a repeated value.
    if (m_paused == paused) return;
    m_paused = paused;
    ForEachComponent(*this, [&](Component& c) {
        try {
            c.OnApplicationPause(paused);
        } catch (const std::exception& e) {
            Log::Exception("Exception in pause hook of " + c.Path() + ": ", e);
        }
    });
}

void Engine::NotifyQuit() {
    ForEachComponent(*this, [&](Component& c) {
        try {
            c.OnApplicationQuit();
        } catch (const std::exception& e) {
            Log::Exception("Exception in quit hook of " + c.Path() + ": ", e);
        }
    });
}

// ---- free forms ----

void Destroy(Object* object, float delay) {
    // Without an engine the call does nothing.
    if (Engine* e = Engine::currentOrNull()) e->Destroy(object, delay);
}

void DestroyImmediate(Object* object) {
    if (Engine* e = Engine::currentOrNull()) e->DestroyImmediate(object);
}

void DontDestroyOnLoad(SceneObject* object) {
    if (!object || object->IsDestroyed()) return;
    // The whole tree moves, even when a child was passed.
    SceneObject& root = object->root();
    Engine& engine = Engine::current();
    Scene* from = root.scene();
    // A root outside any scene, or one already in the survivor scene, stays where it is.
    if (!from || from == &engine.survivorScene()) return;
    // This handle keeps the root alive between leaving one scene and joining the other.
    Ref<SceneObject> moved = from->RemoveRoot(&root);
    if (moved) engine.survivorScene().AddRoot(std::move(moved));
}

}  // namespace KestroEngine
