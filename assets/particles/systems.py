# SPDX-License-Identifier: GPL-3.0-or-later
"""The six particle systems of the game, as the values their definition files hold.
Angles are degrees (0 = right, 90 = up), speeds points per second, sizes diameters in points,
colours (red, green, blue, alpha) in 0..1 multiplied with the texture."""

CONTINUOUS = -1.0  # duration of a system that emits for as long as it exists

SYSTEMS = {
    # A burst of glints in pink, gold and white; done within 1.35 s.
    "eventPartical1.plist": {
        "texture": "particle_star.png",
        "maxParticles": 60, "duration": 0.1, "emissionRate": 450,
        "lifespan": 0.9, "lifespanVariance": 0.35,
        "angle": 90, "angleVariance": 180, "speed": 170, "speedVariance": 80,
        "gravityX": 0, "gravityY": -120, "sourceVarianceX": 20, "sourceVarianceY": 20,
        "startSize": 38, "startSizeVariance": 14, "endSize": 10, "endSizeVariance": 6,
        "startSpin": 0, "startSpinVariance": 45, "endSpin": 180, "endSpinVariance": 90,
        "startColour": (1.0, 0.78, 0.65, 1.0), "startColourVariance": (0.0, 0.22, 0.35, 0.0),
        "endColour": (1.0, 0.85, 0.8, 0.0), "endColourVariance": (0.0, 0.15, 0.2, 0.0),
        "additive": False,
    },
    # A tiny splash where a pimple is squeezed out.
    "New_pimple.plist": {
        "texture": "particle_droplet.png",
        "maxParticles": 24, "duration": 0.06, "emissionRate": 350,
        "lifespan": 0.4, "lifespanVariance": 0.1,
        "angle": 90, "angleVariance": 180, "speed": 140, "speedVariance": 50,
        "gravityX": 0, "gravityY": -400, "sourceVarianceX": 4, "sourceVarianceY": 4,
        "startSize": 18, "startSizeVariance": 5, "endSize": 6, "endSizeVariance": 2,
        "startColour": (1.0, 0.93, 0.86, 1.0), "startColourVariance": (0.0, 0.05, 0.08, 0.0),
        "endColour": (1.0, 0.75, 0.8, 0.0),
        "additive": False,
    },
    # Lather rising from the soap while it is rubbed.
    "soapBubbles.plist": {
        "texture": "particle_bubble.png",
        "maxParticles": 30, "duration": CONTINUOUS, "emissionRate": 12,
        "lifespan": 1.4, "lifespanVariance": 0.5,
        "angle": 90, "angleVariance": 70, "speed": 35, "speedVariance": 20,
        "gravityX": 0, "gravityY": 25, "sourceVarianceX": 30, "sourceVarianceY": 12,
        "startSize": 22, "startSizeVariance": 10, "endSize": 34, "endSizeVariance": 10,
        "startSpin": 0, "startSpinVariance": 30, "endSpin": 0, "endSpinVariance": 60,
        "startColour": (1.0, 1.0, 1.0, 0.95), "startColourVariance": (0.05, 0.05, 0.0, 0.05),
        "endColour": (0.9, 0.95, 1.0, 0.0),
        "additive": False,
    },
    # Shower spray. The game turns this system 100° clockwise, so its +x axis (the way the
    # drops fly and fall) points down and a little to the left, onto the face.
    "Shower_Particle.plist": {
        "texture": "particle_drop.png",
        "maxParticles": 120, "duration": CONTINUOUS, "emissionRate": 140,
        "lifespan": 0.6, "lifespanVariance": 0.1,
        "angle": 0, "angleVariance": 10, "speed": 420, "speedVariance": 60,
        "gravityX": 500, "gravityY": 0, "sourceVarianceX": 0, "sourceVarianceY": 16,
        "startSize": 16, "startSizeVariance": 4, "endSize": 12, "endSizeVariance": 3,
        "startColour": (0.55, 0.8, 1.0, 1.0), "startColourVariance": (0.1, 0.05, 0.0, 0.0),
        "endColour": (0.6, 0.85, 1.0, 0.35),
        "additive": False,
    },
    # Soft puffs rising from the steamer and spreading out.
    "steamParticle.plist": {
        "texture": "particle_puff.png",
        "maxParticles": 48, "duration": CONTINUOUS, "emissionRate": 14,
        "lifespan": 2.2, "lifespanVariance": 0.6,
        "angle": 90, "angleVariance": 18, "speed": 55, "speedVariance": 15,
        "gravityX": 0, "gravityY": 8, "sourceVarianceX": 20, "sourceVarianceY": 6,
        "startSize": 40, "startSizeVariance": 12, "endSize": 110, "endSizeVariance": 30,
        "startSpin": 0, "startSpinVariance": 180, "endSpin": 0, "endSpinVariance": 180,
        "startColour": (1.0, 1.0, 1.0, 0.9), "startColourVariance": (0.0, 0.0, 0.0, 0.1),
        "endColour": (1.0, 1.0, 1.0, 0.0),
        "additive": False,
    },
    # A warm shimmer around the powder puff.
    "Z_doorGlow.plist": {
        "texture": "particle_glow.png",
        "maxParticles": 24, "duration": CONTINUOUS, "emissionRate": 14,
        "lifespan": 0.9, "lifespanVariance": 0.3,
        "angle": 90, "angleVariance": 180, "speed": 20, "speedVariance": 12,
        "gravityX": 0, "gravityY": 0, "sourceVarianceX": 28, "sourceVarianceY": 18,
        "startSize": 48, "startSizeVariance": 14, "endSize": 14, "endSizeVariance": 6,
        "startColour": (1.0, 0.8, 0.5, 0.3), "startColourVariance": (0.0, 0.1, 0.2, 0.1),
        "endColour": (1.0, 0.7, 0.85, 0.0),
        "additive": True,
    },
}
