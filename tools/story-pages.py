#!/usr/bin/env python3
"""Writes the story pages (assets/Images/Manga_Texture/*.svg) from shared pieces.

The pages are told in docs/story.md; every page is a 900 x 1100 card in the game's flat style
(one 6 px navy outline, two-tone shading, no gradients), and the white cat is drawn by the same
shapes on every page. Run it after changing a piece and commit the SVG files it writes:

    tools/story-pages.py            # writes assets/Images/Manga_Texture/
"""
import os
import sys

W, H = 900, 1100
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Images", "Manga_Texture")
NAVY = "#1B2340"

# The white cat of the title, 300 x 300, sitting; eyes drawn apart so that moods can change them.
CAT_DEFS = """
    <path id="catBody" d="M150 148 C100 148 78 222 86 258 C90 278 210 278 214 258 C222 222 200 148 150 148 Z"/>
    <path id="catHead" d="M150 44 C214 44 248 84 248 124 C248 170 206 196 150 196 C94 196 52 170 52 124 C52 84 86 44 150 44 Z"/>
    <clipPath id="catBodyClip"><use href="#catBody"/></clipPath>
    <clipPath id="catHeadClip"><use href="#catHead"/></clipPath>
    <g id="catNoEyes">
      <ellipse cx="150" cy="280" rx="104" ry="13" fill="#161D33" fill-opacity="0.4" stroke="none"/>
      <path d="M196 266 C246 268 266 238 258 206 C254 190 240 182 232 186" fill="none" stroke-width="40"/>
      <path d="M196 266 C246 268 266 238 258 206 C254 190 240 182 232 186" fill="none" stroke="#FFFFFF" stroke-width="28"/>
      <use href="#catBody" fill="#FFFFFF"/>
      <g clip-path="url(#catBodyClip)" stroke="none" fill="#DCE3F0">
        <ellipse cx="232" cy="236" rx="46" ry="80"/><ellipse cx="150" cy="172" rx="80" ry="30"/>
      </g>
      <use href="#catBody" fill="none"/>
      <ellipse cx="126" cy="268" rx="22" ry="14" fill="#FFFFFF"/>
      <ellipse cx="174" cy="268" rx="22" ry="14" fill="#FFFFFF"/>
      <path d="M120 262 v9 M132 262 v9 M168 262 v9 M180 262 v9" stroke-width="4"/>
      <path d="M62 100 L70 24 C72 16 80 14 86 20 L134 56 Z" fill="#FFFFFF"/>
      <path d="M238 100 L230 24 C228 16 220 14 214 20 L166 56 Z" fill="#FFFFFF"/>
      <path d="M78 74 L82 36 L112 60 Z" fill="#F6A5B5" stroke-width="4"/>
      <path d="M222 74 L218 36 L188 60 Z" fill="#F6A5B5" stroke-width="4"/>
      <use href="#catHead" fill="#FFFFFF"/>
      <g clip-path="url(#catHeadClip)" stroke="none" fill="#DCE3F0"><ellipse cx="214" cy="206" rx="120" ry="40"/></g>
      <use href="#catHead" fill="none"/>
      <ellipse cx="86" cy="156" rx="17" ry="9" fill="#F6A5B5" fill-opacity="0.7" stroke="none"/>
      <ellipse cx="214" cy="156" rx="17" ry="9" fill="#F6A5B5" fill-opacity="0.7" stroke="none"/>
      <path d="M141 146 Q150 141 159 146 Q156 154 150 156 Q144 154 141 146 Z" fill="#F6A5B5" stroke-width="4"/>
      <path d="M64 146 L32 138 M64 160 L30 164 M236 146 L268 138 M236 160 L270 164" fill="none" stroke-width="4"/>
    </g>"""

EYES = {
    "open": """<ellipse cx="110" cy="120" rx="26" ry="30" fill="#FFCE3A" stroke-width="5"/>
      <ellipse cx="190" cy="120" rx="26" ry="30" fill="#FFCE3A" stroke-width="5"/>
      <g stroke="none"><ellipse cx="114" cy="124" rx="14" ry="21" fill="#1B2340"/><ellipse cx="186" cy="124" rx="14" ry="21" fill="#1B2340"/>
      <circle cx="107" cy="112" r="7.5" fill="#FFFFFF"/><circle cx="183" cy="112" r="7.5" fill="#FFFFFF"/></g>
      <path d="M136 161 Q143 170 150 160 Q157 170 164 161" fill="none" stroke-width="4"/>""",
    "wide": """<ellipse cx="108" cy="116" rx="32" ry="36" fill="#FFCE3A" stroke-width="5"/>
      <ellipse cx="192" cy="116" rx="32" ry="36" fill="#FFCE3A" stroke-width="5"/>
      <g stroke="none"><circle cx="108" cy="118" r="9" fill="#1B2340"/><circle cx="192" cy="118" r="9" fill="#1B2340"/></g>
      <ellipse cx="150" cy="168" rx="10" ry="12" fill="#1B2340" stroke-width="4"/>""",
    "shut": """<path d="M86 122 Q110 136 134 122 M166 122 Q190 136 214 122" fill="none" stroke-width="6"/>
      <path d="M140 162 Q150 168 160 162" fill="none" stroke-width="4"/>""",
    "happy": """<path d="M86 128 Q110 98 134 128 M166 128 Q190 98 214 128" fill="none" stroke-width="7"/>
      <path d="M134 160 Q150 184 166 160 Z" fill="#E85D5D" stroke-width="4"/>""",
    "brave": """<ellipse cx="110" cy="122" rx="26" ry="28" fill="#FFCE3A" stroke-width="5"/>
      <ellipse cx="190" cy="122" rx="26" ry="28" fill="#FFCE3A" stroke-width="5"/>
      <g stroke="none"><ellipse cx="114" cy="126" rx="13" ry="19" fill="#1B2340"/><ellipse cx="186" cy="126" rx="13" ry="19" fill="#1B2340"/>
      <circle cx="108" cy="116" r="7" fill="#FFFFFF"/><circle cx="182" cy="116" r="7" fill="#FFFFFF"/></g>
      <path d="M82 88 L132 100 M218 88 L168 100" fill="none" stroke-width="7"/>
      <path d="M134 160 Q150 176 166 160" fill="none" stroke-width="5"/>""",
}

GHOST = """<g id="ghost">
      <path d="M0 -120 C70 -120 100 -70 100 0 L100 110 Q80 90 60 112 Q40 90 20 112 Q0 90 -20 112 Q-40 90 -60 112 Q-80 90 -100 110 L-100 0 C-100 -70 -70 -120 0 -120 Z" fill="#E8F4FF"/>
      <path d="M60 -96 C90 -70 100 -40 100 0 L100 110 Q80 90 60 112 L60 -96 Z" fill="#BFD4EA" stroke="none"/>
      <path d="M0 -120 C70 -120 100 -70 100 0 L100 110 Q80 90 60 112 Q40 90 20 112 Q0 90 -20 112 Q-40 90 -60 112 Q-80 90 -100 110 L-100 0 C-100 -70 -70 -120 0 -120 Z" fill="none"/>
      <ellipse cx="-34" cy="-40" rx="13" ry="18" fill="#1B2340" stroke="none"/>
      <ellipse cx="34" cy="-40" rx="13" ry="18" fill="#1B2340" stroke="none"/>
      <ellipse cx="-56" cy="-6" rx="16" ry="9" fill="#F6C1CF" stroke="none"/>
      <ellipse cx="56" cy="-6" rx="16" ry="9" fill="#F6C1CF" stroke="none"/>
    </g>"""


def cat(x, y, s=1.0, mood="open", flip=False, rot=0):
    """The cat with its 300 x 300 box's top-left at (x, y), scaled by s."""
    sx = -s if flip else s
    ox = x + (300 * s if flip else 0)
    sw = 6 / s
    return (f'<g transform="translate({ox:.0f} {y:.0f}) rotate({rot} {150*abs(sx):.0f} {150*s:.0f}) scale({sx} {s})" '
            f'stroke="{NAVY}" stroke-width="{sw:.1f}" stroke-linejoin="round" stroke-linecap="round">'
            f'<use href="#catNoEyes"/>{EYES[mood]}</g>')


def sleeping_cat(x, y):
    """The cat curled up asleep, about 360 x 200, top-left at (x, y)."""
    return f"""<g transform="translate({x} {y})" stroke="{NAVY}" stroke-width="6" stroke-linejoin="round" stroke-linecap="round">
      <ellipse cx="180" cy="190" rx="170" ry="14" fill="#161D33" fill-opacity="0.4" stroke="none"/>
      <path d="M20 180 C10 90 90 40 190 46 C290 52 350 110 340 180 Z" fill="#FFFFFF"/>
      <path d="M220 60 C300 70 350 120 340 180 L240 180 Z" fill="#DCE3F0" stroke="none"/>
      <path d="M20 180 C10 90 90 40 190 46 C290 52 350 110 340 180 Z" fill="none"/>
      <path d="M330 176 C300 200 160 204 110 180" fill="none" stroke-width="40"/>
      <path d="M330 176 C300 200 160 204 110 180" fill="none" stroke="#FFFFFF" stroke-width="28"/>
      <path d="M44 70 L52 10 L96 46 Z M150 52 L150 0 L104 34 Z" fill="#FFFFFF"/>
      <path d="M58 54 L62 26 L82 44 Z" fill="#F6A5B5" stroke-width="4"/>
      <ellipse cx="100" cy="110" rx="90" ry="72" fill="#FFFFFF"/>
      <path d="M58 108 Q74 120 90 108 M112 108 Q128 120 144 108" fill="none"/>
      <ellipse cx="60" cy="138" rx="14" ry="8" fill="#F6A5B5" fill-opacity="0.7" stroke="none"/>
      <ellipse cx="142" cy="138" rx="14" ry="8" fill="#F6A5B5" fill-opacity="0.7" stroke="none"/>
      <path d="M94 132 Q101 128 108 132 Q105 138 101 139 Q97 138 94 132 Z" fill="#F6A5B5" stroke-width="4"/>
    </g>"""


def card(body, sky):
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">
  <!-- {sky} -->
  <defs>
    <clipPath id="card"><rect x="6" y="6" width="{W-12}" height="{H-12}" rx="44"/></clipPath>
    <path id="star" d="M0 -12 Q2 -2 12 0 Q2 2 0 12 Q-2 2 -12 0 Q-2 -2 0 -12 Z"/>
    {CAT_DEFS}
    {GHOST}
  </defs>
  <g clip-path="url(#card)" stroke="{NAVY}" stroke-width="6" stroke-linejoin="round" stroke-linecap="round">
{body}
  </g>
  <rect x="6" y="6" width="{W-12}" height="{H-12}" rx="44" fill="none" stroke="{NAVY}" stroke-width="8"/>
</svg>
"""


def night_sky(moon=(700, 200)):
    mx, my = moon
    stars = "".join(f'<use href="#star" x="{x}" y="{y}" fill="#FFE9A8" stroke="none"/>'
                    for x, y in [(120, 120), (300, 80), (480, 170), (200, 300), (820, 380), (60, 420)])
    return f"""<rect width="{W}" height="{H}" fill="#161D33" stroke="none"/>
    <g fill="#52648A" fill-opacity="0.1" stroke="none"><circle cx="{mx}" cy="{my}" r="190"/><circle cx="{mx}" cy="{my}" r="150"/></g>
    <circle cx="{mx}" cy="{my}" r="100" fill="#FFE9A8"/>
    <path d="M{mx+40} {my-92} A100 100 0 0 1 {mx+40} {my+92} A120 120 0 0 0 {mx+40} {my-92} Z" fill="#FFD66B" stroke="none"/>
    {stars}"""


def rain():
    lines = "".join(f'<path d="M{x} {y} l-18 54" />' for x in range(30, 900, 70) for y in ((x * 7) % 300, (x * 7) % 300 + 420))
    return f'<g stroke="#7FB2F0" stroke-width="4" opacity="0.6">{lines}</g>'


def hospital(y0=360):
    """The hospital on the hill, seen from the gate."""
    wins = "".join(f'<rect x="{x}" y="{y}" width="54" height="70" rx="10" fill="#161D33"/>'
                   for x in (150, 230, 310, 536, 616, 696) for y in (y0 + 150, y0 + 260))
    return f"""<path d="M0 {y0+430} Q450 {y0+380} 900 {y0+430} V{H} H0 Z" fill="#24304F"/>
    <rect x="120" y="{y0+100}" width="660" height="340" fill="#3A4A6B"/>
    <rect x="120" y="{y0+100}" width="660" height="34" fill="#52648A"/>
    <rect x="370" y="{y0}" width="160" height="440" fill="#52648A"/>
    <path d="M360 {y0} L450 {y0-70} L540 {y0} Z" fill="#3A4A6B"/>
    <circle cx="450" cy="{y0+60}" r="38" fill="#2F8F8A"/>
    <path d="M450 {y0+38} V{y0+82} M428 {y0+60} H472" stroke="#A8E0D6" stroke-width="12"/>
    {wins}
    <rect x="400" y="{y0+300}" width="100" height="140" rx="8" fill="#161D33"/>
    <rect x="390" y="{y0+280}" width="120" height="26" rx="8" fill="#4FB7A8"/>"""


def fence(y, gap=(380, 520)):
    g0, g1 = gap
    posts = "".join(f'<rect x="{x}" y="{y}" width="22" height="150" rx="6" fill="#6C7A8F"/>'
                    for x in range(20, 900, 80) if not (g0 - 10 < x < g1))
    return f"""<path d="M0 {y+40} H{g0} M{g1} {y+40} H900 M0 {y+100} H{g0} M{g1} {y+100} H900" stroke="#6C7A8F" stroke-width="14"/>
    {posts}
    <path d="M{g0} {y+40} l30 60 M{g1} {y+40} l-30 60" stroke="#6C7A8F" stroke-width="12"/>"""


def firefly(x, y):
    return f"""<g stroke="none"><circle cx="{x}" cy="{y}" r="44" fill="#FFE9A8" fill-opacity="0.35"/>
    <circle cx="{x}" cy="{y}" r="26" fill="#FFE9A8" fill-opacity="0.6"/></g>
    <circle cx="{x}" cy="{y}" r="12" fill="#FFD66B" stroke-width="4"/>"""


def interior(wall="#24304F", floor_y=760):
    return f"""<rect width="{W}" height="{H}" fill="{wall}" stroke="none"/>
    <rect y="{floor_y}" width="{W}" height="{H-floor_y}" fill="#3A4A6B"/>
    <path d="M0 {floor_y+110} H900 M0 {floor_y+230} H900" stroke="#52648A" stroke-width="4"/>
    <rect y="{floor_y-40}" width="{W}" height="40" fill="#2F8F8A"/>"""


def window(x, y, moon=True, dawn=False):
    glass = "#FFE9A8" if dawn else "#161D33"
    m = '' if not moon else f'<circle cx="{x+130}" cy="{y+80}" r="40" fill="#FFE9A8" stroke-width="4"/>'
    return f"""<rect x="{x}" y="{y}" width="200" height="240" rx="16" fill="{glass}"/>
    {m}
    <path d="M{x+100} {y} V{y+240} M{x} {y+120} H{x+200}" stroke-width="10"/>
    <rect x="{x}" y="{y}" width="200" height="240" rx="16" fill="none" stroke-width="10"/>
    <rect x="{x-16}" y="{y+236}" width="232" height="22" rx="8" fill="#52648A"/>"""


def bench(x, y):
    return f"""<rect x="{x}" y="{y}" width="420" height="50" rx="14" fill="#8B5E3C"/>
    <rect x="{x}" y="{y+34}" width="420" height="16" rx="6" fill="#6B4428" stroke="none"/>
    <rect x="{x}" y="{y}" width="420" height="50" rx="14" fill="none"/>
    <rect x="{x+30}" y="{y+50}" width="26" height="90" rx="6" fill="#6B4428"/>
    <rect x="{x+364}" y="{y+50}" width="26" height="90" rx="6" fill="#6B4428"/>"""


def clock(x, y, r=90, twelve=True):
    hand = f'<path d="M{x} {y} V{y-r+26}" stroke-width="10"/><path d="M{x} {y} V{y-r+40}" stroke-width="14"/>' if twelve else ''
    ticks = "".join(f'<circle cx="{x + (r-18) * c:.0f}" cy="{y + (r-18) * s:.0f}" r="6" fill="{NAVY}" stroke="none"/>'
                    for c, s in [(0, -1), (1, 0), (0, 1), (-1, 0)])
    return f"""<rect x="{x-24}" y="{y+r-10}" width="48" height="160" rx="10" fill="#6B4428"/>
    <circle cx="{x}" cy="{y+r+110}" r="26" fill="#FFD66B"/>
    <circle cx="{x}" cy="{y}" r="{r+16}" fill="#8B5E3C"/>
    <circle cx="{x}" cy="{y}" r="{r}" fill="#F3EBD3"/>
    {ticks}{hand}<circle cx="{x}" cy="{y}" r="10" fill="{NAVY}"/>"""


def front_door(x, y, open_=False, charm=True):
    if open_:
        leaf = f"""<rect x="{x}" y="{y}" width="360" height="560" rx="12" fill="#FFE9A8"/>
        <path d="M{x} {y+560} L{x-180} {y+760} H{x+540} L{x+360} {y+560} Z" fill="#FFE9A8" fill-opacity="0.7" stroke="none"/>
        <path d="M{x} {y} L{x-70} {y+40} V{y+600} L{x} {y+560} Z" fill="#6B4428"/>
        <path d="M{x+360} {y} L{x+430} {y+40} V{y+600} L{x+360} {y+560} Z" fill="#6B4428"/>"""
    else:
        leaf = f"""<rect x="{x}" y="{y}" width="360" height="560" rx="12" fill="#8B5E3C"/>
        <rect x="{x+180}" y="{y}" width="180" height="560" fill="#6B4428" stroke="none"/>
        <rect x="{x}" y="{y}" width="360" height="560" rx="12" fill="none"/>
        <path d="M{x+180} {y} V{y+560}"/>
        <rect x="{x+30}" y="{y+40}" width="120" height="200" rx="10" fill="#161D33"/>
        <rect x="{x+210}" y="{y+40}" width="120" height="200" rx="10" fill="#161D33"/>
        <circle cx="{x+156}" cy="{y+320}" r="16" fill="#D5DDE8"/><circle cx="{x+204}" cy="{y+320}" r="16" fill="#D5DDE8"/>"""
    c = ""
    if charm and not open_:
        c = f"""<rect x="{x+140}" y="{y+250}" width="80" height="190" rx="4" fill="#F3EBD3" transform="rotate(-4 {x+180} {y+340})"/>
        <path d="M{x+160} {y+280} h40 M{x+180} {y+270} v140 M{x+160} {y+330} h40 M{x+164} {y+380} l32 20" stroke="#C73E3E" stroke-width="6" transform="rotate(-4 {x+180} {y+340})"/>"""
    return f"""<rect x="{x-30}" y="{y-30}" width="420" height="590" rx="16" fill="#52648A"/>{leaf}{c}"""


def shrine(x, y):
    return f"""<rect x="{x}" y="{y+80}" width="300" height="28" rx="6" fill="#B07F52"/>
    <path d="M{x+60} {y+80} V{y+30} L{x+150} {y-10} L{x+240} {y+30} V{y+80} Z" fill="#8B5E3C"/>
    <path d="M{x+40} {y+34} L{x+150} {y-26} L{x+260} {y+34}" fill="none" stroke-width="12"/>
    <rect x="{x+120}" y="{y+36}" width="60" height="44" rx="4" fill="#FFD66B"/>
    <path d="M{x+20} {y+108} v40 M{x+280} {y+108} v40" stroke-width="8"/>"""


def counter(x, y, w=700):
    return f"""<rect x="{x}" y="{y}" width="{w}" height="260" rx="14" fill="#8B5E3C"/>
    <rect x="{x}" y="{y+200}" width="{w}" height="60" fill="#6B4428" stroke="none"/>
    <rect x="{x}" y="{y}" width="{w}" height="260" rx="14" fill="none"/>
    <rect x="{x-20}" y="{y-30}" width="{w+40}" height="40" rx="10" fill="#B07F52"/>
    <rect x="{x+w-220}" y="{y-96}" width="150" height="70" rx="16" fill="#C73E3E"/>
    <path d="M{x+w-236} {y-100} Q{x+w-145} {y-150} {x+w-54} {y-100}" fill="none" stroke-width="22"/>
    <path d="M{x+w-236} {y-100} Q{x+w-145} {y-150} {x+w-54} {y-100}" fill="none" stroke="#E85D5D" stroke-width="10"/>
    <circle cx="{x+w-145}" cy="{y-60}" r="20" fill="#F3EBD3" stroke-width="4"/>"""


def ghost(x, y, s=1.0, tongue=False, wave=False):
    t = f'<path d="M-14 10 Q0 46 14 10 Z" fill="#E85D5D" stroke-width="{6/s:.1f}"/>' if tongue else \
        f'<path d="M-16 12 Q0 26 16 12" fill="none" stroke-width="{6/s:.1f}"/>'
    hand = f'<path d="M96 -10 Q150 -60 138 -110" fill="none" stroke-width="{40/s:.0f}"/><path d="M96 -10 Q150 -60 138 -110" fill="none" stroke="#E8F4FF" stroke-width="{28/s:.0f}"/>' if wave else ''
    return f'<g transform="translate({x} {y}) scale({s})" stroke-width="{6/s:.1f}">{hand}<use href="#ghost"/>{t}</g>'


def corridor():
    doors = ""
    for i, (x, w, h) in enumerate([(60, 160, 380), (250, 110, 270), (380, 70, 180)]):
        y = 700 - h
        doors += f"""<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="8" fill="#2F8F8A"/>
        <rect x="{x+w*0.6:.0f}" y="{y}" width="{w*0.4:.0f}" height="{h}" fill="#24304F" fill-opacity="0.35" stroke="none"/>
        <rect x="{x}" y="{y}" width="{w}" height="{h}" rx="8" fill="none"/>"""
        px, py, pw = x + w * 0.62, y + h * 0.5, w * 0.26
        doors += f"""<path d="M{px:.0f} {py:.0f} v-{pw*0.7:.0f} a{pw/2:.0f} {pw/2:.0f} 0 0 1 {pw:.0f} 0 v{pw*0.7:.0f}" fill="none" stroke-width="{max(4, w/20):.0f}"/>
        <rect x="{px-pw*0.25:.0f}" y="{py:.0f}" width="{pw*1.5:.0f}" height="{pw*1.2:.0f}" rx="{pw*0.2:.0f}" fill="#FFD66B" stroke-width="{max(4, w/30):.0f}"/>"""
    for i, (x, w, h) in enumerate([(680, 160, 380), (540, 110, 270), (450, 70, 180)]):
        y = 700 - h
        doors += f"""<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="8" fill="#2F8F8A"/>
        <rect x="{x}" y="{y}" width="{w}" height="{h}" rx="8" fill="none"/>
        <circle cx="{x+w*0.2:.0f}" cy="{y+h*0.55:.0f}" r="{max(6, w/12):.0f}" fill="#D5DDE8" stroke-width="4"/>
        <path d="M{x+w*0.2:.0f} {y+h*0.62:.0f} v{h*0.08:.0f}" stroke-width="5"/>"""
    return f"""<rect width="{W}" height="{H}" fill="#24304F" stroke="none"/>
    <path d="M0 700 L380 520 H520 L900 700 V{H} H0 Z" fill="#3A4A6B"/>
    <path d="M0 0 L380 340 H520 L900 0 Z" fill="#161D33"/>
    <rect x="380" y="340" width="140" height="180" fill="#161D33"/>
    {doors}"""


def beam(x, y, to_x0, to_x1, to_y):
    return f"""<path d="M{x} {y} L{to_x0} {to_y} L{to_x1} {to_y} Z" fill="#FFE9A8" fill-opacity="0.45" stroke="none"/>"""


def flashlight(x, y, rot=0):
    return f"""<g transform="translate({x} {y}) rotate({rot})">
    <rect x="-70" y="-22" width="110" height="44" rx="12" fill="#3C7DD9"/>
    <path d="M40 -34 L80 -44 V44 L40 34 Z" fill="#9AA7B8"/>
    <rect x="80" y="-44" width="14" height="88" rx="4" fill="#FFE9A8"/></g>"""


def dawn_sky():
    return f"""<rect width="{W}" height="{H}" fill="#52648A" stroke="none"/>
    <rect y="380" width="{W}" height="140" fill="#A8E0D6" stroke="none"/>
    <rect y="520" width="{W}" height="120" fill="#FFE9A8" stroke="none"/>
    <rect y="640" width="{W}" height="80" fill="#FFD66B" stroke="none"/>"""


def sun(x, y, r=110):
    rays = "".join(f'<path d="M{x} {y-r-20} v-50" transform="rotate({a} {x} {y})" stroke="#FFE9A8" stroke-width="14"/>' for a in range(-80, 90, 32))
    return f'{rays}<circle cx="{x}" cy="{y}" r="{r}" fill="#FFD66B"/><path d="M{x-r} {y} A{r} {r} 0 0 0 {x+r} {y} Z" fill="#F2A541" stroke="none"/><circle cx="{x}" cy="{y}" r="{r}" fill="none"/>'


def town(y):
    houses = ""
    for i, x in enumerate(range(20, 900, 130)):
        h = 90 + (i * 37) % 60
        c = ["#3A4A6B", "#52648A", "#24304F"][i % 3]
        houses += f'<rect x="{x}" y="{y-h}" width="100" height="{h}" fill="{c}"/><path d="M{x-10} {y-h} L{x+50} {y-h-50} L{x+110} {y-h} Z" fill="#C73E3E"/><rect x="{x+36}" y="{y-h+26}" width="28" height="30" rx="4" fill="#FFD66B" stroke-width="4"/>'
    return houses


def zzz(x, y):
    return f'<text x="{x}" y="{y}" font-family="Motoya L Maru, MotoyaLMaru, sans-serif" font-size="90" fill="#FFE9A8" stroke="{NAVY}" stroke-width="4" paint-order="stroke">Z<tspan font-size="64" dy="-40">z</tspan><tspan font-size="44" dy="-34">z</tspan></text>'


def bong(x, y, rot):
    return f'<path d="M{x} {y} q30 -30 0 -60 M{x+26} {y+14} q44 -44 0 -88" fill="none" stroke="#FFE9A8" stroke-width="10" transform="rotate({rot} {x} {y})"/>'


def puff(x, y):
    return "".join(f'<path d="M{x} {y} l{dx} {dy}" stroke="#FFE9A8" stroke-width="10"/>'
                   for dx, dy in [(-50, -40), (0, -60), (50, -40)])


PAGES = {
    "Opening_1": ("A rainy night: the cat follows a glowing bug through the gap in the hospital's fence.",
                  night_sky((740, 150)) + hospital(330) + rain() + fence(820) + firefly(560, 700)
                  + cat(330, 800, 0.85, "open")),
    "Opening_2": ("The entrance hall: the cat shakes off the rain by the open front door.",
                  interior() + '<rect x="430" y="150" width="420" height="590" rx="16" fill="#52648A"/>'
                  + '<rect x="460" y="180" width="360" height="560" rx="12" fill="#161D33"/>'
                  + '<g stroke="#7FB2F0" stroke-width="4">' + "".join(
                      f'<path d="M{x} {y} l-14 44"/>' for x in range(500, 820, 60) for y in (230, 400, 570)) + '</g>'
                  + '<path d="M460 180 L400 220 V780 L460 740 Z" fill="#6B4428"/>'
                  + '<path d="M460 740 L340 900 H700 L820 740 Z" fill="#52648A" fill-opacity="0.6" stroke="none"/>'
                  + f'<rect x="60" y="860" width="380" height="60" rx="14" fill="#C73E3E"/>'
                  + cat(100, 620, 0.95, "shut") + puff(240, 610) + puff(190, 640).replace("#FFE9A8", "#7FB2F0")),
    "Opening_3": ("Asleep on the bench of the hall, the moon in the window.",
                  interior() + window(560, 150) + bench(120, 620) + sleeping_cat(150, 436) + zzz(440, 380)),
    "Opening_4": ("Midnight: the wall clock strikes twelve; the cat is wide awake.",
                  interior("#161D33") + clock(450, 250) + bong(600, 210, 20) + bong(300, 210, 200)
                  + bench(60, 760) + cat(300, 560, 1.0, "wide")),
    "Opening_5": ("The front door is shut, a paper charm across it, the shrine shelf above.",
                  interior() + shrine(300, 70) + front_door(270, 280) + cat(500, 640, 1.0, "wide", flip=True, rot=-8)),
    "Opening_6": ("At the reception counter a silly ghost pops up; the cat jumps.",
                  interior() + window(80, 120, moon=False) + ghost(560, 360, 1.2, tongue=True) + counter(100, 560)
                  + cat(90, 300, 0.9, "wide", rot=-12) + puff(225, 300)),
    "Opening_7": ("The corridor: every door locked; the cat walks in the flashlight's beam.",
                  corridor() + beam(590, 870, 330, 600, 520) + cat(300, 700, 1.0, "brave") + flashlight(590, 900, -75)),
    "Opening_8": ("The cat stands tall and makes up its mind to go home.",
                  night_sky((450, 260)) + '<path d="M0 800 Q450 720 900 800 V1100 H0 Z" fill="#24304F"/>'
                  + '<g stroke="none">' + "".join(
                      f'<path d="M450 820 L{450+400*c:.0f} {820-400*s:.0f} L{450+400*c2:.0f} {820-400*s2:.0f} Z" fill="#3A4A6B"/>'
                      for c, s, c2, s2 in [(-1, 0.3, -0.9, 0.6), (-0.5, 0.9, -0.2, 1), (0.2, 1, 0.5, 0.9), (0.9, 0.6, 1, 0.3)]) + '</g>'
                  + cat(240, 500, 1.4, "brave")),
    "Ending_1": ("Morning: the front door stands open and light pours in; the torn charm lies on the floor.",
                  interior() + front_door(270, 200, open_=True)
                  + '<path d="M640 900 l60 -10 l-10 60 Z M700 920 l60 6 l-30 40 Z" fill="#F3EBD3"/>'
                  + cat(330, 700, 0.9, "happy")),
    "Ending_2": ("Looking back at dawn: the ghosts wave goodbye from the windows.",
                  dawn_sky() + hospital(330).replace('fill="#161D33"', 'fill="#24304F"')
                  + ghost(262, 540, 0.28, wave=True) + ghost(642, 430, 0.28, wave=True) + ghost(722, 540, 0.28, wave=True)
                  + cat(320, 800, 0.85, "happy", flip=True)),
    "Ending_3": ("Running down the hill in the sunrise, the town below.",
                  dawn_sky() + sun(700, 520) + town(780) + '<path d="M0 760 Q450 700 900 780 V1100 H0 Z" fill="#6E9E4F"/>'
                  + '<path d="M300 1100 Q420 900 560 770" fill="none" stroke="#E2D6B5" stroke-width="90"/>'
                  + '<path d="M300 1100 Q420 900 560 770" fill="none" stroke="#F3EBD3" stroke-width="70"/>'
                  + cat(260, 720, 0.95, "happy", rot=10)
                  + '<path d="M200 820 h-80 M220 880 h-110 M200 940 h-70" stroke="#FFFFFF" stroke-width="10"/>'),
    "Ending_4": ("Home: asleep on a warm cushion by the sunny window.",
                  interior("#3A4A6B") + window(560, 120, moon=False, dawn=True)
                  + '<ellipse cx="330" cy="760" rx="250" ry="70" fill="#E85D5D"/><ellipse cx="330" cy="744" rx="210" ry="46" fill="#FF8A8A" stroke="none"/>'
                  + sleeping_cat(150, 560) + '<ellipse cx="720" cy="860" rx="90" ry="34" fill="#3C7DD9"/><ellipse cx="720" cy="846" rx="70" ry="16" fill="#FFD66B"/>'
),
    "Synopsis_Previous": ("The cat's last adventure: in front of the closed school under the moon, with a kind ghost.",
                  night_sky((700, 180))
                  + '<path d="M0 760 H900 V1100 H0 Z" fill="#24304F"/>'
                  + '<rect x="80" y="360" width="600" height="400" fill="#3A4A6B"/><rect x="80" y="360" width="600" height="30" fill="#52648A"/>'
                  + '<rect x="330" y="250" width="100" height="120" fill="#52648A"/><circle cx="380" cy="300" r="34" fill="#F3EBD3"/><path d="M380 300 V276 M380 300 h16" stroke-width="5"/>'
                  + "".join(f'<rect x="{x}" y="{y}" width="70" height="80" rx="10" fill="#161D33"/>' for x in (120, 220, 480, 580) for y in (430, 560))
                  + '<rect x="330" y="600" width="100" height="160" fill="#161D33"/>'
                  + ghost(720, 760, 0.7, wave=True) + cat(360, 780, 0.9, "happy")),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (comment, body) in PAGES.items():
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(card(body, comment))
    print(f"wrote {len(PAGES)} pictures to {os.path.normpath(OUT)}", file=sys.stderr)


if __name__ == "__main__":
    main()
