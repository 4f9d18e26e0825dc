# SPDX-License-Identifier: GPL-3.0-or-later
"""The spa room, its tool shelf and every tool on it, each in the pose the game uses it in: on
the shelf, and in the hand with its working end where the care steps test for it."""

import math

import buttons as B
import drawing as D
import spa_face
from catalog import add, backdrop, picture, stand_on_shelf
from drawing import P

SMALL = P.OUTLINE_WIDTH_SMALL


@backdrop("Spa_BG_iPad.png")
def spa_backdrop(ctx, w, h):
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(D.vertical(0, h, [(0, P.MINT), (1, D.mix(P.MINT, P.SKY, 0.5))]))
    ctx.fill()
    for row in range(0, 15):  # soft wall tiles
        for col in range(0, 9):
            D.rounded_rect(ctx, col * 90 - (45 if row % 2 else 0) + 4, row * 96 + 4, 82, 88, 16)
            D.fill(ctx, P.WHITE, 0.22)
    for x, y in ((90, 300), (680, 260), (110, 760), (660, 820)):  # bubbles
        for k, r in enumerate((26, 16, 10)):
            D.ellipse(ctx, x + k * 30, y - k * 40, r)
            D.paint(ctx, P.WHITE, width=SMALL, outline=D.mix(P.SKY, P.BLUE, 0.3), alpha=0.7)
    D.ellipse(ctx, 384, 560, 350, 420)  # the reclining chair's headrest
    D.paint(ctx, D.radial(384, 480, 420, P.LAVENDER, D.mix(P.LAVENDER, P.VIOLET, 0.35)), width=6)
    D.ellipse(ctx, 384, 560, 300, 370)
    D.stroke(ctx, P.WHITE, 5, alpha=0.6)
    for side in (-1, 1):  # potted leaves in the corners
        x = 384 + side * 330
        for k in range(5):
            a = -math.pi / 2 + side * (k - 2) * 0.35
            D.ellipse(ctx, x + 60 * math.cos(a), 160 + 70 * math.sin(a), 22, 60, a + math.pi / 2)
            D.paint(ctx, D.mix(P.TEAL, P.MINT, 0.3), width=3)
    spa_face.robe_beyond(ctx)


@picture("SV_Main_Panel.png", 800, 240)
def shelf(ctx, w, h):
    """One shelf board; the game stacks two of them, 85 points apart, into the tool shelf."""
    ctx.rectangle(0, 22, w, h)
    D.paint(ctx, D.vertical(22, h, [(0, D.mix(P.PEACH, P.ROSE, 0.25)), (1, P.PEACH)]), width=3)
    D.rounded_rect(ctx, -10, 8, w + 20, 34, 14)
    D.paint(ctx, P.CREAM, shade=0.2, width=3, rim=True)
    for x in range(40, w, 120):
        D.heart(ctx, x, h * 0.7, 9)
        D.fill(ctx, P.WHITE, 0.5)


def arrow_button(name, direction):
    def icon(ctx, cx, cy, r):
        with D.saved(ctx):
            ctx.translate(cx, cy)
            ctx.scale(direction, 1)
            B.icon(ctx, lambda c: B.arrow_left(c, 0, 0, r))
    B.add_round_button(name, 90, P.ROSE, icon)


arrow_button("SV_Previous_Button.png", 1)
arrow_button("SV_Next_Button.png", -1)

# --- page 1: soap and shower ---------------------------------------------------------------


@picture("SV_Soap_base.png", 190, 80)
def soap_dish(ctx, w, h):
    D.ellipse(ctx, w / 2, h * 0.55, w / 2 - 4, h * 0.38)
    D.paint(ctx, P.SKY, shade=0.25, rim=True)
    D.ellipse(ctx, w / 2, h * 0.45, w / 2 - 22, h * 0.2)
    D.paint(ctx, D.lighter(P.SKY, 0.4), width=SMALL)


@picture("SV_Soap.png", 130, 84)
def soap_bar(ctx, w, h):
    D.rounded_rect(ctx, 8, 10, w - 16, h - 20, 28)
    D.paint(ctx, P.PINK, shade=0.25, rim=True)
    D.rounded_rect(ctx, 24, 22, w - 48, h - 44, 16)
    D.stroke(ctx, P.ROSE, 3)
    D.heart(ctx, w / 2, h / 2, 11)
    D.fill(ctx, P.ROSE)
    for x, y, r in ((18, 12, 10), (34, 4, 7), (w - 20, 10, 8)):
        D.ellipse(ctx, x, y + 4, r)
        D.paint(ctx, P.WHITE, outline=D.mix(P.SKY, P.BLUE, 0.3), width=2)


def shower_head(ctx, x, y, s, angle, handle=P.WHITE):
    """A hand shower whose round head, at (x, y), faces along angle; the handle trails behind."""
    with D.saved(ctx):
        ctx.translate(x, y)
        ctx.rotate(angle)
        D.rounded_rect(ctx, -s * 0.2, s * 0.3, s * 0.4, s * 1.5, s * 0.2)
        D.paint(ctx, handle, shade=0.2, rim=True)
        D.ellipse(ctx, 0, 0, s * 0.62, s * 0.5)
        D.paint(ctx, P.TEAL, shade=0.3, rim=True)
        D.ellipse(ctx, 0, -s * 0.06, s * 0.46, s * 0.34)
        D.paint(ctx, P.WHITE, width=SMALL)
        for i in range(-2, 3):
            for j in (-1, 0, 1):
                if abs(i) + abs(j) < 3:
                    D.ellipse(ctx, i * s * 0.14, -s * 0.06 + j * s * 0.11, s * 0.035)
                    D.fill(ctx, P.TEAL)


@picture("SV_Shower_Panel.png", 190, 170)
def shower_on_shelf(ctx, w, h):
    """In strong colours, unlike the pale shelf, so that the game's dimmed shower (not yet usable)
    reads clearly fainter than a usable one."""
    def hose(c):
        c.move_to(w * 0.5, h * 0.9)
        c.curve_to(w * 0.05, h * 0.95, w * 0.0, h * 0.45, w * 0.3, h * 0.45)
    D.tube(ctx, hose, D.mix(P.BLUE, P.TEAL, 0.3), 9, 3.5)
    shower_head(ctx, w * 0.6, h * 0.36, 74, -0.5, handle=D.mix(P.BLUE, P.SKY, 0.35))


@picture("SV_Shower_Use.png", 160, 230)
def shower_in_hand(ctx, w, h):
    """Held at 80 % of its height; the head sits at the top, facing up-left at the face."""
    shower_head(ctx, w * 0.36, h * 0.2, 80, -0.4)


# --- masks: a jar of cream and its brush, for each colour -------------------------------------

MASKS = {"Orange": D.mix(P.GOLD, P.ROSE, 0.35), "Green": D.mix(P.MINT, P.TEAL, 0.45),
         "Purple": D.mix(P.LAVENDER, P.VIOLET, 0.6)}


def jar(colour):
    def draw(ctx, w, h):
        D.rounded_rect(ctx, 18, 34, w - 36, h - 40, 34)
        D.paint(ctx, D.mix(P.WHITE, colour, 0.25), shade=0.2, rim=True)
        D.ellipse(ctx, w / 2, 34, w / 2 - 26, 18)
        D.paint(ctx, colour, shade=0.2, rim=True)
        D.rounded_rect(ctx, 44, 74, w - 88, h - 104, 16)
        D.paint(ctx, P.WHITE, width=SMALL)
        D.heart(ctx, w / 2, 74 + (h - 104) / 2, 16)
        D.paint(ctx, colour, width=SMALL)
        D.shine(ctx, 40, 80, 8, 24, angle=0)
    return draw


def brush(ctx, length, colour):
    """A mask brush lying along +x from its bristle tip at the origin."""
    D.rounded_rect(ctx, length * 0.34, -8, length * 0.66, 16, 8)
    D.paint(ctx, P.VIOLET, shade=0.3, width=SMALL, rim=True)
    ctx.rectangle(length * 0.22, -11, length * 0.14, 22)
    D.paint(ctx, P.GOLD, shade=0.2, width=SMALL, rim=True)
    D.smooth(ctx, [(0, 0), (length * 0.08, -14), (length * 0.23, -13), (length * 0.23, 13),
                   (length * 0.08, 14)], tension=0.6)
    D.paint(ctx, colour, shade=0.2, width=SMALL, rim=True)


def brush_upright(colour):
    """Standing in its jar: only the part above the jar's mouth is drawn."""
    def draw(ctx, w, h):
        with D.saved(ctx):
            ctx.translate(w / 2, 10)
            ctx.rotate(math.pi / 2)
            brush(ctx, h * 0.62, colour)
    return draw


def brush_in_hand(colour):
    """The bristles reach up-left of the finger, where the brush paints."""
    def draw(ctx, w, h):
        with D.saved(ctx):
            ctx.translate(w * 0.14, h * 0.22)
            ctx.rotate(math.atan2(h * 0.7, w * 0.7))
            brush(ctx, 220, colour)
    return draw


for _name, _colour in MASKS.items():
    add(f"SV_{_name}_Mask_Bottel.png", 190, 160, jar(_colour))
    add(f"SV_{_name}_Brush.png", 60, 190, brush_upright(_colour))
    add(f"SV_{_name}_Use_Brush.png", 200, 200, brush_in_hand(_colour))

# --- page 3: pimple remover and tweezer ------------------------------------------------------


@picture("SV_Pimple_Remover_Panel.png", 290, 64)
def pimple_remover(ctx, w, h):
    """Its loop is at the left end; held turned a quarter, the loop points up."""
    cy = h * 0.55 - 10
    D.rounded_rect(ctx, 30, cy - 6, w - 50, 12, 6)
    D.paint(ctx, D.mix(P.SKY, P.WHITE, 0.3), shade=0.3, width=SMALL, rim=True)
    D.rounded_rect(ctx, 110, cy - 11, 110, 22, 11)
    D.paint(ctx, P.ROSE, shade=0.3, width=SMALL, rim=True)
    D.ellipse(ctx, 15, cy, 12, 10)
    D.stroke(ctx, P.OUTLINE, 8)
    D.ellipse(ctx, 15, cy, 12, 10)
    D.stroke(ctx, D.mix(P.SKY, P.WHITE, 0.3), 4)
    D.ellipse(ctx, w - 18, cy, 8)
    D.paint(ctx, D.mix(P.SKY, P.WHITE, 0.3), width=SMALL)


def tweezer(ctx, tip, back, gap):
    """Two arms from the hinge at back to the tips at tip, opened by gap."""
    (tx, ty), (bx, by) = tip, back
    a = math.atan2(ty - by, tx - bx)
    nx, ny = -math.sin(a), math.cos(a)
    for side in (-1, 1):
        def arm(c, side=side):
            c.move_to(bx + nx * side * 6, by + ny * side * 6)
            c.curve_to(bx + (tx - bx) * 0.4 + nx * side * (8 + gap),
                       by + (ty - by) * 0.4 + ny * side * (8 + gap),
                       tx + nx * side * gap * 0.6, ty + ny * side * gap * 0.6,
                       tx + nx * side * 2, ty + ny * side * 2)
        D.tube(ctx, arm, P.ROSE, 9, 3)
    D.ellipse(ctx, bx, by, 10)
    D.paint(ctx, P.GOLD, width=SMALL)


add("SV_Panel_Tweezer.png", 240, 70, lambda c, w, h: tweezer(c, (16, h / 2), (w - 18, h / 2), 9))
add("SV_Tweezer_Opened.png", 280, 120,
    lambda c, w, h: tweezer(c, (15, h / 2 - 48 * D.LAYER), (w - 18, h * 0.82), 14))
add("SV_Twezzer_Closed.png", 280, 120,
    lambda c, w, h: tweezer(c, (15, h / 2 - 48 * D.LAYER), (w - 18, h * 0.82), 1))

# --- page 5: lemon slices; page 6: pouches and the nose strip ---------------------------------


@picture("SV_Lemon_Plate.png", 250, 90)
def plate(ctx, w, h):
    D.ellipse(ctx, w / 2, h / 2 + 4, w / 2 - 4, h / 2 - 8)
    D.paint(ctx, P.WHITE, shade=0.15, rim=True)
    D.ellipse(ctx, w / 2, h / 2, w / 2 - 30, h / 2 - 22)
    D.stroke(ctx, P.ROSE, 3)


add("SV_Left_Side_Lemon.png", 76, 72, lambda c, w, h: spa_face.lemon_slice(c, w / 2, h / 2, 33))
add("SV_Right_Side_Lemon.png", 76, 72, lambda c, w, h: spa_face.lemon_slice(c, w / 2, h / 2, 33))


def pouch(direction):
    def draw(ctx, w, h):
        with D.saved(ctx):
            ctx.translate(w / 2, h / 2)
            ctx.scale(direction, 1)
            ctx.move_to(-w / 2 + 4, -h * 0.2)
            ctx.curve_to(-w * 0.2, h * 0.15, w * 0.2, h * 0.15, w / 2 - 4, -h * 0.2)
            ctx.curve_to(w * 0.3, h * 0.6, -w * 0.3, h * 0.6, -w / 2 + 4, -h * 0.2)
            ctx.close_path()
        D.paint(ctx, D.mix(P.GOLD, P.PEACH, 0.6), shade=0.25, width=SMALL, rim=True)
    return draw


add("SV_Panel_Pouch_Left.png", 72, 44, pouch(1))
add("SV_Panel_Pouch_Right.png", 72, 44, pouch(-1))


@picture("SV_Panel_Nose_Spot_Tool.png", 150, 90)
def nose_strip_packet(ctx, w, h):
    D.rounded_rect(ctx, 6, 6, w - 12, h - 12, 18)
    D.paint(ctx, P.LAVENDER, shade=0.2, rim=True)
    with D.saved(ctx):
        ctx.translate(w / 2 - 386, h / 2 - D.view_y(547))
        spa_face.draw_nose_strip(ctx, w, h)


# --- page 8: steamer and powder -----------------------------------------------------------------


@picture("SV_Steamer_Panel.png", 200, 240)
def steamer(ctx, w, h):
    D.rounded_rect(ctx, 30, h - 70, w - 60, 56, 20)
    D.paint(ctx, P.TEAL, shade=0.25, rim=True)
    D.rounded_rect(ctx, w / 2 - 14, h * 0.42, 28, h * 0.32, 10)
    D.paint(ctx, P.WHITE, shade=0.2, rim=True)
    D.ellipse(ctx, w / 2, h * 0.36, 62, 46)
    D.paint(ctx, P.MINT, shade=0.3, rim=True)
    D.ellipse(ctx, w / 2, h * 0.36, 34, 24)
    D.paint(ctx, D.lighter(P.SKY, 0.3), width=SMALL)
    for k in (-1, 0, 1):  # curls of steam
        x = w / 2 + k * 22
        ctx.move_to(x, h * 0.3)
        ctx.curve_to(x - 14, h * 0.22, x + 14, h * 0.14, x, h * 0.05)
        D.stroke(ctx, P.WHITE, 6, alpha=0.9)
    D.ellipse(ctx, w / 2 + 44, h - 42, 9)
    D.paint(ctx, P.ROSE, width=SMALL)


@picture("SV_Powder_Shadow.png", 190, 130)
def powder_shadow(ctx, w, h):
    D.ellipse(ctx, w / 2, h * 0.78, w / 2 - 6, 20)
    ctx.set_source(D.radial(w / 2, h * 0.78, w / 2, P.OUTLINE, P.OUTLINE, 0.35, 0.0))
    ctx.fill()


@picture("SV_Powder_box.png", 170, 110)
def powder_box(ctx, w, h):
    D.ellipse(ctx, w / 2, h * 0.56, w / 2 - 6, h * 0.36)
    D.paint(ctx, P.ROSE, shade=0.3, rim=True)
    D.ellipse(ctx, w / 2, h * 0.5, w / 2 - 18, h * 0.26)
    D.paint(ctx, D.mix(P.PEACH, P.PINK, 0.5), width=SMALL)


def puff(ctx, x, y, rx, ry):
    D.ellipse(ctx, x, y, rx, ry)
    D.paint(ctx, D.radial(x - rx * 0.3, y - ry * 0.4, rx * 1.2, P.WHITE, P.PINK), width=SMALL)
    D.rounded_rect(ctx, x - rx * 0.45, y - ry - 4, rx * 0.9, 14, 7)
    D.paint(ctx, P.MAGENTA, width=SMALL)


add("SV_Panel_Puff.png", 120, 70, lambda c, w, h: puff(c, w / 2, h / 2 + 4, w / 2 - 10, h / 2 - 12))
add("SV_Use_Puff.png", 130, 90, lambda c, w, h: puff(c, w / 2, h / 2 + 4, w / 2 - 10, h / 2 - 14))

# The tools standing on the shelf, each as its layers back to front.
SHELF_TOOLS = [["SV_Soap_base.png"], ["SV_Shower_Panel.png"], ["SV_Pimple_Remover_Panel.png"],
               ["SV_Panel_Tweezer.png"], ["SV_Lemon_Plate.png"], ["SV_Panel_Pouch_Left.png"],
               ["SV_Panel_Pouch_Right.png"], ["SV_Panel_Nose_Spot_Tool.png"], ["SV_Steamer_Panel.png"],
               ["SV_Powder_box.png"], ["SV_Panel_Puff.png"]] + [[f"SV_{_name}_Mask_Bottel.png"] for _name in MASKS]
for _tool in SHELF_TOOLS:
    stand_on_shelf(_tool)
