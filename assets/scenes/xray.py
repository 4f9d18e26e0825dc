# SPDX-License-Identifier: GPL-3.0-or-later
"""The X-ray popup: dimming, frame, viewer, the X-ray of the legs with four missing pieces, the
piece tray, and the four pieces. The game shows the pieces at 1.3 times their picture size, so
each piece is the X-ray's own content around its place, drawn at 1 / 1.3, without an edge of its
own: the finished X-ray is one whole picture. The game puts the X-ray left of the viewer's middle
(the injured leg's pieces have their places there), so the picture holds both legs, the healthy
one mirrored about the viewer's middle line, and fills the viewer evenly."""

import drawing as D
from catalog import add, picture
from drawing import P, at

PIECE_SCALE = 1.3
PIECE_W, PIECE_H = 92, 64                    # a piece as shown, layer points
PLACES = [(153, 749), (253, 823), (266, 716), (284, 643)]
VIEWER = (378, 550)                          # where the game puts the viewer
GAP_INSET = 6                                # the gap sits inside its piece, which hides its edge
GLOW = D.mix(P.SKY, P.WHITE, 0.3)
BONE = D.mix(P.WHITE, P.SKY, 0.25)


def piece_path(ctx, place, inset=0):
    x, y = at(*place)
    D.rounded_rect(ctx, x - PIECE_W / 2 + inset, y - PIECE_H * D.LAYER / 2 + inset, PIECE_W - 2 * inset,
                   PIECE_H * D.LAYER - 2 * inset, 14 - inset)


def bone(ctx, pts, width):
    D.tube(ctx, lambda c: D.smooth(c, [at(*p) for p in pts], closed=False), BONE, width, 3)


def xray_content(ctx):
    """Both legs as the X-ray sees them, side by side about the viewer's middle."""
    one_leg(ctx)
    with D.saved(ctx):
        ctx.translate(2 * VIEWER[0], 0)
        ctx.scale(-1, 1)
        one_leg(ctx)


def one_leg(ctx):
    """The injured leg: soft tissue glow and the bones of thigh, knee and shin."""
    D.smooth(ctx, [at(*p) for p in ((120, 912), (118, 780), (140, 660), (190, 480), (215, 350),
                                     (345, 350), (365, 480), (368, 660), (372, 780), (370, 912))],
             tension=0.7)
    D.paint(ctx, GLOW, outline=GLOW, width=3, alpha=0.22)
    bone(ctx, [(256, 914), (258, 860), (262, 790)], 54)
    D.smooth(ctx, [at(*p) for p in ((205, 802), (138, 790), (118, 750), (140, 714), (210, 716),
                                     (262, 732), (318, 714), (350, 744), (335, 792), (300, 804))],
             tension=0.8)
    D.paint(ctx, BONE, outline=GLOW, width=3)
    D.smooth(ctx, [at(*p) for p in ((150, 696), (215, 704), (300, 700), (345, 690), (330, 655),
                                     (296, 628), (250, 628), (168, 660))], tension=0.8)
    D.paint(ctx, BONE, outline=GLOW, width=3)
    bone(ctx, [(272, 640), (276, 500), (280, 370)], 50)
    bone(ctx, [(188, 660), (196, 500), (206, 380)], 22)


@picture("HV_X_Ray_Leg.png", 768, 640, ("layer", 264, 628))
def xray_leg(ctx, w, h):
    xray_content(ctx)
    for place in PLACES:  # the gaps the pieces fill, marked inside, where the piece covers the mark
        piece_path(ctx, place, GAP_INSET)
        D.fill(ctx, (0.08, 0.1, 0.2))
        piece_path(ctx, place, GAP_INSET + 3)
        ctx.set_dash([8, 7])
        D.stroke(ctx, P.GOLD, 3)
        ctx.set_dash([])


def piece(place):
    def draw(ctx, w, h):
        x, y = at(*place)
        ctx.translate(x, y)
        ctx.scale(1 / PIECE_SCALE, 1 / PIECE_SCALE)
        ctx.translate(-x, -y)
        with D.clipped(ctx, lambda c: piece_path(c, place)):
            with D.saved(ctx):  # the viewer behind, so the placed piece matches its surroundings
                width, height = VIEWER_SIZE
                ctx.translate(VIEWER[0] - width / 2, D.view_y(VIEWER[1] + height / 2))
                viewer(ctx, width, height * D.LAYER)
            xray_content(ctx)
    return draw


for _number, _place in enumerate(PLACES, start=1):
    add(f"HV_X_Ray_Pieces_0{_number}.png", round(PIECE_W / PIECE_SCALE), round(PIECE_H / PIECE_SCALE),
        piece(_place), ("layer", *_place))


@picture("HV_Transparent_bg.png", 768, 1280, "pixels")
def dimming(ctx, w, h):
    """Covers the whole squashed layer (1280 points tall) with a soft plum veil."""
    ctx.set_source_rgba(*P.OUTLINE, 0.55)
    ctx.paint()


@picture("HV_Red_bg.png", 620, 880)
def viewer_frame(ctx, w, h):
    D.rounded_rect(ctx, 6, 6, w - 12, h - 12, 50)
    D.paint(ctx, D.vertical(0, h, [(0, P.ROSE), (1, D.mix(P.ROSE, P.MAGENTA, 0.4))]))
    D.rounded_rect(ctx, 20, 20, w - 40, h - 40, 40)
    ctx.set_dash([2, 14])
    D.stroke(ctx, P.WHITE, 5)
    ctx.set_dash([])


VIEWER_SIZE = (560, 820)


@picture("HV_Black_Big.png", *VIEWER_SIZE)
def viewer(ctx, w, h):
    D.rounded_rect(ctx, 4, 4, w - 8, h - 8, 30)
    D.paint(ctx, D.vertical(0, h, [(0, (0.12, 0.16, 0.3)), (1, (0.06, 0.08, 0.18))]))
    for x in range(40, w, 60):
        ctx.move_to(x, 10)
        ctx.line_to(x, h - 10)
    for y in range(40, int(h), 60):
        ctx.move_to(10, y)
        ctx.line_to(w - 10, y)
    D.stroke(ctx, GLOW, 1, alpha=0.12)


@picture("HV_Black_Small.png", 560, 150)
def piece_tray(ctx, w, h):
    D.rounded_rect(ctx, 6, 6, w - 12, h - 12, 26)
    D.paint(ctx, (0.18, 0.22, 0.38), outline=GLOW, width=3)
