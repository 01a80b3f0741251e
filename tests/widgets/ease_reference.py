#!/usr/bin/env python3
"""Reference values for EaseToolTest.cpp, from the textbook Penner equations in double precision.

Run it and paste its output into the table of the test when an ease changes on purpose.
"""
import math

START, END = -3.0, 5.0
POINTS = (0.0, 0.25, 0.5, 0.75, 1.0)


def out_bounce(b, c, t):
    if t < 1 / 2.75:
        return c * (7.5625 * t * t) + b
    if t < 2 / 2.75:
        t -= 1.5 / 2.75
        return c * (7.5625 * t * t + 0.75) + b
    if t < 2.5 / 2.75:
        t -= 2.25 / 2.75
        return c * (7.5625 * t * t + 0.9375) + b
    t -= 2.625 / 2.75
    return c * (7.5625 * t * t + 0.984375) + b


def in_out(ease_in, ease_out):
    # First half runs ease_in over half the change, second half ease_out over the other half.
    def f(b, c, t):
        if t < 0.5:
            return ease_in(b, c / 2, t * 2)
        return ease_out(b + c / 2, c / 2, t * 2 - 1)
    return f


def power_in(n):
    return lambda b, c, t: c * t ** n + b


def power_out(n):
    return lambda b, c, t: b + c * (1 - (1 - t) ** n)


def in_expo(b, c, t):
    return c * 2 ** (10 * (t - 1)) + b


def out_expo(b, c, t):
    return c * (1 - 2 ** (-10 * t)) + b


def in_circ(b, c, t):
    return b + c * (1 - math.sqrt(1 - t * t))


def out_circ(b, c, t):
    return b + c * math.sqrt(1 - (t - 1) ** 2)


S = 1.70158


def in_back(b, c, t, s=S):
    return c * t * t * ((s + 1) * t - s) + b


def out_back(b, c, t, s=S):
    t -= 1
    return c * (t * t * ((s + 1) * t + s) + 1) + b


def in_out_back(b, c, t):
    s = S * 1.525
    return in_out(lambda b, c, t: in_back(b, c, t, s), lambda b, c, t: out_back(b, c, t, s))(b, c, t)


P = 0.3


def in_elastic(b, c, t):
    if t == 0:
        return b
    if t == 1:
        return b + c
    t -= 1
    return b - c * 2 ** (10 * t) * math.sin((t - P / 4) * 2 * math.pi / P)


def out_elastic(b, c, t):
    if t == 0:
        return b
    if t == 1:
        return b + c
    return b + c + c * 2 ** (-10 * t) * math.sin((t - P / 4) * 2 * math.pi / P)


def in_out_elastic(b, c, t):
    # Same period as the one-sided forms, full amplitude c on each half's oscillation.
    if t == 0:
        return b
    if t == 1:
        return b + c
    w = 2 * t - 1
    osc = 2 ** (-10 * abs(w)) * math.sin((w - P / 4) * 2 * math.pi / P)
    return b - 0.5 * c * 2 ** (10 * w) * math.sin((w - P / 4) * 2 * math.pi / P) if w < 0 else b + c + 0.5 * c * osc


def spring(b, c, t):
    t = min(max(t, 0.0), 1.0)
    k = (math.sin(t * math.pi * (0.2 + 2.5 * t ** 3)) * (1 - t) ** 2.2 + t) * (1 + 1.2 * (1 - t))
    return b + c * k


EASES = [
    ("easeInQuad", power_in(2)), ("easeOutQuad", power_out(2)), ("easeInOutQuad", in_out(power_in(2), power_out(2))),
    ("easeInCubic", power_in(3)), ("easeOutCubic", power_out(3)), ("easeInOutCubic", in_out(power_in(3), power_out(3))),
    ("easeInQuart", power_in(4)), ("easeOutQuart", power_out(4)), ("easeInOutQuart", in_out(power_in(4), power_out(4))),
    ("easeInQuint", power_in(5)), ("easeOutQuint", power_out(5)), ("easeInOutQuint", in_out(power_in(5), power_out(5))),
    ("easeInSine", lambda b, c, t: b + c * (1 - math.cos(t * math.pi / 2))),
    ("easeOutSine", lambda b, c, t: b + c * math.sin(t * math.pi / 2)),
    ("easeInOutSine", lambda b, c, t: b + c * (1 - math.cos(math.pi * t)) / 2),
    ("easeInExpo", in_expo), ("easeOutExpo", out_expo), ("easeInOutExpo", in_out(in_expo, out_expo)),
    ("easeInCirc", in_circ), ("easeOutCirc", out_circ), ("easeInOutCirc", in_out(in_circ, out_circ)),
    ("linear", lambda b, c, t: b + c * min(max(t, 0.0), 1.0)),
    ("spring", spring),
    ("easeInBounce", lambda b, c, t: b + c - out_bounce(0, c, 1 - t)),
    ("easeOutBounce", out_bounce),
    ("easeInOutBounce", lambda b, c, t: (b + (c - out_bounce(0, c, 1 - 2 * t)) / 2) if t < 0.5
                                         else b + c / 2 + out_bounce(0, c, 2 * t - 1) / 2),
    ("easeInBack", in_back), ("easeOutBack", out_back), ("easeInOutBack", in_out_back),
    ("easeInElastic", in_elastic), ("easeOutElastic", out_elastic), ("easeInOutElastic", in_out_elastic),
]



def literal(x):
    text = f"{x:.7g}"
    return (text if "." in text or "e" in text else text + ".0") + "f"


for name, f in EASES:
    values = ", ".join(literal(f(START, END - START, t)) for t in POINTS)
    print(f"    {{EaseType::{name}, {{{values}}}}},")
