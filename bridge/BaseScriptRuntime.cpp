/*
 * Supplies the Lua source that runs script callbacks and coroutines once per frame. The host
 * passes in a natives table with isDestroyed, traceback and logError, and gets back a table of
 * handlers to call. The Update handler first fires the listeners of UpdateBeat, then gives the
 * parked coroutines their turn; the other two just fire their own event. Two tables carry the
 * coroutine state between frames: an ordered list of parked records, and a weak-keyed map from
 * coroutine to record that lets a stop request find it.
 */
#include "bridge/BaseScript.h"

namespace KestroLua::BaseScript {

// IsNull, traceback, the beat events and the coroutine runner the beats drive. Returns the beat
// handlers the host calls each frame.
std::string_view Runtime() {
    // Firing works on a copy of the listener list, and removal also sets a flag on the entry. With
    // listeners A, B and C, if A removes B and adds D, then B is skipped by its flag, C still
    // runs, and D is not in the copy. Removal needs the same function and the same self and takes
    // out the first match, so a listener added twice fires twice and must be removed twice. The
    // listener's arguments travel through xpcall, which LuaJIT and Lua 5.2 support but plain Lua
    // 5.1 does not.
    static constexpr std::string_view kChunk = R"lua(
local natives = ...
local isDestroyed = natives.isDestroyed
local type, error, tostring = type, error, tostring
local create, resume, running, yield, status = coroutine.create, coroutine.resume, coroutine.running, coroutine.yield, coroutine.status

-- nil and destroyed host objects are null; Lua 5.1 never calls __eq against nil.
function IsNull(o)
  if o == nil then return true end
  if type(o) == "userdata" then return isDestroyed(o) end
  return false
end

traceback = natives.traceback
local traceback, logError, xpcall = traceback, natives.logError, xpcall

---------------------------------------------------------------------------------------------------
-- Listeners (function and optional self) in the order added. Removing one while the event fires
-- takes effect at once; adding one takes effect from the next firing.
local Event = {}
Event.__index = Event
function Event.New(name) return setmetatable({name = name, list = {}}, Event) end
function Event:Add(func, obj)
  if type(func) ~= "function" then error("bad argument #1 to 'Add' (function expected, got " .. type(func) .. ")", 2) end
  local list = self.list
  list[#list + 1] = {func = func, obj = obj}
end
function Event:Remove(func, obj)
  local list = self.list
  for i = 1, #list do
    local l = list[i]
    if l.func == func and l.obj == obj then
      l.removed = true
      table.remove(list, i)
      return true
    end
  end
  return false
end
function Event:Clear()
  for _, l in ipairs(self.list) do l.removed = true end
  self.list = {}
end
function Event:Count() return #self.list end
-- A failing listener does not starve the others: each runs protected. Returns the first failure
-- (with its traceback); later ones in the same firing are logged.
local function withTrace(e) return traceback(e, 2) end
local function fireAll(self, ...)
  local list = self.list
  local n = #list
  if n == 0 then return nil end
  local snapshot = {}
  for i = 1, n do snapshot[i] = list[i] end
  local firstError
  for i = 1, n do
    local l = snapshot[i]
    if not l.removed then
      local ok, err
      if l.obj ~= nil then ok, err = xpcall(l.func, withTrace, l.obj, ...) else ok, err = xpcall(l.func, withTrace, ...) end
      if not ok then
        if firstError == nil then firstError = err else logError(tostring(err)) end
      end
    end
  end
  return firstError
end
-- Raises the first failure once every listener has run.
function Event:Fire(...)
  local err = fireAll(self, ...)
  if err ~= nil then error(err, 0) end
end
_G.Event = Event
UpdateBeat = Event.New("Update")
LateUpdateBeat = Event.New("LateUpdate")
FixedUpdateBeat = Event.New("FixedUpdate")

---------------------------------------------------------------------------------------------------
-- Coroutines started with coroutine.start run at once until their first wait; the update beat
-- resumes them: wait (game seconds), waitRealtime (real seconds), step (frames), waitUntil.
local waiting = {}
local records = setmetatable({}, {__mode = "k"})

local function resumeChecked(co, ...)
  local ok, err = resume(co, ...)
  if not ok then return debug.traceback(co, tostring(err)) end
  return nil
end

function coroutine.start(f, ...)
  local co = create(f)
  local err = resumeChecked(co, ...)
  if err then error(err, 0) end
  return co
end

local function park(kind, value, co)
  co = co or running()
  if not co then error("coroutine." .. kind .. " must be called from a coroutine", 3) end
  local r = {co = co, kind = kind, left = value, pred = value}
  records[co] = r
  waiting[#waiting + 1] = r
  return yield()
end

function coroutine.wait(seconds, co) return park("wait", seconds or 0, co) end
function coroutine.waitRealtime(seconds, co) return park("waitRealtime", seconds or 0, co) end
function coroutine.step(frames, co) return park("step", frames or 1, co) end
function coroutine.waitUntil(pred, co)
  if type(pred) ~= "function" then error("bad argument #1 to 'waitUntil' (function expected, got " .. type(pred) .. ")", 2) end
  return park("waitUntil", pred, co)
end
function coroutine.stop(co)
  local r = records[co]
  if r then r.stopped = true; records[co] = nil end
end

local function ready(r, dt, unscaled)
  local kind = r.kind
  if kind == "wait" then
    r.left = r.left - dt
    return r.left <= 1e-9
  elseif kind == "waitRealtime" then
    r.left = r.left - unscaled
    return r.left <= 1e-9
  elseif kind == "step" then
    r.left = r.left - 1
    return r.left <= 0
  end
  return r.pred() and true or false
end

-- Every waiting coroutine gets its turn, even after one failed; the first failure is raised at the
-- end. A coroutine parked during this pass waits for the next frame.
local function runCoroutines(dt, unscaled)
  local list = waiting
  if #list == 0 then return end
  waiting = {}
  local keep, firstError = {}, nil
  for i = 1, #list do
    local r = list[i]
    if not r.stopped and status(r.co) == "suspended" then
      local ok, isReady = pcall(ready, r, dt, unscaled)
      if not ok then
        firstError = firstError or isReady
      elseif isReady then
        records[r.co] = nil
        local err = resumeChecked(r.co)
        if err then firstError = firstError or err end
      else
        keep[#keep + 1] = r
      end
    end
  end
  for i = 1, #waiting do keep[#keep + 1] = waiting[i] end
  waiting = keep
  if firstError then error(firstError, 0) end
end

local beats = {}
-- Coroutines are resumed even in a frame whose update listeners failed; the first failure is raised.
function beats.Update(dt, unscaled)
  local err = fireAll(UpdateBeat, dt, unscaled)
  if #waiting > 0 then
    local ran, runError = pcall(runCoroutines, dt, unscaled)
    if not ran then
      if err == nil then err = runError else logError(tostring(runError)) end
    end
  end
  if err ~= nil then error(err, 0) end
end
function beats.LateUpdate() LateUpdateBeat:Fire() end
function beats.FixedUpdate(dt) FixedUpdateBeat:Fire(dt) end
return beats
)lua";
    // The view points at a literal with static storage, so it stays valid for the whole run.
    // Running the chunk again would replace the global events and start an empty waiting list,
    // leaving earlier listeners and parked coroutines with the old handlers.
    return kChunk;
}

}  // namespace KestroLua::BaseScript
