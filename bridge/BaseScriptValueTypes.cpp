/*
 * Supplies the Lua source that gives scripts their vectors, quaternion, colour, rectangle, bounds
 * and ray. The chunk fills in class tables that the host passes in the natives table and then
 * publishes those same tables as globals, so host and scripts share one metatable per type. Values
 * are ordinary mutable tables; arithmetic builds new ones, while methods such as Set change the
 * receiver. The order of the sections matters: the quaternion, rectangle, bounds and ray code uses
 * the vector constructors defined before it as locals.
 */
#include "bridge/BaseScript.h"

namespace KestroLua::BaseScript {

// Value types as tables with shared metatables. Fields are plain (x, y, z, ...); methods and the
// computed properties (magnitude, normalized, eulerAngles, ...) come through the metatable.
std::string_view ValueTypes() {
    // The literal needs its lua delimiter, because the Lua text itself contains a closing bracket
    // followed by a quote, as in the format strings, and that would end a plain raw string.
    static constexpr std::string_view kChunk = R"lua(
local natives = ...
local sqrt, abs, min, max, acos, sin, cos, atan2 = math.sqrt, math.abs, math.min, math.max, math.acos, math.sin, math.cos, math.atan2
local rawget, setmetatable, type, format = rawget, setmetatable, type, string.format
local deg2rad, rad2deg, epsilon = math.pi / 180, 180 / math.pi, 1e-5

local function clamp01(t) if t < 0 then return 0 elseif t > 1 then return 1 end return t end

-- Makes class table `T` (also the metatable of its values) answer methods, computed properties
-- and static constants, and be callable as a constructor.
local function define(T, get, statics)
  T.__index = function(t, k)
    local v = rawget(T, k)
    if v ~= nil then return v end
    local g = get[k]
    if g then return g(t) end
    return nil
  end
  setmetatable(T, {
    __call = function(_, ...) return T.New(...) end,
    __index = function(_, k) local s = statics[k]; if s then return s() end end,
  })
  return T
end

---------------------------------------------------------------------------------------------------
local Vector2 = natives.Vector2
local v2get, v2static = {}, {}
function Vector2.New(x, y) return setmetatable({x = x or 0, y = y or 0}, Vector2) end
local newV2 = Vector2.New
function Vector2:Set(x, y) self.x, self.y = x or 0, y or 0; return self end
function Vector2:Get() return self.x, self.y end
function Vector2:Clone() return newV2(self.x, self.y) end
function Vector2.Dot(a, b) return a.x * b.x + a.y * b.y end
function Vector2.Cross(a, b) return a.x * b.y - a.y * b.x end
function Vector2.Distance(a, b) local dx, dy = a.x - b.x, a.y - b.y; return sqrt(dx * dx + dy * dy) end
function Vector2.LerpUnclamped(a, b, t) return newV2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t) end
function Vector2.Lerp(a, b, t) return Vector2.LerpUnclamped(a, b, clamp01(t)) end
function Vector2.Scale(a, b) return newV2(a.x * b.x, a.y * b.y) end
function Vector2.Max(a, b) return newV2(max(a.x, b.x), max(a.y, b.y)) end
function Vector2.Min(a, b) return newV2(min(a.x, b.x), min(a.y, b.y)) end
function Vector2.Magnitude(v) return sqrt(v.x * v.x + v.y * v.y) end
function Vector2.SqrMagnitude(v) return v.x * v.x + v.y * v.y end
function Vector2.Normalize(v) local m = Vector2.Magnitude(v); if m > epsilon then return newV2(v.x / m, v.y / m) end return newV2(0, 0) end
function Vector2:SetNormalize() local n = Vector2.Normalize(self); self.x, self.y = n.x, n.y; return self end
function Vector2.Angle(a, b)
  local d = sqrt(Vector2.SqrMagnitude(a) * Vector2.SqrMagnitude(b))
  if d < 1e-15 then return 0 end
  return acos(max(-1, min(1, Vector2.Dot(a, b) / d))) * rad2deg
end
function Vector2.MoveTowards(c, t, maxDelta)
  local dx, dy = t.x - c.x, t.y - c.y
  local sq = dx * dx + dy * dy
  if sq == 0 or (maxDelta >= 0 and sq <= maxDelta * maxDelta) then return newV2(t.x, t.y) end
  local d = sqrt(sq)
  return newV2(c.x + dx / d * maxDelta, c.y + dy / d * maxDelta)
end
function Vector2.ClampMagnitude(v, len) local sq = Vector2.SqrMagnitude(v); if sq > len * len then local f = len / sqrt(sq); return newV2(v.x * f, v.y * f) end return newV2(v.x, v.y) end
function Vector2.Equals(a, b) return Vector2.SqrMagnitude(a - b) < 1e-10 end
Vector2.__add = function(a, b) return newV2(a.x + b.x, a.y + b.y) end
Vector2.__sub = function(a, b) return newV2(a.x - b.x, a.y - b.y) end
Vector2.__mul = function(a, b)
  if type(a) == "number" then return newV2(b.x * a, b.y * a) end
  if type(b) == "number" then return newV2(a.x * b, a.y * b) end
  return newV2(a.x * b.x, a.y * b.y)
end
Vector2.__div = function(a, s) return newV2(a.x / s, a.y / s) end
Vector2.__unm = function(a) return newV2(-a.x, -a.y) end
Vector2.__eq = function(a, b) return Vector2.Equals(a, b) end
Vector2.__tostring = function(v) return format("(%.2f, %.2f)", v.x, v.y) end
v2get.magnitude = Vector2.Magnitude
v2get.sqrMagnitude = Vector2.SqrMagnitude
v2get.normalized = Vector2.Normalize
v2static.zero = function() return newV2(0, 0) end
v2static.one = function() return newV2(1, 1) end
v2static.up = function() return newV2(0, 1) end
v2static.down = function() return newV2(0, -1) end
v2static.left = function() return newV2(-1, 0) end
v2static.right = function() return newV2(1, 0) end
define(Vector2, v2get, v2static)

---------------------------------------------------------------------------------------------------
local Vector3 = natives.Vector3
local v3get, v3static = {}, {}
function Vector3.New(x, y, z) return setmetatable({x = x or 0, y = y or 0, z = z or 0}, Vector3) end
local newV3 = Vector3.New
function Vector3:Set(x, y, z) self.x, self.y, self.z = x or 0, y or 0, z or 0; return self end
function Vector3:Get() return self.x, self.y, self.z end
function Vector3:Clone() return newV3(self.x, self.y, self.z) end
function Vector3.Dot(a, b) return a.x * b.x + a.y * b.y + a.z * b.z end
function Vector3.Cross(a, b) return newV3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x) end
function Vector3.Magnitude(v) return sqrt(v.x * v.x + v.y * v.y + v.z * v.z) end
function Vector3.SqrMagnitude(v) return v.x * v.x + v.y * v.y + v.z * v.z end
function Vector3.Distance(a, b) local dx, dy, dz = a.x - b.x, a.y - b.y, a.z - b.z; return sqrt(dx * dx + dy * dy + dz * dz) end
function Vector3.LerpUnclamped(a, b, t) return newV3(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t) end
function Vector3.Lerp(a, b, t) return Vector3.LerpUnclamped(a, b, clamp01(t)) end
function Vector3.Scale(a, b) return newV3(a.x * b.x, a.y * b.y, a.z * b.z) end
function Vector3.Max(a, b) return newV3(max(a.x, b.x), max(a.y, b.y), max(a.z, b.z)) end
function Vector3.Min(a, b) return newV3(min(a.x, b.x), min(a.y, b.y), min(a.z, b.z)) end
function Vector3.Normalize(v) local m = Vector3.Magnitude(v); if m > epsilon then return newV3(v.x / m, v.y / m, v.z / m) end return newV3(0, 0, 0) end
function Vector3:SetNormalize() local n = Vector3.Normalize(self); self.x, self.y, self.z = n.x, n.y, n.z; return self end
function Vector3.Angle(a, b)
  local d = sqrt(Vector3.SqrMagnitude(a) * Vector3.SqrMagnitude(b))
  if d < 1e-15 then return 0 end
  return acos(max(-1, min(1, Vector3.Dot(a, b) / d))) * rad2deg
end
function Vector3.Project(v, n)
  local sq = Vector3.SqrMagnitude(n)
  if sq < 1e-15 then return newV3(0, 0, 0) end
  local d = Vector3.Dot(v, n) / sq
  return newV3(n.x * d, n.y * d, n.z * d)
end
function Vector3.ProjectOnPlane(v, n) local p = Vector3.Project(v, n); return newV3(v.x - p.x, v.y - p.y, v.z - p.z) end
function Vector3.Reflect(d, n) local f = -2 * Vector3.Dot(n, d); return newV3(f * n.x + d.x, f * n.y + d.y, f * n.z + d.z) end
function Vector3.MoveTowards(c, t, maxDelta)
  local dx, dy, dz = t.x - c.x, t.y - c.y, t.z - c.z
  local sq = dx * dx + dy * dy + dz * dz
  if sq == 0 or (maxDelta >= 0 and sq <= maxDelta * maxDelta) then return newV3(t.x, t.y, t.z) end
  local d = sqrt(sq)
  return newV3(c.x + dx / d * maxDelta, c.y + dy / d * maxDelta, c.z + dz / d * maxDelta)
end
function Vector3.ClampMagnitude(v, len) local sq = Vector3.SqrMagnitude(v); if sq > len * len then local f = len / sqrt(sq); return newV3(v.x * f, v.y * f, v.z * f) end return newV3(v.x, v.y, v.z) end
function Vector3.Equals(a, b) return Vector3.SqrMagnitude(a - b) < 1e-10 end
function Vector3:Mul(s) self.x, self.y, self.z = self.x * s, self.y * s, self.z * s; return self end
function Vector3:Div(s) self.x, self.y, self.z = self.x / s, self.y / s, self.z / s; return self end
function Vector3:Add(b) self.x, self.y, self.z = self.x + b.x, self.y + b.y, self.z + b.z; return self end
function Vector3:Sub(b) self.x, self.y, self.z = self.x - b.x, self.y - b.y, self.z - b.z; return self end
Vector3.__add = function(a, b) return newV3(a.x + b.x, a.y + b.y, a.z + b.z) end
Vector3.__sub = function(a, b) return newV3(a.x - b.x, a.y - b.y, a.z - b.z) end
Vector3.__mul = function(a, b)
  if type(a) == "number" then return newV3(b.x * a, b.y * a, b.z * a) end
  if type(b) == "number" then return newV3(a.x * b, a.y * b, a.z * b) end
  return newV3(a.x * b.x, a.y * b.y, a.z * b.z)
end
Vector3.__div = function(a, s) return newV3(a.x / s, a.y / s, a.z / s) end
Vector3.__unm = function(a) return newV3(-a.x, -a.y, -a.z) end
Vector3.__eq = function(a, b) return Vector3.Equals(a, b) end
Vector3.__tostring = function(v) return format("(%.2f, %.2f, %.2f)", v.x, v.y, v.z) end
v3get.magnitude = Vector3.Magnitude
v3get.sqrMagnitude = Vector3.SqrMagnitude
v3get.normalized = Vector3.Normalize
v3static.zero = function() return newV3(0, 0, 0) end
v3static.one = function() return newV3(1, 1, 1) end
v3static.up = function() return newV3(0, 1, 0) end
v3static.down = function() return newV3(0, -1, 0) end
v3static.left = function() return newV3(-1, 0, 0) end
v3static.right = function() return newV3(1, 0, 0) end
v3static.forward = function() return newV3(0, 0, 1) end
v3static.back = function() return newV3(0, 0, -1) end
define(Vector3, v3get, v3static)

---------------------------------------------------------------------------------------------------
local Vector4 = natives.Vector4
local v4get, v4static = {}, {}
function Vector4.New(x, y, z, w) return setmetatable({x = x or 0, y = y or 0, z = z or 0, w = w or 0}, Vector4) end
local newV4 = Vector4.New
function Vector4:Set(x, y, z, w) self.x, self.y, self.z, self.w = x or 0, y or 0, z or 0, w or 0; return self end
function Vector4:Get() return self.x, self.y, self.z, self.w end
function Vector4:Clone() return newV4(self.x, self.y, self.z, self.w) end
function Vector4.Dot(a, b) return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w end
function Vector4.Magnitude(v) return sqrt(Vector4.Dot(v, v)) end
function Vector4.SqrMagnitude(v) return Vector4.Dot(v, v) end
function Vector4.Distance(a, b) return Vector4.Magnitude(a - b) end
function Vector4.LerpUnclamped(a, b, t) return newV4(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t) end
function Vector4.Lerp(a, b, t) return Vector4.LerpUnclamped(a, b, clamp01(t)) end
function Vector4.Scale(a, b) return newV4(a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w) end
function Vector4.Normalize(v) local m = Vector4.Magnitude(v); if m > epsilon then return newV4(v.x / m, v.y / m, v.z / m, v.w / m) end return newV4(0, 0, 0, 0) end
function Vector4.Equals(a, b) return Vector4.SqrMagnitude(a - b) < 1e-10 end
Vector4.__add = function(a, b) return newV4(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w) end
Vector4.__sub = function(a, b) return newV4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w) end
Vector4.__mul = function(a, b)
  if type(a) == "number" then return newV4(b.x * a, b.y * a, b.z * a, b.w * a) end
  return newV4(a.x * b, a.y * b, a.z * b, a.w * b)
end
Vector4.__div = function(a, s) return newV4(a.x / s, a.y / s, a.z / s, a.w / s) end
Vector4.__unm = function(a) return newV4(-a.x, -a.y, -a.z, -a.w) end
Vector4.__eq = function(a, b) return Vector4.Equals(a, b) end
Vector4.__tostring = function(v) return format("(%.2f, %.2f, %.2f, %.2f)", v.x, v.y, v.z, v.w) end
v4get.magnitude = Vector4.Magnitude
v4get.sqrMagnitude = Vector4.SqrMagnitude
v4get.normalized = Vector4.Normalize
v4static.zero = function() return newV4(0, 0, 0, 0) end
v4static.one = function() return newV4(1, 1, 1, 1) end
define(Vector4, v4get, v4static)

---------------------------------------------------------------------------------------------------
-- Angles in degrees; Euler angles apply Z, then X, then Y, as the engine does.
local Quaternion = natives.Quaternion
local qget, qstatic = {}, {}
function Quaternion.New(x, y, z, w) return setmetatable({x = x or 0, y = y or 0, z = z or 0, w = w or 1}, Quaternion) end
local newQ = Quaternion.New
function Quaternion:Set(x, y, z, w) self.x, self.y, self.z, self.w = x or 0, y or 0, z or 0, w or 1; return self end
function Quaternion:Clone() return newQ(self.x, self.y, self.z, self.w) end
function Quaternion.Dot(a, b) return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w end
local function qmul(a, b)
  return newQ(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
              a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z)
end
function Quaternion.Normalize(q)
  local m = sqrt(Quaternion.Dot(q, q))
  if m < 1.401298e-45 then return newQ(0, 0, 0, 1) end
  return newQ(q.x / m, q.y / m, q.z / m, q.w / m)
end
function Quaternion:SetNormalize() local n = Quaternion.Normalize(self); self.x, self.y, self.z, self.w = n.x, n.y, n.z, n.w; return self end
function Quaternion.Inverse(q)
  local n = Quaternion.Dot(q, q)
  if n == 0 then return newQ(0, 0, 0, 1) end
  return newQ(-q.x / n, -q.y / n, -q.z / n, q.w / n)
end
function Quaternion.Euler(x, y, z)
  if type(x) == "table" then x, y, z = x.x, x.y, x.z end
  local hx, hy, hz = x * deg2rad * 0.5, y * deg2rad * 0.5, z * deg2rad * 0.5
  return qmul(qmul(newQ(0, sin(hy), 0, cos(hy)), newQ(sin(hx), 0, 0, cos(hx))), newQ(0, 0, sin(hz), cos(hz)))
end
function Quaternion.AngleAxis(angle, axis)
  local n = Vector3.Normalize(axis)
  if Vector3.SqrMagnitude(n) == 0 then return newQ(0, 0, 0, 1) end
  local half = angle * deg2rad * 0.5
  local s = sin(half)
  return newQ(n.x * s, n.y * s, n.z * s, cos(half))
end
function Quaternion.Angle(a, b)
  local d = min(abs(Quaternion.Dot(Quaternion.Normalize(a), Quaternion.Normalize(b))), 1)
  if d > 1 - 1e-6 then return 0 end
  return acos(d) * 2 * rad2deg
end
function Quaternion.SlerpUnclamped(a, b, t)
  local bx, by, bz, bw = b.x, b.y, b.z, b.w
  local d = Quaternion.Dot(a, b)
  if d < 0 then bx, by, bz, bw, d = -bx, -by, -bz, -bw, -d end
  if d > 0.9995 then
    return Quaternion.Normalize(newQ(a.x + (bx - a.x) * t, a.y + (by - a.y) * t, a.z + (bz - a.z) * t, a.w + (bw - a.w) * t))
  end
  local theta = acos(d)
  local s = sin(theta)
  local wa, wb = sin((1 - t) * theta) / s, sin(t * theta) / s
  return Quaternion.Normalize(newQ(a.x * wa + bx * wb, a.y * wa + by * wb, a.z * wa + bz * wb, a.w * wa + bw * wb))
end
function Quaternion.Slerp(a, b, t) return Quaternion.SlerpUnclamped(a, b, clamp01(t)) end
function Quaternion.LerpUnclamped(a, b, t)
  local s = Quaternion.Dot(a, b) < 0 and -1 or 1
  return Quaternion.Normalize(newQ(a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t, a.w + (s * b.w - a.w) * t))
end
function Quaternion.Lerp(a, b, t) return Quaternion.LerpUnclamped(a, b, clamp01(t)) end
function Quaternion.RotateTowards(from, to, maxDegrees)
  local angle = Quaternion.Angle(from, to)
  if angle == 0 then return to:Clone() end
  return Quaternion.SlerpUnclamped(from, to, min(1, maxDegrees / angle))
end
local function fromBasis(r, u, f)
  local m00, m10, m20, m01, m11, m21, m02, m12, m22 = r.x, r.y, r.z, u.x, u.y, u.z, f.x, f.y, f.z
  local trace = m00 + m11 + m22
  local q
  if trace > 0 then
    local s = sqrt(trace + 1) * 2
    q = newQ((m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s)
  elseif m00 > m11 and m00 > m22 then
    local s = sqrt(1 + m00 - m11 - m22) * 2
    q = newQ(0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s)
  elseif m11 > m22 then
    local s = sqrt(1 + m11 - m00 - m22) * 2
    q = newQ((m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s)
  else
    local s = sqrt(1 + m22 - m00 - m11) * 2
    q = newQ((m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s)
  end
  return Quaternion.Normalize(q)
end
function Quaternion.FromToRotation(from, to)
  local a, b = Vector3.Normalize(from), Vector3.Normalize(to)
  if Vector3.SqrMagnitude(a) == 0 or Vector3.SqrMagnitude(b) == 0 then return newQ(0, 0, 0, 1) end
  local d = Vector3.Dot(a, b)
  if d >= 1 - 1e-6 then return newQ(0, 0, 0, 1) end
  if d <= -1 + 1e-6 then
    local axis = Vector3.Cross(newV3(1, 0, 0), a)
    if Vector3.SqrMagnitude(axis) < 1e-6 then axis = Vector3.Cross(newV3(0, 1, 0), a) end
    return Quaternion.AngleAxis(180, axis)
  end
  local c = Vector3.Cross(a, b)
  return Quaternion.Normalize(newQ(c.x, c.y, c.z, 1 + d))
end
function Quaternion.LookRotation(forward, up)
  up = up or newV3(0, 1, 0)
  local f = Vector3.Normalize(forward)
  if Vector3.SqrMagnitude(f) == 0 then return newQ(0, 0, 0, 1) end
  local r = Vector3.Normalize(Vector3.Cross(up, f))
  if Vector3.SqrMagnitude(r) == 0 then return Quaternion.FromToRotation(newV3(0, 0, 1), f) end
  return fromBasis(r, Vector3.Cross(f, r), f)
end
local function wrapDegrees(d)
  local r = math.fmod(d, 360)
  if r < 0 then r = r + 360 end
  if r >= 360 then r = 0 end
  return r
end
function Quaternion.ToEulerAngles(q)
  q = Quaternion.Normalize(q)
  local qx, qy, qz, qw = q.x, q.y, q.z, q.w
  local m00 = 1 - 2 * (qy * qy + qz * qz)
  local m02 = 2 * (qx * qz + qw * qy)
  local m10 = 2 * (qx * qy + qw * qz)
  local m11 = 1 - 2 * (qx * qx + qz * qz)
  local m12 = 2 * (qy * qz - qw * qx)
  local m20 = 2 * (qx * qz - qw * qy)
  local m22 = 1 - 2 * (qx * qx + qy * qy)
  local cosX = sqrt(m10 * m10 + m11 * m11)
  local ex = atan2(-m12, cosX)
  local ey = cosX > 1e-7 and atan2(m02, m22) or atan2(-m20, m00)
  local sx, cx, sy, cy = sin(ex * 0.5), cos(ex * 0.5), sin(ey * 0.5), cos(ey * 0.5)
  local px, py, pz, pw = cy * sx, sy * cx, -sy * sx, cy * cx
  local rz = pw * qz - pz * qw - px * qy + py * qx
  local rw = pw * qw + px * qx + py * qy + pz * qz
  local ez = 2 * atan2(rz, rw)
  return newV3(wrapDegrees(ex * rad2deg), wrapDegrees(ey * rad2deg), wrapDegrees(ez * rad2deg))
end
function Quaternion:SetEuler(x, y, z) local q = Quaternion.Euler(x, y, z); self.x, self.y, self.z, self.w = q.x, q.y, q.z, q.w; return self end
function Quaternion.ToAngleAxis(q)
  q = Quaternion.Normalize(q)
  if q.w < 0 then q = newQ(-q.x, -q.y, -q.z, -q.w) end
  local s = sqrt(max(0, 1 - q.w * q.w))
  local angle = 2 * acos(max(-1, min(1, q.w))) * rad2deg
  if s > 1e-6 then return angle, newV3(q.x / s, q.y / s, q.z / s) end
  return angle, newV3(1, 0, 0)
end
function Quaternion.MulVec3(q, v)
  local tx, ty, tz = 2 * (q.y * v.z - q.z * v.y), 2 * (q.z * v.x - q.x * v.z), 2 * (q.x * v.y - q.y * v.x)
  return newV3(v.x + q.w * tx + (q.y * tz - q.z * ty), v.y + q.w * ty + (q.z * tx - q.x * tz), v.z + q.w * tz + (q.x * ty - q.y * tx))
end
Quaternion.__mul = function(a, b)
  if getmetatable(b) == Vector3 then return Quaternion.MulVec3(a, b) end
  return qmul(a, b)
end
Quaternion.__eq = function(a, b) return Quaternion.Dot(a, b) > 1 - 1e-6 end
Quaternion.__unm = function(q) return newQ(-q.x, -q.y, -q.z, -q.w) end
Quaternion.__tostring = function(q) return format("(%.5f, %.5f, %.5f, %.5f)", q.x, q.y, q.z, q.w) end
qget.eulerAngles = Quaternion.ToEulerAngles
qget.normalized = Quaternion.Normalize
qstatic.identity = function() return newQ(0, 0, 0, 1) end
define(Quaternion, qget, qstatic)

---------------------------------------------------------------------------------------------------
local Color = natives.Color
local cget, cstatic = {}, {}
function Color.New(r, g, b, a) return setmetatable({r = r or 0, g = g or 0, b = b or 0, a = a or 1}, Color) end
local newC = Color.New
function Color:Set(r, g, b, a) self.r, self.g, self.b, self.a = r or 0, g or 0, b or 0, a or 1; return self end
function Color:Get() return self.r, self.g, self.b, self.a end
function Color:Clone() return newC(self.r, self.g, self.b, self.a) end
function Color.LerpUnclamped(x, y, t) return newC(x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t) end
function Color.Lerp(x, y, t) return Color.LerpUnclamped(x, y, clamp01(t)) end
function Color.Equals(x, y) return abs(x.r - y.r) < epsilon and abs(x.g - y.g) < epsilon and abs(x.b - y.b) < epsilon and abs(x.a - y.a) < epsilon end
Color.__add = function(x, y) return newC(x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a) end
Color.__sub = function(x, y) return newC(x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a) end
Color.__mul = function(x, y)
  if type(x) == "number" then return newC(y.r * x, y.g * x, y.b * x, y.a * x) end
  if type(y) == "number" then return newC(x.r * y, x.g * y, x.b * y, x.a * y) end
  return newC(x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a)
end
Color.__div = function(x, s) return newC(x.r / s, x.g / s, x.b / s, x.a / s) end
Color.__eq = function(x, y) return Color.Equals(x, y) end
Color.__tostring = function(c) return format("RGBA(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a) end
cget.grayscale = function(c) return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b end
cget.maxColorComponent = function(c) return max(c.r, c.g, c.b) end
for name, rgba in pairs({red = {1, 0, 0, 1}, green = {0, 1, 0, 1}, blue = {0, 0, 1, 1}, white = {1, 1, 1, 1},
                         black = {0, 0, 0, 1}, yellow = {1, 0.92156863, 0.015686275, 1}, cyan = {0, 1, 1, 1},
                         magenta = {1, 0, 1, 1}, gray = {0.5, 0.5, 0.5, 1}, grey = {0.5, 0.5, 0.5, 1}, clear = {0, 0, 0, 0}}) do
  cstatic[name] = function() return newC(rgba[1], rgba[2], rgba[3], rgba[4]) end
end
define(Color, cget, cstatic)

---------------------------------------------------------------------------------------------------
local Rect = natives.Rect
local rget, rstatic = {}, {}
function Rect.New(x, y, width, height) return setmetatable({x = x or 0, y = y or 0, width = width or 0, height = height or 0}, Rect) end
local newR = Rect.New
function Rect.MinMaxRect(xmin, ymin, xmax, ymax) return newR(xmin, ymin, xmax - xmin, ymax - ymin) end
function Rect:Set(x, y, w, h) self.x, self.y, self.width, self.height = x or 0, y or 0, w or 0, h or 0; return self end
function Rect:Clone() return newR(self.x, self.y, self.width, self.height) end
function Rect:Contains(p)
  local x0, x1 = min(self.x, self.x + self.width), max(self.x, self.x + self.width)
  local y0, y1 = min(self.y, self.y + self.height), max(self.y, self.y + self.height)
  return p.x >= x0 and p.x < x1 and p.y >= y0 and p.y < y1
end
function Rect:Overlaps(o)
  return o.x < self.x + self.width and o.x + o.width > self.x and o.y < self.y + self.height and o.y + o.height > self.y
end
Rect.__eq = function(a, b) return a.x == b.x and a.y == b.y and a.width == b.width and a.height == b.height end
Rect.__tostring = function(r) return format("(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", r.x, r.y, r.width, r.height) end
rget.xMin = function(r) return r.x end
rget.yMin = function(r) return r.y end
rget.xMax = function(r) return r.x + r.width end
rget.yMax = function(r) return r.y + r.height end
rget.center = function(r) return newV2(r.x + r.width / 2, r.y + r.height / 2) end
rget.position = function(r) return newV2(r.x, r.y) end
rget.size = function(r) return newV2(r.width, r.height) end
rget.min = function(r) return newV2(r.x, r.y) end
rget.max = function(r) return newV2(r.x + r.width, r.y + r.height) end
rstatic.zero = function() return newR(0, 0, 0, 0) end
define(Rect, rget, rstatic)

---------------------------------------------------------------------------------------------------
local Bounds = natives.Bounds
local bget, bstatic = {}, {}
-- Made from a centre and a size, kept as centre and extents.
function Bounds.New(center, size)
  center = center or newV3(0, 0, 0)
  size = size or newV3(0, 0, 0)
  return setmetatable({center = newV3(center.x, center.y, center.z), extents = newV3(size.x / 2, size.y / 2, size.z / 2)}, Bounds)
end
function Bounds:Clone() return Bounds.New(self.center, self.extents * 2) end
function Bounds:SetMinMax(mn, mx)
  self.extents = (mx - mn) * 0.5
  self.center = mn + self.extents
end
function Bounds:Contains(p)
  local c, e = self.center, self.extents
  return abs(p.x - c.x) <= e.x and abs(p.y - c.y) <= e.y and abs(p.z - c.z) <= e.z
end
function Bounds:Encapsulate(p)
  local mn, mx = Vector3.Min(self.center - self.extents, p), Vector3.Max(self.center + self.extents, p)
  self:SetMinMax(mn, mx)
end
function Bounds:Expand(amount)
  local h = amount * 0.5
  if type(amount) == "number" then self.extents = self.extents + newV3(h, h, h) else self.extents = self.extents + amount * 0.5 end
end
function Bounds:Intersects(o)
  local amin, amax = self.center - self.extents, self.center + self.extents
  local bmin, bmax = o.center - o.extents, o.center + o.extents
  return amin.x <= bmax.x and amax.x >= bmin.x and amin.y <= bmax.y and amax.y >= bmin.y and amin.z <= bmax.z and amax.z >= bmin.z
end
Bounds.__eq = function(a, b) return a.center == b.center and a.extents == b.extents end
Bounds.__tostring = function(b) return "Center: " .. tostring(b.center) .. ", Extents: " .. tostring(b.extents) end
bget.size = function(b) return b.extents * 2 end
bget.min = function(b) return b.center - b.extents end
bget.max = function(b) return b.center + b.extents end
define(Bounds, bget, bstatic)

---------------------------------------------------------------------------------------------------
local Ray = natives.Ray
function Ray.New(origin, direction)
  origin = origin or newV3(0, 0, 0)
  return setmetatable({origin = newV3(origin.x, origin.y, origin.z), direction = Vector3.Normalize(direction or newV3(0, 0, 1))}, Ray)
end
function Ray:GetPoint(distance) return self.origin + self.direction * distance end
Ray.__tostring = function(r) return "Origin: " .. tostring(r.origin) .. ", Dir: " .. tostring(r.direction) end
define(Ray, {}, {})

_G.Vector2, _G.Vector3, _G.Vector4, _G.Quaternion = Vector2, Vector3, Vector4, Quaternion
_G.Color, _G.Rect, _G.Bounds, _G.Ray = Color, Rect, Bounds, Ray
)lua";
    // The text has static storage, so callers may keep the view. The chunk returns nothing; its
    // results are the filled class tables and the globals set in its last two lines, so scripts
    // that use those globals must run after it.
    return kChunk;
}

}  // namespace KestroLua::BaseScript
